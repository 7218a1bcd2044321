#pragma once

// The file services on Windows: the Windows calls themselves. Handles are the system's, sharing is the
// share mode of every open (others may read, never write), and the codes GetLastError reports are the
// system's own, kept at the failing call so that a later call of the C runtime cannot overwrite them. The
// file system ignores letter case itself, so paths go to the system as written (a slash becomes a
// backslash). The replacement of a file lives in WindowsReplacement.cpp. No Windows header here: this
// header is included by the portable FileServices.cpp.

#include "platform/files/FileServices.h"

#include <string>
#include <vector>

namespace platform::files {

// A replacement under way on Windows (WindowsReplacement.cpp).
class WindowsReplacement;

class WindowsFileServices : public FileServices {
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
    std::unique_ptr<PendingReplacement> BeginReplacement(std::string_view target, FileHandle heldTarget,
                                                         FileAccess heldAccess) override;
    bool CommitReplacement(PendingReplacement& replacement) override;
    bool EndReplacement(PendingReplacement& replacement) override;

    // Marks `path` as a file private to this process (a replacement's new file, mpk's output for "-o -"),
    // or no longer so. Its creator's handle stays open for reading and writing while the file layer opens it
    // by path, so such an open shares writing too: the sharing rule is for the files others may open.
    void SetPrivateNewFile(const std::string& path, bool isPrivate);

  private:
    bool Fail(uint32_t error);
    // Keeps the system's code of the call that just failed.
    bool FailWithLastError();
    // The steps of BeginReplacement (WindowsReplacement.cpp).
    bool LookAtTarget(std::string_view written, WindowsReplacement& state);
    bool TakeLockFile(WindowsReplacement& state);
    bool LockOwnTarget(WindowsReplacement& state);
    bool CheckBorrowedTarget(FileHandle held, WindowsReplacement& state);
    bool CreateNewFile(WindowsReplacement& state);
    // The code to report for the failed move of `state`'s new file.
    uint32_t MoveError(const WindowsReplacement& state);

    bool IsPrivateNewFile(const std::string& path);

    uint32_t lastError_ = ErrorSuccess;
    std::vector<std::string> privateFiles_;
};

}  // namespace platform::files
