// Where build, pack and replace put their output: a target they must not replace (no regular file, a link
// loop, read-only for its user, locked by another process) is refused by name and left as it was, no fixed
// intermediate name is used, and two writers of one file never lose an update.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/mpk/MissionFixtures.h"
#include "tests/mpk/MpkRun.h"
#include "tools/mpk/PacketArchive.h"

namespace mpk_tests {

using namespace mpk;
namespace {

namespace fs = std::filesystem;

// The three writing commands, each writing the target "T" from fixtures of the work folder.
struct Writer {
    const char* name;
    std::vector<std::string> arguments;  // "T" stands for the target
};

const Writer kWriters[] = {
    {"build", {"build", "--catalogues", "game", "-o", "T", "json/desert.json"}},
    {"pack", {"pack", "packed", "T"}},
    {"replace", {"replace", "T", "1", "json/desert.json"}},
};

std::vector<std::string> WithTarget(const Writer& writer, const std::string& target) {
    std::vector<std::string> arguments = writer.arguments;
    std::replace(arguments.begin(), arguments.end(), std::string("T"), target);
    return arguments;
}

class MpkTargetsTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        workspace_ = std::make_unique<Workspace>();
        RunMpk(workspace_->work(), workspace_->scratch(),
               {"unpack", "containers/three-packets.mpk", "packed"});
    }
    static void TearDownTestSuite() { workspace_.reset(); }

    void SetUp() override {
        // Every test works in a folder of its own, so that what is left in it can be counted.
        folder_ = testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(workspace_->work() / folder_);
    }

    MpkResult Run(const std::vector<std::string>& arguments) {
        return RunMpk(workspace_->work(), workspace_->scratch(), arguments);
    }
    fs::path Path(const std::string& name) const { return workspace_->work() / folder_ / name; }
    std::string Relative(const std::string& name) const { return folder_ + "/" + name; }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(workspace_->work() / folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    void CopyGood(const std::string& name) {
        fs::copy_file(workspace_->work() / "missions/good.mpk", Path(name),
                      fs::copy_options::overwrite_existing);
    }

    static std::unique_ptr<Workspace> workspace_;
    std::string folder_;
};

std::unique_ptr<Workspace> MpkTargetsTest::workspace_;

TEST_F(MpkTargetsTest, TargetsThatAreNoRegularFileAreRefusedAndLeftAlone) {
    fs::create_directories(Path("folder"));
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);
    fs::create_symlink("loop-b", Path("loop-a"));
    fs::create_symlink("loop-a", Path("loop-b"));
    const bool device = ::mknod(Path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    struct Target {
        const char* name;
        const char* status;
    };
    std::vector<Target> targets = {{"folder", "NotARegularFile"}, {"loop-a", "CantResolveFileName"}};
    std::vector<Target> writeOnly = {{"pipe", "NotARegularFile"}};
    if (device) {
        writeOnly.push_back({"null", "NotARegularFile"});
    }
    const std::vector<std::string> before = Entries();
    for (const Writer& writer : kWriters) {
        std::vector<Target> all = targets;
        // replace reads its container first; FIFOs and devices as inputs are a matter of the reading side.
        if (std::string(writer.name) != "replace") {
            all.insert(all.end(), writeOnly.begin(), writeOnly.end());
        }
        for (const Target& target : all) {
            SCOPED_TRACE(std::string(writer.name) + " onto " + target.name);
            MpkResult result = Run(WithTarget(writer, Relative(target.name)));
            EXPECT_EQ(result.exitStatus, 1);
            EXPECT_NE(result.err.find(Relative(target.name)), std::string::npos) << result.err;
            if (std::string(writer.name) != "replace") {
                EXPECT_NE(result.err.find(target.status), std::string::npos) << result.err;
            }
        }
    }
    EXPECT_EQ(Entries(), before);
    EXPECT_TRUE(fs::is_fifo(Path("pipe")));
    EXPECT_TRUE(fs::is_empty(Path("folder")));
    if (!device) {
        GTEST_SKIP() << "no device node can be made here; the other targets were checked";
    }
    EXPECT_TRUE(fs::is_character_file(Path("null")));
}

// Run as nobody when the test runs as root, for whom a 0444 file is writable.
TEST_F(MpkTargetsTest, AReadOnlyTargetIsRefusedToItsUser) {
    CopyGood("ro.mpk");
    ASSERT_EQ(::chmod(Path("ro.mpk").c_str(), 0444), 0);
    // The folders must let the other user in; its output goes into this test's folder. The program it runs
    // is a copy beside the work folder: the build tree may lie in a folder that user may not enter.
    ASSERT_EQ(::chmod(workspace_->work().parent_path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(Path("").c_str(), 0777), 0);
    const fs::path program = workspace_->work().parent_path() / "mpk-copy";
    fs::copy_file(MPK_BINARY, program, fs::copy_options::overwrite_existing);
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    // What the child's exit status says besides success (0) and a wrong result (101).
    constexpr int kCannotDrop = 100;
    constexpr int kCannotReach = 77;
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const std::vector<std::string> arguments = WithTarget(writer, Relative("ro.mpk"));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child drops its privileges, then runs mpk as the parent would.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                ::_exit(kCannotDrop);
            }
            if (::access(program.c_str(), X_OK) != 0 || ::access(Path("").c_str(), W_OK | X_OK) != 0) {
                ::_exit(kCannotReach);
            }
            const MpkResult result = RunMpkProgram(program, workspace_->work(), Path(""), arguments);
            const bool named = result.err.find("AccessDenied") != std::string::npos &&
                               result.err.find(Relative("ro.mpk")) != std::string::npos;
            ::_exit(result.exitStatus == 1 && named ? 0 : 101);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotReach) {
            fs::remove(program);
            GTEST_SKIP() << "user nobody cannot reach the scratch folder " << Path("")
                         << " (its parents are closed)";
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(ReadFileTextOrEmpty(Path("ro.mpk")),
                  ReadFileTextOrEmpty(workspace_->work() / "missions/good.mpk"));
        fs::remove(Path("mpk.stdout"));
        fs::remove(Path("mpk.stderr"));
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"ro.mpk"});
    fs::remove(program);
}

TEST_F(MpkTargetsTest, ALockHeldOnTheTargetMakesEveryWriterRefuse) {
    for (const int lock : {LOCK_EX, LOCK_SH}) {
        for (const Writer& writer : kWriters) {
            SCOPED_TRACE(std::string(writer.name) + (lock == LOCK_EX ? " exclusive" : " shared"));
            CopyGood("held.mpk");
            const int holder = ::open(Path("held.mpk").c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(holder, 0);
            ASSERT_EQ(::flock(holder, lock), 0);
            MpkResult result = Run(WithTarget(writer, Relative("held.mpk")));
            ::close(holder);
            // A shared lock lets replace read the container, but not replace it.
            EXPECT_EQ(result.exitStatus, 1);
            EXPECT_NE(result.err.find("SharingViolation"), std::string::npos) << result.err;
            EXPECT_NE(result.err.find(Relative("held.mpk")), std::string::npos) << result.err;
            EXPECT_EQ(ReadFileTextOrEmpty(Path("held.mpk")),
                      ReadFileTextOrEmpty(workspace_->work() / "missions/good.mpk"));
            EXPECT_EQ(Entries(), std::vector<std::string>{"held.mpk"});
        }
    }
}

TEST_F(MpkTargetsTest, NoFixedNameInTheCurrentFolderIsUsed) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        CopyGood("m.mpk");
        // A file under each old intermediate name stays untouched.
        const std::string mine = "another program's file";
        for (const char* name : {"tmp.dat", "AF3456AF.788"}) {
            std::ofstream(workspace_->work() / name) << mine;
        }
        MpkResult result = Run(WithTarget(writer, Relative("m.mpk")));
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        for (const char* name : {"tmp.dat", "AF3456AF.788"}) {
            EXPECT_EQ(ReadFileTextOrEmpty(workspace_->work() / name), mine) << name;
            fs::remove(workspace_->work() / name);
        }
        EXPECT_EQ(Entries(), std::vector<std::string>{"m.mpk"});
        EXPECT_EQ(Run({"info", Relative("m.mpk")}).exitStatus, 0);
    }
}

// Starts mpk with `arguments` in `workDir`, its output into files named after `tag` in `scratch`.
pid_t StartMpk(const fs::path& workDir, const fs::path& scratch, const std::string& tag,
               const std::vector<std::string>& arguments) {
    const pid_t child = ::fork();
    if (child == 0) {
        const MpkResult result = RunMpk(workDir, scratch / tag, arguments);
        std::ofstream(scratch / (tag + ".err")) << result.err;
        ::_exit(result.exitStatus);
    }
    return child;
}

int WaitFor(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A replace of packet 0 and one of packet 1 at once: each either is in the result or failed naming the
// sharing violation, and at least one of them is in it.
TEST_F(MpkTargetsTest, TwoReplacesAtOnceNeverLoseAnUpdate) {
    const std::string zero = ReadFileTextOrEmpty(workspace_->work() / "json/desert.json");
    const std::string one = ReadFileTextOrEmpty(workspace_->work() / "game/data/ostrel/pilot.dat");
    const fs::path scratch = workspace_->scratch() / "two-replaces";
    fs::create_directories(scratch / "a");
    fs::create_directories(scratch / "b");
    int bothIn = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        CopyGood("both.mpk");
        const pid_t a = StartMpk(workspace_->work(), scratch, "a",
                                 {"replace", Relative("both.mpk"), "0", "json/desert.json"});
        const pid_t b = StartMpk(workspace_->work(), scratch, "b",
                                 {"replace", Relative("both.mpk"), "1", "game/data/ostrel/pilot.dat"});
        const int aStatus = WaitFor(a);
        const int bStatus = WaitFor(b);
        const fs::path target = Path("both.mpk");
        const bool aIn = ReadPacketBytes(target, 0) == zero;
        const bool bIn = ReadPacketBytes(target, 1) == one;
        EXPECT_EQ(aIn, aStatus == 0);
        EXPECT_EQ(bIn, bStatus == 0);
        EXPECT_TRUE(aIn || bIn);
        if (aStatus != 0) {
            EXPECT_NE(ReadFileTextOrEmpty(scratch / "a.err").find("SharingViolation"), std::string::npos);
        }
        if (bStatus != 0) {
            EXPECT_NE(ReadFileTextOrEmpty(scratch / "b.err").find("SharingViolation"), std::string::npos);
        }
        bothIn += aIn && bIn ? 1 : 0;
        EXPECT_EQ(Run({"info", Relative("both.mpk")}).exitStatus, 0);
        EXPECT_EQ(Entries(), std::vector<std::string>{"both.mpk"});
    }
    RecordProperty("roundsWithBothUpdates", bothIn);
}

}  // namespace
}  // namespace mpk_tests
