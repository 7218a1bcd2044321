#include "mission/StatusSentence.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "fileio/FileStatus.h"
#include "mission/CheckOrExit.h"
#include "platform/files/FileErrors.h"
#include "tests/support/ScratchDirectory.h"
#include "typedini/IniStatus.h"

namespace mission_tests {

using namespace mission;
namespace {

struct SentenceCase {
    uint32_t status;
    const char* sentence;
};

// The sentences a designer meets most, word for word: they appear in messages such as "Could not save
// a.mpk: the disk is full."
TEST(StatusSentenceTest, TheCommonFailuresReadAsPlainSentences) {
    const SentenceCase cases[] = {
        {platform::files::ErrorDiskFull, "the disk is full"},
        {platform::files::ErrorSharingViolation, "another program has the file open"},
        {platform::files::ErrorWriteProtect, "the disk is read-only"},
        {platform::files::ErrorAccessDenied, "you do not have permission to use the file"},
        {platform::files::ErrorNotRegularFile, "it is not a regular file but a folder, a pipe or a device"},
        {fileio::FileNotFound, "the file or its folder does not exist"},
        {fileio::BadPacketFile, "its checksum does not match, so the file is damaged"},
        {typedini::IniBlockNotFound, "a section of its mission text is missing"},
        {typedini::IniKeyNotFound, "a value its mission text needs is missing"},
        {0, "no data could be read or written"},
    };
    for (const SentenceCase& c : cases) {
        EXPECT_EQ(StatusSentence(c.status), c.sentence) << std::hex << c.status;
    }
}

TEST(StatusSentenceTest, ACodeNoRowNamesStillSaysWhoReportedIt) {
    EXPECT_EQ(StatusSentence(1234), "the operating system reported error 1234");
    EXPECT_EQ(StatusSentence(0xBADF0001u), "the file layer reported a failure it has no name for");
    EXPECT_EQ(StatusSentence(0xBADF0104u), "the file layer reported a failure it has no name for");
    EXPECT_EQ(StatusSentence(0xFADA0001u), "the mission text reader reported a failure it has no name for");
}

// Every status that has a name has a sentence of its own: a status added to a family without a row here
// falls to the family's fallback, and this test names it. Each sentence is a clause that follows a colon.
TEST(StatusSentenceTest, EveryNamedStatusHasASentenceOfItsOwn) {
    std::vector<uint32_t> named;
    for (uint32_t code = 0; code < 2048; ++code) {
        if (platform::files::ErrorName(code) != nullptr) {
            named.push_back(code);
        }
    }
    for (uint32_t nn = 0; nn < 32; ++nn) {
        if (fileio::FileStatusName(0xBADF0000u + nn) != nullptr) {
            named.push_back(0xBADF0000u + nn);
        }
        if (typedini::IniStatusName(0xFADA0000u + nn) != nullptr) {
            named.push_back(0xFADA0000u + nn);
        }
    }
    ASSERT_GT(named.size(), 40u);
    for (const uint32_t status : named) {
        const std::string sentence = StatusSentence(status);
        SCOPED_TRACE(StatusName(status));
        EXPECT_EQ(sentence.find("reported error"), std::string::npos) << sentence;
        EXPECT_EQ(sentence.find("no name for"), std::string::npos) << sentence;
        ASSERT_FALSE(sentence.empty());
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(sentence.front()))) << sentence;
        EXPECT_NE(sentence.back(), '.') << sentence;
        EXPECT_EQ(sentence.find(StatusName(status)), std::string::npos) << sentence;
    }
}

// What the disk says makes the sentence plainer: the folder that is gone is named, a file that may not be
// written is read-only.
TEST(FileStatusSentenceTest, NamesTheFolderThatIsGoneAndTheReadOnlyFile) {
    namespace files = platform::files;
    test_support::ScratchDirectory scratch;
    const std::string gone = (scratch.Path() / "x" / "y").string();
    EXPECT_EQ(FileStatusSentence(files::ErrorFileNotFound, gone + "/a.mpk", FileAction::Write),
              "the folder " + gone + " no longer exists");
    EXPECT_EQ(FileStatusSentence(files::ErrorPathNotFound, gone + "/a.mpk", FileAction::Read),
              "the folder " + gone + " no longer exists");
    EXPECT_EQ(FileStatusSentence(files::ErrorFileNotFound, scratch.File("none.mpk"), FileAction::Read),
              "the file does not exist");

    const std::string file = scratch.WriteFile("kept.mpk", "x");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_EQ(FileStatusSentence(files::ErrorAccessDenied, file, FileAction::Write), "the file is read-only");
    EXPECT_EQ(FileStatusSentence(files::ErrorAccessDenied, file, FileAction::Read),
              "you do not have permission to read the file");
    EXPECT_EQ(FileStatusSentence(files::ErrorAccessDenied, scratch.File("new.mpk"), FileAction::Write),
              "you do not have permission to write in the folder " + scratch.Path().string());
    // Every other status reads as the table has it.
    EXPECT_EQ(FileStatusSentence(files::ErrorDiskFull, file, FileAction::Write), "the disk is full");
}

}  // namespace
}  // namespace mission_tests
