// PacketedFile::ReplacePacket: the rebuilt container, and that every failure leaves the old one in place.

#include "fileio/PacketedFile.h"

#include "tests/fileio/FileioTestSupport.h"
#include "tests/support/FaultInjectingFileServices.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fileio_tests {

using namespace fileio;

namespace {

// Drives ReplacePacket on small containers in a temporary directory and compares the resulting
// file byte for byte with one assembled by Container. A typical test writes a fixture, opens it,
// replaces or appends one packet, closes it, then checks the file's bytes and the number of
// directory entries left. The failure tests open the container first and install the fault
// services afterwards, so call numbers start at ReplacePacket and not at Open. They expect either
// the old bytes together with an error, or the new bytes together with success.
const Bytes HelloAbc = {0x6F, 0x03, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00,
                        0x15, 0x00, 0x00, 0x00, 0x68, 0x65, 0x6C, 0x6C, 0x6F, 0x61, 0x62, 0x63};

// A finished container of the given packets, built byte by byte.
Bytes Container(const std::vector<std::pair<uint32_t, std::string>>& packets) {
    // The layout is a check word, the table size, one dword per packet, then the packet bytes back
    // to back. For "hello" and "abc" the table size is 8 + 4 * 2 = 16 and the entries are 16 and
    // 16 + 5 = 21, which gives exactly HelloAbc.
    const uint32_t count = static_cast<uint32_t>(packets.size());
    Bytes body;
    AppendDword(body, 8 + 4 * count);
    uint32_t offset = 8 + 4 * count;
    std::string data;
    for (const auto& [type, bytes] : packets) {
        // The top three bits of an entry hold the type and the lower 29 the offset from the start
        // of the file, so type 3 at offset 16 gives 0x60000010. An empty packet has the same
        // offset as the packet after it.
        AppendDword(body, (type << 29) | offset);
        offset += static_cast<uint32_t>(bytes.size());
        data += bytes;
    }
    body = Concat(body, ToBytes(data));
    // The check word sums what follows it and not itself, so the body has to be complete first. In
    // HelloAbc the table bytes add up to 53, "hello" to 532 and "abc" to 294, together 879 or
    // 0x36F.
    return Concat(Dwords({fileio::AddBytes(0, body.data(), body.size())}), body);
}

// Makes the temporary directory the current one while a test runs, so relative names resolve
// inside it and leftovers can be counted there.
class ReplacePacketTest : public FileTest {
  protected:
    void SetUp() override { inside = std::make_unique<test_support::ScopedCurrentDirectory>(dir.Path()); }
    // Restores the earlier current directory while dir still exists.
    void TearDown() override { inside.reset(); }

    // Looks for a leftover under one fixed name; FilesInDirectory also notices leftovers under
    // other names.
    bool TemporaryLeft() const { return std::filesystem::exists(dir.Path() / "AF3456AF.788"); }
    // No file but the container (and what the test made) is left in the directory.
    std::size_t FilesInDirectory() const {
        // Counts entries without descending, so a subdirectory or a link counts as one. The
        // default-constructed iterator marks the end of the listing.
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.Path()),
                                                      std::filesystem::directory_iterator()));
    }

    std::unique_ptr<test_support::ScopedCurrentDirectory> inside;
};

TEST_F(ReplacePacketTest, AppendingToAContainerOpenedForReading) {
    const std::string path = Fixture("mission.mpk", HelloAbc);
    PacketedFile file;
    ASSERT_EQ(file.Open(path.c_str(), ModeRead, 50), FileSuccess);
    // Index 2 equals the packet count of HelloAbc, which makes this an append. The table grows by
    // one entry, so the old packets move from offsets 16 and 21 to 20 and 25.
    EXPECT_EQ(file.ReplacePacket(2, "third", 5, PacketTypeStored), FileSuccess);
    EXPECT_TRUE(file.IsOpen());
    // The object stays open in the mode it had, positioned on the packet just written, although
    // the path now holds a rebuilt container.
    EXPECT_EQ(file.GetMode(), ModeRead);
    EXPECT_EQ(file.GetCurrentPacket(), 2);
    EXPECT_EQ(file.GetPacketSize(), 5u);
    EXPECT_FALSE(TemporaryLeft());
    EXPECT_EQ(FilesInDirectory(), 1u);
    file.Close();
    EXPECT_EQ(ReadFileBytes(path), Container({{0, "hello"}, {0, "abc"}, {0, "third"}}));
}

TEST_F(ReplacePacketTest, ReplacingAPacketInTheMiddleKeepsTheOthers) {
    // The middle packet has type 7 and no bytes. Its entry is 0xE0000017: the type in the top bits
    // and offset 20 + 3 = 23 below.
    const std::string path = Fixture("mission.mpk", Container({{0, "one"}, {7, ""}, {0, "three"}}));
    PacketedFile file;
    ASSERT_EQ(file.Open(path.c_str(), ModeRead, 50), FileSuccess);
    // The new packet is one byte longer than the old, so the two entries behind it must move from
    // offset 23 to 24.
    EXPECT_EQ(file.ReplacePacket(0, "ONE!", 4, PacketTypeStored), FileSuccess);
    file.Close();
    // The empty packet comes back as a stored packet of size 0.
    EXPECT_EQ(ReadFileBytes(path), Container({{0, "ONE!"}, {0, ""}, {0, "three"}}));
}

TEST_F(ReplacePacketTest, PacketsOfOtherTypesAreCopiedWithTheirTypeAndBytes) {
    const std::string path = Fixture("mission.mpk", Container({{3, "typed"}, {0, "plain"}}));
    PacketedFile file;
    ASSERT_EQ(file.Open(path.c_str(), ModeRead, 50), FileSuccess);
    // Packet 0 has to keep type 3, unlike an empty packet, which comes back with type 0: where
    // there are bytes, losing the type would change how they are read.
    EXPECT_EQ(file.ReplacePacket(1, "PLAIN", 5, PacketTypeStored), FileSuccess);
    file.Close();
    EXPECT_EQ(ReadFileBytes(path), Container({{3, "typed"}, {0, "PLAIN"}}));
}

TEST_F(ReplacePacketTest, LargePacketsAreCopiedWhole) {
    // 200000 bytes put the second packet at offset 200016, so a copy cut short or an offset kept
    // in 16 bits would show in the comparison.
    const std::string big(200000, 'b');
    const std::string path = Fixture("mission.mpk", Container({{0, big}, {0, "x"}}));
    PacketedFile file;
    ASSERT_EQ(file.Open(path.c_str(), ModeRead, 50), FileSuccess);
    EXPECT_EQ(file.ReplacePacket(1, "y", 1, PacketTypeStored), FileSuccess);
    file.Close();
    EXPECT_EQ(ReadFileBytes(path), Container({{0, big}, {0, "y"}}));
}

TEST_F(ReplacePacketTest, AContainerBeingWrittenIsNotEmptiedByTheReopen) {
    const std::string path = dir.File("new.mpk");
    PacketedFile file;
    ASSERT_EQ(file.Create(path.c_str()), FileSuccess);
    file.ReserveTable(2, 0);
    file.WritePacket(0, "hello", 5, PacketTypeStored);
    file.WritePacket(1, "abc", 3, PacketTypeStored);
    // The container is still in the state Create left it in, with both packets written. Reopening
    // it by creating it again would empty it, and "hello" would be missing from the result.
    ASSERT_EQ(file.ReplacePacket(1, "ABC", 3, PacketTypeStored), FileSuccess);
    EXPECT_EQ(file.GetPacketCount(), 2);
    file.Close();
    EXPECT_EQ(ReadFileBytes(path), Container({{0, "hello"}, {0, "ABC"}}));
}

TEST_F(ReplacePacketTest, AnIndexOutsideTheTableChangesNothing) {
    const std::string path = Fixture("mission.mpk", HelloAbc);
    PacketedFile file;
    ASSERT_EQ(file.Open(path.c_str(), ModeRead, 50), FileSuccess);
    // With two packets, 0 and 1 replace and 2 appends, so 3 is the first index past the range.
    // Both 3 and -1 are ignored with FileSuccess: the status does not tell a caller that nothing
    // was written.
    EXPECT_EQ(file.ReplacePacket(3, "x", 1, PacketTypeStored), FileSuccess);
    EXPECT_EQ(file.ReplacePacket(-1, "x", 1, PacketTypeStored), FileSuccess);
    EXPECT_EQ(FilesInDirectory(), 1u);
    EXPECT_EQ(ReadFileBytes(path), HelloAbc);
}

TEST_F(ReplacePacketTest, AContainerWhoseTableStaysInTheFileIsRefused) {
    // In modes 3 and 4 every packet looks empty, so a rebuild would drop the contents of all the others.
    const std::string path = Fixture("mission.mpk", HelloAbc);
    for (int32_t mode : {3, 4}) {
        PacketedFile file;
        ASSERT_EQ(file.Open(path.c_str(), mode, 50), FileSuccess);
        // Index 2 would append and index 0 would replace. Both are refused, since either rebuild
        // has to copy other packets.
        EXPECT_EQ(file.ReplacePacket(2, "third", 5, PacketTypeStored), WrongFileMode) << mode;
        EXPECT_EQ(file.ReplacePacket(0, "HELLO", 5, PacketTypeStored), WrongFileMode) << mode;
        EXPECT_TRUE(file.IsOpen());
        EXPECT_EQ(file.GetPacketCount(), 2);
        EXPECT_EQ(FilesInDirectory(), 1u);
        file.Close();
        // Compared after the close, so that anything written while closing would show as well.
        EXPECT_EQ(ReadFileBytes(path), HelloAbc) << mode;
    }
}

TEST_F(ReplacePacketTest, TheReplacementKeepsPermissionsAndFollowsALink) {
    std::filesystem::create_directory(dir.Path() / "real");
    const std::string real = Fixture("real/mission.mpk", HelloAbc);
    ::chmod(real.c_str(), 0640);
    std::filesystem::create_symlink("real/mission.mpk", dir.Path() / "link.mpk");
    PacketedFile file;
    // The relative name works because SetUp made the directory current. The replacement has to
    // reach real/mission.mpk: a rename onto the link's own name would turn the link into a plain
    // file and leave the real container unchanged.
    ASSERT_EQ(file.Open("link.mpk", ModeRead, 50), FileSuccess);
    ASSERT_EQ(file.ReplacePacket(2, "z", 1, PacketTypeStored), FileSuccess);
    file.Close();
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "link.mpk"));
    EXPECT_EQ(ReadFileBytes(real), Container({{0, "hello"}, {0, "abc"}, {0, "z"}}));
    struct stat status;
    ::stat(real.c_str(), &status);
    // The rebuilt container must take over the permissions of the old one. The mask removes the
    // file type bits that st_mode also holds.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(ReplacePacketTest, AnotherReaderOfTheContainerMakesItFailUntilItIsGone) {
    const std::string path = Fixture("mission.mpk", HelloAbc);
    PacketedFile writer;
    PacketedFile reader;
    ASSERT_EQ(writer.Open(path.c_str(), ModeRead, 50), FileSuccess);
    ASSERT_EQ(reader.Open(path.c_str(), ModeRead, 50), FileSuccess);
    // One other open handle is enough for a refusal, even one opened for reading. The refusal
    // leaves writer open, so the same object succeeds once reader is closed.
    EXPECT_EQ(writer.ReplacePacket(1, "ABC", 3, PacketTypeStored), platform::files::ErrorSharingViolation);
    EXPECT_EQ(ReadFileBytes(path), HelloAbc);
    EXPECT_EQ(FilesInDirectory(), 1u);
    reader.Close();
    EXPECT_EQ(writer.ReplacePacket(1, "ABC", 3, PacketTypeStored), FileSuccess);
    writer.Close();
    EXPECT_EQ(ReadFileBytes(path), Container({{0, "hello"}, {0, "ABC"}}));
}

// A container that another program put in place after this one was opened holds that program's update,
// which a rebuild of the file read before would lose.
TEST_F(ReplacePacketTest, AContainerReplacedSinceItWasOpenedIsLeftToItsNewContents) {
    const std::string path = Fixture("mission.mpk", HelloAbc);
    PacketedFile file;
    ASSERT_EQ(file.Open(path.c_str(), ModeRead, 50), FileSuccess);
    const Bytes theirs = Container({{0, "theirs"}, {0, "too"}});
    Fixture("theirs.tmp", theirs);
    // The rename puts a different file under the path while the open handle still refers to the
    // old one. It also uses up the name theirs.tmp, so one directory entry remains.
    std::filesystem::rename(dir.Path() / "theirs.tmp", path);
    EXPECT_EQ(file.ReplacePacket(1, "ABC", 3, PacketTypeStored), platform::files::ErrorSharingViolation);
    EXPECT_EQ(ReadFileBytes(path), theirs);
    EXPECT_EQ(FilesInDirectory(), 1u);
}

// A failed transfer is reported by its own code, also one the file layer does not report itself (the reads
// that sum the checksum when the rebuilt container is closed).
TEST_F(ReplacePacketTest, AFailedTransferOfTheRebuildIsNamedByItsCode) {
    // The numbers agree with the labelled steps of ReplacePacketFailureTest: read 1 fetches a
    // packet, read 3 belongs to the checksum, and write 4 copies a packet.
    const struct {
        platform::files::FileCall call;
        int nth;
    } cases[] = {{platform::files::FileCall::Read, 1},
                 {platform::files::FileCall::Read, 3},
                 {platform::files::FileCall::Write, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nth);
        const std::string path = Fixture("mission.mpk", HelloAbc);
        PacketedFile file;
        ASSERT_EQ(file.Open(path.c_str(), ModeRead, 50), FileSuccess);
        platform::files::FaultInjectingFileServices faults;
        // Installed after Open, so the reads made while opening are not counted. Locals are
        // destroyed in reverse order, so the injected services are gone before file is destroyed.
        platform::files::ScopedFileServices installed(faults);
        faults.FailCall(c.call, c.nth, platform::files::ErrorIoDevice);
        EXPECT_EQ(file.ReplacePacket(2, "third", 5, PacketTypeStored), platform::files::ErrorIoDevice);
        EXPECT_EQ(ReadFileBytes(path), HelloAbc);
    }
}

// Whichever single call fails, the container is the old one and ReplacePacket (or, for a container opened
// for update, the close that follows) failed, or it is the new one and both succeeded; nothing else is left
// in the folder.
TEST_F(ReplacePacketTest, EveryFailingCallLeavesTheOldContainerOrTheNewOne) {
    const Bytes rebuilt = Container({{0, "hello"}, {0, "abc"}, {0, "third"}});
    const platform::files::FileCall kinds[] = {
        platform::files::FileCall::Create,       platform::files::FileCall::Open,
        platform::files::FileCall::Read,         platform::files::FileCall::Write,
        platform::files::FileCall::Seek,         platform::files::FileCall::Close,
        platform::files::FileCall::Flush,        platform::files::FileCall::Replace,
        platform::files::FileCall::BeginReplace, platform::files::FileCall::Size,
    };
    // Replaces packet 2 of `file` and closes it; the first failure, or 0.
    const auto replaceAndClose = [](PacketedFile& file) {
        const uint32_t status = file.ReplacePacket(2, "third", 5, PacketTypeStored);
        // Runs after a failed replace too, because the container is still open then. If both fail,
        // the code of the replace is the one returned.
        const uint32_t closed = file.FinishAndClose();
        return status != FileSuccess ? status : closed;
    };
    for (const int32_t mode : {ModeRead, ModeUpdate}) {
        for (const platform::files::FileCall kind : kinds) {
            int calls = 0;
            {
                PacketedFile file;
                ASSERT_EQ(file.Open(Fixture("mission.mpk", HelloAbc).c_str(), mode, 50), FileSuccess);
                platform::files::FaultInjectingFileServices counting;
                platform::files::ScopedFileServices installed(counting);
                // A run without faults finds out how many calls of this kind a replace and close
                // make; the loop below then fails them one at a time. A kind that is not called
                // yields no cases.
                ASSERT_EQ(replaceAndClose(file), FileSuccess);
                calls = counting.CallCount(kind);
            }
            for (int nth = 1; nth <= calls; ++nth) {
                SCOPED_TRACE("mode " + std::to_string(mode) + ", call kind " +
                             std::to_string(static_cast<int>(kind)) + ", call " + std::to_string(nth));
                const std::string path = Fixture("mission.mpk", HelloAbc);
                PacketedFile file;
                ASSERT_EQ(file.Open(path.c_str(), mode, 50), FileSuccess);
                platform::files::FaultInjectingFileServices faults;
                uint32_t status = FileSuccess;
                {
                    // The inner scope takes the faulty services out again before the container is
                    // read back, so the checks below are not affected by them.
                    platform::files::ScopedFileServices installed(faults);
                    faults.FailCall(kind, nth, platform::files::ErrorIoDevice);
                    status = replaceAndClose(file);
                }
                const Bytes now = ReadFileBytes(path);
                // Which of the two outcomes occurs is left open, as a failing call need not make
                // the operation fail. The status and the bytes must agree, though: an error with
                // the new container, or success with the old one, is a failure here.
                if (status == FileSuccess) {
                    EXPECT_EQ(now, rebuilt);
                } else {
                    EXPECT_EQ(now, HelloAbc) << std::hex << status;
                }
                EXPECT_EQ(FilesInDirectory(), 1u);
            }
        }
    }
}

// The rebuilt container is finished and checked before it is put in place and opened again: closing it
// afterwards, also in mode 5, has nothing left to write, so no failing call can damage it or turn the
// replace into a failure.
TEST_F(ReplacePacketTest, ClosingTheReplacedContainerForUpdateWritesNothing) {
    const Bytes rebuilt = Container({{0, "hello"}, {0, "ABC"}});
    for (const platform::files::FileCall kind :
         {platform::files::FileCall::Read, platform::files::FileCall::Seek,
          platform::files::FileCall::Write}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const std::string path = Fixture("mission.mpk", HelloAbc);
        PacketedFile file;
        ASSERT_EQ(file.Open(path.c_str(), ModeUpdate, 50), FileSuccess);
        ASSERT_EQ(file.ReplacePacket(1, "ABC", 3, PacketTypeStored), FileSuccess);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(file.GetMode(), ModeUpdate);
        platform::files::FaultInjectingFileServices faults;
        platform::files::ScopedFileServices installed(faults);
        // Fails the calls of this kind from the first one on. It is set up after the replace, so
        // it affects the close alone.
        faults.FailCallsFrom(kind, 1, platform::files::ErrorIoDevice);
        EXPECT_EQ(file.FinishAndClose(), FileSuccess);
        // Both counts are checked in every round, so the round that fails Seek also shows that the
        // close transfers nothing.
        EXPECT_EQ(faults.CallCount(platform::files::FileCall::Write), 0);
        EXPECT_EQ(faults.CallCount(platform::files::FileCall::Read), 0);
        EXPECT_EQ(ReadFileBytes(path), rebuilt);
    }
}

// The text in what serves as the failure message and, through the naming function below, as the
// test name, so labels must stay distinct once spaces and apostrophes are dropped.
struct FailureCase {
    const char* what;
    platform::files::FileCall call;
    int nth;  // counted from the start of ReplacePacket
};

// Runs one test per FailureCase on the same directory fixture, so a broken step shows up under its
// own name.
class ReplacePacketFailureTest : public ReplacePacketTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(ReplacePacketFailureTest, AFailureIsReportedAndLeavesTheContainerAsItWas) {
    const FailureCase& c = GetParam();
    const std::string path = Fixture("mission.mpk", HelloAbc);
    PacketedFile file;
    ASSERT_EQ(file.Open(path.c_str(), ModeRead, 50), FileSuccess);
    platform::files::FaultInjectingFileServices faults;
    platform::files::ScopedFileServices installed(faults);
    // Fails a single call; later ones work again. The reads at the end depend on that, because the
    // services stay installed until the test returns.
    faults.FailCall(c.call, c.nth, platform::files::ErrorDiskFull);
    const uint32_t status = file.ReplacePacket(2, "third", 5, PacketTypeStored);
    // Any error will do here; AFailedTransferOfTheRebuildIsNamedByItsCode checks that the code
    // itself comes through.
    EXPECT_NE(status, FileSuccess) << c.what;
    // Shows that the nth call was really made. If ReplacePacket gains or loses calls, a number in
    // the table below may hit another step than its label says, so check the two together.
    EXPECT_EQ(faults.FaultsHit(), 1) << c.what;
    EXPECT_EQ(ReadFileBytes(path), HelloAbc) << c.what;
    EXPECT_FALSE(TemporaryLeft()) << c.what;
    EXPECT_EQ(FilesInDirectory(), 1u) << c.what;
    // The container is still open, its packets readable.
    EXPECT_TRUE(file.IsOpen()) << c.what;
    EXPECT_EQ(file.GetPacketCount(), 2) << c.what;
    char bytes[8] = {};
    // Returns 3, the length of "abc", and not the 8 bytes of the buffer.
    EXPECT_EQ(file.ReadPacket(1, bytes, sizeof bytes), 3) << c.what;
}

// The numbers hold for HelloAbc with one packet appended; a fixture with more packets would shift
// them. The writes run from the temporary's table through the packets to the finished table and,
// last, the check word.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, ReplacePacketFailureTest,
    testing::Values(FailureCase{"creating the temporary", platform::files::FileCall::Create, 1},
                    FailureCase{"writing the temporary's table", platform::files::FileCall::Write, 1},
                    FailureCase{"writing a copied packet", platform::files::FileCall::Write, 4},
                    FailureCase{"writing the finished table", platform::files::FileCall::Write, 6},
                    FailureCase{"writing the check word", platform::files::FileCall::Write, 7},
                    FailureCase{"reading a packet", platform::files::FileCall::Read, 1},
                    FailureCase{"summing the rebuilt container", platform::files::FileCall::Read, 3},
                    FailureCase{"locking the container", platform::files::FileCall::BeginReplace, 1},
                    FailureCase{"flushing the rebuilt container", platform::files::FileCall::Flush, 1},
                    FailureCase{"renaming over the container", platform::files::FileCall::Replace, 1}),
    [](const testing::TestParamInfo<FailureCase>& info) {
        // Test names should consist of letters and digits, so a space or apostrophe is dropped and
        // the next letter capitalised: "writing the temporary's table" becomes
        // WritingTheTemporarySTable.
        std::string name;
        bool upper = true;
        for (const char* c = info.param.what; *c != '\0'; ++c) {
            if (*c == ' ' || *c == '\'') {
                upper = true;
                continue;
            }
            // The cast to unsigned char comes first because toupper is undefined for negative
            // values other than EOF.
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        }
        return name;
    });

}  // namespace

}  // namespace fileio_tests
