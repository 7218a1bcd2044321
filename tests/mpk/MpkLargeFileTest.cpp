// Files too large for the container's 32-bit sizes: a good mission followed by 4 GiB of bytes (sparse, so it
// costs no disk) was once read modulo 2^32 and called good. Every reader refuses it by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/mpk/MissionFixtures.h"
#include "tests/mpk/MpkRun.h"

namespace mpk_tests {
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
    const std::string refused = "missions/big.mpk: the file is too large: status 0x000000DF (FileTooLarge)";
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

// pack copies and compares packet files piece by piece: packets of several pieces (1 MiB each) and round
// their edges, an empty packet between them, come back byte for byte; a packet file that is no regular file
// is refused by name.
TEST(MpkLargeFileTest, PackOfPacketsOfManyPiecesGivesTheContainerBack) {
    Workspace workspace;
    const fs::path dir = workspace.work() / "pieces";
    fs::create_directories(dir);
    const std::vector<std::size_t> sizes = {(std::size_t{1} << 20) * 3 + 17, std::size_t{1} << 20, 0, 5};
    std::string manifest = "{ \"container\": \"finished\", \"packets\": [";
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::string n = std::to_string(i);
        std::string bytes(sizes[i], '\0');
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            bytes[k] = static_cast<char>((k * 7 + i * 13 + k / 4099) & 0xFF);
        }
        std::ofstream(dir / ("p" + n), std::ios::binary) << bytes;
        manifest += (i ? ", " : "") + std::string("{ \"index\": ") + n +
                    ", \"type\": " + (sizes[i] == 0 ? "7" : "0") + ", \"file\": \"p" + n + "\" }";
    }
    std::ofstream(dir / "manifest.json") << manifest << "] }\n";
    ASSERT_EQ(RunMpk(workspace.work(), workspace.scratch(), {"pack", "pieces", "packed.mpk"}).exitStatus, 0);
    const MpkResult described = RunMpk(workspace.work(), workspace.scratch(), {"info", "packed.mpk"});
    EXPECT_EQ(described.exitStatus, 0);
    EXPECT_NE(described.out.find("checksum holds"), std::string::npos) << described.out;
    ASSERT_EQ(RunMpk(workspace.work(), workspace.scratch(), {"unpack", "packed.mpk", "again"}).exitStatus, 0);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(ReadFileTextOrEmpty(workspace.work() / "again" / ("packet-" + n + ".bin")),
                  ReadFileTextOrEmpty(dir / ("p" + n)))
            << "packet " << i;
    }
    ASSERT_EQ(RunMpk(workspace.work(), workspace.scratch(), {"pack", "again", "repacked.mpk"}).exitStatus, 0);
    EXPECT_EQ(ReadFileTextOrEmpty(workspace.work() / "repacked.mpk"),
              ReadFileTextOrEmpty(workspace.work() / "packed.mpk"));

    fs::remove(dir / "p3");
    fs::create_directory(dir / "p3");
    const MpkResult refused = RunMpk(workspace.work(), workspace.scratch(), {"pack", "pieces", "other.mpk"});
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_NE(refused.err.find("pieces/p3: is a folder, not a file"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(workspace.work() / "other.mpk"));
}

}  // namespace
}  // namespace mpk_tests
