// PacketedFile on damaged containers: nothing read from the file sizes a read or an allocation unchecked.
// Every fixture carries the mark, so that its check word passes and the damage itself is what is judged.

#include "fileio/PacketedFile.h"

#include "tests/fileio/FileioTestSupport.h"
#include "tests/support/FaultInjectingFileServices.h"

#include <cstddef>
#include <iterator>
#include <string>

namespace fileio_tests {

using namespace fileio;

namespace {

class PacketedFileDamageTest : public FileTest {
  protected:
    uint32_t OpenBytes(PacketedFile& file, const Bytes& bytes, int32_t mode = ModeRead) {
        return file.Open(Fixture("damaged.mpk", bytes).c_str(), mode, 50);
    }
};

TEST_F(PacketedFileDamageTest, ADataStartBeyondTheFileFailsTheOpen) {
    struct Case {
        const char* what;
        uint32_t dataStart;
    };
    const Case cases[] = {
        {"one entry too many", 20},
        {"far beyond", 0x7FFFFFF0},
        {"the largest word", 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        for (int32_t mode : {ModeRead, ModeUpdate, 3}) {
            PacketedFile file;
            const Bytes bytes = Concat(Dwords({PacketFileMark, c.dataStart, 16}), ToBytes("abcd"));
            EXPECT_EQ(OpenBytes(file, bytes, mode), BadPacketFile) << c.what << " in mode " << mode;
        }
    }
    // Exactly the file's length is a table with no data after it.
    PacketedFile file;
    EXPECT_EQ(OpenBytes(file, Dwords({PacketFileMark, 16, 0xE0000010, 0xE0000010})), FileSuccess);
    EXPECT_EQ(file.GetPacketCount(), 2);
}

TEST_F(PacketedFileDamageTest, ADataStartBelowEightLeavesNoTable) {
    for (uint32_t dataStart : {0u, 4u, 7u}) {
        PacketedFile file;
        EXPECT_EQ(OpenBytes(file, Dwords({PacketFileMark, dataStart, 0})), NoMemoryForTable) << dataStart;
    }
    for (uint32_t dataStart : {8u, 11u}) {
        PacketedFile file;
        EXPECT_EQ(OpenBytes(file, Dwords({PacketFileMark, dataStart, 0})), FileSuccess) << dataStart;
        EXPECT_EQ(file.GetPacketCount(), 0);
    }
}

TEST_F(PacketedFileDamageTest, AStoredPacketOutsideTheDataFailsItsSeek) {
    // Three entries, data start 20, 10 data bytes: the file is 30 bytes long.
    struct Case {
        const char* what;
        uint32_t entries[3];
        int32_t index;
    };
    const Case cases[] = {
        {"starts inside the table", {12, 25, 0xE000001E}, 0},
        {"starts at offset 0", {0, 25, 0xE000001E}, 0},
        {"starts past the end", {40, 40, 0xE000001E}, 0},
        {"ends below its start", {26, 22, 0xE000001E}, 0},
        {"ends past the end of the file", {20, 0x1000, 0xE000001E}, 0},
        {"the last packet starts past the end", {20, 20, 0x00FFFFFF}, 2},
        {"the last packet starts inside the table", {20, 20, 8}, 2},
    };
    for (const Case& c : cases) {
        const Bytes bytes = Concat(Dwords({PacketFileMark, 20, c.entries[0], c.entries[1], c.entries[2]}),
                                   ToBytes("0123456789"));
        PacketedFile file;
        ASSERT_EQ(OpenBytes(file, bytes), FileSuccess) << c.what;
        EXPECT_EQ(file.SeekPacket(c.index), BadPacketFile) << c.what;
        EXPECT_EQ(file.GetCurrentPacket(), c.index) << c.what;
        EXPECT_EQ(file.GetPacketSize(), 0u) << c.what;
        EXPECT_EQ(file.GetPacketStoredSize(), 0u) << c.what;
        char buffer[16];
        EXPECT_EQ(file.ReadPacket(-1, buffer, sizeof buffer), 0) << c.what;
        EXPECT_EQ(file.ReadPacket(c.index, buffer, sizeof buffer), 0) << c.what;
    }
}

TEST_F(PacketedFileDamageTest, AnEmptyPacketKeepsSizeZeroWhateverItsOffset) {
    // Entry 0 is empty with an offset far beyond the file; entry 1 is a good stored packet.
    const Bytes bytes = Concat(Dwords({PacketFileMark, 16, 0xFFFFFFFF, 16}), ToBytes("abc"));
    PacketedFile file;
    ASSERT_EQ(OpenBytes(file, bytes), FileSuccess);
    EXPECT_EQ(file.SeekPacket(0), FileSuccess);
    EXPECT_EQ(file.GetPacketSize(), 0u);
    EXPECT_EQ(file.GetPacketStoredSize(), 0u);
    EXPECT_EQ(file.SeekPacket(1), FileSuccess);
    EXPECT_EQ(file.GetPacketSize(), 3u);
    // An empty packet at offset 0 is no packet.
    PacketedFile zero;
    ASSERT_EQ(OpenBytes(zero, Dwords({PacketFileMark, 12, 0xE0000000})), FileSuccess);
    EXPECT_EQ(zero.SeekPacket(0), BadPacketFile);
}

TEST_F(PacketedFileDamageTest, ArbitraryTablesNeverYieldASizeBeyondTheFile) {
    // Every entry value of a small set against every other, in a file of 28 bytes.
    const uint32_t values[] = {0,  8,          16,         19,         20,         27,         28,
                               29, 0x1FFFFFFF, 0x20000014, 0x4000001C, 0xE0000000, 0xE0000014, 0xFFFFFFFF};
    for (uint32_t first : values) {
        for (uint32_t second : values) {
            const Bytes bytes = Concat(Dwords({PacketFileMark, 16, first, second}), ToBytes("abcdefghijkl"));
            PacketedFile file;
            ASSERT_EQ(OpenBytes(file, bytes), FileSuccess);
            for (int32_t index : {0, 1}) {
                const uint32_t status = file.SeekPacket(index);
                EXPECT_LE(file.GetPacketStoredSize(), 12u) << std::hex << first << " " << second;
                if (status == FileSuccess && file.GetPacketType() == PacketTypeStored) {
                    EXPECT_LE(file.GetPacketOffset(index, nullptr) + file.GetPacketSize(), 28u);
                }
            }
        }
    }
}

// Fills the stack below its caller with the first bytes of a container whose checksum is 0 (a check word of
// 0, a data start of 16), over and over: bytes that an opening took from its stack instead of the file would
// then read as a table of two packets.
[[gnu::noinline]] void FillStackWithContainerHeads() {
    volatile uint32_t words[16 * 1024];
    for (std::size_t i = 0; i + 1 < std::size(words); i += 2) {
        words[i] = 0;
        words[i + 1] = 16;
    }
}

TEST_F(PacketedFileDamageTest, ASizeQueryThatFailsMakesNoTableOfBytesNeverRead) {
    // The create's first size query fails, so the length its opening judges is the failure value, far
    // beyond the empty file; a second query would give the true length. Bytes never read, taken for a
    // table, would have a Save's first packet write fill that table's empty entries by the hundred million.
    const std::string path = dir.File("new.mpk");
    platform::files::FaultInjectingFileServices faults;
    platform::files::ScopedFileServices installed(faults);
    faults.FailCall(platform::files::FileCall::Size, 1, platform::files::ErrorIoDevice);
    {
        PacketedFile file;
        FillStackWithContainerHeads();
        EXPECT_EQ(file.Create(path.c_str()), BadPacketFile);
        EXPECT_EQ(file.GetPacketCount(), 0);
    }
    EXPECT_EQ(faults.FaultsHit(), 1);
    EXPECT_EQ(ReadFileBytes(path), Bytes{});
}

}  // namespace

}  // namespace fileio_tests
