// What mpk does with its inputs: standard input through "-", inputs that are too big (checked before a byte
// is read), a file locked by a writer, an unpack folder holding a symbolic link or a named pipe, and the
// pieces behind them called in the test process (the line and column of a JSON error, the process count
// from the CPU affinity).

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/Processors.h"
#include "tests/mpk/MissionFixtures.h"
#include "tests/mpk/MpkRun.h"
#include "tests/support/Processors.h"
#include "tools/mpk/JsonInput.h"
#include "tools/mpk/VerifyWorkers.h"

namespace mpk_tests {

using namespace mpk;
namespace {

namespace fs = std::filesystem;

class MpkInputsTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { workspace_ = std::make_unique<Workspace>(); }
    static void TearDownTestSuite() { workspace_.reset(); }

    MpkResult Run(const std::vector<std::string>& arguments) {
        return RunMpk(workspace_->work(), workspace_->scratch(), arguments);
    }
    MpkResult RunWithInput(const std::vector<std::string>& arguments, const std::string& input) {
        return RunMpkWithInput(workspace_->work(), workspace_->scratch(), arguments,
                               workspace_->work() / input);
    }
    fs::path At(const std::string& relative) { return workspace_->work() / relative; }
    std::string Bytes(const std::string& relative) { return ReadFileTextOrEmpty(At(relative)); }

    // A file of `size` bytes that holds no data on disk.
    void MakeSparse(const std::string& relative, uint64_t size) {
        int fd = open(At(relative).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, static_cast<off_t>(size)), 0);
        close(fd);
    }

    static std::unique_ptr<Workspace> workspace_;
};

std::unique_ptr<Workspace> MpkInputsTest::workspace_;

TEST_F(MpkInputsTest, StandardInputStandsForAMissionFile) {
    MpkResult verified = RunWithInput({"verify", "-"}, "missions/good.mpk");
    EXPECT_EQ(verified.exitStatus, 0) << verified.err;
    EXPECT_EQ(verified.out, "1 file checked: 1 good, 0 failed\n");

    // show and info read it as often as they need; the report names it "-".
    MpkResult shown = RunWithInput({"show", "--catalogues", "game", "-"}, "missions/good.mpk");
    MpkResult shownByName = Run({"show", "--catalogues", "game", "missions/good.mpk"});
    ASSERT_EQ(shown.exitStatus, 0) << shown.err;
    const std::string shownAfterName = shownByName.out.substr(shownByName.out.find('\n'));
    EXPECT_EQ(shown.out, "-" + shownAfterName);
    MpkResult info = RunWithInput({"info", "-"}, "missions/good.mpk");
    MpkResult infoByName = Run({"info", "missions/good.mpk"});
    EXPECT_EQ(info.exitStatus, 0);
    const std::string infoAfterName = infoByName.out.substr(infoByName.out.find('\n'));
    EXPECT_EQ(info.out, "-" + infoAfterName);

    // One side of diff, and a damaged file through standard input is reported as such.
    EXPECT_EQ(RunWithInput({"diff", "-", "missions/good-copy.mpk"}, "missions/good.mpk").exitStatus, 0);
    MpkResult damaged = RunWithInput({"verify", "-"}, "damaged/bad-checksum.mpk");
    EXPECT_EQ(damaged.exitStatus, 1);
    EXPECT_EQ(
        damaged.out,
        "-: the checksum does not match (stored 0x0002B53F, computed 0x0002B51F), so the file is damaged: "
        "status 0xBADF0004 (BadPacketFile)\n"
        "1 file checked: 0 good, 1 failed\n");
}

TEST_F(MpkInputsTest, BuildReadsItsDocumentFromStandardInput) {
    MpkResult shown = Run({"show", "--json", "missions/good.mpk"});
    ASSERT_EQ(shown.exitStatus, 0);
    {
        std::ofstream out(At("good-shown.json"), std::ios::binary);
        out << shown.out;
    }
    MpkResult built =
        RunWithInput({"build", "--catalogues", "game", "-o", "from-stdin.mpk", "-"}, "good-shown.json");
    ASSERT_EQ(built.exitStatus, 0) << built.err;
    EXPECT_EQ(Bytes("from-stdin.mpk"), Bytes("missions/good.mpk"));
}

TEST_F(MpkInputsTest, StandardInputBeyond512MiBIsRefusedBeforeItIsRead) {
    MakeSparse("huge-input.bin", 512ull * 1024 * 1024 + 1);
    MpkResult verified = RunWithInput({"verify", "-"}, "huge-input.bin");
    EXPECT_EQ(verified.exitStatus, 1);
    EXPECT_EQ(
        verified.out,
        "-: standard input holds more than 536870912 bytes, more than a mission file of mpk can come from "
        "standard input; name the file instead\n"
        "1 file checked: 0 good, 1 failed\n");
    fs::remove(At("huge-input.bin"));
}

TEST_F(MpkInputsTest, DataBeyondWhatAPacketHoldsIsRefusedBeforeItIsRead) {
    // 4 GiB and a few bytes more, which read modulo 2^32 would look small.
    fs::copy_file(At("missions/good.mpk"), At("kept.mpk"));
    MakeSparse("huge-data.bin", (uint64_t{1} << 32) + 100);
    MpkResult replaced = Run({"replace", "kept.mpk", "1", "huge-data.bin"});
    EXPECT_EQ(replaced.exitStatus, 1);
    EXPECT_EQ(replaced.err,
              "mpk: huge-data.bin: holds 4294967396 bytes, more than a packet can hold (536870911 bytes)\n");
    EXPECT_EQ(Bytes("kept.mpk"), Bytes("missions/good.mpk"));

    // pack measures every packet file before it reads one.
    ASSERT_EQ(Run({"unpack", "containers/three-packets.mpk", "huge-pack"}).exitStatus, 0);
    fs::remove(At("huge-pack/packet-2.bin"));
    MakeSparse("huge-pack/packet-2.bin", (uint64_t{1} << 32) + 100);
    MpkResult packed = Run({"pack", "huge-pack", "kept.mpk"});
    EXPECT_EQ(packed.exitStatus, 1);
    EXPECT_EQ(packed.err,
              "mpk: huge-pack/manifest.json: packet 2: more bytes than a container can hold "
              "(huge-pack/packet-2.bin holds 4294967396)\n");
    EXPECT_EQ(Bytes("kept.mpk"), Bytes("missions/good.mpk"));
    fs::remove(At("huge-data.bin"));
    fs::remove_all(At("huge-pack"));
}

TEST_F(MpkInputsTest, AFileLockedByAWriterIsReportedAsASharingViolation) {
    int fd = open(At("missions/good.mpk").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    MpkResult verified = Run({"verify", "missions/good.mpk"});
    close(fd);
    EXPECT_EQ(verified.exitStatus, 1);
    EXPECT_EQ(
        verified.out,
        "missions/good.mpk: another program has the file open: status 0x00000002 (FileNotFound); the open "
        "failed with status 0x00000020 (SharingViolation)\n"
        "1 file checked: 0 good, 1 failed\n");
}

TEST_F(MpkInputsTest, UnpackWritesThroughNoLinkAndNothingWhenAnEntryIsRefused) {
    // A symbolic link to a file outside the folder, and a named pipe, each where unpack writes a file.
    struct Case {
        const char* entry;
        const char* kind;
    };
    for (const Case c : {Case{"packet-1.bin", "a symbolic link"}, Case{"manifest.json", "a named pipe"}}) {
        SCOPED_TRACE(c.entry);
        const fs::path dir = At("trap");
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            std::ofstream victim(At("victim.txt"), std::ios::binary | std::ios::trunc);
            victim << "keep me";
        }
        if (std::string(c.entry) == "packet-1.bin") {
            fs::create_symlink("../victim.txt", dir / c.entry);
        } else {
            ASSERT_EQ(mkfifo((dir / c.entry).c_str(), 0644), 0);
        }
        MpkResult unpacked = Run({"unpack", "containers/three-packets.mpk", "trap"});
        EXPECT_EQ(unpacked.exitStatus, 1);
        EXPECT_EQ(unpacked.err, std::string("mpk: trap/") + c.entry + ": is " + c.kind +
                                    ", not a regular file: unpack writes no file through it\n");
        EXPECT_EQ(Bytes("victim.txt"), "keep me");
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(names, std::vector<std::string>{c.entry});
    }
}

TEST_F(MpkInputsTest, UnpackWritesOverRegularFilesOfAnEarlierUnpack) {
    ASSERT_EQ(Run({"unpack", "containers/three-packets.mpk", "again"}).exitStatus, 0);
    {
        std::ofstream stale(At("again/packet-0.bin"), std::ios::binary | std::ios::trunc);
        stale << "a longer stale packet";
    }
    ASSERT_EQ(Run({"unpack", "containers/three-packets.mpk", "again"}).exitStatus, 0);
    EXPECT_EQ(Bytes("again/packet-0.bin"), "alpha");
}

TEST_F(MpkInputsTest, InfoOnRandomBytesStaysShort) {
    // 2 KB of pseudo-random bytes: a data start that promises a huge table, 510 entries within the file, most
    // of them with several problems.
    std::string bytes(2048, '\0');
    uint32_t state = 11;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    {
        std::ofstream out(At("random.bin"), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    MpkResult info = Run({"info", "random.bin"});
    EXPECT_EQ(info.exitStatus, 1);
    std::size_t lines = static_cast<std::size_t>(std::count(info.out.begin(), info.out.end(), '\n'));
    // Name, size, check word, data start, the heading, 64 entries, the line for the rest, and a few problems.
    EXPECT_LE(lines, 6u + 64u + 10u) << info.out;
    EXPECT_NE(info.out.find("  ... and 446 more entries within the file, not listed\n"), std::string::npos)
        << info.out;
}

TEST(JsonInput, LineAndColumnCountLinesAndCharacters) {
    struct Case {
        std::string text;
        std::size_t offset;
        std::size_t line;
        std::size_t column;
    };
    const std::vector<Case> cases = {
        {"{}", 0, 1, 1},
        {"{}", 1, 1, 2},
        {"{\n  x", 4, 2, 3},
        {"a\n\nb", 3, 3, 1},
        // "é" is two bytes and one character; the byte after it is the 3rd character.
        {"\xC3\xA9x", 2, 1, 2},
        {"ab\xC3\xA9\xC3\xA9z", 6, 1, 5},
        // An offset past the end names the place after the last character.
        {"ab\n", 10, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::size_t line = 0;
        std::size_t column = 0;
        mpk::LineAndColumn(c.text, c.offset, line, column);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(column, c.column);
    }
}

TEST(JsonInput, AnErrorAtTheEndSaysWhatWasExpected) {
    nlohmann::json json;
    std::string error;
    EXPECT_FALSE(mpk::ParseJsonText("{\n  \"a\": [1, 2\n", json, error));
    EXPECT_EQ(error,
              "line 3, column 1: syntax error while parsing array - unexpected end of input; expected ']'");
}

// Shared among processes, the arguments are looked at by the workers (and the folders among them searched
// afterwards); the report must be the one a single process gives, word for word, whatever the mix: files,
// folders (one holding no mission file), names in another letter case, a missing file, a named pipe, a
// device, repeats, and with catalogues the slot and profile findings.
TEST_F(MpkInputsTest, VerifyInSeveralProcessesGivesTheOneProcessReport) {
    const std::vector<std::string> mix = {"missions/good.mpk",
                                          "batch",
                                          "MISSIONS/ODD.MPK",
                                          "missing.mpk",
                                          "hostile/fifo.mpk",
                                          "damaged",
                                          "/dev/null",
                                          "hostile/folder.mpk",
                                          "missions/stale-profiles.mpk",
                                          "batch/sub",
                                          "missions/no-profiles.mpk",
                                          "missions/good.mpk",
                                          "no-such-folder/"};
    std::vector<std::string> many;
    for (int i = 0; i < 12; ++i) {
        many.insert(many.end(), mix.begin(), mix.end());
    }
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> files;
    };
    const std::vector<Case> cases = {
        {{}, mix},
        {{"--catalogues", "game"}, mix},
        {{"--json", "--catalogues", "game"}, mix},
        {{}, many},
        {{"--json"}, many},
        {{}, {"batch", "damaged"}},
        {{}, {"missions/good.mpk", "missions/odd.mpk", "missions/latin.mpk"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> single = {"verify", "-j", "1"};
        single.insert(single.end(), c.options.begin(), c.options.end());
        single.insert(single.end(), c.files.begin(), c.files.end());
        const MpkResult plain = Run(single);
        for (const char* jobs : {"2", "3", "7", ""}) {
            std::vector<std::string> shared = {"verify"};
            if (*jobs != '\0') {
                shared.insert(shared.end(), {"-j", jobs});
            }
            shared.insert(shared.end(), c.options.begin(), c.options.end());
            shared.insert(shared.end(), c.files.begin(), c.files.end());
            const MpkResult result = Run(shared);
            const std::string what = "-j " + std::string(*jobs != '\0' ? jobs : "default") + ", " +
                                     std::to_string(c.files.size()) + " arguments, first option " +
                                     (c.options.empty() ? "none" : c.options.front());
            EXPECT_EQ(result.exitStatus, plain.exitStatus) << what;
            EXPECT_EQ(result.out, plain.out) << what;
            EXPECT_EQ(result.err, plain.err) << what;
        }
    }
}

// The default process count follows the processors this process may run on, as `taskset -c 0,1` sets them.
TEST(VerifyWorkers, DefaultCountFollowsTheCpuAffinity) {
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
    // An explicit count and a small run are not changed by it.
    EXPECT_EQ(mpk::WorkerCount(5, 10000), 5u);
    EXPECT_EQ(mpk::WorkerCount(0, 10), 1u);
}

}  // namespace
}  // namespace mpk_tests
