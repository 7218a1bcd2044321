#pragma once

// The file services on a POSIX system: handles are file descriptors, sharing uses flock(2), errno values
// are translated with ErrorFromErrno, and paths go through ResolveExistingPath. The replacement of a file
// lives in PosixReplacement.cpp.

#include "platform/files/FileServices.h"

namespace platform::files {

// A replacement under way on POSIX (PosixReplacement.cpp).
class PosixReplacement;

class PosixFileServices : public FileServices {
  public:
    [[nodiscard]] FileHandle CreateFile(std::string_view path, FileAccess access,
                                        FileDisposition disposition) override;
    bool ReadFile(FileHandle handle, void* buffer, uint32_t count, uint32_t* bytesRead) override;
    bool WriteFile(FileHandle handle, const void* buffer, uint32_t count, uint32_t* bytesWritten) override;
    uint32_t SetFilePointer(FileHandle handle, int32_t distance, MoveMethod method) override;
    uint32_t GetFileSize(FileHandle handle) override;
    bool CloseHandle(FileHandle handle) override;
    uint32_t GetLastError() override { return lastError_; }
    uint32_t GetFileAttributes(std::string_view path) override;
    bool CopyFile(std::string_view from, std::string_view to) override;
    bool DeleteFile(std::string_view path) override;
    bool FlushFileBuffers(FileHandle handle) override;
    void StartFlushFileBuffers(FileHandle handle) override;
    std::unique_ptr<PendingReplacement> BeginReplacement(std::string_view target, FileHandle heldTarget,
                                                         FileAccess heldAccess) override;
    bool CommitReplacement(PendingReplacement& replacement) override;
    bool EndReplacement(PendingReplacement& replacement) override;

    // Whether a replacement's new file may be an unnamed one (O_TMPFILE) where the file system has them;
    // true unless switched off, which makes every new file take the hidden-name way.
    void AllowUnnamedNewFiles(bool allowed) { unnamedNewFiles_ = allowed; }

  private:
    bool Fail(uint32_t error);
    bool FailWithErrno();
    bool FailTransfer(FileHandle handle);
    // The steps of BeginReplacement.
    bool LockOwnTarget(PosixReplacement& state);
    bool LockBorrowedTarget(FileHandle held, FileAccess access, PosixReplacement& state);
    bool CreateNewFile(PosixReplacement& state);
    bool Commit(PosixReplacement& state);

    // The size CreateFile saw of the file it opened for reading, kept for the GetFileSize that follows
    // it at once; every other call forgets it.
    void ForgetSize() { sizedHandle_ = InvalidFileHandle; }

    uint32_t lastError_ = ErrorSuccess;
    bool unnamedNewFiles_ = true;
    FileHandle sizedHandle_ = InvalidFileHandle;
    uint64_t sizedLength_ = 0;
};

}  // namespace platform::files
