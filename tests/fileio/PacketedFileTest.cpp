// PacketedFile: the container's exact bytes, its checksum, the table, and reading and writing packets.

#include "fileio/PacketedFile.h"

#include "fileio/Allocation.h"
#include "tests/fileio/FileioTestSupport.h"
#include "tests/support/Containers.h"
#include "tests/support/FaultInjectingFileServices.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace fileio_tests {

using namespace fileio;

namespace {

// The two packets "hello" and "abc" as a finished container.
const Bytes HelloAbc = {0x6F, 0x03, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00,
                        0x15, 0x00, 0x00, 0x00, 0x68, 0x65, 0x6C, 0x6C, 0x6F, 0x61, 0x62, 0x63};

// Drives a packet container through real files in a scratch directory and compares the results
// with bytes and sums worked out by hand. One helper builds the two-packet example by writing:
// create, reserve the table, write the packets in order, close. The other reads a packet back
// through a child window opened at the packet's start. The tests then alter, truncate, rewrite or
// starve such containers of memory and disk calls, and judge the returned status, the table seen
// through the object and the bytes left on disk.
class PacketedFileTest : public FileTest {
  protected:
    // Writes "hello" and "abc" the way Save does and returns the path.
    std::string WriteHelloAbc(const std::string& name) {
        const std::string path = dir.File(name);
        PacketedFile file;
        EXPECT_EQ(file.Create(path.c_str()), FileSuccess);
        // The table has to exist before the first packet is written, because WritePacket refuses
        // an index outside the reserved count and nothing is reserved after Create.
        file.ReserveTable(2, 0);
        EXPECT_EQ(file.WritePacket(0, "hello", 5, PacketTypeStored), 5);
        EXPECT_EQ(file.WritePacket(1, "abc", 3, PacketTypeStored), 3);
        // Closing replaces the mark in the first word with the checksum, so the file must be
        // closed before its bytes are compared with a finished container.
        file.Close();
        return path;
    }

    // The stored bytes of packet `index`, read through a window of the given kind.
    static std::string PacketThroughWindow(PacketedFile& file, int32_t index, int32_t slots) {
        // The seek does two jobs: it leaves the file at the packet's first byte, where OpenChild
        // then starts the window, and it sets the size that GetPacketSize reports.
        EXPECT_EQ(file.SeekPacket(index), FileSuccess);
        DataFile window;
        EXPECT_EQ(window.OpenChild(&file, file.GetPacketSize(), slots), FileSuccess);
        std::string bytes(file.GetPacketSize(), '\0');
        EXPECT_EQ(window.Read(bytes.data(), static_cast<int32_t>(bytes.size())),
                  static_cast<int32_t>(bytes.size()));
        return bytes;
    }
};

TEST_F(PacketedFileTest, WritingTwoPacketsGivesTheExampleByteForByte) {
    EXPECT_EQ(ReadFileBytes(WriteHelloAbc("example.mpk")), HelloAbc);
}

// The example's 879 can be added up by hand: the words 16, 16 and 21 give 53, "hello" gives 532
// and "abc" 294. The check word at offset 0 is left out, since it holds the result.
TEST_F(PacketedFileTest, TheChecksumIsTheByteSumFromOffsetFour) {
    const std::string path = Fixture("example.mpk", HelloAbc);
    PacketedFile file;
    ASSERT_EQ(file.Open(path.c_str(), ModeRead, 50), FileSuccess);
    // An odd position away from the start, so that the check after Checksum shows the position
    // being put back and not merely left at 0.
    file.Seek(9, 0);
    EXPECT_EQ(file.Checksum(), 879u);
    EXPECT_EQ(file.GetPosition(), 9u);
    EXPECT_EQ(fileio::AddBytes(0, HelloAbc.data() + 4, HelloAbc.size() - 4), 879u);
    // The sum wraps at 32 bits and is the same through every path of the adder.
    const Bytes many(70000, 0xFF);
    // Starting from 0xFFFFFFFF is the same as starting from -1 modulo 2^32, so the expected value
    // is 70000 * 255 - 1 = 17849999.
    EXPECT_EQ(fileio::AddBytes(0xFFFFFFFFu, many.data(), many.size()), 70000u * 255u - 1u);
    // The sizes lie at and beside 8, 16 and 128, with remainders such as 143 = 128 + 15 and 1031 =
    // 1024 + 7, so that an adder working in blocks also has to get its leftover bytes right.
    for (std::size_t size : {1u, 7u, 8u, 15u, 16u, 17u, 127u, 128u, 143u, 1031u}) {
        Bytes ramp(size);
        uint32_t expected = 0;
        for (std::size_t i = 0; i < size; ++i) {
            // The cast keeps the low eight bits, and the expected sum adds the stored byte, not
            // the wider product.
            ramp[i] = static_cast<uint8_t>(i * 37 + 11);
            expected += ramp[i];
        }
        EXPECT_EQ(fileio::AddBytes(0, ramp.data(), size), expected) << size;
    }
}

// The checksum reads the file piece by piece through its reused buffer; at every size round the piece's
// size, and through a window that starts inside a file, it is the sum of the whole bytes in one go.
TEST_F(PacketedFileTest, TheChecksumReadInPiecesIsTheSumOfTheWholeFile) {
    // The piece size is asked of the code under test, so the sizes below follow it if the buffer
    // is ever resized.
    const uint32_t piece = fileio::ReusedChecksumChunk().size;
    ASSERT_GE(piece, 4096u);
    // The sum skips the first four bytes, so a file of piece + 3 bytes has piece - 1 bytes to add,
    // while the last size needs several rounds and ends in a partial piece.
    for (const uint32_t size : {5u, piece - 1, piece, piece + 1, piece + 3, 3 * piece + 4093}) {
        SCOPED_TRACE(size);
        Bytes bytes(size);
        for (uint32_t i = 0; i < size; ++i) {
            // The i / 7 term keeps the pattern from repeating every 256 bytes, so that a piece
            // read from the wrong place is likely to change the sum.
            bytes[i] = static_cast<uint8_t>(i * 131 + i / 7);
        }
        // The 5-byte file has no room for the two header words and stays as it is; it opens as a
        // file too short for a table.
        if (size >= fileio::MinimumTableFileLength) {
            // An unfinished container without packets, so that it opens whatever its other bytes.
            fileio::PutLittleEndian32(bytes.data(), PacketFileMark);
            fileio::PutLittleEndian32(bytes.data() + 4, fileio::DataStartFor(0));
        }
        const uint32_t whole = fileio::AddBytes(0, bytes.data() + 4, size - 4);
        // A plain loop over the bytes checks AddBytes itself first, so that a fault in the adder
        // cannot hide by appearing on both sides of the later comparisons.
        uint32_t byByte = 0;
        for (uint32_t i = 4; i < size; ++i) {
            byByte += bytes[i];
        }
        ASSERT_EQ(whole, byByte);

        const std::string path = Fixture("big.bin", bytes);
        PacketedFile file;
        ASSERT_EQ(file.Open(path.c_str(), ModeRead, 50), FileSuccess);
        // Position 3 lies inside the check word, before the summed range, and must be restored
        // once the sum has moved through the file.
        file.Seek(3, 0);
        EXPECT_EQ(file.Checksum(), whole);
        EXPECT_EQ(file.GetPosition(), 3u);
        file.Close();

        // The same bytes as a window 7 bytes into a file: the sum counts from the window's own offset 4.
        Bytes outer(7 + size + 9, 0xAB);
        std::copy(bytes.begin(), bytes.end(), outer.begin() + 7);
        DataFile parent;
        ASSERT_EQ(parent.Open(Fixture("outer.bin", outer).c_str(), ModeRead, 4), FileSuccess);
        for (const int32_t slots : {0, MemoryBackedWindow}) {
            // A window starts at the parent's current position, so the parent is put back to 7
            // before each one is opened.
            ASSERT_EQ(parent.Seek(7, 0), FileSuccess);
            PacketedFile window;
            ASSERT_EQ(window.OpenChild(&parent, size, slots), FileSuccess);
            EXPECT_EQ(window.Checksum(), whole) << "slots " << slots;
        }
    }
}

TEST_F(PacketedFileTest, OpeningReadsTheTableAndEveryPacket) {
    const std::string path = Fixture("example.mpk", HelloAbc);
    PacketedFile file;
    ASSERT_EQ(file.Open(path.c_str(), ModeRead, 50), FileSuccess);
    EXPECT_EQ(file.GetPacketCount(), 2);
    EXPECT_EQ(file.GetCurrentPacket(), -1);
    // 99 is no packet type, so the later comparison shows that GetPacketOffset really filled the
    // value in.
    uint32_t type = 99;
    // Packet 1 starts where the five bytes of "hello" end: 16 + 5 = 21.
    EXPECT_EQ(file.GetPacketOffset(1, &type), 21);
    EXPECT_EQ(type, PacketTypeStored);
    // With two packets, index 2 is the first one outside the table, and -1 is the answer for no
    // such packet.
    EXPECT_EQ(file.GetPacketOffset(2, &type), -1);
    EXPECT_EQ(PacketThroughWindow(file, 0, MemoryBackedWindow), "hello");
    EXPECT_EQ(PacketThroughWindow(file, 1, 0), "abc");
    // The window helper above sought packet 1, so that one is still current here.
    EXPECT_EQ(file.GetPacketStoredSize(), 3u);
    char bytes[8] = {};
    EXPECT_EQ(file.ReadPacket(0, bytes, sizeof bytes), 5);
    EXPECT_EQ(std::string(bytes, 5), "hello");
    // Reading by index also makes that packet the current one, which is what the next call with -1
    // relies on.
    EXPECT_EQ(file.GetCurrentPacket(), 0);
    EXPECT_EQ(file.ReadPacket(-1, bytes, sizeof bytes), 5);
}

// The opening reads the file's first piece once and takes the data start and a table that lies within
// its first bytes from there; a longer table is read on its own. Both give the same table, finished or
// marked unfinished, and the same position afterwards; a changed byte anywhere still fails the sum.
TEST_F(PacketedFileTest, TheTableIsTheSameWhetherItLiesWithinTheFirstBytesOrBeyond) {
    const uint32_t piece = fileio::ReusedChecksumChunk().size;
    // A table ends at 8 + 4 * count, so 1021, 1022 and 1023 entries end at 4092, 4096 and 4100,
    // just before, on and just after a 4096-byte boundary. One entry and 3000 entries (ending at
    // 12008) lie well to either side.
    for (const int32_t count : {1, 1021, 1022, 1023, 3000}) {
        // With one-byte packets the table makes up most of the file; with piece / 500 bytes each,
        // 1021 packets or more make the data about two pieces long or longer, so the sum has to go
        // on past the first read.
        for (const uint32_t packetSize : {1u, piece / 500}) {
            SCOPED_TRACE("count " + std::to_string(count) + ", packet size " + std::to_string(packetSize));
            std::vector<test_support::Packet> packets;
            for (int32_t i = 0; i < count; ++i) {
                // The fill byte depends on the index, so the first byte read back tells which
                // packet was really read.
                packets.push_back({Bytes(packetSize, static_cast<uint8_t>(i * 7 + 1)), 0});
            }
            Bytes finished = test_support::BuildContainer(packets);
            Bytes unfinished = finished;
            // The two containers differ only in their first word: the checksum in one, the mark in
            // the other. Whatever else the opening reports must therefore agree.
            fileio::PutLittleEndian32(unfinished.data(), PacketFileMark);
            for (const Bytes* bytes : {&finished, &unfinished}) {
                PacketedFile file;
                ASSERT_EQ(file.Open(Fixture("table.mpk", *bytes).c_str(), ModeRead, 50), FileSuccess);
                // Opening reads through the whole of a finished file for its sum, and still has to
                // leave the position at the start of the table.
                EXPECT_EQ(file.GetPosition(), TableOffset);
                ASSERT_EQ(file.GetPacketCount(), count);
                for (const int32_t i : {0, count / 2, count - 1}) {
                    uint32_t type = 99;
                    // Equal sizes make the offset a plain product: with 3000 one-byte packets,
                    // packet 1500 starts at 12008 + 1500 = 13508.
                    EXPECT_EQ(file.GetPacketOffset(i, &type),
                              static_cast<int32_t>(fileio::DataStartFor(count) +
                                                   packetSize * static_cast<uint32_t>(i)));
                    EXPECT_EQ(type, PacketTypeStored);
                    // One byte more than the packet holds, so that a read running on into the next
                    // packet would show in the returned count.
                    Bytes read(packetSize + 1);
                    EXPECT_EQ(file.ReadPacket(i, read.data(), static_cast<int32_t>(read.size())),
                              static_cast<int32_t>(packetSize));
                    EXPECT_EQ(read[0], static_cast<uint8_t>(i * 7 + 1));
                }
            }
            // Offset 5 lies in the data start word; the others are the middle and the last byte of
            // the file, so that damage is tried near both ends and between them.
            for (const std::size_t at : {std::size_t{5}, finished.size() / 2, finished.size() - 1}) {
                Bytes damaged = finished;
                // Flipping one bit changes that byte by 16 up or down, so the byte sum cannot stay
                // the same.
                damaged[at] ^= 0x10;
                PacketedFile file;
                EXPECT_EQ(file.Open(Fixture("damaged.mpk", damaged).c_str(), ModeRead, 50), BadPacketFile)
                    << at;
            }
        }
    }
}

TEST_F(PacketedFileTest, ReadPacketNeverWritesPastTheCapacity) {
    const std::string path = Fixture("example.mpk", HelloAbc);
    PacketedFile file;
    ASSERT_EQ(file.Open(path.c_str(), ModeRead, 50), FileSuccess);
    char bytes[6];
    std::memset(bytes, '#', sizeof bytes);
    // The packet holds five bytes but the capacity given is 3, so the result is the number copied,
    // not the packet's size. The '#' bytes behind them show that the rest of the buffer was left
    // alone.
    EXPECT_EQ(file.ReadPacket(0, bytes, 3), 3);
    EXPECT_EQ(std::string(bytes, 6), "hel###");
}

TEST_F(PacketedFileTest, AChangedByteAfterTheCheckWordIsRejected) {
    // The loop starts behind the check word, which the sum does not include. Flipping the lowest
    // bit moves the sum by exactly one, the smallest damage a byte sum can show.
    for (std::size_t offset = 4; offset < HelloAbc.size(); ++offset) {
        Bytes damaged = HelloAbc;
        damaged[offset] ^= 0x01;
        const std::string path = Fixture("damaged.mpk", damaged);
        PacketedFile file;
        EXPECT_EQ(file.Open(path.c_str(), ModeRead, 50), BadPacketFile) << offset;
        EXPECT_TRUE(file.IsOpen()) << "the caller's Close closes it";
    }
    Bytes wrongCheckWord = HelloAbc;
    // This makes the check word 0x0370, which is 880, against a true sum of 879.
    wrongCheckWord[0] = 0x70;
    PacketedFile file;
    EXPECT_EQ(file.Open(Fixture("check.mpk", wrongCheckWord).c_str(), ModeRead, 50), BadPacketFile);
}

TEST_F(PacketedFileTest, TheMarkOpensWhateverTheContents) {
    Bytes unfinished = HelloAbc;
    // These four bytes are the mark 0xFEEDFACE in little-endian order, lowest byte first.
    unfinished[0] = 0xCE;
    unfinished[1] = 0xFA;
    unfinished[2] = 0xED;
    unfinished[3] = 0xFE;
    // Offset 20 is the last letter of "hello". Under a checksum this change would fail the open;
    // under the mark no sum is compared.
    unfinished[20] = 'X';
    PacketedFile file;
    ASSERT_EQ(file.Open(Fixture("unfinished.mpk", unfinished).c_str(), ModeRead, 50), FileSuccess);
    EXPECT_EQ(file.GetPacketCount(), 2);
}

TEST_F(PacketedFileTest, FilesShorterThanTwelveBytesOpenWithNoPackets) {
    // Twelve bytes are the least that hold a check word, a data start and one entry. The sizes
    // from 8 to 11 do carry a check word that does not match what follows it, and still open, so
    // no sum is judged on files this short.
    for (std::size_t size = 0; size < 12; ++size) {
        PacketedFile file;
        const Bytes bytes(HelloAbc.begin(), HelloAbc.begin() + static_cast<std::ptrdiff_t>(size));
        ASSERT_EQ(file.Open(Fixture("short.mpk", bytes).c_str(), ModeRead, 50), FileSuccess) << size;
        EXPECT_EQ(file.GetPacketCount(), 0);
        EXPECT_EQ(file.SeekPacket(0), BadPacketFile);
    }
}

TEST_F(PacketedFileTest, ReserveTableWritesTheHeaderAndEmptyEntries) {
    const std::string path = dir.File("reserved.mpk");
    PacketedFile file;
    ASSERT_EQ(file.Create(path.c_str()), FileSuccess);
    file.ReserveTable(2, 0);
    EXPECT_EQ(file.GetPacketCount(), 2);
    // The file is read while still open: ReserveTable has already written it. The data start is 8
    // + 2 * 4 = 16, and each entry carries type 7 in its top three bits (0xE0000000) with offset
    // 16, where the data will begin.
    EXPECT_EQ(ReadFileBytes(path), Dwords({0xFEEDFACE, 16, 0xE0000010, 0xE0000010}));
    file.ReserveTable(5, 0);  // a table is there already: nothing happens
    EXPECT_EQ(file.GetPacketCount(), 2);
    EXPECT_EQ(file.WritePacket(0, "hello", 5, PacketTypeStored), 5);
    EXPECT_EQ(file.SeekPacket(0), FileSuccess);
    EXPECT_EQ(file.GetPacketSize(), 5u);
    EXPECT_EQ(file.SeekPacket(1), FileSuccess);  // the later entry is empty at the new end
    EXPECT_EQ(file.GetPacketType(), PacketTypeEmpty);
    EXPECT_EQ(file.GetPacketSize(), 0u);
}

TEST_F(PacketedFileTest, WritePacketOutsideTheTableWritesNothing) {
    const std::string path = dir.File("outside.mpk");
    PacketedFile file;
    ASSERT_EQ(file.Create(path.c_str()), FileSuccess);
    file.ReserveTable(2, 0);
    // Valid indexes run from 0 to count - 1, so 2 is the nearest one outside a table of two.
    EXPECT_EQ(file.WritePacket(2, "x", 1, PacketTypeStored), 0);
    EXPECT_EQ(file.WritePacket(-1, "x", 1, PacketTypeStored), 0);
    // Sixteen bytes are the header and the two entries alone, so neither refused call appended its
    // byte.
    EXPECT_EQ(file.GetLength(), 16u);
}

TEST_F(PacketedFileTest, AReservedPacketNeverWrittenReadsEmpty) {
    const std::string path = dir.File("empty.mpk");
    {
        PacketedFile file;
        ASSERT_EQ(file.Create(path.c_str()), FileSuccess);
        file.ReserveTable(3, 0);
        file.WritePacket(0, "hello", 5, PacketTypeStored);
        file.WritePacket(1, "", 0, PacketTypeEmpty);  // written as a stored packet of size 0
    }
    PacketedFile file;
    ASSERT_EQ(file.Open(path.c_str(), ModeRead, 50), FileSuccess);
    // The two packets are empty in different ways: packet 1 was written with no bytes, packet 2
    // was only reserved. The loop ends on packet 2, which is the one whose type is checked after
    // it.
    for (int32_t index : {1, 2}) {
        EXPECT_EQ(file.SeekPacket(index), FileSuccess) << index;
        EXPECT_EQ(file.GetPacketSize(), 0u) << index;
        char byte;
        EXPECT_EQ(file.ReadPacket(index, &byte, 1), 0) << index;
    }
    EXPECT_EQ(file.GetPacketType(), PacketTypeEmpty);
    uint32_t type = 0;
    // A table of three ends at 8 + 3 * 4 = 20, and the five bytes of "hello" put the empty
    // packet's offset at 25.
    EXPECT_EQ(file.GetPacketOffset(2, &type), 25);
    EXPECT_EQ(type, PacketTypeEmpty);
}

TEST_F(PacketedFileTest, SeekPacketOutsideTheTableFails) {
    PacketedFile file;
    ASSERT_EQ(file.Open(Fixture("example.mpk", HelloAbc).c_str(), ModeRead, 50), FileSuccess);
    EXPECT_EQ(file.SeekPacket(-1), BadPacketFile);
    EXPECT_EQ(file.SeekPacket(2), BadPacketFile);
    // A failed seek still records the index it was given, so the current packet can lie outside
    // the table; its size is then 0.
    EXPECT_EQ(file.GetCurrentPacket(), 2);
    EXPECT_EQ(file.GetPacketSize(), 0u);
}

TEST_F(PacketedFileTest, PacketTypesOneToSixAreRefused) {
    for (uint32_t type = 1; type <= 6; ++type) {
        // An entry holds the type in its top three bits and the offset in the lower 29, so type 1
        // at offset 16 is 0x20000010. The second entry is a plain stored packet at 21, which also
        // marks the end of the first.
        const Bytes bytes = Concat(Dwords({PacketFileMark, 16, (type << 29) | 16, 21}), ToBytes("helloabc"));
        PacketedFile file;
        ASSERT_EQ(file.Open(Fixture("typed.mpk", bytes).c_str(), ModeRead, 50), FileSuccess);
        EXPECT_EQ(file.SeekPacket(0), BadPacketType) << type;
        EXPECT_EQ(file.GetPacketSize(), 0u);
        char buffer[8] = {};
        // A current packet of type 1 still reads its stored bytes; the others do not.
        EXPECT_EQ(file.ReadPacket(-1, buffer, sizeof buffer), type == 1 ? 5 : 0) << type;
        // Naming the packet gives the same result as reading the current one: for type 1 the seek
        // reports an error and a size of 0, yet the five stored bytes are still delivered.
        EXPECT_EQ(file.ReadPacket(0, buffer, sizeof buffer), type == 1 ? 5 : 0) << type;
        // An entry of a refused type does not spoil its neighbours; the packet after it can still
        // be sought.
        EXPECT_EQ(file.SeekPacket(1), FileSuccess);
    }
}

TEST_F(PacketedFileTest, NextAndPreviousStayWithinTheTable) {
    PacketedFile file;
    ASSERT_EQ(file.Open(Fixture("example.mpk", HelloAbc).c_str(), ModeRead, 50), FileSuccess);
    // A freshly opened file has -1 as its current packet, so the first step forward lands on
    // packet 0.
    EXPECT_EQ(file.NextPacket(), FileSuccess);
    EXPECT_EQ(file.GetCurrentPacket(), 0);
    EXPECT_EQ(file.NextPacket(), FileSuccess);
    EXPECT_EQ(file.GetCurrentPacket(), 1);
    // At the last packet a further step succeeds without moving, so a loop over the packets has to
    // stop by index or count, not by waiting for an error.
    EXPECT_EQ(file.NextPacket(), FileSuccess);
    EXPECT_EQ(file.GetCurrentPacket(), 1);
    EXPECT_EQ(file.GetPacketSize(), 3u);
    EXPECT_EQ(file.PreviousPacket(), FileSuccess);
    // The first step back goes from 1 to 0, and this one stays there, as stepping forward does at
    // the other end.
    EXPECT_EQ(file.PreviousPacket(), FileSuccess);
    EXPECT_EQ(file.GetCurrentPacket(), 0);
    EXPECT_EQ(file.GetPacketSize(), 5u);
}

TEST_F(PacketedFileTest, ClosingInModeOneLeavesTheFileUnchanged) {
    Bytes unfinished = Concat(Dwords({PacketFileMark, 16, 0xE0000010, 0xE0000010}), Bytes{});
    const std::string path = Fixture("mark.mpk", unfinished);
    {
        PacketedFile file;
        // The file still carries the mark, which a close after writing would replace with a
        // checksum; opened for reading, it must keep it.
        ASSERT_EQ(file.Open(path.c_str(), ModeRead, 50), FileSuccess);
        file.SeekPacket(1);
    }
    EXPECT_EQ(ReadFileBytes(path), unfinished);
}

TEST_F(PacketedFileTest, RewritingAPacketInModeFiveAppendsIt) {
    const std::string path = WriteHelloAbc("update.mpk");
    {
        PacketedFile file;
        ASSERT_EQ(file.Open(path.c_str(), ModeUpdate, 50), FileSuccess);
        EXPECT_EQ(file.WritePacket(0, "HELLO!", 6, PacketTypeStored), 6);
    }
    // The new bytes go to the old end, offset 24, and entry 0 is pointed there while the old
    // "hello" remains as unused data. The later entry becomes empty at the new end, 16 + 14 = 30
    // (0x1E).
    const Bytes expectedBody = Concat(Dwords({16, 24, 0xE000001E}), ToBytes("helloabcHELLO!"));
    const uint32_t sum = fileio::AddBytes(0, expectedBody.data(), expectedBody.size());
    EXPECT_EQ(ReadFileBytes(path), Concat(Dwords({sum}), expectedBody));
    PacketedFile file;
    ASSERT_EQ(file.Open(path.c_str(), ModeRead, 50), FileSuccess);
    char bytes[8] = {};
    EXPECT_EQ(file.ReadPacket(0, bytes, sizeof bytes), 6);
    EXPECT_EQ(std::string(bytes, 6), "HELLO!");
    // Packet 1 held "abc" before the rewrite. Writing a packet empties the entries after it, so
    // when an early packet is rewritten the later ones must be written again too.
    EXPECT_EQ(file.SeekPacket(1), FileSuccess);
    EXPECT_EQ(file.GetPacketSize(), 0u);
}

TEST_F(PacketedFileTest, OverwritePacketWritesInPlace) {
    const std::string path = WriteHelloAbc("over.mpk");
    {
        PacketedFile file;
        ASSERT_EQ(file.Open(path.c_str(), ModeUpdate, 50), FileSuccess);
        // The call takes no size, so the caller supplies as many bytes as the packet already has,
        // three here.
        EXPECT_EQ(file.OverwritePacket(1, "xyz"), FileSuccess);
        // The status is success although nothing is written, so it does not tell the caller that
        // the packet exists.
        EXPECT_EQ(file.OverwritePacket(2, "xyz"), FileSuccess);  // outside the table: nothing written
    }
    PacketedFile file;
    ASSERT_EQ(file.Open(path.c_str(), ModeRead, 50), FileSuccess);
    char bytes[4] = {};
    EXPECT_EQ(file.ReadPacket(1, bytes, sizeof bytes), 3);
    EXPECT_EQ(std::string(bytes, 3), "xyz");
    // The length is still 24: the new bytes replaced the old ones and were not appended, as
    // WritePacket would have done.
    EXPECT_EQ(file.GetLength(), 24u);
}

TEST_F(PacketedFileTest, AContainerInsideAWindowCountsFromTheWindowsStart) {
    // The prefix is seven bytes long, so entry offset 21 inside the container is byte 28 of the
    // outer file.
    const Bytes outer = Concat(ToBytes("prefix!"), HelloAbc);
    DataFile parent;
    ASSERT_EQ(parent.Open(Fixture("outer.dat", outer).c_str(), ModeRead, 5), FileSuccess);
    for (int32_t slots : {MemoryBackedWindow, 2}) {
        ASSERT_EQ(parent.Seek(7, 0), FileSuccess);
        PacketedFile inner;
        ASSERT_EQ(inner.OpenChild(&parent, static_cast<uint32_t>(HelloAbc.size()), slots), FileSuccess);
        char bytes[8] = {};
        EXPECT_EQ(inner.ReadPacket(1, bytes, sizeof bytes), 3);
        EXPECT_EQ(std::string(bytes, 3), "abc");
    }
}

// Closing with the sum of the data the caller wrote gives the same bytes as closing that reads the file
// for its sum, with the table in memory or not, with reserved packets left empty; a wrong sum shows in
// the check word, which is why the writer reads its container back before trusting it.
TEST_F(PacketedFileTest, ClosingWithTheWrittenDataSumWritesWhatClosingWithItsReadWrites) {
    struct Case {
        const char* name;
        bool tableInMemory;
        std::vector<std::string> packets;  // "" leaves a packet reserved and empty
    };
    const Case cases[] = {{"two packets", true, {"hello", "abc"}},
                          {"table in the file", false, {"hello", "abc"}},
                          {"an empty one between", true, {"first", "", "third packet"}},
                          {"empty at the end", true, {"only", "", ""}},
                          {"none written", true, {"", ""}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes one container and returns its bytes. Without a value it closes by reading the
        // file for the sum; with one, that value is added to the true sum of the data, so 0 hands
        // over the right sum and 1 a sum that is off by one.
        const auto write = [&](const std::string& name, std::optional<uint32_t> dataSum) {
            const std::string path = dir.File(name);
            PacketedFile file;
            EXPECT_EQ(file.Create(path.c_str()), FileSuccess);
            {
                // The failure is confined to this block, so only allocations made while reserving
                // the table can be refused. The optional lets the other cases run the same lines
                // without it.
                std::optional<fileio::ScopedAllocationFailure> noMemory;
                if (!c.tableInMemory) {
                    noMemory.emplace(1);
                }
                file.ReserveTable(static_cast<int32_t>(c.packets.size()), 0);
            }
            // Only packet bytes are added here. The header and entries are not known to the caller
            // in their finished form, so closing has to add their share itself.
            uint32_t sum = 0;
            for (std::size_t i = 0; i < c.packets.size(); ++i) {
                const std::string& bytes = c.packets[i];
                if (!bytes.empty()) {
                    EXPECT_EQ(file.WritePacket(static_cast<int32_t>(i), bytes.data(),
                                               static_cast<int32_t>(bytes.size()), PacketTypeStored),
                              static_cast<int32_t>(bytes.size()));
                    sum = fileio::AddBytes(sum, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
                }
            }
            EXPECT_EQ(dataSum ? file.FinishAndClose(*dataSum + sum) : file.FinishAndClose(), FileSuccess);
            return ReadFileBytes(path);
        };
        const Bytes read = write("read.mpk", std::nullopt);
        EXPECT_EQ(write("summed.mpk", 0u), read);
        ASSERT_GE(read.size(), 12u);
        // Both ways of closing could agree on the same wrong value, so the check word is also
        // compared with a sum taken straight from the finished bytes.
        EXPECT_EQ(fileio::GetLittleEndian32(read.data()),
                  fileio::AddBytes(0, read.data() + 4, read.size() - 4));
        const Bytes wrong = write("wrong.mpk", 1u);
        if (c.tableInMemory) {
            // The handed-over sum goes into the check word unexamined: one too many in the data
            // sum gives one too many in the word, and the close still reports success.
            EXPECT_EQ(fileio::GetLittleEndian32(wrong.data()), fileio::GetLittleEndian32(read.data()) + 1);
        } else {
            EXPECT_EQ(wrong, read);  // the sum was read from the file
        }
    }
}

TEST_F(PacketedFileTest, WithoutMemoryForTheTableItStaysInTheFile) {
    const std::string path = dir.File("ondisk.mpk");
    {
        PacketedFile file;
        ASSERT_EQ(file.Create(path.c_str()), FileSuccess);
        {
            // The block ends before the packets are written, so the refused allocation is the one
            // for the table and the later calls have memory again.
            fileio::ScopedAllocationFailure noMemory(1);
            file.ReserveTable(2, 0);
        }
        EXPECT_EQ(file.WritePacket(0, "hello", 5, PacketTypeStored), 5);
        EXPECT_EQ(file.WritePacket(1, "abc", 3, PacketTypeStored), 3);
        // Every packet looks empty while the table is not in memory.
        EXPECT_EQ(file.SeekPacket(0), FileSuccess);
        EXPECT_EQ(file.GetPacketType(), PacketTypeEmpty);
        EXPECT_EQ(file.GetPacketSize(), 0u);
    }
    // The entries were updated in the file as each packet was written, so closing can finish from
    // them and gives the same bytes as with a table in memory.
    EXPECT_EQ(ReadFileBytes(path), HelloAbc);
}

// ReserveTable carries on with its table in the file when memory is refused; an open for reading
// reports the failure instead.
TEST_F(PacketedFileTest, OpeningWithoutMemoryForTheTableFails) {
    PacketedFile file;
    // The name and the children array pass; the table does not (the checksum's buffer is reused, not
    // allocated per open).
    fileio::ScopedAllocationFailure noMemory(3, true);
    EXPECT_EQ(file.Open(Fixture("example.mpk", HelloAbc).c_str(), ModeRead, 50), NoMemoryForTable);
}

TEST_F(PacketedFileTest, InModeThreeTheTableStaysInTheFileAndPacketsLookEmpty) {
    const std::string path = Fixture("three.mpk", HelloAbc);
    {
        PacketedFile file;
        ASSERT_EQ(file.Open(path.c_str(), 3, 50), FileSuccess);
        // The count comes from the data start, (16 - 8) / 4 = 2, so it is known even though the
        // entries are not loaded.
        EXPECT_EQ(file.GetPacketCount(), 2);
        EXPECT_EQ(file.SeekPacket(0), FileSuccess);
        EXPECT_EQ(file.GetPacketSize(), 0u);
        EXPECT_EQ(file.GetPacketStoredSize(), 0u);
        EXPECT_EQ(file.SeekPacket(1), FileSuccess);
        EXPECT_EQ(file.GetPacketSize(), 0u);
    }
    // Closing finishes the table from the real entries in the file, which keep their packets.
    EXPECT_EQ(ReadFileBytes(path), HelloAbc);
}

TEST_F(PacketedFileTest, ClosingAFileWithoutATableWritesNoCheckWord) {
    const std::string path = dir.File("bare.mpk");
    {
        PacketedFile file;
        ASSERT_EQ(file.Create(path.c_str()), FileSuccess);
    }
    EXPECT_EQ(ReadFileBytes(path), Bytes{});
    const std::string text = Fixture("notes.txt", ToBytes("not a container"));
    {
        PacketedFile file;
        // The text is 15 bytes long, enough to be judged as a container, and fails. Mode 3 can
        // write on closing, so the close after the failed open is where the text could be damaged.
        EXPECT_EQ(file.Open(text.c_str(), 3, 50), BadPacketFile);
    }
    EXPECT_EQ(ReadFileBytes(text), ToBytes("not a container"));
}

TEST_F(PacketedFileTest, WritePacketRefusesOffsetsBeyondTwentyNineBits) {
    const std::string path = dir.File("large.mpk");
    PacketedFile file;
    ASSERT_EQ(file.Create(path.c_str()), FileSuccess);
    file.ReserveTable(2, 0);
    // A sparse file stands in for 512 MiB of packets.
    ASSERT_EQ(::truncate(path.c_str(), fileio::OffsetLimit), 0);
    // LastFileError is cleared first so that the value seen afterwards belongs to this call.
    LastFileError = 0;
    // Packets are appended at the file's length, now the limit itself. An offset that large would
    // need a bit belonging to the type, so even one byte is refused.
    EXPECT_EQ(file.WritePacket(1, "x", 1, PacketTypeStored), 0);
    EXPECT_EQ(LastFileError, ShortWrite);
    EXPECT_EQ(file.GetLength(), fileio::OffsetLimit);
    // Below the limit a packet fits only if no later entry has to point past it.
    ASSERT_EQ(::truncate(path.c_str(), fileio::OffsetLimit - 4), 0);
    LastFileError = 0;
    // The packet would start four bytes below the limit and end four above it. Its own offset
    // fits, but entry 1 would have to point at its end, so it is refused.
    EXPECT_EQ(file.WritePacket(0, "12345678", 8, PacketTypeStored), 0);
    EXPECT_EQ(LastFileError, ShortWrite);
    // The same bytes at the same place are accepted for the last packet: no entry follows, and
    // only its start must fit into 29 bits.
    EXPECT_EQ(file.WritePacket(1, "12345678", 8, PacketTypeStored), 8);
    uint32_t type = 9;
    EXPECT_EQ(file.GetPacketOffset(1, &type), static_cast<int32_t>(fileio::OffsetLimit - 4));
    EXPECT_EQ(type, PacketTypeStored);
    // Shrink again so that closing does not sum half a gigabyte.
    ASSERT_EQ(::truncate(path.c_str(), 16), 0);
}

TEST_F(PacketedFileTest, AFailedReserveLeavesNoTableSoPacketsAreRefused) {
    for (int nth : {1, 2}) {  // the header, then the entries
        const std::string path = dir.File("reserve.mpk");
        platform::files::FaultInjectingFileServices faults;
        platform::files::ScopedFileServices installed(faults);
        // The fault is armed before Create and still hits ReserveTable, because creating the file
        // makes no write of its own.
        faults.FailCall(platform::files::FileCall::Write, nth, platform::files::ErrorDiskFull);
        PacketedFile file;
        ASSERT_EQ(file.Create(path.c_str()), FileSuccess);
        LastFileError = 0;
        file.ReserveTable(2, 0);
        // ReserveTable returns nothing, so the error variable and a packet count of 0 are how a
        // caller learns that it failed.
        EXPECT_EQ(LastFileError, platform::files::ErrorDiskFull) << nth;
        EXPECT_EQ(file.GetPacketCount(), 0) << nth;
        EXPECT_EQ(file.WritePacket(0, "hello", 5, PacketTypeStored), 0) << nth;
        file.Close();
        // Below twelve bytes what remains opens again as a file without packets, so a half-written
        // table is not mistaken for a real one.
        EXPECT_LT(ReadFileBytes(path).size(), 12u) << nth;
    }
}

TEST_F(PacketedFileTest, FinishAndCloseReportsAFailedFinish) {
    for (int nth : {1, 2}) {  // the table, then the check word
        const std::string path = dir.File("finish.mpk");
        PacketedFile file;
        ASSERT_EQ(file.Create(path.c_str()), FileSuccess);
        file.ReserveTable(2, 0);
        file.WritePacket(0, "hello", 5, PacketTypeStored);
        file.WritePacket(1, "abc", 3, PacketTypeStored);
        // Installed after the packets are written, so the call numbers count only the writes that
        // finishing makes.
        platform::files::FaultInjectingFileServices faults;
        platform::files::ScopedFileServices installed(faults);
        faults.FailCall(platform::files::FileCall::Write, nth, platform::files::ErrorDiskFull);
        LastFileError = 0;
        // The returned status says only that the finish fell short; the cause is kept in
        // LastFileError.
        EXPECT_EQ(file.FinishAndClose(), ShortWrite) << nth;
        EXPECT_EQ(LastFileError, platform::files::ErrorDiskFull) << nth;
        // The file is closed even when finishing failed, so a caller cannot repeat the finish on
        // the same object.
        EXPECT_FALSE(file.IsOpen());
    }
    PacketedFile file;
    const std::string path = WriteHelloAbc("fine.mpk");
    ASSERT_EQ(file.Open(path.c_str(), ModeUpdate, 50), FileSuccess);
    EXPECT_EQ(file.FinishAndClose(), FileSuccess);
    EXPECT_EQ(ReadFileBytes(path), HelloAbc);
}

// What closing in mode 5 writes: nothing for a container that was finished when it was opened and is
// untouched since; the finished table and the checksum for one that was unfinished or whose table needs
// finishing, exactly as a close after writing does.
TEST_F(PacketedFileTest, ClosingForUpdateFinishesOnlyWhatNeedsIt) {
    const Bytes marked = Concat(Dwords({PacketFileMark}), Bytes(HelloAbc.begin() + 4, HelloAbc.end()));
    // An empty packet whose offset is not yet that of the next packet, then "hello".
    const Bytes loose = Concat(Dwords({16, 0xE0000000, 0x10}), ToBytes("hello"));
    // Finishing gives an empty entry the offset of the packet that follows, so 0xE0000000 becomes
    // 0xE0000010. The sum changes with it, which is why the check word must be written again as
    // well.
    const Bytes looseFinished = Concat(Dwords({16, 0xE0000010, 0x10}), ToBytes("hello"));
    // Puts the byte sum of the body in front of it as the check word, so that the altered table
    // passes the check on opening.
    const auto finished = [](const Bytes& body) {
        return Concat(Dwords({fileio::AddBytes(0, body.data(), body.size())}), body);
    };
    const struct {
        const char* what;
        Bytes before;
        Bytes after;
        int32_t hello;  // the packet that holds "hello"
        bool writes;
    } cases[] = {
        {"finished and untouched", HelloAbc, HelloAbc, 0, false},
        {"unfinished", marked, HelloAbc, 0, true},
        {"an empty entry to finish", finished(loose), finished(looseFinished), 1, true},
    };
    for (const auto& c : cases) {
        const std::string path = Fixture("update.mpk", c.before);
        PacketedFile file;
        ASSERT_EQ(file.Open(path.c_str(), ModeUpdate, 50), FileSuccess) << c.what;
        char bytes[8] = {};
        // Reading comes before the close on purpose: it moves the position and the current packet,
        // and must not count as a change that makes the close write.
        EXPECT_EQ(file.ReadPacket(c.hello, bytes, sizeof bytes), 5) << c.what;
        // Installed only now, so the write count covers the close alone.
        platform::files::FaultInjectingFileServices faults;
        platform::files::ScopedFileServices installed(faults);
        EXPECT_EQ(file.FinishAndClose(), FileSuccess) << c.what;
        EXPECT_EQ(faults.CallCount(platform::files::FileCall::Write) > 0, c.writes) << c.what;
        EXPECT_EQ(ReadFileBytes(path), c.after) << c.what;
    }
}

// Every read and seek of a finish failing in turn: a check word is written only from a sum read whole, so
// the file is finished exactly, or keeps a check word that is the mark or its true checksum, and the
// failure is reported. Covers the table in memory (a new container) and in the file (mode 3).
TEST_F(PacketedFileTest, AFailedReadOrSeekOfTheFinishNeverWritesAWrongCheckWord) {
    const Bytes marked = Concat(Dwords({PacketFileMark}), Bytes(HelloAbc.begin() + 4, HelloAbc.end()));
    const std::string path = dir.File("finish.mpk");
    // Leaves `file` ready to be closed: a new container of "hello" and "abc", or the marked one in mode 3.
    const auto prepare = [&](PacketedFile& file, bool tableInFile) {
        if (tableInFile) {
            WriteFileBytes(path, marked);
            ASSERT_EQ(file.Open(path.c_str(), 3, 50), FileSuccess);
            return;
        }
        ASSERT_EQ(file.Create(path.c_str()), FileSuccess);
        file.ReserveTable(2, 0);
        ASSERT_EQ(file.WritePacket(0, "hello", 5, PacketTypeStored), 5);
        ASSERT_EQ(file.WritePacket(1, "abc", 3, PacketTypeStored), 3);
    };
    for (const bool tableInFile : {false, true}) {
        for (const platform::files::FileCall kind :
             {platform::files::FileCall::Read, platform::files::FileCall::Seek}) {
            // A first run without faults counts the calls a finish makes; the loop below then
            // fails each of them once, so the test keeps covering them if that number changes.
            int calls = 0;
            {
                PacketedFile file;
                // The file is prepared before the counting services are installed, here and in the
                // loop, so that call number n means the same call in both.
                prepare(file, tableInFile);
                platform::files::FaultInjectingFileServices counting;
                platform::files::ScopedFileServices installed(counting);
                ASSERT_EQ(file.FinishAndClose(), FileSuccess);
                calls = counting.CallCount(kind);
            }
            ASSERT_EQ(ReadFileBytes(path), HelloAbc);
            int failures = 0;
            for (int nth = 1; nth <= calls; ++nth) {
                SCOPED_TRACE(std::string(tableInFile ? "table in the file" : "table in memory") +
                             ", call kind " + std::to_string(static_cast<int>(kind)) + ", call " +
                             std::to_string(nth));
                PacketedFile file;
                prepare(file, tableInFile);
                // Declared outside the block so that the status outlives the faults, which are
                // gone before the file is read back.
                uint32_t status = FileSuccess;
                {
                    platform::files::FaultInjectingFileServices faults;
                    platform::files::ScopedFileServices installed(faults);
                    faults.FailCall(kind, nth, platform::files::ErrorIoDevice);
                    status = file.FinishAndClose();
                }
                const Bytes now = ReadFileBytes(path);
                ASSERT_EQ(now.size(), HelloAbc.size());
                // A failed call need not fail the finish. If success is reported, though, the file
                // must be the complete container, byte for byte.
                if (status == FileSuccess) {
                    EXPECT_EQ(now, HelloAbc);
                    continue;
                }
                ++failures;
                // A failed read must come back as its own error code. For a failed seek only the
                // file's state is judged.
                if (kind == platform::files::FileCall::Read) {
                    EXPECT_EQ(status, platform::files::ErrorIoDevice);
                }
                const uint32_t checkWord = fileio::GetLittleEndian32(now.data());
                // Keeping the mark is acceptable, since the file then still counts as unfinished
                // and opens. Any other word must match the bytes that follow it, or the container
                // would be refused on its next open.
                if (checkWord != PacketFileMark) {
                    EXPECT_EQ(checkWord, fileio::AddBytes(0, now.data() + 4, now.size() - 4))
                        << std::hex << status;
                }
            }
            // Without at least one reported failure the checks above would have been skipped each
            // time and the test would prove nothing.
            EXPECT_GT(failures, 0);
        }
    }
}

TEST_F(PacketedFileTest, FailedWritesShowInTheResults) {
    const std::string path = dir.File("faults.mpk");
    platform::files::FaultInjectingFileServices faults;
    platform::files::ScopedFileServices installed(faults);
    PacketedFile file;
    ASSERT_EQ(file.Create(path.c_str()), FileSuccess);
    file.ReserveTable(2, 0);
    // Calls are counted from the moment the services were installed, so the count so far plus one
    // is the next write, the one that carries the packet's bytes.
    faults.FailCall(platform::files::FileCall::Write, faults.CallCount(platform::files::FileCall::Write) + 1,
                    platform::files::ErrorDiskFull);
    LastFileError = 0;
    EXPECT_EQ(file.WritePacket(0, "hello", 5, PacketTypeStored), 0);
    EXPECT_EQ(LastFileError, platform::files::ErrorDiskFull);
    // This write stores two of the three bytes without an error. WritePacket returns that 2, so a
    // caller has to compare the result with the size it asked for and not just with 0.
    faults.ShortWrite(faults.CallCount(platform::files::FileCall::Write) + 1, 2);
    EXPECT_EQ(file.WritePacket(1, "abc", 3, PacketTypeStored), 2);
}

}  // namespace

}  // namespace fileio_tests
