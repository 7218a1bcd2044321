// DataFile: block, fixed-width, string and line writes. Only a file opened by name writes.

#include "fileio/DataFile.h"

#include <cstring>
#include <string>

namespace fileio {

namespace {

uint32_t LastServicesError() {
    const uint32_t error = platform::files::Files().GetLastError();
    return error != 0 ? error : platform::files::ErrorGeneralFailure;
}

}  // namespace

bool DataFile::WriteAllowed() {
    if (IsWindow()) {
        LastFileError = WrongFileMode;
        return false;
    }
    if (!IsOpen()) {
        LastFileError = FileNotOpen;
        return false;
    }
    return true;
}

uint32_t DataFile::WriteThroughHandle(const void* buffer, uint32_t count, uint32_t* written) {
    *written = 0;
    if (count == 0) {
        return FileSuccess;
    }
    // Even a failed write may have changed bytes of the file.
    writtenSinceOpen_ = true;
    // A write reaches the file itself, and the bytes read whole would no longer be its bytes.
    Root().LeaveWholeRead();
    const bool wrote = platform::files::Files().WriteFile(handle_, buffer, count, written);
    Root().NoteTransfer(wrote, *written);
    if (!wrote) {
        LastFileError = LastServicesError();
        return LastFileError;
    }
    return *written == count ? FileSuccess : ShortWrite;
}

int32_t DataFile::Write(const void* buffer, int32_t count) {
    if (!WriteAllowed() || count <= 0) {
        return 0;
    }
    uint32_t written = 0;
    WriteThroughHandle(buffer, static_cast<uint32_t>(count), &written);
    position_ += written;
    return static_cast<int32_t>(written);
}

int32_t DataFile::WriteAt(int32_t offset, const void* buffer, int32_t count) {
    if (!WriteAllowed()) {
        return 0;
    }
    // Always positioned, as in ReadAt: an equal position does not mean the pointer is there.
    const uint32_t status = Seek(offset, 0);
    if (status != FileSuccess) {
        // Writing wherever the pointer happens to stand would damage other data.
        LastFileError = status;
        return 0;
    }
    if (count <= 0) {
        return 0;
    }
    uint32_t written = 0;
    WriteThroughHandle(buffer, static_cast<uint32_t>(count), &written);
    return static_cast<int32_t>(written);
}

uint32_t DataFile::WriteFixed(uint32_t value, int width) {
    if (!WriteAllowed()) {
        return LastFileError;  // the refusal's code: a status of 0 would report the write as done
    }
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    uint32_t written = 0;
    const uint32_t status = WriteThroughHandle(bytes, static_cast<uint32_t>(width), &written);
    // The pointer moved by what was written; the position follows it so that the two stay equal.
    position_ += written;
    return status == FileSuccess ? FileSuccess : ShortWrite;
}

uint32_t DataFile::WriteByte(uint8_t value) {
    return WriteFixed(value, 1);
}

uint32_t DataFile::WriteWord(uint16_t value) {
    return WriteFixed(value, 2);
}

uint32_t DataFile::WriteDword(uint32_t value) {
    return WriteFixed(value, 4);
}

bool DataFile::WriteCompletely(const void* buffer, uint32_t count) {
    uint32_t written = 0;
    const uint32_t status = WriteThroughHandle(buffer, count, &written);
    position_ += written;
    if (status == ShortWrite) {
        LastFileError = ShortWrite;
    }
    return status == FileSuccess;
}

int32_t DataFile::WriteString(const char* text) {
    if (!WriteAllowed()) {
        return -1;
    }
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length > 0x7FFFFFFF) {
        LastFileError = ShortWrite;
        return -1;
    }
    return WriteCompletely(text, static_cast<uint32_t>(length)) ? static_cast<int32_t>(length) : -1;
}

int32_t DataFile::WriteLine(const char* text) {
    if (!WriteAllowed()) {
        return -1;
    }
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length > 0x7FFFFFFF - 2) {
        LastFileError = ShortWrite;
        return -1;
    }
    // One write for the text and its ending, so that a line is never left without its CR LF by a split.
    std::string line;
    line.reserve(length + 2);
    line.append(text != nullptr ? text : "", length);
    line.append("\r\n");
    return WriteCompletely(line.data(), static_cast<uint32_t>(line.size())) ? static_cast<int32_t>(length)
                                                                            : -1;
}

}  // namespace fileio
