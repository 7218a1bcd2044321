// PacketedFile: opening with the table loaded, closing with the table finished, and the checksum.

#include "fileio/PacketedFile.h"

#include "fileio/Allocation.h"

#include <algorithm>
#include <limits>

using namespace packetfile;

namespace {

bool LoadsTableIntoMemory(int32_t mode) {
    return mode == ModeRead || mode == ModeUpdate;
}

}  // namespace

PacketedFile::PacketedFile() = default;

PacketedFile::~PacketedFile() {
    PacketedFile::Close();
}

uint32_t PacketedFile::OpenChild(DataFile* parent, uint32_t length, int32_t childSlots) {
    const uint32_t status = DataFile::OpenChild(parent, length, childSlots);
    return status != FileSuccess ? status : LoadTable();
}

uint32_t PacketedFile::Open(const char* fileName, int32_t mode, int32_t childSlots) {
    const uint32_t status = DataFile::Open(fileName, mode, childSlots);
    return status != FileSuccess ? status : LoadTable();
}

uint32_t PacketedFile::Create(const char* fileName) {
    return DataFile::Create(fileName);
}

void PacketedFile::Close() {
    FinishAndClose();
}

uint32_t PacketedFile::FinishAndClose() {
    const uint32_t status = FinishTable();
    ResetPacketState();
    DataFile::Close();
    return status;
}

void PacketedFile::ResetPacketState() {
    packetCount_ = 0;
    currentPacket_ = -1;
    packetStoredSize_ = 0;
    packetOffset_ = 0;
    packetType_ = 0;
    packetSize_ = 0;
    table_.reset();
    dataStart_ = 0;
}

uint32_t PacketedFile::LoadTable() {
    const uint32_t length = GetLength();
    if (packetCount_ == 0 && length >= MinimumTableFileLength) {
        const uint32_t checkWord = ReadDword();
        // The checksum is only worth its full read when the file claims to be finished.
        if (checkWord != PacketFileMark && checkWord != Checksum()) {
            return BadPacketFile;
        }
        const uint32_t dataStart = ReadDword();
        // The data start sizes the table read and the allocation below, so it must lie within the file.
        if (dataStart > length) {
            return BadPacketFile;
        }
        dataStart_ = dataStart;
        packetCount_ = static_cast<int32_t>(dataStart / EntrySize) - 2;
    }
    currentPacket_ = -1;
    if (LoadsTableIntoMemory(GetMode()) && packetCount_ != 0 && table_ == nullptr) {
        // A data start below 8 gives a negative count: no table can be made for it.
        if (packetCount_ < 0) {
            return NoMemoryForTable;
        }
        const uint64_t tableBytes = uint64_t{EntrySize} * static_cast<uint64_t>(packetCount_);
        if (tableBytes > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            return NoMemoryForTable;
        }
        std::unique_ptr<uint32_t[]> table =
            fileio::TryAllocate<uint32_t>(static_cast<std::size_t>(packetCount_));
        if (table == nullptr) {
            return NoMemoryForTable;
        }
        uint8_t* bytes = reinterpret_cast<uint8_t*>(table.get());
        const int32_t wanted = static_cast<int32_t>(tableBytes);
        if (ReadAt(static_cast<int32_t>(TableOffset), bytes, wanted) != wanted) {
            return BadPacketFile;
        }
        // Decoded in place: entry i is read from its own four bytes before they are overwritten.
        for (int32_t i = 0; i < packetCount_; ++i) {
            uint8_t entry[EntrySize];
            std::copy_n(bytes + EntrySize * static_cast<std::size_t>(i), EntrySize, entry);
            table[static_cast<std::size_t>(i)] = GetLittleEndian32(entry);
        }
        table_ = std::move(table);
    }
    return FileSuccess;
}

uint32_t PacketedFile::ReadEntry(int32_t index) {
    if (table_ != nullptr) {
        return table_[static_cast<std::size_t>(index)];
    }
    uint8_t bytes[EntrySize] = {0, 0, 0, 0};
    ReadAt(static_cast<int32_t>(TableOffset + EntrySize * static_cast<uint32_t>(index)), bytes, EntrySize);
    return GetLittleEndian32(bytes);
}

bool PacketedFile::StoreEntry(int32_t index, uint32_t entry) {
    if (table_ != nullptr) {
        table_[static_cast<std::size_t>(index)] = entry;
        return true;
    }
    uint8_t bytes[EntrySize];
    PutLittleEndian32(bytes, entry);
    return WriteAt(static_cast<int32_t>(TableOffset + EntrySize * static_cast<uint32_t>(index)), bytes,
                   EntrySize) == static_cast<int32_t>(EntrySize);
}

uint32_t PacketedFile::FinishTable() {
    // A file without a table (never reserved, or not a container) keeps its bytes: writing a check word
    // into it would damage it.
    if (!IsOpen() || GetMode() == ModeRead || dataStart_ == 0) {
        return FileSuccess;
    }
    uint32_t status = FileSuccess;
    const auto note = [&status](bool written) {
        if (!written && status == FileSuccess) {
            status = ShortWrite;
        }
    };
    uint32_t end = GetLength();
    for (int32_t i = packetCount_ - 1; i >= 0; --i) {
        const uint32_t entry = ReadEntry(i);
        if (EntryType(entry) == PacketTypeEmpty) {
            note(StoreEntry(i, MakeEntry(PacketTypeEmpty, end)));
        } else {
            end = EntryOffset(entry);
        }
    }
    if (table_ != nullptr && packetCount_ > 0) {
        const std::size_t tableBytes = EntrySize * static_cast<std::size_t>(packetCount_);
        std::unique_ptr<uint8_t[]> bytes = fileio::TryAllocateUninitialized<uint8_t>(tableBytes);
        if (bytes != nullptr) {
            for (int32_t i = 0; i < packetCount_; ++i) {
                PutLittleEndian32(bytes.get() + EntrySize * static_cast<std::size_t>(i),
                                  table_[static_cast<std::size_t>(i)]);
            }
            note(WriteAt(static_cast<int32_t>(TableOffset), bytes.get(), static_cast<int32_t>(tableBytes)) ==
                 static_cast<int32_t>(tableBytes));
        } else {
            for (int32_t i = 0; i < packetCount_; ++i) {
                uint8_t entry[EntrySize];
                PutLittleEndian32(entry, table_[static_cast<std::size_t>(i)]);
                note(WriteAt(static_cast<int32_t>(TableOffset + EntrySize * static_cast<uint32_t>(i)), entry,
                             EntrySize) == static_cast<int32_t>(EntrySize));
            }
        }
    }
    uint8_t checkWord[EntrySize];
    PutLittleEndian32(checkWord, Checksum());
    note(WriteAt(static_cast<int32_t>(CheckWordOffset), checkWord, EntrySize) ==
         static_cast<int32_t>(EntrySize));
    return status;
}

uint32_t PacketedFile::Checksum() {
    const uint32_t saved = GetPosition();
    const uint32_t length = GetLength();
    if (length <= DataStartOffset) {
        return 0;
    }
    const ChecksumChunk chunk = ReusedChecksumChunk();
    uint32_t sum = 0;
    // Read from offset 0, not 4: the file's pages then land on the buffer's pages at the same offsets, the
    // kernel's fastest copy. The check word's own bytes are left out of the sum.
    uint32_t at = 0;
    if (Seek(0, 0) == FileSuccess) {
        while (at < length) {
            const int32_t got = Read(chunk.bytes, static_cast<int32_t>(std::min(chunk.size, length - at)));
            if (got <= 0) {
                break;  // a failed read left its code in LastFileError; the sum of a part fails the test
            }
            const uint32_t received = static_cast<uint32_t>(got);
            const uint32_t skipped = at < DataStartOffset ? std::min(DataStartOffset - at, received) : 0;
            sum = AddBytes(sum, chunk.bytes + skipped, received - skipped);
            at += received;
        }
    }
    Seek(static_cast<int32_t>(saved), 0);
    return sum;
}
