// mpk.exe on what only Windows has: the twins of the named pipe, device node and /dev/null cases, which
// Windows' file system cannot hold. A device name (NUL, COM1) opens a device wherever it stands and is
// refused by name as /dev/null is; a named pipe lives under \\.\pipe\. The reports are the Linux ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/Processors.h"
#include "tests/mpk/MissionFixtures.h"
#include "tests/mpk/MpkRun.h"
#include "tests/support/Processors.h"
#include "tools/mpk/VerifyWorkers.h"

namespace mpk_tests {
namespace {

struct WindowsCase {
    const char* name;
    std::vector<std::string> arguments;
    int exitStatus;
    const char* out;
    const char* err;
};

std::ostream& operator<<(std::ostream& out, const WindowsCase& c) {
    return out << c.name;
}

const std::vector<WindowsCase> kCases = {
    {"info-device",
     {"info", "hostile/folder.mpk", "NUL", "hostile\\COM1"},
     1,
     "",
     "mpk: hostile/folder.mpk: is a folder, not a file\n"
     "mpk: NUL: is a device, not a regular file\n"
     "mpk: hostile\\COM1: is a device, not a regular file\n"},
    {"verify-device",
     {"verify", "NUL", "missions/good.mpk"},
     1,
     "NUL: is a device, not a regular file\n"
     "2 files checked: 1 good, 1 failed\n",
     ""},
    {"replace-device-target",
     {"replace", "NUL", "1", "json/desert.json"},
     1,
     "",
     "mpk: NUL: is a device, not a regular file\n"},
    {"unpack-device", {"unpack", "NUL", "out"}, 1, "", "mpk: NUL: is a device, not a regular file\n"},
    // A path that starts with / is a path, never a Windows-style option.
    {"slash-path-is-no-option",
     {"info", "/no/such/file.mpk"},
     1,
     "",
     "mpk: /no/such/file.mpk: cannot read: No such file or directory\n"},
};

class MpkWindowsTest : public testing::TestWithParam<WindowsCase> {
  protected:
    static void SetUpTestSuite() { workspace_ = std::make_unique<Workspace>(); }
    static void TearDownTestSuite() { workspace_.reset(); }
    static std::unique_ptr<Workspace> workspace_;
};

std::unique_ptr<Workspace> MpkWindowsTest::workspace_;

TEST_P(MpkWindowsTest, RefusesWhatIsNoFileAsOnLinux) {
    const WindowsCase& c = GetParam();
    const MpkResult result = RunMpk(workspace_->work(), workspace_->scratch(), c.arguments);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.exitStatus, c.exitStatus);
}

std::string CaseName(const testing::TestParamInfo<WindowsCase>& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        c = c == '-' ? '_' : c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, MpkWindowsTest, testing::ValuesIn(kCases), CaseName);

// The game folder of the catalogues as a Windows user writes it: a drive, backslashes or slashes, another
// letter case. Every form gives the report of the relative folder.
TEST_F(MpkWindowsTest, TheCataloguesAreFoundByEveryWayOfWritingTheirFolder) {
    const std::vector<std::string> mission = {"missions/good.mpk", "missions/odd.mpk"};
    const auto verify = [&](const std::string& folder) {
        std::vector<std::string> arguments = {"verify", "--catalogues", folder};
        arguments.insert(arguments.end(), mission.begin(), mission.end());
        return RunMpk(workspace_->work(), workspace_->scratch(), arguments);
    };
    const MpkResult plain = verify("game");
    ASSERT_EQ(plain.exitStatus, 1) << plain.out << plain.err;  // odd.mpk's slots are reported
    const std::string absolute = std::filesystem::absolute(workspace_->work() / "game").string();
    ASSERT_EQ(absolute.substr(1, 2), ":\\");
    std::string slashed = absolute;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    for (const std::string& folder : {absolute, slashed, std::string("GAME"), std::string(".\\Game\\")}) {
        SCOPED_TRACE(folder);
        const MpkResult result = verify(folder);
        EXPECT_EQ(result.exitStatus, plain.exitStatus);
        EXPECT_EQ(result.out, plain.out);
        EXPECT_EQ(result.err, plain.err);
    }
}

// The twin of the POSIX affinity test (MpkInputsTest.cpp): the default process count follows the process
// affinity mask, as `start /affinity 3` sets it.
TEST(VerifyWorkers, DefaultCountFollowsTheProcessAffinityMask) {
    if (platform::system::UsableProcessorCount() < 2) {
        GTEST_SKIP() << "needs two processors";
    }
    unsigned usable = 0;
    unsigned workers = 0;
    {
        test_support::PinnedToProcessors two(2);
        usable = static_cast<unsigned>(platform::system::UsableProcessorCount());
        workers = mpk::WorkerCount(0, 10000);
    }
    EXPECT_EQ(usable, 2u);
    EXPECT_EQ(workers, 2u);
    EXPECT_EQ(mpk::WorkerCount(5, 10000), 5u);
    EXPECT_EQ(mpk::WorkerCount(0, 10), 1u);
}

}  // namespace
}  // namespace mpk_tests
