// What mpk does at the hostile corners of its inputs and outputs: an unpack folder that holds the input or
// a hard link to a file outside it, a folder mixed from two unpacks, a packet folder with a link out of it,
// JSON documents made to exhaust memory or hide bytes behind a zero byte, a number out of range, a folder
// with entries named like missions that are no files, a mission padded far beyond its packets, a closed
// pipe on "-o -" and a file size limit.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/mpk/MissionFixtures.h"
#include "tests/mpk/MpkRun.h"
#include "tools/mpk/JsonInput.h"

namespace mpk_tests {
namespace {

namespace fs = std::filesystem;
using mpk::kMaxJsonValues;

class MpkCornersTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { workspace_ = std::make_unique<Workspace>(); }
    static void TearDownTestSuite() { workspace_.reset(); }

    MpkResult Run(const std::vector<std::string>& arguments) {
        return RunMpk(workspace_->work(), workspace_->scratch(), arguments);
    }
    fs::path At(const std::string& relative) { return workspace_->work() / relative; }
    std::string Bytes(const std::string& relative) { return ReadFileTextOrEmpty(At(relative)); }
    void Write(const std::string& relative, const std::string& bytes) {
        fs::create_directories(At(relative).parent_path());
        std::ofstream out(At(relative), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::vector<std::string> Entries(const std::string& relative) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(At(relative))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Runs `script` with bash in the work folder, mpk standing for the built mpk; returns its exit status.
    int Shell(const std::string& script) {
        const std::string command = "cd '" + workspace_->work().string() +
                                    "' && mpk='" MPK_BINARY "' bash -c '" + script + "' >'" +
                                    (workspace_->scratch() / "shell.out").string() + "' 2>'" +
                                    (workspace_->scratch() / "shell.err").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string ShellErr() { return ReadFileTextOrEmpty(workspace_->scratch() / "shell.err"); }
    std::string ShellOut() { return ReadFileTextOrEmpty(workspace_->scratch() / "shell.out"); }

    static std::unique_ptr<Workspace> workspace_;
};

std::unique_ptr<Workspace> MpkCornersTest::workspace_;

// The input under a packet's name in the folder, or a hard link of it there, would be emptied by the write
// of that packet; a hard link to any file outside would be written through.
TEST_F(MpkCornersTest, UnpackRefusesItsOwnInputAndFilesWithOtherLinks) {
    const std::string container = Bytes("containers/three-packets.mpk");
    Write("own/packet-0.bin", container);
    MpkResult own = Run({"unpack", "own/packet-0.bin", "own"});
    EXPECT_EQ(own.exitStatus, 1);
    EXPECT_EQ(own.err,
              "mpk: own/packet-0.bin: lies in own: unpack writes into no folder that holds its input\n");
    EXPECT_EQ(Bytes("own/packet-0.bin"), container);

    // The same file by another name in the folder: refused by its identity.
    fs::create_directories(At("other"));
    fs::create_hard_link(At("own/packet-0.bin"), At("other/packet-2.bin"));
    MpkResult linked = Run({"unpack", "own/packet-0.bin", "other"});
    EXPECT_EQ(linked.exitStatus, 1);
    EXPECT_EQ(linked.err,
              "mpk: other/packet-2.bin: is the file being unpacked: unpack writes nothing over its "
              "own input\n");
    EXPECT_EQ(Bytes("own/packet-0.bin"), container);

    Write("victim.txt", "keep me");
    fs::create_directories(At("u"));
    fs::create_hard_link(At("victim.txt"), At("u/packet-0.bin"));
    MpkResult outside = Run({"unpack", "containers/three-packets.mpk", "u"});
    EXPECT_EQ(outside.exitStatus, 1);
    EXPECT_EQ(outside.err,
              "mpk: u/packet-0.bin: has 2 hard links: unpack writes no file that also stands elsewhere\n");
    EXPECT_EQ(Bytes("victim.txt"), "keep me");
    EXPECT_EQ(Entries("u"), std::vector<std::string>{"packet-0.bin"});
}

// A folder whose files come from two unpacks (one killed over an earlier one, or files copied in) is no
// container: pack refuses it instead of writing one that is neither.
TEST_F(MpkCornersTest, PackRefusesAFolderMixedFromTwoUnpacks) {
    fs::create_directories(At("two"));
    WriteContainer(At("two/a.mpk"), {{0, "first mission"}, {0, "first words"}}, true);
    WriteContainer(At("two/b.mpk"), {{0, "other mission"}, {0, "other words!"}}, true);
    ASSERT_EQ(Run({"unpack", "two/a.mpk", "mixed"}).exitStatus, 0);
    ASSERT_EQ(Run({"unpack", "two/b.mpk", "later"}).exitStatus, 0);
    // The same size, other bytes: only the sum tells them apart.
    fs::copy_file(At("later/packet-0.bin"), At("mixed/packet-0.bin"), fs::copy_options::overwrite_existing);
    MpkResult sameSize = Run({"pack", "mixed", "mixed.mpk"});
    EXPECT_EQ(sameSize.exitStatus, 1);
    EXPECT_NE(sameSize.err.find("mixed/packet-0.bin: differs from what the manifest says of it"),
              std::string::npos)
        << sameSize.err;
    fs::copy_file(At("later/packet-1.bin"), At("mixed/packet-1.bin"), fs::copy_options::overwrite_existing);
    MpkResult otherSize = Run({"pack", "mixed", "mixed.mpk"});
    EXPECT_EQ(otherSize.exitStatus, 1);
    EXPECT_NE(otherSize.err.find("mixed/packet-1.bin: holds 12 bytes, the manifest says 11"),
              std::string::npos)
        << otherSize.err;
    EXPECT_FALSE(fs::exists(At("mixed.mpk")));

    // An unpack over an earlier one leaves the later container whole, and no staging folder behind.
    ASSERT_EQ(Run({"unpack", "two/b.mpk", "mixed"}).exitStatus, 0);
    ASSERT_EQ(Run({"pack", "mixed", "again.mpk"}).exitStatus, 0);
    EXPECT_EQ(Bytes("again.mpk"), Bytes("two/b.mpk"));
    EXPECT_EQ(Entries("mixed"), (std::vector<std::string>{"manifest.json", "packet-0.bin", "packet-1.bin"}));
}

// A staging folder that a killed unpack left (its owner gone) goes with the next unpack; one of a live
// writer stays.
TEST_F(MpkCornersTest, UnpackRemovesTheStagingFolderOfAKilledUnpackOnly) {
    fs::create_directories(At("staged/.mpk-unpack-999999999-1-00000000"));
    Write("staged/.mpk-unpack-999999999-1-00000000/packet-0.bin", "half");
    const std::string live = ".mpk-unpack-" + std::to_string(::getppid()) + "-0-11111111";
    fs::create_directories(At("staged/" + live));
    ASSERT_EQ(Run({"unpack", "containers/three-packets.mpk", "staged"}).exitStatus, 0);
    EXPECT_EQ(Entries("staged"), (std::vector<std::string>{live, "manifest.json", "packet-0.bin",
                                                           "packet-1.bin", "packet-2.bin"}));
}

TEST_F(MpkCornersTest, PackReadsThroughNoLink) {
    ASSERT_EQ(Run({"unpack", "containers/three-packets.mpk", "linked"}).exitStatus, 0);
    Write("outside.bin", "alpha");
    fs::remove(At("linked/packet-0.bin"));
    fs::create_symlink("../outside.bin", At("linked/packet-0.bin"));
    MpkResult packed = Run({"pack", "linked", "linked.mpk"});
    EXPECT_EQ(packed.exitStatus, 1);
    EXPECT_EQ(packed.err,
              "mpk: linked/packet-0.bin: is a symbolic link: pack reads no file through a link\n");
    EXPECT_FALSE(fs::exists(At("linked.mpk")));
}

// Each document is refused with the place of its fault; none is accepted, and none is parsed into a form
// many times its size.
TEST_F(MpkCornersTest, JsonDocumentsAreRefusedWithTheirPlace) {
    const std::string good = Run({"show", "--json", "missions/good.mpk"}).out;
    ASSERT_FALSE(good.empty());
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string hidden = good;
    hidden.insert(hidden.find("\"missionName\""), std::string("\0", 1));
    const std::string manifest = "{\"container\": \"finished\", \"packets\": []}";
    const std::string huge = "{\"format\": 1" + std::string(1000000, '9') + "}";
    std::string many = "[";
    for (std::size_t i = 0; i <= kMaxJsonValues; ++i) {
        many += "0,";
    }
    many += "0]";
    struct Case {
        std::string name;
        std::vector<std::string> arguments;
        std::string document;
        std::string error;
        std::string output;
    };
    const Case cases[] = {
        {"deep.json",
         {"build", "--catalogues", "game", "-o", "deep.mpk", "deep.json"},
         deep,
         "mpk: deep.json: line 1, column 65: more than 64 levels of arrays and objects inside each other\n",
         "deep.mpk"},
        {"zero.json",
         {"build", "--catalogues", "game", "-o", "zero.mpk", "zero.json"},
         good + std::string("\0]", 2),
         "mpk: zero.json: line " + std::to_string(std::count(good.begin(), good.end(), '\n') + 1) +
             ", column 1: a zero byte, which JSON text cannot hold\n",
         "zero.mpk"},
        {"hidden.json",
         {"build", "--catalogues", "game", "-o", "hidden.mpk", "hidden.json"},
         hidden,
         "",
         "hidden.mpk"},
        {"zero-pack/manifest.json",
         {"pack", "zero-pack", "zero.mpk"},
         manifest + std::string("\0{", 2),
         "mpk: zero-pack/manifest.json: line 1, column 41: a zero byte, which JSON text cannot hold\n",
         "zero.mpk"},
        {"huge.json",
         {"build", "--catalogues", "game", "-o", "huge.mpk", "huge.json"},
         huge,
         "mpk: huge.json: line 1, column 12: the number 199999999999999999999999... (1000001 characters) is "
         "out of the range a number can have\n",
         "huge.mpk"},
        {"many.json",
         {"build", "--catalogues", "game", "-o", "many.mpk", "many.json"},
         many,
         "mpk: many.json: line 1, column " + std::to_string(2 * kMaxJsonValues + 1) + ": more than " +
             std::to_string(kMaxJsonValues) + " values, more than any mpk document holds\n",
         "many.mpk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.name, c.document);
        MpkResult result = Run(c.arguments);
        EXPECT_NE(result.exitStatus, 0);
        if (!c.error.empty()) {
            EXPECT_EQ(result.err, c.error);
        } else {
            EXPECT_NE(result.err.find("a zero byte, which JSON text cannot hold"), std::string::npos)
                << result.err;
        }
        EXPECT_FALSE(fs::exists(At(c.output)));
    }
}

TEST_F(MpkCornersTest, VerifyOfAFolderNamesTheMissionsItCannotRead) {
    fs::create_directories(At("odd"));
    fs::copy_file(At("missions/good.mpk"), At("odd/good.mpk"));
    ASSERT_EQ(::mkfifo(At("odd/pipe.mpk").c_str(), 0644), 0);
    fs::create_symlink("nowhere.mpk", At("odd/dangling.mpk"));
    fs::create_symlink("/dev/null", At("odd/device.MPK"));
    Write("odd/notes.txt", "not a mission");
    MpkResult verified = Run({"verify", "odd"});
    EXPECT_EQ(verified.exitStatus, 1);
    EXPECT_EQ(verified.out, "1 file checked: 1 good, 0 failed\n");
    EXPECT_EQ(verified.err,
              "mpk: odd/dangling.mpk: is a symbolic link that leads to no file, not verified\n"
              "mpk: odd/device.MPK: is a device, not a regular file, not verified\n"
              "mpk: odd/pipe.mpk: is a named pipe, not a regular file, not verified\n");
}

// The bytes after the description's zero byte are never read: the verdict is the same at every size up to
// the largest the container's 32-bit sizes allow, in memory far below the file's size (the limit of the
// address space shows it; the sanitizers' own reservations need more, so their build checks the verdict
// only).
TEST_F(MpkCornersTest, AMissionPaddedFarBeyondItsDescriptionReadsAsTheMissionItHolds) {
#if defined(__SANITIZE_ADDRESS__)
    const std::string limit = "true";
#else
    const std::string limit = "ulimit -v 300000";
#endif
    const std::string shown = Run({"show", "missions/good.mpk"}).out;
    ASSERT_NE(shown.find('\n'), std::string::npos);
    for (const uint64_t size : {uint64_t{600} * 1000 * 1000, uint64_t{0xFFFFFFFF}}) {
        SCOPED_TRACE(size);
        fs::copy_file(At("missions/good.mpk"), At("padded.mpk"), fs::copy_options::overwrite_existing);
        fs::resize_file(At("padded.mpk"), size);  // zero bytes, which leave the checksum as it was
        EXPECT_EQ(Shell(limit + " && \"$mpk\" verify padded.mpk"), 0) << ShellErr();
        EXPECT_EQ(ShellOut(), "1 file checked: 1 good, 0 failed\n");
        EXPECT_EQ(Shell(limit + " && \"$mpk\" show padded.mpk"), 0) << ShellErr();
        EXPECT_EQ(ShellOut(), "padded.mpk" + shown.substr(shown.find('\n')));
    }
    fs::remove(At("padded.mpk"));
}

// A backslash in a name is part of the name: the file is read and replaced as written.
TEST_F(MpkCornersTest, ANameWithABackslashIsReachedAsWritten) {
    fs::create_directories(At("back"));
    fs::copy_file(At("missions/good.mpk"), At("back\\slash.mpk"));
    Write("words.txt", "new words");
    MpkResult verified = Run({"verify", "back\\slash.mpk"});
    EXPECT_EQ(verified.exitStatus, 0) << verified.out << verified.err;
    MpkResult replaced = Run({"replace", "back\\slash.mpk", "1", "words.txt"});
    EXPECT_EQ(replaced.exitStatus, 0) << replaced.err;
    EXPECT_EQ(ReadPacketBytes(At("back\\slash.mpk"), 1), "new words");
    EXPECT_TRUE(fs::is_empty(At("back")));
}

// "-o -" writes the container to a file without a name: a reader that stops early ends mpk by SIGPIPE, as
// it ends any program of a pipeline, and leaves nothing in the temporary folder.
TEST_F(MpkCornersTest, OutputToAPipeThatClosesLeavesNothingBehind) {
    fs::create_directories(At("tmp"));
    Write("big-packets/packet-0.bin", std::string(5 << 20, 'x'));
    Write("big-packets/manifest.json",
          "{\"container\": \"finished\", \"packets\": [{\"index\": 0, \"type\": 0, \"file\": "
          "\"packet-0.bin\"}]}");
    const int status =
        Shell("set -o pipefail; TMPDIR=tmp \"$mpk\" pack big-packets - | head -c 10 >/dev/null");
    EXPECT_EQ(status, 128 + SIGPIPE) << ShellErr();
    EXPECT_EQ(ShellErr(), "");
    EXPECT_TRUE(fs::is_empty(At("tmp")));
    ASSERT_EQ(Run({"pack", "big-packets", "big.mpk"}).exitStatus, 0);
    EXPECT_EQ(Shell("TMPDIR=tmp \"$mpk\" pack big-packets - | cmp - big.mpk"), 0) << ShellErr();
    EXPECT_TRUE(fs::is_empty(At("tmp")));
}

// Under a file size limit a writer is not killed by the signal: it reports FileTooLarge and the target
// stays as it was.
TEST_F(MpkCornersTest, AFileSizeLimitIsReportedAndTheTargetKept) {
    ASSERT_EQ(Run({"unpack", "missions/good.mpk", "limit-packets"}).exitStatus, 0);
    const std::string json = Run({"show", "--json", "missions/good.mpk"}).out;
    Write("limit.json", json);
    fs::copy_file(At("containers/three-packets.mpk"), At("limited.mpk"),
                  fs::copy_options::overwrite_existing);
    const std::string before = Bytes("limited.mpk");
    for (const std::string command :
         {"pack limit-packets limited.mpk", "build --catalogues game -o limited.mpk limit.json",
          "replace limited.mpk 0 limit-packets/packet-0.bin"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(Shell("ulimit -f 1 && \"$mpk\" " + command), 1);
        EXPECT_NE(ShellErr().find("status 0x000000DF (FileTooLarge)"), std::string::npos) << ShellErr();
        EXPECT_EQ(Bytes("limited.mpk"), before);
    }
}

}  // namespace
}  // namespace mpk_tests
