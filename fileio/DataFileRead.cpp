// DataFile: block, fixed-width, string and line reads, and the line count.

#include "fileio/Allocation.h"
#include "fileio/DataFile.h"

#include <algorithm>
#include <cstring>

namespace fileio {

namespace {

constexpr uint8_t CarriageReturn = 13;
constexpr uint8_t LineFeed = 10;
constexpr std::size_t CountChunk = 64 * 1024;

uint32_t LastServicesError() {
    const uint32_t error = platform::files::Files().GetLastError();
    return error != 0 ? error : platform::files::ErrorGeneralFailure;
}

}  // namespace

int32_t DataFile::CopyFromBuffer(uint32_t at, void* buffer, int32_t count) const {
    if (count <= 0 || at >= windowLength_) {
        return 0;
    }
    const uint32_t copied = std::min(static_cast<uint32_t>(count), windowLength_ - at);
    std::memcpy(buffer, buffer_.get() + at, copied);
    return static_cast<int32_t>(copied);
}

int32_t DataFile::ReadThroughHandle(void* buffer, int32_t count, bool* failed) {
    if (failed != nullptr) {
        *failed = false;
    }
    if (count <= 0) {
        return 0;
    }
    uint32_t wanted = static_cast<uint32_t>(count);
    if (IsWindow()) {
        // A window never hands out more than its own length, whether or not its bytes are in memory.
        wanted = std::min(wanted, position_ < windowLength_ ? windowLength_ - position_ : 0u);
        if (wanted == 0) {
            return 0;
        }
    }
    uint32_t got = 0;
    const bool read = Root().ReadAtPointer(buffer, wanted, &got);
    if (!read) {
        LastFileError = LastServicesError();
        if (failed != nullptr) {
            *failed = true;
        }
    }
    return static_cast<int32_t>(got);
}

int32_t DataFile::Read(void* buffer, int32_t count) {
    if (inMemory_) {
        const int32_t copied = CopyFromBuffer(position_, buffer, count);
        position_ += static_cast<uint32_t>(copied);
        return copied;
    }
    if (!IsOpen()) {
        LastFileError = FileNotOpen;
        return 0;
    }
    const int32_t got = ReadThroughHandle(buffer, count);
    position_ += static_cast<uint32_t>(got);
    return got;
}

int32_t DataFile::ReadAt(int32_t offset, void* buffer, int32_t count) {
    if (inMemory_) {
        return offset < 0 ? 0 : CopyFromBuffer(static_cast<uint32_t>(offset), buffer, count);
    }
    if (!IsOpen()) {
        LastFileError = FileNotOpen;
        return 0;
    }
    // Always positioned: after an earlier ReadAt or WriteAt the position equals that offset while the pointer
    // has moved on, so an equal position does not mean the pointer is there.
    const uint32_t status = Seek(offset, 0);
    if (status != FileSuccess) {
        // Reading wherever the pointer happens to stand would hand back the wrong bytes.
        LastFileError = status;
        return 0;
    }
    return ReadThroughHandle(buffer, count);
}

uint32_t DataFile::ReadExactly(void* buffer, int32_t count) {
    if (count <= 0) {
        return FileSuccess;
    }
    if (inMemory_) {
        const int32_t copied = CopyFromBuffer(position_, buffer, count);
        position_ += static_cast<uint32_t>(copied);
        return copied == count ? FileSuccess : SeekOutOfRange;
    }
    if (!IsOpen()) {
        LastFileError = FileNotOpen;
        return FileNotOpen;
    }
    // A read may bring fewer bytes than asked without failing; it is asked again for the rest, and a read
    // that brings none ends the data.
    uint8_t* into = static_cast<uint8_t*>(buffer);
    for (int32_t done = 0; done < count;) {
        bool failed = false;
        const int32_t got = ReadThroughHandle(into + done, count - done, &failed);
        position_ += static_cast<uint32_t>(got);
        done += got;
        if (failed) {
            return LastFileError;
        }
        if (got == 0 && done < count) {
            return SeekOutOfRange;
        }
    }
    return FileSuccess;
}

uint32_t DataFile::ReadFixed(int width) {
    uint8_t bytes[4] = {0, 0, 0, 0};
    if (inMemory_) {
        CopyFromBuffer(position_, bytes, width);
    } else if (!IsOpen()) {
        LastFileError = FileNotOpen;
        return 0;
    } else {
        ReadThroughHandle(bytes, width);
    }
    position_ += static_cast<uint32_t>(width);
    return uint32_t{bytes[0]} | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) |
           (uint32_t{bytes[3]} << 24);
}

uint8_t DataFile::ReadByte() {
    return static_cast<uint8_t>(ReadFixed(1));
}

uint16_t DataFile::ReadWord() {
    return static_cast<uint16_t>(ReadFixed(2));
}

uint32_t DataFile::ReadDword() {
    return ReadFixed(4);
}

int32_t DataFile::ReadString(char* buffer, int32_t capacity) {
    int32_t stored = 0;
    for (;;) {
        const uint8_t byte = ReadByte();  // the end of the data and a closed file read as zero
        if (byte == 0) {
            break;
        }
        if (stored < capacity - 1) {
            buffer[stored++] = static_cast<char>(byte);
        }
    }
    if (capacity >= 1) {
        buffer[stored] = '\0';
    }
    return stored;
}

// The bytes a line read examines: at most `maxLength` at the position, from the buffer of a memory-backed
// window or read through the handle into `buffer`. Returns nullptr with *failed set when the read fails.
const uint8_t* DataFile::LineBytes(char* buffer, int32_t maxLength, uint32_t* count, bool* failed) {
    *failed = false;
    if (inMemory_) {
        *count = position_ < windowLength_
                     ? std::min(static_cast<uint32_t>(maxLength), windowLength_ - position_)
                     : 0;
        return buffer_.get() + std::min(position_, windowLength_);
    }
    *count = static_cast<uint32_t>(ReadThroughHandle(buffer, maxLength, failed));
    return reinterpret_cast<const uint8_t*>(buffer);
}

// Whether the byte at `index` after the position is an LF. Bytes a read through the handle has not fetched
// are looked at with a further read (so a line ending split by the read is still one ending); the caller
// repositions the pointer afterwards.
bool DataFile::LineFeedAt(const uint8_t* bytes, uint32_t examined, uint32_t asked, uint32_t index) {
    if (index < examined) {
        return bytes[index] == LineFeed;
    }
    if (inMemory_) {
        const uint64_t at = uint64_t{position_} + index;
        return at < windowLength_ && buffer_[static_cast<std::size_t>(at)] == LineFeed;
    }
    if (examined < asked) {
        return false;  // the read stopped at the end of the data
    }
    uint8_t ahead[2] = {0, 0};
    const uint32_t needed = index - examined + 1;
    const uint32_t savedPosition = position_;
    position_ += examined;  // so that a window bounds the look-ahead by its own end
    const int32_t got = ReadThroughHandle(ahead, static_cast<int32_t>(needed));
    position_ = savedPosition;
    return static_cast<uint32_t>(got) == needed && ahead[needed - 1] == LineFeed;
}

bool DataFile::BeginLineRead(char* buffer, int32_t maxLength, const uint8_t** bytes, uint32_t* examined,
                             int32_t* result) {
    if (!inMemory_ && !IsOpen()) {
        LastFileError = FileNotOpen;
        *result = 0;
        return false;
    }
    bool failed = false;
    *bytes = LineBytes(buffer, maxLength, examined, &failed);
    if (failed) {
        buffer[*examined] = '\0';
        position_ += *examined;
        *result = static_cast<int32_t>(*examined);
        return false;
    }
    return true;
}

int32_t DataFile::ReadLine(char* buffer, int32_t maxLength) {
    maxLength = std::max(maxLength, 0);
    const uint8_t* bytes = nullptr;
    uint32_t examined = 0;
    int32_t result = 0;
    if (!BeginLineRead(buffer, maxLength, &bytes, &examined, &result)) {
        return result;
    }
    const void* carriageReturn = examined > 0 ? std::memchr(bytes, CarriageReturn, examined) : nullptr;
    const uint32_t n = carriageReturn != nullptr
                           ? static_cast<uint32_t>(static_cast<const uint8_t*>(carriageReturn) - bytes)
                           : examined;
    const bool lineFeedFollows = LineFeedAt(bytes, examined, static_cast<uint32_t>(maxLength), n + 1);
    // A read through the handle examined the bytes in `buffer` itself; a memory-backed window copies the
    // line's bytes only.
    if (n > 0 && bytes != reinterpret_cast<const uint8_t*>(buffer)) {
        std::memcpy(buffer, bytes, n);
    }
    buffer[n] = '\0';
    position_ += n + 1 + (lineFeedFollows ? 1 : 0);
    if (!inMemory_) {
        Seek(static_cast<int32_t>(position_), 0);  // the read went ahead; a failure here is not reported
    }
    return static_cast<int32_t>(n + 1);
}

int32_t DataFile::ReadLineInPlace(std::string_view& line, int32_t maxLength) {
    if (!inMemory_) {
        return 0;
    }
    // ReadLine's steps for a window in memory, where LineBytes cannot fail.
    maxLength = std::max(maxLength, 0);
    const uint32_t examined =
        position_ < windowLength_ ? std::min(static_cast<uint32_t>(maxLength), windowLength_ - position_) : 0;
    const uint8_t* bytes = buffer_.get() + std::min(position_, windowLength_);
    const void* carriageReturn = examined > 0 ? std::memchr(bytes, CarriageReturn, examined) : nullptr;
    const uint32_t n = carriageReturn != nullptr
                           ? static_cast<uint32_t>(static_cast<const uint8_t*>(carriageReturn) - bytes)
                           : examined;
    const bool lineFeedFollows = LineFeedAt(bytes, examined, static_cast<uint32_t>(maxLength), n + 1);
    line = std::string_view(reinterpret_cast<const char*>(bytes), n);
    position_ += n + 1 + (lineFeedFollows ? 1 : 0);
    return static_cast<int32_t>(n + 1);
}

int32_t DataFile::ReadLineLF(char* buffer, int32_t maxLength) {
    maxLength = std::max(maxLength, 0);
    const uint8_t* bytes = nullptr;
    uint32_t examined = 0;
    int32_t result = 0;
    if (!BeginLineRead(buffer, maxLength, &bytes, &examined, &result)) {
        return result;
    }
    const uint8_t* lineFeed = std::find(bytes, bytes + examined, LineFeed);
    // A line with no LF within reach is stored as far as it goes; the next read continues from there.
    const uint32_t n = lineFeed == bytes + examined ? examined : static_cast<uint32_t>(lineFeed - bytes) + 1;
    std::memmove(buffer, bytes, n);
    buffer[n] = '\0';
    position_ += n;
    if (!inMemory_) {
        Seek(static_cast<int32_t>(position_), 0);
    }
    return static_cast<int32_t>(n + 1);
}

int32_t DataFile::CountLines() {
    const uint32_t saved = position_;
    int32_t lines = 0;
    if (inMemory_) {
        lines = static_cast<int32_t>(std::count(buffer_.get(), buffer_.get() + windowLength_, LineFeed));
        return lines;
    }
    std::unique_ptr<uint8_t[]> chunk = fileio::TryAllocateUninitialized<uint8_t>(CountChunk);
    uint8_t fallback[512];
    uint8_t* into = chunk != nullptr ? chunk.get() : fallback;
    const int32_t chunkSize =
        chunk != nullptr ? static_cast<int32_t>(CountChunk) : static_cast<int32_t>(sizeof fallback);
    if (Seek(0, 0) == FileSuccess) {
        for (;;) {
            const int32_t got = Read(into, chunkSize);
            if (got <= 0) {
                break;
            }
            lines += static_cast<int32_t>(std::count(into, into + got, LineFeed));
        }
    }
    if (Seek(static_cast<int32_t>(saved), 0) != FileSuccess) {
        position_ = saved;
    }
    return lines;
}

}  // namespace fileio
