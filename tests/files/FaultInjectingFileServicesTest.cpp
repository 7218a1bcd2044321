// The fault-injecting double: which call fails, how, and that everything else passes through.

#include "tests/support/FaultInjectingFileServices.h"

#include "tests/support/Bytes.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

namespace files_tests {

using namespace platform::files;

namespace {

using platform::files::FaultInjectingFileServices;
using platform::files::FileAccess;
using platform::files::FileCall;
using platform::files::FileDisposition;
using platform::files::FileHandle;
using platform::files::InvalidFileHandle;
using namespace test_support;

// Each test arms the double with a kind of call, a position counted from 1 and an error code, then
// makes real file calls through it in a scratch directory. The outcome is read from the return
// value, the moved count and GetLastError, and in several tests from the bytes left on disk. Calls
// are counted separately for each kind, so the order of calls within a kind decides which one
// meets the fault. The fixture is built anew for each test, so counts and armed faults don't carry
// over.
class FaultInjectingFileServicesTest : public testing::Test {
  protected:
    // CreateAlways counts as FileCall::Create, not Open, so every use of this helper moves the
    // Create count on by one.
    FileHandle Create(const std::string& name) {
        return faults.CreateFile(dir.File(name), FileAccess::ReadWrite, FileDisposition::CreateAlways);
    }

    // Declared before the double, so the directory outlives it: members are destroyed in reverse
    // order.
    ScratchDirectory dir;
    FaultInjectingFileServices faults;
};

TEST_F(FaultInjectingFileServicesTest, FailsOnlyTheNthCallOfItsKind) {
    faults.FailCall(FileCall::Write, 2, platform::files::ErrorDiskFull);
    FileHandle handle = Create("w.bin");
    ASSERT_NE(handle, InvalidFileHandle);
    uint32_t moved = 0;
    EXPECT_TRUE(faults.WriteFile(handle, "ab", 2, &moved));
    EXPECT_FALSE(faults.WriteFile(handle, "cd", 2, &moved));
    // The first write left 2 here, so the failing call has to reset the count itself.
    EXPECT_EQ(moved, 0u);
    EXPECT_EQ(faults.GetLastError(), platform::files::ErrorDiskFull);
    EXPECT_TRUE(faults.WriteFile(handle, "ef", 2, &moved));
    faults.CloseHandle(handle);
    // The refused "cd" leaves no gap: the file position stays at 2 and "ef" lands right behind
    // "ab".
    EXPECT_EQ(ReadFileBytes(dir.File("w.bin")), ToBytes("abef"));
    // A call that is made to fail still counts: three writes, one of them a hit.
    EXPECT_EQ(faults.CallCount(FileCall::Write), 3);
    EXPECT_EQ(faults.CallCount(FileCall::Create), 1);
    EXPECT_EQ(faults.FaultsHit(), 1);
}

TEST_F(FaultInjectingFileServicesTest, FailsEveryCallFromTheNthOn) {
    WriteFileBytes(dir.File("a"), ToBytes("a"));
    faults.FailCallsFrom(FileCall::Open, 2, platform::files::ErrorAccessDenied);
    FileHandle first = faults.CreateFile(dir.File("a"), FileAccess::Read, FileDisposition::OpenExisting);
    EXPECT_NE(first, InvalidFileHandle);
    faults.CloseHandle(first);
    // These are opens 2, 3 and 4; the first one passed above.
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_EQ(faults.CreateFile(dir.File("a"), FileAccess::Read, FileDisposition::OpenExisting),
                  InvalidFileHandle);
        EXPECT_EQ(faults.GetLastError(), platform::files::ErrorAccessDenied);
    }
    // Creates are a kind of their own.
    FileHandle created = Create("b");
    EXPECT_NE(created, InvalidFileHandle);
    faults.CloseHandle(created);
}

TEST_F(FaultInjectingFileServicesTest, ShortWritesPassOnlyTheirFirstBytes) {
    // Write 1 passes 3 bytes and, with no error given, still succeeds; write 2 passes 1 byte and
    // then fails with the given code.
    faults.ShortWrite(1, 3);
    faults.ShortWrite(2, 1, platform::files::ErrorDiskFull);
    FileHandle handle = Create("s.bin");
    uint32_t moved = 0;
    EXPECT_TRUE(faults.WriteFile(handle, "abcdef", 6, &moved));
    EXPECT_EQ(moved, 3u);
    EXPECT_FALSE(faults.WriteFile(handle, "xyz", 3, &moved));
    EXPECT_EQ(moved, 1u);
    EXPECT_EQ(faults.GetLastError(), platform::files::ErrorDiskFull);
    faults.CloseHandle(handle);
    // "abc" from the first write and "x" from the second: a write reported as failed can still
    // have changed the file.
    EXPECT_EQ(ReadFileBytes(dir.File("s.bin")), ToBytes("abcx"));
}

TEST_F(FaultInjectingFileServicesTest, EachKindOfCallCanBeMadeToFail) {
    WriteFileBytes(dir.File("src"), ToBytes("data"));
    FileHandle handle = Create("h");
    // The codes all differ, so a check can't pass on an error left by an earlier call.
    faults.FailCall(FileCall::Read, 1, 30);
    faults.FailCall(FileCall::Seek, 1, 31);
    faults.FailCall(FileCall::Flush, 1, 33);
    faults.FailCall(FileCall::Copy, 1, 34);
    faults.FailCall(FileCall::Delete, 1, 35);
    faults.FailCall(FileCall::Replace, 1, 36);
    faults.FailCall(FileCall::BeginReplace, 1, 39);
    faults.FailCall(FileCall::Size, 1, 40);
    // The handle above was Create number 1, so the fault waits for the second.
    faults.FailCall(FileCall::Create, 2, 37);
    faults.FailCall(FileCall::Close, 1, 38);
    char byte;
    uint32_t moved = 0;
    EXPECT_FALSE(faults.ReadFile(handle, &byte, 1, &moved));
    EXPECT_EQ(faults.GetLastError(), 30u);
    EXPECT_EQ(faults.SetFilePointer(handle, 0, platform::files::MoveMethod::Begin),
              platform::files::InvalidSetFilePointer);
    EXPECT_EQ(faults.GetLastError(), 31u);
    EXPECT_FALSE(faults.FlushFileBuffers(handle));
    EXPECT_EQ(faults.GetLastError(), 33u);
    EXPECT_FALSE(faults.CopyFile(dir.File("src"), dir.File("dst")));
    EXPECT_EQ(faults.GetLastError(), 34u);
    EXPECT_FALSE(faults.DeleteFile(dir.File("src")));
    EXPECT_EQ(faults.GetLastError(), 35u);
    EXPECT_EQ(faults.BeginReplacement(dir.File("dst"), InvalidFileHandle, platform::files::FileAccess::None),
              nullptr);
    EXPECT_EQ(faults.GetLastError(), 39u);
    // Beginning and committing a replacement are separate kinds, so the commit fails with 36, not
    // 39.
    platform::files::PendingReplacement replacement;
    EXPECT_FALSE(faults.CommitReplacement(replacement));
    EXPECT_EQ(faults.GetLastError(), 36u);
    EXPECT_EQ(faults.GetFileSize(handle), 0xFFFFFFFFu);
    EXPECT_EQ(faults.GetLastError(), 40u);
    EXPECT_EQ(Create("second"), InvalidFileHandle);
    EXPECT_EQ(faults.GetLastError(), 37u);
    // Closing comes last because the read, seek, flush and size calls above need the handle.
    EXPECT_FALSE(faults.CloseHandle(handle));
    EXPECT_EQ(faults.GetLastError(), 38u);
    // Nothing reached the disk.
    EXPECT_FALSE(std::filesystem::exists(dir.File("dst")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("second")));
    EXPECT_EQ(ReadFileBytes(dir.File("src")), ToBytes("data"));
}

TEST_F(FaultInjectingFileServicesTest, ForwardedFailuresReportTheWrappedServicesError) {
    faults.FailCall(FileCall::Delete, 1, platform::files::ErrorAccessDenied);
    // The file doesn't exist, so access denied can only come from the armed fault.
    EXPECT_FALSE(faults.DeleteFile(dir.File("nothing")));
    EXPECT_EQ(faults.GetLastError(), platform::files::ErrorAccessDenied);
    EXPECT_FALSE(faults.DeleteFile(dir.File("nothing")));  // forwarded this time
    EXPECT_EQ(faults.GetLastError(), platform::files::ErrorFileNotFound);
}

TEST_F(FaultInjectingFileServicesTest, ClearedFaultsNoLongerHit) {
    faults.FailCall(FileCall::Create, 1, platform::files::ErrorDiskFull);
    faults.ClearFaults();
    FileHandle handle = Create("ok");
    EXPECT_NE(handle, InvalidFileHandle);
    faults.CloseHandle(handle);
    EXPECT_EQ(faults.FaultsHit(), 0);
}

TEST_F(FaultInjectingFileServicesTest, InstalledItServesEveryCallerOfFiles) {
    // Being a local, this is destroyed before the fixture's double, which therefore outlives its
    // installation.
    platform::files::ScopedFileServices installed(faults);
    faults.FailCall(FileCall::Create, 1, platform::files::ErrorWriteProtect);
    EXPECT_EQ(platform::files::Files().CreateFile(dir.File("x"), FileAccess::ReadWrite,
                                                  FileDisposition::CreateAlways),
              InvalidFileHandle);
    EXPECT_EQ(platform::files::Files().GetLastError(), platform::files::ErrorWriteProtect);
}

}  // namespace

}  // namespace files_tests
