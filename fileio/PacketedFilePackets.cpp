// PacketedFile: the table, positioning on a packet, reading and writing packets.

#include "fileio/PacketedFile.h"

#include "fileio/Allocation.h"

#include <algorithm>
#include <limits>

namespace fileio {

namespace {

constexpr int32_t ReserveChunkEntries = 1024;

bool IsReadableStoredType(uint32_t type) {
    return type == PacketTypeStored;
}

}  // namespace

int32_t PacketedFile::GetPacketOffset(int32_t index, uint32_t* typeOut) {
    if (index < 0 || index >= packetCount_) {
        return -1;
    }
    // Without a table in memory every entry looks empty, so reading packets needs mode 1 or 5.
    const uint32_t entry = table_ != nullptr ? table_[static_cast<std::size_t>(index)] : EmptyEntryAtLimit;
    if (typeOut != nullptr) {
        *typeOut = EntryType(entry);
    }
    return static_cast<int32_t>(EntryOffset(entry));
}

uint32_t PacketedFile::SeekPacket(int32_t index) {
    if (index < 0) {
        return BadPacketFile;
    }
    currentPacket_ = index;
    packetStoredSize_ = 0;
    packetSize_ = 0;
    if (index >= packetCount_) {
        packetOffset_ = 0;
        return BadPacketFile;
    }
    uint32_t type = 0;
    const uint32_t start = static_cast<uint32_t>(GetPacketOffset(index, &type));
    packetType_ = type;
    packetOffset_ = start;
    if (type == PacketTypeEmpty) {
        // An empty packet has no bytes, whatever its offset says (a table left in the file gives them all
        // the largest offset).
        Seek(static_cast<int32_t>(start), 0);
        return start > 0 ? FileSuccess : BadPacketFile;
    }
    const uint32_t fileLength = GetLength();
    const uint32_t end =
        index + 1 == packetCount_ ? fileLength : static_cast<uint32_t>(GetPacketOffset(index + 1, nullptr));
    // The entries may be damaged: the bounds must lie within the data before they size any read.
    if (start < dataStart_ || start > fileLength || end < start || end > fileLength) {
        return BadPacketFile;
    }
    packetStoredSize_ = end - start;
    Seek(static_cast<int32_t>(start), 0);
    if (!IsReadableStoredType(type)) {
        return BadPacketType;
    }
    packetSize_ = packetStoredSize_;
    return start > 0 ? FileSuccess : BadPacketFile;
}

int32_t PacketedFile::ReadStoredBytes(void* buffer, uint32_t capacity) {
    const uint32_t wanted =
        std::min({packetStoredSize_, capacity, static_cast<uint32_t>(std::numeric_limits<int32_t>::max())});
    if (Seek(static_cast<int32_t>(packetOffset_), 0) != FileSuccess) {
        return 0;
    }
    return Read(buffer, static_cast<int32_t>(wanted));
}

int32_t PacketedFile::ReadPacket(int32_t index, void* buffer, uint32_t capacity) {
    if (index != -1 && index != currentPacket_ && SeekPacket(index) != FileSuccess) {
        return 0;
    }
    // Type 1 stays readable as the current packet although SeekPacket refuses it.
    if (packetType_ != PacketTypeStored && packetType_ != 1) {
        return 0;
    }
    return ReadStoredBytes(buffer, capacity);
}

uint32_t PacketedFile::NextPacket() {
    const int32_t next = std::min(currentPacket_ + 1, packetCount_ - 1);
    currentPacket_ = next;
    return SeekPacket(next);
}

uint32_t PacketedFile::PreviousPacket() {
    const int32_t previous = std::max(currentPacket_ - 1, 0);
    currentPacket_ = previous;
    return SeekPacket(previous);
}

void PacketedFile::ReserveTable(int32_t count, uint32_t /*options*/) {
    if (packetCount_ != 0 || count < 0 ||
        static_cast<uint64_t>(count) >
            (uint64_t{std::numeric_limits<uint32_t>::max()} - TableOffset) / EntrySize) {
        return;
    }
    const uint32_t dataStart = DataStartFor(static_cast<uint32_t>(count));
    const uint32_t emptyEntry = MakeEntry(PacketTypeEmpty, dataStart);
    uint8_t bytes[EntrySize * ReserveChunkEntries];
    PutLittleEndian32(bytes, PacketFileMark);
    PutLittleEndian32(bytes + EntrySize, dataStart);
    bool written = Write(bytes, static_cast<int32_t>(TableOffset)) == static_cast<int32_t>(TableOffset);
    for (int32_t done = 0; written && done < count;) {
        const int32_t entries = std::min(count - done, ReserveChunkEntries);
        for (int32_t i = 0; i < entries; ++i) {
            PutLittleEndian32(bytes + EntrySize * static_cast<std::size_t>(i), emptyEntry);
        }
        const int32_t size = static_cast<int32_t>(EntrySize) * entries;
        written = Write(bytes, size) == size;
        done += entries;
    }
    if (!written) {
        // Without its header the file is no container: it gets no table, so every WritePacket is refused
        // and the failure shows, instead of packets landing behind a broken header. The code of the failed
        // write is in LastFileError.
        return;
    }
    packetCount_ = count;
    dataStart_ = dataStart;
    if (table_ == nullptr) {
        // The entries just written; without memory for them they stay in the file alone.
        table_ = fileio::TryAllocate<uint32_t>(static_cast<std::size_t>(count));
        if (table_ != nullptr) {
            std::fill_n(table_.get(), count, emptyEntry);
        }
    }
}

int32_t PacketedFile::WritePacket(int32_t index, const void* data, int32_t length, uint32_t type) {
    if (index < 0 || index >= packetCount_ || length < 0) {
        return 0;
    }
    const uint32_t start = GetLength();
    const uint64_t end = uint64_t{start} + static_cast<uint64_t>(length);
    // An entry has 29 bits for its offset: the packet, and any later entry that points at its end, must fit.
    if (start >= OffsetLimit || (index + 1 < packetCount_ && end > OffsetMask)) {
        LastFileError = ShortWrite;
        return 0;
    }
    const uint32_t storedType = type == PacketTypeEmpty ? PacketTypeStored : (type & 7u);
    packetOffset_ = start;
    currentPacket_ = index;
    packetSize_ = static_cast<uint32_t>(length);
    packetStoredSize_ = static_cast<uint32_t>(length);
    packetType_ = storedType;
    Seek(static_cast<int32_t>(start), 0);
    const int32_t written = Write(data, length);
    bool tableWritten = StoreEntry(index, MakeEntry(storedType, start));
    const uint32_t newEnd = GetLength();
    for (int32_t later = index + 1; later < packetCount_; ++later) {
        tableWritten = StoreEntry(later, MakeEntry(PacketTypeEmpty, newEnd)) && tableWritten;
    }
    // A table in the file that could not be updated no longer describes the packet.
    return tableWritten ? written : 0;
}

uint32_t PacketedFile::OverwritePacket(int32_t index, const void* data) {
    if (index < 0 || index >= packetCount_) {
        return FileSuccess;
    }
    // A packet that cannot be positioned on has no bounds to write within.
    const uint32_t status = SeekPacket(index);
    if (status != FileSuccess) {
        return status;
    }
    const int32_t written = Write(data, static_cast<int32_t>(packetStoredSize_));
    return static_cast<uint32_t>(written) == packetSize_ ? FileSuccess : ShortWrite;
}

}  // namespace fileio
