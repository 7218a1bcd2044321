/*
 * Pins down how a failed step ends the program: the exit code and name derived from a status, the
 * exact line printed, and the exit itself. The first two are compared in a table and the line as
 * whole strings. CheckOrExit with a false condition runs in death tests, whose statement is
 * executed in a child process, so the test program survives the exit.
 */
#include "mission/CheckOrExit.h"

#include <gtest/gtest.h>

#include <string>

#include "fileio/FileStatus.h"
#include "typedini/IniStatus.h"

namespace mission {
namespace {

struct ExitCodeCase {
    uint32_t status;
    int exitCode;
    std::string name;
};

TEST(ExitCodeForStatusTest, MapsEveryFamilyToADistinctNonZeroCode) {
    // The 0xBADF codes are 32 plus the low part and the 0xFADA codes 64 plus it: 0xBADF0004 gives
    // 36, 0xFADA0009 gives 73. 0xBADF0020 would give 64, which belongs to IniBlockNotFound, so it
    // falls back to 3. 0xBADF0104 shows that more than the low byte is looked at, or it would give
    // 36.
    const ExitCodeCase cases[] = {
        {0, 1, "NoBytesTransferred"},
        {FileNotFound, 2, "FileNotFound"},
        {5, 3, "AccessDenied"},  // a failed create
        {32, 3, "SharingViolation"},
        {19, 3, "WriteProtect"},
        {112, 3, "DiskFull"},
        {1117, 3, "IoDevice"},
        {1, 3, "SystemError1"},
        {0xFFFFFFFFu, 3, "SystemError4294967295"},
        {BadPacketFile, 36, "BadPacketFile"},
        {BadPacketType, 43, "BadPacketType"},
        {NoMemoryForChildren, 50, "NoMemoryForChildren"},
        {0xBADF0001u, 33, "UnknownFileStatus"},
        {0xBADF0020u, 3, "UnknownFileStatus"},  // beyond the codes the exit status can carry
        {0xBADF0104u, 3, "UnknownFileStatus"},
        {IniBlockNotFound, 64, "IniBlockNotFound"},
        {IniKeyNotFound, 73, "IniKeyNotFound"},
        {IniCountTooLong, 78, "IniCountTooLong"},
        {0xFADA0020u, 3, "UnknownIniStatus"},
    };
    for (const ExitCodeCase& c : cases) {
        EXPECT_EQ(ExitCodeForStatus(c.status), c.exitCode) << std::hex << c.status;
        EXPECT_EQ(StatusName(c.status), c.name) << std::hex << c.status;
    }
}

TEST(CheckOrExitLineTest, KeepsTheTextExactlyAndNamesTheStatus) {
    // The text goes in untrimmed, so its trailing space stands before the colon. With nullopt the
    // whole part is dropped, while an empty text still leaves its own colon and space.
    EXPECT_EQ(CheckOrExitLine(BadPacketFile, " Couldn't open .MPK file "),
              "tarsoq:  Couldn't open .MPK file : status 0xBADF0004 (BadPacketFile)");
    EXPECT_EQ(CheckOrExitLine(IniKeyNotFound, std::nullopt), "tarsoq: status 0xFADA0009 (IniKeyNotFound)");
    EXPECT_EQ(CheckOrExitLine(0, "Could not read Mission Description"),
              "tarsoq: Could not read Mission Description: status 0x00000000 (NoBytesTransferred)");
    EXPECT_EQ(CheckOrExitLine(2, ""), "tarsoq: : status 0x00000002 (FileNotFound)");
}

TEST(CheckOrExitLineTest, EndsWithThePathOfTheFailingStepWhereThereIsOne) {
    EXPECT_EQ(CheckOrExitLine(19, std::nullopt, "missions/ridge.mpk"),
              "tarsoq: status 0x00000013 (WriteProtect): missions/ridge.mpk");
    EXPECT_EQ(CheckOrExitLine(2, " Couldn't open .MPK file ", "a b.mpk"),
              "tarsoq:  Couldn't open .MPK file : status 0x00000002 (FileNotFound): a b.mpk");
}

TEST(CheckOrExitDeathTest, ThePathEndsTheLine) {
    EXPECT_EXIT(CheckOrExit(false, 32, std::nullopt, "x.mpk"), testing::ExitedWithCode(3),
                "^tarsoq: status 0x00000020 \\(SharingViolation\\): x.mpk\n$");
}

TEST(CheckOrExitTest, TrueConditionDoesNothing) {
    CheckOrExit(true, BadPacketFile, "never shown");
    CheckOrExit(true, 0);
}

TEST(CheckOrExitDeathTest, FalseConditionExitsWithTheMappedCodeAndOneLine) {
    EXPECT_EXIT(
        CheckOrExit(false, IniBlockNotFound, " Couldn't find Multiplayer block in file "),
        testing::ExitedWithCode(64),
        "^tarsoq:  Couldn't find Multiplayer block in file : status 0xFADA0000 \\(IniBlockNotFound\\)\n$");
    // Status 0 must not turn a failed check into a successful exit, hence code 1.
    EXPECT_EXIT(CheckOrExit(false, 0), testing::ExitedWithCode(1),
                "^tarsoq: status 0x00000000 \\(NoBytesTransferred\\)\n$");
}

TEST(CheckOrExitDeathTest, ProgramNameCanBeSet) {
    // The new name is set only in the child process, so the parent still has the default one when
    // it is checked afterwards.
    EXPECT_EXIT(
        {
            SetProgramName("mpk");
            CheckOrExit(false, 112, "write");
        },
        testing::ExitedWithCode(3), "^mpk: write: status 0x00000070 \\(DiskFull\\)\n$");
    EXPECT_EQ(ProgramName(), "tarsoq");
}

}  // namespace
}  // namespace mission
