#pragma once

// PacketedFile: the container of the mission files (.mpk). One file holds a numbered sequence of packets,
// each an opaque run of bytes, found through a table at the head of the file; a header word marks the file
// as unfinished or holds a checksum over the rest of it.
//
// Layout (every number a 32-bit unsigned value, least significant byte first; offsets from the start):
//
//   offset      size            field
//   0           4               check word: PacketFileMark while unfinished, the Checksum once closed
//   4           4               data start: 8 + 4 * packetCount, the first byte after the table
//   8           4 * packetCount table: one entry per packet, packet 0 first
//   data start  rest of file    the packets' bytes in index order, no gaps, padding or alignment
//
// A table entry holds the packet's type in bits 31..29 and the offset of its data in bits 28..0, so every
// packet begins below 512 MiB. A packet's stored size is the next entry's offset minus its own; the last
// packet ends at the end of the file. Type 0 (PacketTypeStored): the stored bytes are the contents. Type 7
// (PacketTypeEmpty): no contents, size 0. Types 1 to 6 cannot be read: SeekPacket refuses them.
//
// The checksum is the byte sum of the file from offset 4 to its end (data start, table and data), each
// byte 0..255, in a 32-bit total that wraps.
//
// Example: the packets "hello" and "abc" make the 24 bytes
//   6F 03 00 00  10 00 00 00  10 00 00 00  15 00 00 00  68 65 6C 6C 6F  61 62 63
//   (checksum 879, data start 16, packet 0 at 16 and packet 1 at 21, both type 0).
//
// Reading: Open(name, ModeRead, 50); for each packet SeekPacket(index), then a window of GetPacketSize()
// bytes (DataFile::OpenChild starts at the container's position) or ReadPacket; Close. A window that reads
// through the container's handle is read before the container moves to another packet.
// Writing: Create(name); ReserveTable(count, 0); WritePacket for indexes 0, 1, ... in ascending order;
// Close, which writes the final table and the checksum.
//
// Nothing read from the file is trusted: a table that does not fit the file, or a packet whose bounds lie
// outside the data, gives BadPacketFile before it sizes a read or an allocation.

#include "fileio/DataFile.h"

#include <functional>
#include <vector>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace fileio {

inline constexpr uint32_t PacketFileMark = 0xFEEDFACE;
inline constexpr uint32_t PacketTypeStored = 0;
inline constexpr uint32_t PacketTypeEmpty = 7;

inline constexpr uint32_t CheckWordOffset = 0;
inline constexpr uint32_t DataStartOffset = 4;
inline constexpr uint32_t TableOffset = 8;
inline constexpr uint32_t EntrySize = 4;
// Files shorter than this have no table: they open with no packets.
inline constexpr uint32_t MinimumTableFileLength = 12;
inline constexpr int TypeShift = 29;
inline constexpr uint32_t OffsetMask = 0x1FFFFFFF;
// The first offset that no longer fits an entry.
inline constexpr uint32_t OffsetLimit = OffsetMask + 1;
static_assert(OffsetLimit == 512u * 1024 * 1024);
// The entry of an empty packet with no offset of its own: what a table that stays in the file reads as.
inline constexpr uint32_t EmptyEntryAtLimit = (PacketTypeEmpty << TypeShift) | OffsetMask;
static_assert(EmptyEntryAtLimit == 0xFFFFFFFF);

constexpr uint32_t EntryType(uint32_t entry) {
    return entry >> TypeShift;
}
constexpr uint32_t EntryOffset(uint32_t entry) {
    return entry & OffsetMask;
}
constexpr uint32_t MakeEntry(uint32_t type, uint32_t offset) {
    return (type << TypeShift) | (offset & OffsetMask);
}
static_assert(MakeEntry(PacketTypeEmpty, 16) == 0xE0000010);

// The data start of a table of `count` entries.
constexpr uint32_t DataStartFor(uint32_t count) {
    return TableOffset + EntrySize * count;
}

// The little-endian 32-bit value at `bytes`.
inline uint32_t GetLittleEndian32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) |
           (uint32_t{bytes[3]} << 24);
}
// Stores `value` at `bytes`, least significant byte first.
inline void PutLittleEndian32(uint8_t* bytes, uint32_t value) {
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
    bytes[2] = static_cast<uint8_t>(value >> 16);
    bytes[3] = static_cast<uint8_t>(value >> 24);
}

// `sum` plus the bytes of `data`, each 0..255, wrapping at 32 bits.
uint32_t AddBytes(uint32_t sum, const uint8_t* data, std::size_t size);

// The buffer a checksum reads the file through, piece by piece.
struct ChecksumChunk {
    uint8_t* bytes;
    uint32_t size;
};
// This thread's checksum buffer: page-aligned, made on first use and reused by every later checksum, so
// that summing a file costs neither an allocation of its size nor a page fault per page. Without memory
// for it, a smaller buffer of the thread's own serves.
ChecksumChunk ReusedChecksumChunk();

struct ExpectedPacket;

class PacketedFile : public DataFile {
  public:
    PacketedFile();
    // Performs PacketedFile::Close.
    ~PacketedFile() override;

    // DataFile::OpenChild, then the table is loaded; offsets count from the window's start.
    [[nodiscard]] uint32_t OpenChild(DataFile* parent, uint32_t length, int32_t childSlots) override;
    // DataFile::Open, then the table is loaded: the check word is tested (BadPacketFile unless it is the mark
    // or the checksum, or when the data start promises more table than the file holds) and, in modes 1 and
    // 5, the table is read into memory (NoMemoryForTable without memory, or for a data start below 8). On a
    // failed table the file stays open; Close or the destructor closes it.
    [[nodiscard]] uint32_t Open(const char* fileName, int32_t mode, int32_t childSlots) override;
    // DataFile::Create, which runs this kind's Open: a new, empty file has no table.
    [[nodiscard]] uint32_t Create(const char* fileName) override;
    // Outside mode 1, first finishes the table: empty entries get the offset of the next packet, the table
    // is written and the checksum becomes the check word. Then drops the packet state and closes. A file
    // opened in mode 1 is never written by closing, nor is a container that was finished (its check word
    // the checksum) when it was opened and has been neither written nor changed in its table since.
    void Close() override;

    // Makes packet `index` current and positions the file at its data. Returns 0; BadPacketFile for a
    // negative index, one not below the count, or a stored packet whose bounds lie outside the data;
    // BadPacketType for types 1 to 6. An empty packet (type 7) is a success with size 0. For an index of 0 or
    // more the current packet is `index` afterwards, also on failure.
    uint32_t SeekPacket(int32_t index);
    // The size of the current packet's contents: its stored size for type 0, 0 for type 7.
    uint32_t GetPacketSize() const { return packetSize_; }
    uint32_t GetPacketStoredSize() const { return packetStoredSize_; }
    uint32_t GetPacketType() const { return packetType_; }
    int32_t GetPacketCount() const { return packetCount_; }
    int32_t GetCurrentPacket() const { return currentPacket_; }
    // The data offset of entry `index`, its type into `typeOut` when given; -1 (typeOut untouched) for an
    // index outside the table. Without a table in memory every entry reads as empty at offset 0x1FFFFFFF.
    int32_t GetPacketOffset(int32_t index, uint32_t* typeOut = nullptr);
    // Reads the stored bytes of packet `index`, or of the current packet when `index` is -1, into `buffer`,
    // at most `capacity` of them. Returns the bytes read: 0 when positioning fails or the packet is empty.
    // A type 1 packet that is current (SeekPacket refused it) still reads.
    int32_t ReadPacket(int32_t index, void* buffer, uint32_t capacity);
    // Move the current packet by one within the table and position on it (SeekPacket's status).
    uint32_t NextPacket();
    uint32_t PreviousPacket();

    // In a new, empty file (packet count 0; otherwise nothing happens): writes the mark, the data start and a
    // table of `count` empty entries at the position, and keeps the table in memory (without memory for it,
    // the table stays in the file, where WritePacket and Close work on it). When a write of the header fails
    // the file gets no table (its code is in LastFileError), so every later WritePacket is refused.
    // `options` has no effect.
    void ReserveTable(int32_t count, uint32_t options);
    // Appends `length` bytes as packet `index` of type `type` (type 7 is written as type 0), points its entry
    // at them and marks every later entry empty at the new end. Returns the bytes written; 0 with nothing
    // written for an index outside the table, and 0 with ShortWrite in LastFileError when the packet would
    // not fit the entries' 29-bit offsets (it starts at or beyond 512 MiB, or a later entry would).
    int32_t WritePacket(int32_t index, const void* data, int32_t length, uint32_t type);
    // Writes over the stored bytes of packet `index` in place from `data`, which holds
    // GetPacketStoredSize() bytes of that packet. Returns 0, ShortWrite when fewer than its size were
    // written, or 0 with nothing written for an index outside the table.
    uint32_t OverwritePacket(int32_t index, const void* data);
    // Rebuilds the container with packet `index` replaced by `length` bytes of type `type`, or appended when
    // `index` equals the count. The new container is built in the private new file of a safe replacement
    // (platform/files/ReplacementFile.h) in this file's folder, under the exclusive lock that this file's own
    // handle takes over from its shared one, read back (check word against the checksum, every packet against
    // what it was meant to be) and only then renamed over this file; no other file name is used. Returns 0
    // exactly when the new container is in place (or, for an index outside 0..count, nothing changed);
    // this file is then open again in its mode and positioned on packet `index`, or closed when it could not
    // be opened again (IsOpen() tells). On any failure returns the status (a services code such as
    // ErrorSharingViolation when another process shares the file or replaced it since it was opened, or a
    // file layer status) with the container on disk unchanged and this file still open; its position and
    // current packet are then undefined. Packets of types 1 to 6 are copied with their type and bytes. A
    // container whose table is not held in memory (modes 3 and 4), whose packets all look empty, is refused
    // with WrongFileMode and left as it is.
    [[nodiscard]] uint32_t ReplacePacket(int32_t index, const void* data, int32_t length, uint32_t type);

    // Close, reporting what Close cannot: 0; ShortWrite when a write that finishes the table or the check
    // word failed (the services' code is then in LastFileError); or, when a read of an entry or of the
    // checksum failed, that read's status (the services' code, SeekFailed, or SeekOutOfRange for a file
    // that ends before its length) with the check word left as it was and nothing more written. The file
    // is closed either way.
    uint32_t FinishAndClose();
    // The same for a new container whose bytes from the data start on were all written through this file
    // by the caller, who summed them: `dataSum` is their byte sum. The check word is then the sum of the
    // data start word, the finished table and `dataSum`, and the file is not read again for it (with the
    // table not in memory it is, as FinishAndClose does). A wrong `dataSum` gives a wrong check word, so
    // a caller checks the written file before trusting it.
    uint32_t FinishAndClose(uint32_t dataSum);

    // The byte sum from offset 4 to the end, read in pieces through one reused buffer
    // (fileio::ReusedChecksumChunk); the position is restored. A failed read ends the sum before the
    // piece it failed on, with its code in LastFileError.
    uint32_t Checksum();

  private:
    uint32_t LoadTable();
    // Finishes the table (outside mode 1) and returns the first failure of its writes.
    uint32_t FinishTable(const uint32_t* dataSum = nullptr);
    void ResetPacketState();
    // Entry `index` from the memory table or, read whole, from the file: 0 or the read's status.
    uint32_t ReadEntry(int32_t index, uint32_t& entry);
    // The checksum into `sum`, from reads that must all succeed, and the position restored: 0, or the
    // status of the failed seek or read, the seek back included (`sum` then holds the part summed).
    uint32_t SumAfterCheckWord(uint32_t& sum);
    // The same over a file of `length` bytes, ending at `returnTo` instead of the position it started from;
    // with `firstPieceRead` the reused buffer holds the file's first piece as ReadHead left it for the same
    // length, which is summed from there.
    uint32_t SumAfterCheckWord(uint32_t& sum, uint32_t length, uint32_t returnTo, bool firstPieceRead);
    // The first bytes of a file that an opening reads once for its check word, data start and a table of
    // up to 1022 entries, and whose piece its checksum then sums without reading it again.
    static constexpr uint32_t HeadCapacity = 4096;
    // Reads the first piece of a file of `length` bytes from offset 0 into the reused checksum buffer and
    // copies its first HeadCapacity bytes (or all, when fewer) to `head`, setting `headSize`: 0 or the
    // read's status. A file that holds fewer bytes than the piece fails the read.
    uint32_t ReadHead(uint8_t* head, uint32_t length, uint32_t* headSize);
    // Stores entry `index` in the memory table or in the file; returns false when the write fell short.
    bool StoreEntry(int32_t index, uint32_t entry);
    // The stored bytes of the current packet, whatever its type.
    int32_t ReadStoredBytes(void* buffer, uint32_t capacity);
    // ReplacePacket's rebuild into `target`; `expected` receives what each packet of the rebuilt container
    // must read back as (PacketedFileReplace.cpp).
    uint32_t CopyPacketsInto(PacketedFile& target, int32_t newCount, int32_t index, const void* data,
                             int32_t length, uint32_t type, std::vector<fileio::ExpectedPacket>& expected);

    int32_t packetCount_ = 0;
    int32_t currentPacket_ = -1;
    uint32_t packetStoredSize_ = 0;
    uint32_t packetOffset_ = 0;
    uint32_t packetType_ = 0;
    uint32_t packetSize_ = 0;
    std::unique_ptr<uint32_t[]> table_;  // packetCount_ entries, or none: the entries stay in the file
    uint32_t dataStart_ = 0;             // the data start word of the loaded or reserved table
    bool checkWordVerified_ = false;     // opened finished: the check word was the checksum, read whole
};

}  // namespace fileio
