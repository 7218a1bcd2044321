#pragma once

// A test double for the file services: it forwards every call to another services object (the real POSIX
// one unless told otherwise) and makes chosen calls fail, so that a test can show what its code does when
// the disk is full, a file cannot be created, a rename fails and so on, without such a disk.
//
// Calls are counted by kind (FileCall) from the moment the double is made. A fault names the kind, the
// number of the call it hits (1 is the first call of that kind) and the error code that GetLastError then
// reports. A failed call does not reach the wrapped services: a failed create or open returns
// InvalidFileHandle, a failed read or write transfers nothing, a failed seek returns InvalidSetFilePointer.
// A short write forwards only the first `keepBytes` bytes and reports them as written; with an error code it
// also reports failure, the way a disk that fills up mid-write does.
//
// Typical use in a test:
//
// clang-format off
//     platform::files::FaultInjectingFileServices faults;     // wraps the services in use
//     platform::files::ScopedFileServices installed(faults);  // and replaces them until the end of the scope
//     faults.FailCall(platform::files::FileCall::Write, 2, platform::files::ErrorDiskFull);  // the 2nd write
//     faults.FailCallsFrom(platform::files::FileCall::Replace, 1, platform::files::ErrorAccessDenied);  // every commit
//     ... run the code under test ...
//     EXPECT_EQ(faults.CallCount(platform::files::FileCall::Write), 2);
// clang-format on
//
// It belongs to the tests' support library: no shipped program links it.

#include "platform/files/FileErrors.h"
#include "platform/files/FileServices.h"

#include <array>
#include <cstdint>
#include <vector>

namespace platform::files {

// The kinds of call a fault can hit. Create is CreateFile with FileDisposition::CreateAlways, Open is
// CreateFile with FileDisposition::OpenExisting; BeginReplace is BeginReplacement (the lock, the checks
// and the new file of a replacement), Replace is CommitReplacement (putting the new file in place).
// EndReplacement, which only releases, is never made to fail. Size is GetFileSize, which then returns
// 0xFFFFFFFF.
enum class FileCall {
    Create,
    Open,
    Read,
    Write,
    Seek,
    Close,
    Copy,
    Delete,
    Flush,
    Replace,
    BeginReplace,
    Size,  // the last kind: FileCallKinds counts from it
};
inline constexpr int FileCallKinds = static_cast<int>(FileCall::Size) + 1;

class FaultInjectingFileServices : public FileServices {
  public:
    // Wraps the services in use at construction (Files()).
    FaultInjectingFileServices();
    // Wraps `inner`, which must outlive this object.
    explicit FaultInjectingFileServices(FileServices& inner);

    // The `nth` call of `call` (counting from 1, among all calls of that kind this object has seen) fails
    // with `error`.
    void FailCall(FileCall call, int nth, uint32_t error);
    // The `nth` call of `call` and every later one fail with `error`.
    void FailCallsFrom(FileCall call, int nth, uint32_t error);
    // The `nth` write passes only its first `keepBytes` bytes on. With `error` 0 it reports success with the
    // short count; otherwise it reports failure with `error` after writing them.
    void ShortWrite(int nth, uint32_t keepBytes, uint32_t error = 0);
    // Forgets every fault not yet hit; the counts stay.
    void ClearFaults();

    // How many calls of `call` this object has seen, failed ones included.
    int CallCount(FileCall call) const;
    // How many calls have been made to fail (short writes included).
    int FaultsHit() const { return faultsHit_; }

    [[nodiscard]] FileHandle CreateFile(std::string_view path, FileAccess access,
                                        FileDisposition disposition) override;
    bool ReadFile(FileHandle handle, void* buffer, uint32_t count, uint32_t* bytesRead) override;
    bool WriteFile(FileHandle handle, const void* buffer, uint32_t count, uint32_t* bytesWritten) override;
    uint32_t SetFilePointer(FileHandle handle, int32_t distance, MoveMethod method) override;
    uint32_t GetFileSize(FileHandle handle) override;
    bool CloseHandle(FileHandle handle) override;
    uint32_t GetLastError() override;
    uint32_t GetFileAttributes(std::string_view path) override;
    bool CopyFile(std::string_view from, std::string_view to) override;
    bool DeleteFile(std::string_view path) override;
    bool FlushFileBuffers(FileHandle handle) override;
    void StartFlushFileBuffers(FileHandle handle) override { inner_.StartFlushFileBuffers(handle); }
    std::unique_ptr<PendingReplacement> BeginReplacement(std::string_view target, FileHandle heldTarget,
                                                         FileAccess heldAccess) override;
    bool CommitReplacement(PendingReplacement& replacement) override;
    bool EndReplacement(PendingReplacement& replacement) override;

  private:
    struct Fault {
        FileCall call;
        int first;        // the first call number it hits
        bool andLater;    // it also hits every later call
        uint32_t error;   // reported through GetLastError; 0 for a successful short write
        bool shortWrite;  // a write that passes keepBytes on instead of failing whole
        uint32_t keepBytes;
    };

    // Counts a call of `call` and returns the fault that hits it, or nullptr.
    const Fault* CountCall(FileCall call);
    // Records that a call failed with `error` without reaching the wrapped services.
    void Injected(uint32_t error);

    FileServices& inner_;
    std::vector<Fault> faults_;
    std::array<int, FileCallKinds> counts_{};
    int faultsHit_ = 0;
    bool lastErrorInjected_ = false;
    uint32_t injectedError_ = ErrorSuccess;
};

}  // namespace platform::files
