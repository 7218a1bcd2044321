#include "fileio/WrittenContainerCheck.h"

#include "fileio/Allocation.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace fileio {

namespace {

// The piece in which the written file and the expected bytes are compared: large enough that the reads
// per byte cost little, small enough that the two buffers stay below the piece the writer copied in.
constexpr uint32_t ChunkSize = 1 << 18;

// The status of a read that brought fewer bytes than asked: the code the transfer left, when there is one.
uint32_t ReadFailure() {
    return LastFileError != FileSuccess ? LastFileError : BadPacketFile;
}

bool ReadExactly(DataFile& file, uint32_t offset, uint8_t* into, uint32_t count) {
    if (count == 0) {
        return true;
    }
    if (file.Seek(static_cast<int32_t>(offset), 0) != FileSuccess) {
        return false;
    }
    return file.Read(into, static_cast<int32_t>(count)) == static_cast<int32_t>(count);
}

}  // namespace

ExpectedPacket PacketInMemory(uint32_t type, const void* bytes, uint32_t size) {
    const uint8_t* from = static_cast<const uint8_t*>(bytes);
    return ExpectedPacket{type, size, [from, size](uint32_t offset, uint8_t* into, uint32_t count) {
                              if (offset > size || count > size - offset) {
                                  return false;
                              }
                              std::memcpy(into, from + offset, count);
                              return true;
                          }};
}

uint32_t CheckWrittenContainer(const char* path, const std::vector<ExpectedPacket>& packets, bool finished) {
    const uint64_t count = packets.size();
    uint64_t expectedLength = TableOffset + EntrySize * count;
    for (const ExpectedPacket& packet : packets) {
        expectedLength += packet.size;
    }
    // Lengths are 32-bit, and 0xFFFFFFFF is what a failed size query gives.
    if (expectedLength >= 0xFFFFFFFF) {
        return BadPacketFile;
    }
    DataFile file;
    if (const uint32_t status = file.Open(path, ModeRead, 0); status != FileSuccess) {
        // The file was just written, so it exists: the reason it cannot be opened is the one to report.
        return status == FileNotFound && file.OpenFailure() != 0 ? file.OpenFailure() : status;
    }
    if (file.GetLength() != expectedLength) {
        return BadPacketFile;
    }
    const uint32_t headerSize = static_cast<uint32_t>(TableOffset + EntrySize * count);
    std::unique_ptr<uint8_t[]> header = TryAllocateUninitialized<uint8_t>(headerSize);
    std::unique_ptr<uint8_t[]> written = TryAllocateUninitialized<uint8_t>(ChunkSize);
    std::unique_ptr<uint8_t[]> meant = TryAllocateUninitialized<uint8_t>(ChunkSize);
    if (header == nullptr || written == nullptr || meant == nullptr) {
        return platform::files::ErrorNotEnoughMemory;
    }
    if (!ReadExactly(file, 0, header.get(), headerSize)) {
        return ReadFailure();
    }
    if (GetLittleEndian32(header.get() + DataStartOffset) != headerSize) {
        return BadPacketFile;
    }
    uint32_t sum = AddBytes(0, header.get() + DataStartOffset, headerSize - DataStartOffset);
    uint32_t offset = headerSize;
    for (std::size_t i = 0; i < packets.size(); ++i) {
        const ExpectedPacket& packet = packets[i];
        const uint32_t entry = GetLittleEndian32(header.get() + TableOffset + EntrySize * i);
        if (EntryType(entry) != packet.type || EntryOffset(entry) != (offset & OffsetMask) ||
            offset >= OffsetLimit) {
            return BadPacketFile;
        }
        for (uint32_t done = 0; done < packet.size;) {
            const uint32_t piece = std::min(ChunkSize, packet.size - done);
            if (!ReadExactly(file, offset + done, written.get(), piece)) {
                return ReadFailure();
            }
            if (!packet.read || !packet.read(done, meant.get(), piece) ||
                std::memcmp(written.get(), meant.get(), piece) != 0) {
                return BadPacketFile;
            }
            sum = AddBytes(sum, written.get(), piece);
            done += piece;
        }
        offset += packet.size;
    }
    const uint32_t checkWord = GetLittleEndian32(header.get() + CheckWordOffset);
    if (checkWord != (finished ? sum : PacketFileMark)) {
        return BadPacketFile;
    }
    return FileSuccess;
}

}  // namespace fileio
