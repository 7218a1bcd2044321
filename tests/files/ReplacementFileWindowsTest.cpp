// ReplacementFile on Windows: the twins of the POSIX contract tests of ReplacementFileTest.cpp, with the
// Windows steps (the lock file beside the target, share mode 0 on the target, both handles closed before
// MoveFileExA). The promise is the same: all or nothing, refused while another holds the target, no lost
// concurrent update, nothing left once its owner is gone.

#include "platform/files/ReplacementFile.h"

#include "platform/files/FileErrors.h"
#include "platform/files/WindowsFileServices.h"
#include "platform/windows/WindowsApi.h"
#include "tests/files/ReplacementTestHelpers.h"
#include "tests/support/Bytes.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace files_tests {

using namespace platform::files;

namespace {

namespace fs = std::filesystem;
using namespace test_support;

// Another opener of `path` with `access` and `share`, as another program would be; closed at the end.
class OtherOpener {
  public:
    OtherOpener(const std::string& path, DWORD access, DWORD share)
        : handle_(::CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                nullptr)) {}
    ~OtherOpener() { Close(); }
    OtherOpener(const OtherOpener&) = delete;
    OtherOpener& operator=(const OtherOpener&) = delete;

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    FileHandle Handle() const { return reinterpret_cast<FileHandle>(handle_); }
    void Close() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle_);
            handle_ = INVALID_HANDLE_VALUE;
        }
    }

  private:
    HANDLE handle_;
};

// Whether another program could open `path` with `access` under the services' sharing rule now.
bool OthersCouldOpen(const std::string& path, DWORD access) {
    return OtherOpener(path, access, FILE_SHARE_READ).IsOpen();
}

class ReplacementFileTest : public testing::Test {
  protected:
    ReplacementFileTest() : installed_(services_) {}

    uint32_t Replace(const std::string& target, const std::string& text,
                     const ReplacementFile::Check& check = nullptr) {
        ReplacementFile replacement;
        if (const uint32_t status = replacement.Open(target); status != 0) {
            return status;
        }
        WriteNew(replacement, text);
        return replacement.Commit(check);
    }

    WindowsFileServices services_;
    ScopedFileServices installed_;
    ScratchDirectory dir;
};

TEST_F(ReplacementFileTest, CreatesANewTargetAndLeavesNothingBeside) {
    ASSERT_EQ(Replace(dir.File("new.mpk"), "fresh"), 0u);
    EXPECT_EQ(ReadFileBytes(dir.File("new.mpk")), ToBytes("fresh"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"new.mpk"});
}

// The twin of the kept permissions: the attributes a user sets on a file stay with it.
TEST_F(ReplacementFileTest, ReplacesTheTargetKeepingItsAttributes) {
    for (const DWORD attributes : {DWORD{FILE_ATTRIBUTE_ARCHIVE}, DWORD{FILE_ATTRIBUTE_HIDDEN},
                                   DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM}}) {
        SCOPED_TRACE(attributes);
        WriteFileBytes(dir.File("m.mpk"), ToBytes("the old and longer contents"));
        ASSERT_TRUE(::SetFileAttributesA(dir.File("m.mpk").c_str(), attributes));
        ASSERT_EQ(Replace(dir.File("m.mpk"), "new"), 0u);
        EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("new"));
        // Every new file is marked for archiving; the other attributes are the old file's.
        const DWORD kept = ::GetFileAttributesA(dir.File("m.mpk").c_str());
        EXPECT_NE(kept & FILE_ATTRIBUTE_ARCHIVE, 0u);
        EXPECT_EQ(kept & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
                  attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"m.mpk"});
        ::SetFileAttributesA(dir.File("m.mpk").c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(ReplacementFileTest, FindsTheTargetWithoutRegardToLetterCase) {
    WriteFileBytes(dir.File("Mission.MPK"), ToBytes("old"));
    ASSERT_EQ(Replace(dir.File("mission.mpk"), "new"), 0u);
    EXPECT_EQ(ReadFileBytes(dir.File("Mission.MPK")), ToBytes("new"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"Mission.MPK"});
}

TEST_F(ReplacementFileTest, RefusesWhatIsNoRegularFileAndChangesNothing) {
    fs::create_directories(dir.Path() / "folder");
    WriteFileBytes(dir.File("folder/inside"), ToBytes("kept"));
    struct Case {
        std::string target;
        uint32_t status;
    };
    const Case cases[] = {
        {dir.File("folder"), ErrorNotRegularFile},
        {dir.File("folder") + "\\", ErrorNotRegularFile},
        {"NUL", ErrorNotRegularFile},
        {dir.File("no-such-folder\\m.mpk"), ErrorPathNotFound},
        {"", ErrorPathNotFound},
    };
    const std::vector<std::string> before = Entries(dir.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ReplacementFile replacement;
        EXPECT_EQ(replacement.Open(c.target), c.status);
        EXPECT_EQ(replacement.FailedStep(), ReplacementStep::Open);
        EXPECT_FALSE(replacement.IsOpen());
    }
    EXPECT_EQ(Entries(dir.Path()), before);
    EXPECT_EQ(Entries(dir.Path() / "folder"), std::vector<std::string>{"inside"});
}

// The twin of the 0444 file: a read-only file is refused as opening it for writing would refuse it.
TEST_F(ReplacementFileTest, RefusesATargetItsUserMayNotWrite) {
    WriteFileBytes(dir.File("ro.mpk"), ToBytes("read only"));
    ASSERT_TRUE(::SetFileAttributesA(dir.File("ro.mpk").c_str(), FILE_ATTRIBUTE_READONLY));
    ReplacementFile replacement;
    EXPECT_EQ(replacement.Open(dir.File("ro.mpk")), ErrorAccessDenied);
    EXPECT_EQ(ReadFileBytes(dir.File("ro.mpk")), ToBytes("read only"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"ro.mpk"});
    ::SetFileAttributesA(dir.File("ro.mpk").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The twin of the other holder's flock: any other program that holds the target open, reading or writing,
// refuses the writer.
TEST_F(ReplacementFileTest, AnotherHolderOfTheTargetRefusesTheWriter) {
    WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
    for (const DWORD access : {DWORD{GENERIC_READ}, DWORD{GENERIC_READ | GENERIC_WRITE}}) {
        SCOPED_TRACE(access);
        OtherOpener other(dir.File("m.mpk"), access, FILE_SHARE_READ);
        ASSERT_TRUE(other.IsOpen());
        EXPECT_EQ(Replace(dir.File("m.mpk"), "new"), ErrorSharingViolation);
        other.Close();
        EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("old"));
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"m.mpk"});
    }
}

TEST_F(ReplacementFileTest, WhileReplacingItHoldsTheTargetExclusively) {
    WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
    ReplacementFile replacement;
    ASSERT_EQ(replacement.Open(dir.File("m.mpk")), 0u);
    EXPECT_FALSE(OthersCouldOpen(dir.File("m.mpk"), GENERIC_READ));
    EXPECT_FALSE(OthersCouldOpen(dir.File("m.mpk"), GENERIC_READ | GENERIC_WRITE));
    ReplacementFile second;
    EXPECT_EQ(second.Open(dir.File("m.mpk")), ErrorSharingViolation);
    EXPECT_EQ(Files().CreateFile(dir.File("m.mpk"), FileAccess::Read, FileDisposition::OpenExisting),
              InvalidFileHandle);
    EXPECT_EQ(Files().GetLastError(), ErrorSharingViolation);
    WriteNew(replacement, "new");
    ASSERT_EQ(replacement.Commit(nullptr), 0u);
    EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("new"));
    EXPECT_TRUE(OthersCouldOpen(dir.File("m.mpk"), GENERIC_READ | GENERIC_WRITE));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"m.mpk"});
}

// The new file has a hidden name that holds its owner's process id, and the file layer opens it by that
// path, for writing and for the check, while the replacement holds it open too. Beside it lies the lock
// file.
TEST_F(ReplacementFileTest, WhileOpenTheNewFileIsPrivate) {
    WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
    ReplacementFile replacement;
    ASSERT_EQ(replacement.Open(dir.File("m.mpk")), 0u);
    const FileHandle layer =
        Files().CreateFile(replacement.Path(), FileAccess::ReadWrite, FileDisposition::CreateAlways);
    ASSERT_NE(layer, InvalidFileHandle);
    uint32_t written = 0;
    ASSERT_TRUE(Files().WriteFile(layer, "new", 3, &written));
    Files().CloseHandle(layer);
    EXPECT_EQ(ReadFileBytes(replacement.Path()), ToBytes("new"));
    const std::string name = fs::path(replacement.Path()).filename().string();
    EXPECT_EQ(name.rfind(".m.mpk.new-" + std::to_string(::GetCurrentProcessId()) + "-"), 0u);
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{".m.mpk.lock", name, "m.mpk"}));
    ASSERT_EQ(replacement.Commit(nullptr), 0u);
    EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("new"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"m.mpk"});
}

TEST_F(ReplacementFileTest, DiscardAndARefusingCheckLeaveTheTargetAndNothingElse) {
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
        return ErrorIoDevice;
    };
    ReplacementFile replacement;
    ASSERT_EQ(replacement.Open(dir.File("m.mpk")), 0u);
    WriteNew(replacement, "refused");
    EXPECT_EQ(replacement.Commit(refuse), ErrorIoDevice);
    EXPECT_EQ(replacement.FailedStep(), ReplacementStep::Check);
    EXPECT_EQ(checked, "refused");
    EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("old"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"m.mpk"});
    EXPECT_EQ(Replace(dir.File("m.mpk"), "later"), 0u);
}

// Two writers of one new target: the lock file refuses the second while the first is under way (on POSIX,
// where a missing file has no lock, the second loses at the move instead); a file another program creates
// meanwhile wins against the move.
TEST_F(ReplacementFileTest, ATargetAnotherWriterCreatedMeanwhileIsNotOverwritten) {
    ReplacementFile replacement;
    ASSERT_EQ(replacement.Open(dir.File("n.mpk")), 0u);
    WriteNew(replacement, "second");
    EXPECT_EQ(Replace(dir.File("n.mpk"), "first"), ErrorSharingViolation);
    WriteFileBytes(dir.File("n.mpk"), ToBytes("by another program"));
    EXPECT_EQ(replacement.Commit(nullptr), ErrorSharingViolation);
    EXPECT_EQ(replacement.FailedStep(), ReplacementStep::Install);
    EXPECT_EQ(ReadFileBytes(dir.File("n.mpk")), ToBytes("by another program"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"n.mpk"});
}

// A killed writer leaves its new file; the next writer of the target removes every new file of that
// target, since no live writer can own one while it holds the lock file. The lock file of a killed writer
// is gone with its handle.
TEST_F(ReplacementFileTest, StaleNewFilesOfGoneWritersOfTheTargetAreRemoved) {
    WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
    const std::vector<std::string> stale = {".m.mpk.new-4242-0", ".m.mpk.new-17-3"};
    const std::vector<std::string> kept = {
        ".m.mpk.new-99-1-x",   // not a new file's name
        ".other.mpk.new-1-0",  // another target's
        ".m.mpk.new-x-1",      // no owner in the name
        "m.mpk.new-1-0",       // not hidden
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

// The caller read the target through a handle of its own (share mode: others may read).
class HeldTargetTest : public ReplacementFileTest {
  protected:
    FileHandle OpenShared(const std::string& path) {
        const FileHandle handle = Files().CreateFile(path, FileAccess::Read, FileDisposition::OpenExisting);
        EXPECT_NE(handle, InvalidFileHandle);
        return handle;
    }
};

// The caller's handle keeps every other writer out while the new file is made; Windows renames nothing over
// an open file, so the replacement closes that handle for the move and says so.
TEST_F(HeldTargetTest, TheCallersHandleKeepsWritersOutAndIsClosedForTheMove) {
    WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
    const FileHandle held = OpenShared(dir.File("m.mpk"));
    ReplacementFile replacement;
    ASSERT_EQ(replacement.Open(dir.File("m.mpk"), held, FileAccess::Read), 0u);
    EXPECT_FALSE(OthersCouldOpen(dir.File("m.mpk"), GENERIC_READ | GENERIC_WRITE));
    ReplacementFile second;
    EXPECT_EQ(second.Open(dir.File("m.mpk")), ErrorSharingViolation);
    WriteNew(replacement, "new");
    ASSERT_EQ(replacement.Commit(nullptr), 0u);
    EXPECT_TRUE(replacement.HeldTargetClosed());
    EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("new"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"m.mpk"});
}

TEST_F(HeldTargetTest, AFailureBeforeTheMoveLeavesTheCallersHandleAsItWas) {
    WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
    const FileHandle held = OpenShared(dir.File("m.mpk"));
    ReplacementFile replacement;
    ASSERT_EQ(replacement.Open(dir.File("m.mpk"), held, FileAccess::Read), 0u);
    WriteNew(replacement, "new");
    EXPECT_EQ(replacement.Commit([](const std::string&) { return ErrorDiskFull; }), ErrorDiskFull);
    EXPECT_FALSE(replacement.HeldTargetClosed());
    char text[4] = {};
    uint32_t got = 0;
    EXPECT_TRUE(Files().ReadFile(held, text, 3, &got));
    EXPECT_STREQ(text, "old");
    EXPECT_FALSE(OthersCouldOpen(dir.File("m.mpk"), GENERIC_READ | GENERIC_WRITE));
    EXPECT_TRUE(Files().CloseHandle(held));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"m.mpk"});
}

// Another reader that shares the file with the caller cannot be seen through the caller's handle; it
// refuses the writer at the move, where the target is opened with share mode 0, before anything is moved.
TEST_F(HeldTargetTest, AnotherReaderRefusesTheWriter) {
    WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
    const FileHandle held = OpenShared(dir.File("m.mpk"));
    const FileHandle reader = OpenShared(dir.File("m.mpk"));
    ReplacementFile replacement;
    ASSERT_EQ(replacement.Open(dir.File("m.mpk"), held, FileAccess::Read), 0u);
    WriteNew(replacement, "new");
    EXPECT_EQ(replacement.Commit(nullptr), ErrorSharingViolation);
    EXPECT_EQ(replacement.FailedStep(), ReplacementStep::Install);
    EXPECT_TRUE(replacement.HeldTargetClosed());
    Files().CloseHandle(reader);
    EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("old"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"m.mpk"});
}

// The twin of the file replaced since it was read: while the caller holds it, no writer can replace it;
// a handle on a file that is no longer the target's is refused.
TEST_F(HeldTargetTest, AFileReplacedSinceItWasReadIsNotReplacedAgain) {
    WriteFileBytes(dir.File("m.mpk"), ToBytes("old"));
    FileHandle held = OpenShared(dir.File("m.mpk"));
    EXPECT_EQ(Replace(dir.File("m.mpk"), "first update"), ErrorSharingViolation);
    Files().CloseHandle(held);
    WriteFileBytes(dir.File("old.mpk"), ToBytes("what was read"));
    held = OpenShared(dir.File("old.mpk"));
    ReplacementFile replacement;
    EXPECT_EQ(replacement.Open(dir.File("m.mpk"), held, FileAccess::Read), ErrorSharingViolation);
    EXPECT_FALSE(replacement.HeldTargetClosed());
    EXPECT_TRUE(Files().CloseHandle(held));
    EXPECT_EQ(ReadFileBytes(dir.File("m.mpk")), ToBytes("old"));
}

}  // namespace

}  // namespace files_tests
