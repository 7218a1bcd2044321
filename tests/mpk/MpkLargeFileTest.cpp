// Files too large for the container's 32-bit sizes: a good mission followed by 4 GiB of bytes (sparse, so it
// costs no disk) was once read modulo 2^32 and called good. Every reader refuses it by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/mpk/MissionFixtures.h"
#include "tests/mpk/MpkRun.h"

namespace mpktest {
namespace {

namespace fs = std::filesystem;

TEST(MpkLargeFileTest, AGoodMissionFollowedByFourGibibytesIsRefusedAsTooLarge) {
    Workspace workspace;
    const fs::path big = workspace.work() / "missions/big.mpk";
    fs::copy_file(workspace.work() / "missions/good.mpk", big);
    fs::resize_file(big, fs::file_size(big) + (uint64_t{1} << 32));
    struct Case {
        std::vector<std::string> arguments;
        std::string expected;
    };
    const std::string refused = "missions/big.mpk: container: status 0x000000DF (FileTooLarge)";
    const Case cases[] = {
        {{"verify", "missions/good.mpk", "missions/big.mpk"}, refused},
        {{"verify", "-j", "2", "missions"}, refused},
        {{"show", "missions/big.mpk"}, refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
        const MpkResult result = RunMpk(workspace.work(), workspace.scratch(), c.arguments);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_NE((result.out + result.err).find(c.expected), std::string::npos) << result.out << result.err;
    }
}

}  // namespace
}  // namespace mpktest
