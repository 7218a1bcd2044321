// PacketedFile: opening with the table loaded, closing with the table finished, and the checksum.

#include "fileio/PacketedFile.h"

#include "fileio/Allocation.h"

#include <algorithm>
#include <limits>

namespace fileio {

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

uint32_t PacketedFile::FinishAndClose(uint32_t dataSum) {
    const uint32_t status = FinishTable(&dataSum);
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
    checkWordVerified_ = false;
}

uint32_t PacketedFile::LoadTable() {
    const uint32_t length = GetLength();
    // The file's first bytes as the checksum read them: the data start and a table that lies within them
    // are taken from here instead of being read again.
    uint8_t head[HeadCapacity];
    uint32_t headSize = 0;
    if (packetCount_ == 0 && length >= MinimumTableFileLength) {
        // The head is read and summed to the one length judged here: a second size query that gave less
        // (the first one failed, or the file shrank meanwhile) would leave bytes of the head unread and
        // taken for a table.
        if (ReadHead(head, length, &headSize) != FileSuccess) {
            return BadPacketFile;
        }
        const uint32_t checkWord = GetLittleEndian32(head + CheckWordOffset);
        // The checksum is only worth its full read when the file claims to be finished. A sum that could
        // not be read whole proves nothing either way.
        if (checkWord != PacketFileMark) {
            uint32_t sum = 0;
            if (SumAfterCheckWord(sum, length, TableOffset, true) != FileSuccess || sum != checkWord) {
                return BadPacketFile;
            }
            checkWordVerified_ = true;
        } else if (Seek(static_cast<int32_t>(TableOffset), 0) != FileSuccess) {
            return BadPacketFile;
        }
        const uint32_t dataStart = GetLittleEndian32(head + DataStartOffset);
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
        if (TableOffset + tableBytes <= headSize) {
            std::copy_n(head + TableOffset, tableBytes, bytes);
        } else if (ReadAt(static_cast<int32_t>(TableOffset), bytes, wanted) != wanted) {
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

uint32_t PacketedFile::ReadEntry(int32_t index, uint32_t& entry) {
    if (table_ != nullptr) {
        entry = table_[static_cast<std::size_t>(index)];
        return FileSuccess;
    }
    uint8_t bytes[EntrySize] = {0, 0, 0, 0};
    uint32_t status = Seek(static_cast<int32_t>(TableOffset + EntrySize * static_cast<uint32_t>(index)), 0);
    if (status == FileSuccess) {
        status = ReadExactly(bytes, EntrySize);
    }
    entry = GetLittleEndian32(bytes);
    return status;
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

uint32_t PacketedFile::FinishTable(const uint32_t* dataSum) {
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
    // A container that was finished when it was opened and has not been written since (ReplacePacket's
    // rebuilt file, opened again, is one) already holds its final table and check word: finishing it
    // would write the same bytes, and a failing call could only damage it.
    bool changed = WrittenSinceOpen() || !checkWordVerified_;
    uint32_t end = GetLength();
    for (int32_t i = packetCount_ - 1; i >= 0; --i) {
        uint32_t entry = 0;
        if (const uint32_t read = ReadEntry(i, entry); read != FileSuccess) {
            // Without the entry its finished value is unknown; nothing more is written.
            return status != FileSuccess ? status : read;
        }
        if (EntryType(entry) == PacketTypeEmpty) {
            const uint32_t finished = MakeEntry(PacketTypeEmpty, end);
            if (entry != finished) {
                changed = true;
                note(StoreEntry(i, finished));
            }
        } else {
            end = EntryOffset(entry);
        }
    }
    if (!changed) {
        return FileSuccess;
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
    uint32_t sum = 0;
    if (dataSum != nullptr && table_ != nullptr &&
        dataStart_ == DataStartFor(static_cast<uint32_t>(packetCount_))) {
        // The bytes after the check word are the data start word, the table as just written and the data.
        uint8_t word[EntrySize];
        PutLittleEndian32(word, dataStart_);
        sum = AddBytes(*dataSum, word, EntrySize);
        for (int32_t i = 0; i < packetCount_; ++i) {
            PutLittleEndian32(word, table_[static_cast<std::size_t>(i)]);
            sum = AddBytes(sum, word, EntrySize);
        }
    } else if (const uint32_t read = SumAfterCheckWord(sum); read != FileSuccess) {
        // The sum of a part is no check word: the file keeps the one it has (the mark of an unfinished
        // file), and the failure is reported.
        return status != FileSuccess ? status : read;
    }
    uint8_t checkWord[EntrySize];
    PutLittleEndian32(checkWord, sum);
    note(WriteAt(static_cast<int32_t>(CheckWordOffset), checkWord, EntrySize) ==
         static_cast<int32_t>(EntrySize));
    return status;
}

uint32_t PacketedFile::Checksum() {
    uint32_t sum = 0;
    (void)SumAfterCheckWord(sum);  // a failed read has left its code in LastFileError
    return sum;
}

uint32_t PacketedFile::SumAfterCheckWord(uint32_t& sum) {
    return SumAfterCheckWord(sum, GetLength(), GetPosition(), false);
}

uint32_t PacketedFile::ReadHead(uint8_t* head, uint32_t length, uint32_t* headSize) {
    const ChecksumChunk chunk = ReusedChecksumChunk();
    // From offset 0 into the buffer's start: the file's pages land on the buffer's pages at the same
    // offsets, the kernel's fastest copy. An opening stands at 0 already and moves nothing.
    const uint32_t piece = std::min(chunk.size, length);
    uint32_t status = Seek(0, 0);
    if (status == FileSuccess) {
        status = ReadExactly(chunk.bytes, static_cast<int32_t>(piece));
    }
    if (status == FileSuccess) {
        *headSize = std::min(piece, HeadCapacity);
        std::copy_n(chunk.bytes, *headSize, head);
    }
    return status;
}

uint32_t PacketedFile::SumAfterCheckWord(uint32_t& sum, uint32_t length, uint32_t returnTo,
                                         bool firstPieceRead) {
    sum = 0;
    if (length <= DataStartOffset) {
        return FileSuccess;
    }
    const ChecksumChunk chunk = ReusedChecksumChunk();
    // Pieces that begin at a multiple of the buffer's size, read into the buffer at the same offset (the
    // first from offset 4): the file's pages land on the buffer's pages at the same offsets, the kernel's
    // fastest copy. After ReadHead the buffer still holds the first piece, which is summed from there.
    uint32_t at = DataStartOffset;
    uint32_t status = FileSuccess;
    if (firstPieceRead) {
        at = std::min(chunk.size, length);
        sum = AddBytes(0, chunk.bytes + DataStartOffset, at - DataStartOffset);
    } else {
        status = Seek(static_cast<int32_t>(DataStartOffset), 0);
    }
    while (status == FileSuccess && at < length) {
        const uint32_t inChunk = at % chunk.size;
        const uint32_t piece = std::min(chunk.size - inChunk, length - at);
        status = ReadExactly(chunk.bytes + inChunk, static_cast<int32_t>(piece));
        if (status != FileSuccess) {
            break;
        }
        sum = AddBytes(sum, chunk.bytes + inChunk, piece);
        at += piece;
    }
    // The opening reads on from `returnTo`, so a failure to get there fails the sum too.
    const uint32_t back = Seek(static_cast<int32_t>(returnTo), 0);
    return status != FileSuccess ? status : back;
}

}  // namespace fileio
