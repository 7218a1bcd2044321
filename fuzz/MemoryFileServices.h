#pragma once

// File services that hold one read-only file in memory, for a fuzz target that opens its input by name many
// times per input: the file layer above runs exactly as on disk (open by name, the reads, the pointer moves
// and the size query of a handle), but no call reaches the operating system, so one input costs microseconds
// instead of thousands of system calls. Only the file set with SetFile exists; it can be opened for reading
// any number of times. Every write, copy, removal and replacement is refused with ErrorAccessDenied, which a
// reader never asks for.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileServices.h"

namespace fuzz {

class MemoryFileServices : public platform::files::FileServices {
  public:
    // The one file: `path` holds `size` bytes of `data` (copied).
    void SetFile(std::string_view path, const uint8_t* data, std::size_t size);

    platform::files::FileHandle CreateFile(std::string_view path, platform::files::FileAccess access,
                                           platform::files::FileDisposition disposition) override;
    bool ReadFile(platform::files::FileHandle handle, void* buffer, uint32_t count,
                  uint32_t* bytesRead) override;
    bool WriteFile(platform::files::FileHandle handle, const void* buffer, uint32_t count,
                   uint32_t* bytesWritten) override;
    uint32_t SetFilePointer(platform::files::FileHandle handle, int32_t distance,
                            platform::files::MoveMethod method) override;
    uint32_t GetFileSize(platform::files::FileHandle handle) override;
    bool CloseHandle(platform::files::FileHandle handle) override;
    uint32_t GetLastError() override { return lastError_; }
    uint32_t GetFileAttributes(std::string_view path) override;
    bool CopyFile(std::string_view from, std::string_view to) override;
    bool DeleteFile(std::string_view path) override;
    bool FlushFileBuffers(platform::files::FileHandle handle) override;
    std::unique_ptr<platform::files::PendingReplacement> BeginReplacement(
        std::string_view target, platform::files::FileHandle heldTarget,
        platform::files::FileAccess heldAccess) override;
    bool CommitReplacement(platform::files::PendingReplacement& replacement) override;
    bool EndReplacement(platform::files::PendingReplacement& replacement) override;

  private:
    // The open handle's file pointer, or nullptr (ErrorInvalidHandle set) for a handle not open.
    uint32_t* PointerOf(platform::files::FileHandle handle);
    bool Refuse();

    std::string path_;
    std::vector<uint8_t> bytes_;
    // handles_[h - 1] is handle h.
    struct Handle {
        bool open = true;
        uint32_t pointer = 0;
    };
    std::vector<Handle> handles_;
    uint32_t lastError_ = 0;
};

}  // namespace fuzz
