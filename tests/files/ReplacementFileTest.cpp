// ReplacementFile against the real file system, both with unnamed new files and with hidden named ones: the
// target is the old file or the complete new one, nothing else is left in its folder, and every target it
// must not touch (not a regular file, not writable, locked, replaced meanwhile) stays as it was.

#include "platform/files/ReplacementFile.h"

#include "platform/files/FileErrors.h"
#include "platform/files/PosixFileServices.h"
#include "platform/files/ProcessOwners.h"
#include "tests/support/Bytes.h"
#include "tests/support/FaultInjectingFileServices.h"
#include "tests/support/ScratchDirectory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace files_tests {

using namespace platform::files;

namespace {

namespace fs = std::filesystem;
using platform::files::ReplacementFile;
using platform::files::ReplacementStep;
using namespace test_support;

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

mode_t Permissions(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Writes `text` into the replacement's new file through the services.
void WriteNew(ReplacementFile& replacement, const std::string& text) {
    uint32_t written = 0;
    ASSERT_TRUE(platform::files::Files().WriteFile(replacement.Handle(), text.data(),
                                                   static_cast<uint32_t>(text.size()), &written));
    ASSERT_EQ(written, text.size());
}

// The pid of a process that has ended.
pid_t GonePid() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Which kind of new file the writer makes: unnamed (O_TMPFILE) where the file system has it, or hidden named.
enum class NewFileKind { Unnamed, Named };

class ReplacementFileTest : public testing::TestWithParam<NewFileKind> {
  protected:
    ReplacementFileTest() : installed_(services_) {
        services_.AllowUnnamedNewFiles(GetParam() == NewFileKind::Unnamed);
    }

    // Replaces `target` with `text` in one go; returns the status of Open or of Commit.
    uint32_t Replace(const std::string& target, const std::string& text,
                     const ReplacementFile::Check& check = nullptr) {
        ReplacementFile replacement;
        if (const uint32_t status = replacement.Open(target); status != 0) {
            return status;
        }
        WriteNew(replacement, text);
        return replacement.Commit(check);
    }

    platform::files::PosixFileServices services_;
    platform::files::ScopedFileServices installed_;
    ScratchDirectory dir;
};

TEST_P(ReplacementFileTest, CreatesANewTargetAndLeavesNothingBeside) {
    ASSERT_EQ(Replace(dir.File("new.mpk"), "fresh"), 0u);
    EXPECT_EQ(ReadFileBytes(dir.File("new.mpk")), ToBytes("fresh"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"new.mpk"});
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(Permissions(dir.File("new.mpk")), 0666 & ~mask);
}

TEST_P(ReplacementFileTest, ReplacesTheTargetKeepingItsPermissions) {
    for (const mode_t mode : {0600, 0640, 0604, 0755}) {
        SCOPED_TRACE(mode);
        WriteFileBytes(dir.File("m.mpk"), ToBytes("the old and longer contents"));
        ASSERT_EQ(::chmod(dir.File("m.mpk").c_str(), mode), 0);
        ASSERT_EQ(Replace(dir.File("m.mpk"), "new"), 0u);
        EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("new"));
        EXPECT_EQ(Permissions(dir.File("m.mpk")), mode);
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"m.mpk"});
    }
}

TEST_P(ReplacementFileTest, FindsTheTargetWithoutRegardToLetterCase) {
    WriteFileBytes(dir.File("Mission.MPK"), ToBytes("old"));
    ASSERT_EQ(Replace(dir.File("mission.mpk"), "new"), 0u);
    EXPECT_EQ(ReadFileBytes(dir.File("Mission.MPK")), ToBytes("new"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"Mission.MPK"});
}

TEST_P(ReplacementFileTest, FollowsAChainOfLinksAndKeepsTheLinks) {
    fs::create_directories(dir.Path() / "real");
    WriteFileBytes(dir.File("real/target.mpk"), ToBytes("old"));
    ::chmod(dir.File("real/target.mpk").c_str(), 0640);
    fs::create_symlink("real/target.mpk", dir.Path() / "first.mpk");
    fs::create_symlink(dir.Path() / "first.mpk", dir.Path() / "second.mpk");
    ASSERT_EQ(Replace(dir.File("second.mpk"), "new"), 0u);
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "first.mpk"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "second.mpk"));
    EXPECT_EQ(ReadFileBytes(dir.File("real/target.mpk")), ToBytes("new"));
    EXPECT_EQ(Permissions(dir.File("real/target.mpk")), 0640u);
    EXPECT_EQ(Entries(dir.Path() / "real"), std::vector<std::string>{"target.mpk"});
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"first.mpk", "real", "second.mpk"}));
}

TEST_P(ReplacementFileTest, ALinkToNothingGetsTheFileItNames) {
    fs::create_symlink("made.mpk", dir.Path() / "link.mpk");
    ASSERT_EQ(Replace(dir.File("link.mpk"), "new"), 0u);
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.mpk"));
    EXPECT_EQ(ReadFileBytes(dir.File("made.mpk")), ToBytes("new"));
}

TEST_P(ReplacementFileTest, RefusesWhatIsNoRegularFileAndChangesNothing) {
    fs::create_directories(dir.Path() / "folder");
    WriteFileBytes(dir.File("folder/inside"), ToBytes("kept"));
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0644), 0);
    fs::create_symlink("loop-b", dir.Path() / "loop-a");
    fs::create_symlink("loop-a", dir.Path() / "loop-b");
    fs::create_symlink("pipe", dir.Path() / "link-to-pipe");
    struct Case {
        const char* name;
        uint32_t status;
    };
    const Case cases[] = {
        {"folder", platform::files::ErrorNotRegularFile},
        {"folder/", platform::files::ErrorNotRegularFile},
        {"pipe", platform::files::ErrorNotRegularFile},
        {"link-to-pipe", platform::files::ErrorNotRegularFile},
        {"loop-a", platform::files::ErrorCantResolveFileName},
        {"no-such-folder/m.mpk", platform::files::ErrorPathNotFound},
        {"", platform::files::ErrorPathNotFound},
    };
    const std::vector<std::string> before = Entries(dir.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplacementFile replacement;
        const std::string target = *c.name == '\0' ? std::string() : dir.File(c.name);
        EXPECT_EQ(replacement.Open(target), c.status);
        EXPECT_EQ(replacement.FailedStep(), ReplacementStep::Open);
        EXPECT_FALSE(replacement.IsOpen());
    }
    EXPECT_EQ(Entries(dir.Path()), before);
    EXPECT_TRUE(fs::is_fifo(dir.Path() / "pipe"));
    EXPECT_EQ(ReadFileBytes(dir.File("folder/inside")), ToBytes("kept"));
    EXPECT_EQ(Entries(dir.Path() / "folder"), std::vector<std::string>{"inside"});
}

TEST_P(ReplacementFileTest, RefusesADeviceNode) {
    const std::string device = dir.File("null");
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "no device node can be made here";
    }
    ReplacementFile replacement;
    EXPECT_EQ(replacement.Open(device), platform::files::ErrorNotRegularFile);
    struct stat status {};
    ASSERT_EQ(::lstat(device.c_str(), &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"null"});
}

// A user may not write a 0444 file: the writer refuses it as opening it for writing would. Root may, so the
// refusal is shown by a child process that runs as nobody when the test runs as root.
TEST_P(ReplacementFileTest, RefusesATargetItsUserMayNotWrite) {
    WriteFileBytes(dir.File("ro.mpk"), ToBytes("read only"));
    ASSERT_EQ(::chmod(dir.File("ro.mpk").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(2);
        }
        ReplacementFile replacement;
        const uint32_t status = replacement.Open(dir.File("ro.mpk"));
        ::_exit(status == platform::files::ErrorAccessDenied ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFileBytes(dir.File("ro.mpk")), ToBytes("read only"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"ro.mpk"});
    if (::geteuid() == 0) {
        // Root may open the file for writing, so it may replace it; the file stays read-only.
        ASSERT_EQ(Replace(dir.File("ro.mpk"), "by root"), 0u);
        EXPECT_EQ(ReadFileBytes(dir.File("ro.mpk")), ToBytes("by root"));
        EXPECT_EQ(Permissions(dir.File("ro.mpk")), 0444u);
    }
}

TEST_P(ReplacementFileTest, AnotherHoldersExclusiveLockIsRespected) {
    WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
    const int other = ::open(dir.File("m.mpk").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    for (const int lock : {LOCK_EX, LOCK_SH}) {
        SCOPED_TRACE(lock == LOCK_EX ? "exclusive" : "shared");
        ASSERT_EQ(::flock(other, lock), 0);
        EXPECT_EQ(Replace(dir.File("m.mpk"), "new"), platform::files::ErrorSharingViolation);
        EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("old"));
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"m.mpk"});
    }
    ::close(other);
}

TEST_P(ReplacementFileTest, WhileReplacingItHoldsTheTargetExclusively) {
    WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
    ReplacementFile replacement;
    ASSERT_EQ(replacement.Open(dir.File("m.mpk")), 0u);
    const int other = ::open(dir.File("m.mpk").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_SH | LOCK_NB), 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    // A second writer of the same target, and a reader through the file services, are refused.
    ReplacementFile second;
    EXPECT_EQ(second.Open(dir.File("m.mpk")), platform::files::ErrorSharingViolation);
    EXPECT_EQ(platform::files::Files().CreateFile(dir.File("m.mpk"), platform::files::FileAccess::Read,
                                                  platform::files::FileDisposition::OpenExisting),
              platform::files::InvalidFileHandle);
    EXPECT_EQ(platform::files::Files().GetLastError(), platform::files::ErrorSharingViolation);
    WriteNew(replacement, "new");
    ASSERT_EQ(replacement.Commit(nullptr), 0u);
    EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("new"));
    // The lock went with the replaced file: the new one is free.
    const int fresh = ::open(dir.File("m.mpk").c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(::flock(fresh, LOCK_EX | LOCK_NB), 0);
    ::close(fresh);
    ::close(other);
}

TEST_P(ReplacementFileTest, WhileOpenTheNewFileIsPrivate) {
    WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
    ReplacementFile replacement;
    ASSERT_EQ(replacement.Open(dir.File("m.mpk")), 0u);
    WriteNew(replacement, "new");
    EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("old"));
    // The file layer reaches the new file by its path.
    EXPECT_EQ(ReadFileBytes(replacement.Path()), ToBytes("new"));
    if (GetParam() == NewFileKind::Unnamed) {
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"m.mpk"});
    } else {
        EXPECT_EQ(Entries(dir.Path()).size(), 2u);
        EXPECT_EQ(fs::path(replacement.Path())
                      .filename()
                      .string()
                      .rfind(".m.mpk.new-" + std::to_string(::getpid()) + "-"),
                  0u);
    }
}

TEST_P(ReplacementFileTest, DiscardAndARefusingCheckLeaveTheTargetAndNothingElse) {
    WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
    {
        ReplacementFile replacement;
        ASSERT_EQ(replacement.Open(dir.File("m.mpk")), 0u);
        WriteNew(replacement, "dropped");
    }
    EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("old"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"m.mpk"});

    std::string checked;
    const auto refuse = [&](const std::string& path) {
        const Bytes bytes = ReadFileBytes(path);
        checked.assign(bytes.begin(), bytes.end());
        return platform::files::ErrorIoDevice;
    };
    ReplacementFile replacement;
    ASSERT_EQ(replacement.Open(dir.File("m.mpk")), 0u);
    WriteNew(replacement, "refused");
    EXPECT_EQ(replacement.Commit(refuse), platform::files::ErrorIoDevice);
    EXPECT_EQ(replacement.FailedStep(), ReplacementStep::Check);
    EXPECT_FALSE(replacement.IsOpen());
    EXPECT_EQ(checked, "refused");
    EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("old"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"m.mpk"});
    // The lock is given up with the failure.
    EXPECT_EQ(Replace(dir.File("m.mpk"), "later"), 0u);
}

TEST_P(ReplacementFileTest, ATargetAnotherWriterCreatedMeanwhileIsNotOverwritten) {
    ReplacementFile replacement;
    ASSERT_EQ(replacement.Open(dir.File("n.mpk")), 0u);
    WriteNew(replacement, "second");
    ASSERT_EQ(Replace(dir.File("n.mpk"), "first"), 0u);
    EXPECT_EQ(replacement.Commit(nullptr), platform::files::ErrorSharingViolation);
    EXPECT_EQ(replacement.FailedStep(), ReplacementStep::Install);
    EXPECT_EQ(ReadFileBytes(dir.File("n.mpk")), ToBytes("first"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"n.mpk"});
}

TEST_P(ReplacementFileTest, StaleNewFilesOfGoneWritersOfTheTargetAreRemoved) {
    WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
    const std::string gone = std::to_string(GonePid());
    const std::string alive = std::to_string(::getppid());
    const std::vector<std::string> stale = {".m.mpk.new-" + gone + "-0", ".m.mpk.new-" + gone + "-17"};
    const std::vector<std::string> kept = {
        ".m.mpk.new-" + alive + "-3",     // its writer still runs
        ".other.mpk.new-" + gone + "-0",  // another target's
        ".m.mpk.new-x-1",                 // no owner in the name
        "m.mpk.new-" + gone + "-0",       // not hidden
    };
    for (const std::string& name : stale) {
        WriteFileBytes(dir.File(name), ToBytes("half a container"));
    }
    for (const std::string& name : kept) {
        WriteFileBytes(dir.File(name), ToBytes("someone's"));
    }
    ASSERT_EQ(Replace(dir.File("m.mpk"), "new"), 0u);
    std::vector<std::string> expected = kept;
    expected.push_back("m.mpk");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(dir.Path()), expected);
}

// A killed writer whose parent has not reaped it yet is a zombie, which writes nothing more; a live process
// that got the id of a gone writer is not that writer (its start time tells). A live writer's file stays.
TEST_P(ReplacementFileTest, StaleNewFilesOfZombiesAndOfReusedProcessIdsAreRemoved) {
    WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
    const pid_t zombie = ::fork();
    if (zombie == 0) {
        ::_exit(0);
    }
    const pid_t live = ::fork();
    if (live == 0) {
        ::pause();
        ::_exit(0);
    }
    const std::string zombieTag = OwnerTagOf(zombie);
    const std::string liveTag = OwnerTagOf(live);
    ASSERT_FALSE(zombieTag.empty());
    ASSERT_FALSE(liveTag.empty());
    // Until the zombie is one: its /proc entry says so.
    for (char state = 0; state != 'Z';) {
        std::string stat = ReadFileTextOrEmpty("/proc/" + std::to_string(zombie) + "/stat");
        state = stat.size() > stat.rfind(')') + 2 ? stat[stat.rfind(')') + 2] : 0;
    }
    const std::string otherStart =
        std::to_string(live) + "-" + std::to_string(std::stoull(liveTag.substr(liveTag.find('-') + 1)) + 1);
    const std::vector<std::string> stale = {
        ".m.mpk.new-" + zombieTag + "-0123abcd",
        ".m.mpk.new-" + std::to_string(zombie) + "-4",  // the older form, with no start time
        ".m.mpk.new-" + otherStart + "-89abcdef",
    };
    const std::vector<std::string> kept = {".m.mpk.new-" + liveTag + "-00ff00ff"};
    for (const std::string& name : stale) {
        WriteFileBytes(dir.File(name), ToBytes("half a container"));
    }
    WriteFileBytes(dir.File(kept.front()), ToBytes("someone's"));
    EXPECT_EQ(Replace(dir.File("m.mpk"), "new"), 0u);
    ::kill(live, SIGKILL);
    int status = 0;
    ::waitpid(live, &status, 0);
    ::waitpid(zombie, &status, 0);
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{kept.front(), "m.mpk"}));
}

// The hidden name of the new file fits a folder for every target name, the longest (255 bytes) included.
TEST_P(ReplacementFileTest, TargetsWithTheLongestNamesAreReplaced) {
    for (const std::size_t length : {200, 242, 243, 250, 255}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'n') + ".mpk";
        WriteFileBytes(dir.File(name), ToBytes("old"));
        EXPECT_EQ(Replace(dir.File(name), "new"), 0u);
        EXPECT_EQ(ReadFileBytes(dir.File(name)), ToBytes("new"));
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{name});
        fs::remove(dir.File(name));
    }
    // A name of many-byte characters is cut before a character, never inside one.
    std::string wide;
    while (wide.size() + 2 <= 251) {
        wide += "\xc3\xa9";
    }
    wide += ".mpk";
    WriteFileBytes(dir.File(wide), ToBytes("old"));
    EXPECT_EQ(Replace(dir.File(wide), "new"), 0u);
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{wide});
}

// A POSIX ACL in the binary form of system.posix_acl_access: the owner, one named user, the owning group,
// the mask and others, each with its permission bits.
std::string AccessList(uint32_t namedUser, uint16_t userBits, uint16_t groupBits, uint16_t maskBits) {
    std::string value;
    auto put32 = [&value](uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            value += static_cast<char>((word >> (8 * i)) & 0xFF);
        }
    };
    auto entry = [&](uint16_t tag, uint16_t bits, uint32_t id) {
        value += static_cast<char>(tag & 0xFF);
        value += static_cast<char>(tag >> 8);
        value += static_cast<char>(bits & 0xFF);
        value += static_cast<char>(bits >> 8);
        put32(id);
    };
    put32(2);  // the version of the form
    entry(0x01, 6, UINT32_MAX);
    entry(0x02, userBits, namedUser);
    entry(0x04, groupBits, UINT32_MAX);
    entry(0x10, maskBits, UINT32_MAX);
    entry(0x20, 0, UINT32_MAX);
    return value;
}

std::string Attribute(const std::string& path, const char* name) {
    char value[512];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? std::string("none") : std::string(value, static_cast<std::size_t>(size));
}

// The replaced file grants exactly what the old one granted: the named user keeps access, the owning group
// does not gain the mask's bits, its other attributes stay, and an ACL the folder would hand down to a new
// file does not come with the replacement.
TEST_P(ReplacementFileTest, TheTargetsAclAndExtendedAttributesAreKept) {
    const std::string target = dir.File("m.mpk");
    WriteFileBytes(target, ToBytes("old"));
    const std::string acl = AccessList(4321, 6, 4, 6);
    if (::setxattr(target.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
        GTEST_SKIP() << "this file system has no POSIX ACLs: " << std::strerror(errno);
    }
    ASSERT_EQ(::setxattr(target.c_str(), "user.origin", "editor", 6, 0), 0) << std::strerror(errno);
    const mode_t mode = Permissions(target);
    ASSERT_EQ(Replace(target, "new"), 0u);
    EXPECT_EQ(ReadFileBytes(target), ToBytes("new"));
    EXPECT_EQ(Attribute(target, "system.posix_acl_access"), acl);
    EXPECT_EQ(Attribute(target, "user.origin"), "editor");
    EXPECT_EQ(Permissions(target), mode);

    // A folder that hands an ACL down, and a target that has none.
    const fs::path folder = dir.Path() / "shared";
    fs::create_directory(folder);
    const std::string inherited = AccessList(4321, 7, 5, 7);
    ASSERT_EQ(::setxattr(folder.c_str(), "system.posix_acl_default", inherited.data(), inherited.size(), 0),
              0);
    const std::string plain = (folder / "p.mpk").string();
    WriteFileBytes(plain, ToBytes("old"));
    ASSERT_EQ(::removexattr(plain.c_str(), "system.posix_acl_access"), 0);
    ASSERT_EQ(::chmod(plain.c_str(), 0600), 0);
    ASSERT_EQ(Replace(plain, "new"), 0u);
    EXPECT_EQ(Attribute(plain, "system.posix_acl_access"), "none");
    EXPECT_EQ(Permissions(plain), 0600u);
}

// The caller read the target through a handle of its own, under a shared lock.
class HeldTargetTest : public ReplacementFileTest {
  protected:
    int OpenShared(const std::string& path) {
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(descriptor, 0);
        EXPECT_EQ(::flock(descriptor, LOCK_SH | LOCK_NB), 0);
        return descriptor;
    }
    // Whether another holder could take the lock `operation` on `path` now.
    static bool OthersCouldLock(const std::string& path, int operation) {
        const int other = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const bool could = ::flock(other, operation | LOCK_NB) == 0;
        ::close(other);
        return could;
    }
};

TEST_P(HeldTargetTest, TheCallersOwnSharedLockBecomesTheExclusiveOne) {
    WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
    const int held = OpenShared(dir.File("m.mpk"));
    ReplacementFile replacement;
    ASSERT_EQ(replacement.Open(dir.File("m.mpk"), held, platform::files::FileAccess::Read), 0u);
    EXPECT_FALSE(OthersCouldLock(dir.File("m.mpk"), LOCK_SH));
    WriteNew(replacement, "new");
    ASSERT_EQ(replacement.Commit(nullptr), 0u);
    EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("new"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"m.mpk"});
    ::close(held);
}

TEST_P(HeldTargetTest, AFailureGivesTheCallerItsSharedLockBack) {
    WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
    const int held = OpenShared(dir.File("m.mpk"));
    ReplacementFile replacement;
    ASSERT_EQ(replacement.Open(dir.File("m.mpk"), held, platform::files::FileAccess::Read), 0u);
    WriteNew(replacement, "new");
    EXPECT_EQ(replacement.Commit([](const std::string&) { return platform::files::ErrorDiskFull; }),
              platform::files::ErrorDiskFull);
    EXPECT_TRUE(OthersCouldLock(dir.File("m.mpk"), LOCK_SH));
    EXPECT_FALSE(OthersCouldLock(dir.File("m.mpk"), LOCK_EX));
    EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("old"));
    ::close(held);
}

TEST_P(HeldTargetTest, AnotherReadersSharedLockRefusesTheWriter) {
    WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
    const int held = OpenShared(dir.File("m.mpk"));
    const int reader = OpenShared(dir.File("m.mpk"));
    ReplacementFile replacement;
    EXPECT_EQ(replacement.Open(dir.File("m.mpk"), held, platform::files::FileAccess::Read),
              platform::files::ErrorSharingViolation);
    EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("old"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"m.mpk"});
    ::close(reader);
    ::close(held);
}

// Two read-modify-write writers read the same file; the one that comes second must not put back a result
// made from what the first one replaced.
TEST_P(HeldTargetTest, AFileReplacedSinceItWasReadIsNotReplacedAgain) {
    WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
    const int held = ::open(dir.File("m.mpk").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(Replace(dir.File("m.mpk"), "first update"), 0u);
    ASSERT_EQ(::flock(held, LOCK_SH | LOCK_NB), 0);
    ReplacementFile replacement;
    EXPECT_EQ(replacement.Open(dir.File("m.mpk"), held, platform::files::FileAccess::Read),
              platform::files::ErrorSharingViolation);
    EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("first update"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"m.mpk"});
    ::close(held);
}

// Makes every shared lock this process asks for without waiting fail as if another process held the file,
// which is what a writer that takes the file between the two halves of a lock conversion does. False where
// the kernel (or a tool the test runs under) refuses the filter.
bool RefuseSharedLocks() {
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_flock, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[1])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, LOCK_SH | LOCK_NB, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EWOULDBLOCK & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    struct sock_fprog program = {static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Makes every fsetxattr of this process fail with EPERM, as on a file system or under a security module
// that lets the new file take no ACL. False where the filter is refused.
bool RefuseAttributeSets() {
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fsetxattr, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    struct sock_fprog program = {static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// A target whose ACL cannot be given to the new file is not replaced: the new file would grant the owning
// group the mask's bits and take the named user's access away.
TEST_P(ReplacementFileTest, ATargetWhoseAclCannotBeKeptIsNotReplaced) {
    const std::string target = dir.File("m.mpk");
    WriteFileBytes(target, ToBytes("old"));
    const std::string acl = AccessList(4321, 6, 4, 6);
    if (::setxattr(target.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
        GTEST_SKIP() << "this file system has no POSIX ACLs: " << std::strerror(errno);
    }
    enum Outcome { Refused = 0, NoFilter, Replaced, OtherStatus };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!RefuseAttributeSets()) {
            ::_exit(NoFilter);
        }
        const uint32_t status = Replace(target, "new");
        ::_exit(status == 0 ? Replaced : status == ErrorAccessDenied ? Refused : OtherStatus);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == NoFilter) {
        GTEST_SKIP() << "no system-call filter can be installed here";
    }
    EXPECT_EQ(WEXITSTATUS(status), Refused);
    EXPECT_EQ(ReadFileBytes(target), ToBytes("old"));
    EXPECT_EQ(Attribute(target, "system.posix_acl_access"), acl);
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"m.mpk"});
}

// The outcomes of the child of ASharedLockRefusedOnTheWayBackIsReportedAndTheHandleKept.
enum DowngradeOutcome {
    Reported = 0,
    OpenFailed,
    NoFilter,
    CommitNotRefused,
    NotReported,
    HandleClosed,
    StillLocked
};

TEST_P(HeldTargetTest, ASharedLockRefusedOnTheWayBackIsReportedAndTheHandleKept) {
    WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
    // The filter stays with the process that installs it: a child takes it and the test program goes on.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int held = OpenShared(dir.File("m.mpk"));
        ReplacementFile replacement;
        if (replacement.Open(dir.File("m.mpk"), held, platform::files::FileAccess::Read) != 0) {
            ::_exit(OpenFailed);
        }
        WriteNew(replacement, "new");
        if (!RefuseSharedLocks()) {
            ::_exit(NoFilter);
        }
        const uint32_t status =
            replacement.Commit([](const std::string&) { return platform::files::ErrorDiskFull; });
        if (status != platform::files::ErrorDiskFull) {
            ::_exit(CommitNotRefused);
        }
        if (!replacement.HeldLockLost()) {
            ::_exit(NotReported);
        }
        if (::fcntl(held, F_GETFD) == -1) {
            ::_exit(HandleClosed);
        }
        ::_exit(OthersCouldLock(dir.File("m.mpk"), LOCK_EX) ? Reported : StillLocked);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == NoFilter) {
        GTEST_SKIP() << "no system-call filter can be installed here";
    }
    EXPECT_EQ(WEXITSTATUS(status), Reported);
    EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("old"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"m.mpk"});
}

INSTANTIATE_TEST_SUITE_P(NewFiles, ReplacementFileTest,
                         testing::Values(NewFileKind::Unnamed, NewFileKind::Named),
                         [](const testing::TestParamInfo<NewFileKind>& info) {
                             return info.param == NewFileKind::Unnamed ? "Unnamed" : "Named";
                         });
INSTANTIATE_TEST_SUITE_P(NewFiles, HeldTargetTest, testing::Values(NewFileKind::Unnamed, NewFileKind::Named),
                         [](const testing::TestParamInfo<NewFileKind>& info) {
                             return info.param == NewFileKind::Unnamed ? "Unnamed" : "Named";
                         });

// Every step the services can fail: the failure is reported with its code and step, the target is as it
// was and nothing is left beside it.
TEST(ReplacementFileFaultTest, EveryFailingStepLeavesTheTargetAndNothingElse) {
    struct Case {
        platform::files::FileCall call;
        ReplacementStep step;
    };
    const Case cases[] = {
        {platform::files::FileCall::BeginReplace, ReplacementStep::Open},
        {platform::files::FileCall::Flush, ReplacementStep::Flush},
        {platform::files::FileCall::Replace, ReplacementStep::Install},
    };
    for (const bool existing : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.step)) + (existing ? " existing" : " new"));
            ScratchDirectory dir;
            if (existing) {
                WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
            }
            platform::files::FaultInjectingFileServices faults;
            platform::files::ScopedFileServices installed(faults);
            faults.FailCall(c.call, 1, platform::files::ErrorDiskFull);
            ReplacementFile replacement;
            uint32_t status = replacement.Open(dir.File("m.mpk"));
            if (status == 0) {
                WriteNew(replacement, "new");
                status = replacement.Commit(nullptr);
            }
            EXPECT_EQ(status, platform::files::ErrorDiskFull);
            EXPECT_EQ(replacement.FailedStep(), c.step);
            EXPECT_EQ(faults.FaultsHit(), 1);
            if (existing) {
                EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("old"));
                EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"m.mpk"});
            } else {
                EXPECT_TRUE(Entries(dir.Path()).empty());
            }
        }
    }
}

// The check runs while the new file is being written to disk: its reading back sees the complete file, a
// refusal ends the commit before the wait for the disk, and a failing wait still keeps the target.
TEST(ReplacementFileFaultTest, TheCheckRunsBeforeTheWaitForTheDiskWhichStillDecides) {
    for (const bool checkPasses : {true, false}) {
        SCOPED_TRACE(checkPasses ? "check passes" : "check refuses");
        ScratchDirectory dir;
        WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
        platform::files::FaultInjectingFileServices faults;
        platform::files::ScopedFileServices installed(faults);
        faults.FailCall(platform::files::FileCall::Flush, 1, platform::files::ErrorDiskFull);
        ReplacementFile replacement;
        ASSERT_EQ(replacement.Open(dir.File("m.mpk")), 0u);
        WriteNew(replacement, "new");
        Bytes seen;
        const uint32_t status = replacement.Commit([&](const std::string& path) {
            seen = ReadFileBytes(path);
            return checkPasses ? 0u : platform::files::ErrorGeneralFailure;
        });
        EXPECT_EQ(seen, ToBytes("new"));
        EXPECT_EQ(status,
                  checkPasses ? platform::files::ErrorDiskFull : platform::files::ErrorGeneralFailure);
        EXPECT_EQ(replacement.FailedStep(), checkPasses ? ReplacementStep::Flush : ReplacementStep::Check);
        EXPECT_EQ(faults.CallCount(platform::files::FileCall::Flush), checkPasses ? 1 : 0);
        EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("old"));
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"m.mpk"});
    }
}

}  // namespace

}  // namespace files_tests
