// Path translation: backslashes, and the lookup of existing entries without regard to letter case. The
// lookup is POSIX's (a Windows file system finds names without regard to case itself); the Windows twins
// follow.

#include "platform/files/Paths.h"

#include "tests/support/Bytes.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace files_tests {

using namespace platform::files;

namespace {

using namespace test_support;

#ifndef _WIN32  // POSIX: a slash is the only separator, and letter case is looked up
TEST(NativePathTest, TurnsBackslashesIntoSlashesAndNothingElse) {
    EXPECT_EQ(platform::files::NativePath("data\\ostrel\\mech.dat"), "data/ostrel/mech.dat");
    EXPECT_EQ(platform::files::NativePath("\\abs\\Path/Mixed"), "/abs/Path/Mixed");
    EXPECT_EQ(platform::files::NativePath(""), "");
}

class ResolveExistingPathTest : public testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.Path() / "data" / "ostrel");
        WriteFileBytes(dir.File("data/ostrel/mech.dat"), {1});
        std::filesystem::create_directories(dir.Path() / "Data2" / "SaveGame");
    }
    ScratchDirectory dir;
};

TEST_F(ResolveExistingPathTest, FindsEachComponentWithoutRegardToCase) {
    ScopedCurrentDirectory inside(dir.Path());
    struct Case {
        const char* given;
        const char* expected;
    };
    const Case cases[] = {
        {"data\\ostrel\\mech.dat", "data/ostrel/mech.dat"},  // exists as written
        {"DATA\\Ostrel\\MECH.DAT", "data/ostrel/mech.dat"},
        {".\\data\\OSTREL\\mech.dat", "./data/ostrel/mech.dat"},
        {"data2\\savegame", "Data2/SaveGame"},
        {"data2\\savegame\\", "Data2/SaveGame/"},
        {"DATA\\ostrel\\missing.dat", "data/ostrel/missing.dat"},  // the directory found, the file kept
        {"nothere\\Ostrel\\MECH.dat", "nothere/Ostrel/MECH.dat"},  // the rest kept as written after a miss
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::files::ResolveExistingPath(c.given), c.expected) << c.given;
    }
}

// A backslash may be part of a host file's name: such a file is found by its name as written, before the
// path is read with backslashes between directories.
TEST_F(ResolveExistingPathTest, ANameWithABackslashIsTakenAsWrittenFirst) {
    ScopedCurrentDirectory inside(dir.Path());
    WriteFileBytes(dir.File("back\\slash.mpk"), {1});
    WriteFileBytes(dir.File("data\\ostrel\\mech.dat"), {2});  // beside data/ostrel/mech.dat
    struct Case {
        const char* given;
        const char* expected;
    };
    const Case cases[] = {
        {"back\\slash.mpk", "back\\slash.mpk"},
        {"data\\ostrel\\mech.dat", "data\\ostrel\\mech.dat"},
        {"DATA\\ostrel\\mech.dat", "data/ostrel/mech.dat"},  // no such name: the folders are looked up
        {"data\\ostrel\\new.dat", "data/ostrel/new.dat"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::files::ResolveExistingPath(c.given), c.expected) << c.given;
    }
}

TEST_F(ResolveExistingPathTest, WorksOnAbsolutePaths) {
    const std::string given = (dir.Path() / "DATA" / "OSTREL" / "Mech.Dat").string();
    EXPECT_EQ(platform::files::ResolveExistingPath(given), dir.File("data/ostrel/mech.dat"));
}

TEST_F(ResolveExistingPathTest, PrefersTheExactNameAndOtherwiseTheFirstInNameOrder) {
    WriteFileBytes(dir.File("data/Pilot.dat"), {1});
    WriteFileBytes(dir.File("data/pilot.DAT"), {2});
    EXPECT_EQ(platform::files::ResolveExistingPath(dir.File("data/pilot.DAT")), dir.File("data/pilot.DAT"));
    EXPECT_EQ(platform::files::ResolveExistingPath(dir.File("data/PILOT.dat")), dir.File("data/Pilot.dat"));
}

TEST_F(ResolveExistingPathTest, FollowSymbolicLinksEndsAtTheFileALinkChainNames) {
    std::filesystem::create_symlink("ostrel/mech.dat", dir.Path() / "data" / "first");
    std::filesystem::create_symlink(dir.Path() / "data" / "first", dir.Path() / "second");
    EXPECT_EQ(platform::files::FollowSymbolicLinks(dir.File("SECOND")), dir.File("data/ostrel/mech.dat"));
    EXPECT_EQ(platform::files::FollowSymbolicLinks(dir.File("data/ostrel/mech.dat")),
              dir.File("data/ostrel/mech.dat"));
}
#else
TEST(NativePathTest, TurnsSlashesIntoBackslashesAndNothingElse) {
    EXPECT_EQ(platform::files::NativePath("data/ostrel\\mech.dat"), "data\\ostrel\\mech.dat");
    EXPECT_EQ(platform::files::NativePath("C:/Abs/Path"), "C:\\Abs\\Path");
    EXPECT_EQ(platform::files::NativePath(""), "");
}

// An existing path needs no lookup: the file system finds it in any letter case.
TEST(ResolveExistingPathTest, IsThePathAsTheSystemTakesIt) {
    ScratchDirectory dir;
    std::filesystem::create_directories(dir.Path() / "data" / "ostrel");
    WriteFileBytes(dir.File("data/ostrel/mech.dat"), {1});
    const ScopedCurrentDirectory inside(dir.Path());
    EXPECT_EQ(platform::files::ResolveExistingPath("DATA/Ostrel\\MECH.DAT"), "DATA\\Ostrel\\MECH.DAT");
    EXPECT_TRUE(std::filesystem::exists(platform::files::ResolveExistingPath("DATA/Ostrel\\MECH.DAT")));
}

// The folder and the name of a path, with a drive, a share, a root of the current drive, either separator.
TEST(WindowsPathPartsTest, SplitsAfterTheRootAndTheLastSeparator) {
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
    };
    const Case cases[] = {
        {"C:\\games\\velkora\\m.mpk", "C:\\games\\velkora", "m.mpk"},
        {"C:/games/m.mpk", "C:/games", "m.mpk"},
        {"C:\\m.mpk", "C:\\", "m.mpk"},
        {"C:m.mpk", "C:", "m.mpk"},
        {"\\m.mpk", "\\", "m.mpk"},
        {"\\\\server\\share\\m.mpk", "\\\\server\\share\\", "m.mpk"},
        {"\\\\server\\share\\missions\\m.mpk", "\\\\server\\share\\missions", "m.mpk"},
        {"data\\savegame\\m.mpk", "data\\savegame", "m.mpk"},
        {"m.mpk", ".", "m.mpk"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::files::DirectoryOfPath(c.path), c.directory) << c.path;
        EXPECT_EQ(platform::files::FileNameOfPath(c.path), c.name) << c.path;
    }
}
#endif

}  // namespace

}  // namespace files_tests
