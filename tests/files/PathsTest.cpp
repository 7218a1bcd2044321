// Path translation: backslashes, and the lookup of existing entries without regard to letter case.

#include "platform/files/Paths.h"

#include "tests/support/Bytes.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace files_tests {

using namespace platform::files;

namespace {

using namespace test_support;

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

}  // namespace

}  // namespace files_tests
