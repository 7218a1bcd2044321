/*
 * Serves one named byte buffer through the file services interface. SetFile installs the path and
 * the bytes, CreateFile hands out numbered handles, and reads, seeks, size queries and closes
 * check their handle through PointerOf. The handles share the bytes, but each has its own pointer.
 * SetFile has to come before the opens that use its file, since it drops all earlier handles.
 */
#include "fuzz/MemoryFileServices.h"

#include <algorithm>
#include <cstring>

namespace fuzz {

void MemoryFileServices::SetFile(std::string_view path, const uint8_t* data, std::size_t size) {
    path_ = path;
    bytes_.assign(data, data + size);
    handles_.clear();
}

platform::files::FileHandle MemoryFileServices::CreateFile(std::string_view path,
                                                           platform::files::FileAccess access,
                                                           platform::files::FileDisposition disposition) {
    // Compared byte for byte, so another letter case or spelling of the path is not found.
    if (path != path_) {
        lastError_ = platform::files::ErrorFileNotFound;
        return platform::files::InvalidFileHandle;
    }
    if (access == platform::files::FileAccess::ReadWrite ||
        disposition != platform::files::FileDisposition::OpenExisting) {
        lastError_ = platform::files::ErrorAccessDenied;
        return platform::files::InvalidFileHandle;
    }
    // A handle is its index plus one: the first open after SetFile gives 1. Closing keeps the
    // slot, so a number is not reused until the next SetFile.
    handles_.emplace_back();
    return static_cast<platform::files::FileHandle>(handles_.size());
}

uint32_t* MemoryFileServices::PointerOf(platform::files::FileHandle handle) {
    // The range tests come first, so that handle - 1 is a valid index when `open` is read.
    if (handle < 1 || static_cast<std::size_t>(handle) > handles_.size() || !handles_[handle - 1].open) {
        lastError_ = platform::files::ErrorInvalidHandle;
        return nullptr;
    }
    return &handles_[handle - 1].pointer;
}

bool MemoryFileServices::ReadFile(platform::files::FileHandle handle, void* buffer, uint32_t count,
                                  uint32_t* bytesRead) {
    *bytesRead = 0;
    uint32_t* pointer = PointerOf(handle);
    if (pointer == nullptr) {
        return false;
    }
    // At or past the end the read still succeeds, with zero bytes read. With 10 bytes, the pointer
    // at 8 and a count of 4, it gives 2.
    if (*pointer < bytes_.size()) {
        const uint32_t got = static_cast<uint32_t>(std::min<std::size_t>(count, bytes_.size() - *pointer));
        std::memcpy(buffer, bytes_.data() + *pointer, got);
        *pointer += got;
        *bytesRead = got;
    }
    return true;
}

bool MemoryFileServices::WriteFile(platform::files::FileHandle, const void*, uint32_t,
                                   uint32_t* bytesWritten) {
    *bytesWritten = 0;
    return Refuse();
}

uint32_t MemoryFileServices::SetFilePointer(platform::files::FileHandle handle, int32_t distance,
                                            platform::files::MoveMethod method) {
    uint32_t* pointer = PointerOf(handle);
    if (pointer == nullptr) {
        return platform::files::InvalidSetFilePointer;
    }
    int64_t origin = 0;
    if (method == platform::files::MoveMethod::Current) {
        origin = *pointer;
    } else if (method == platform::files::MoveMethod::End) {
        origin = static_cast<int64_t>(bytes_.size());
    }
    // Summed in 64 bits so that it cannot wrap: from 5, a move by -8 gives -3, which is refused
    // and leaves the pointer at 5. A target past the end is accepted, but one equal to the failure
    // value is not.
    const int64_t target = origin + distance;
    if (target < 0 || target >= int64_t{platform::files::InvalidSetFilePointer}) {
        lastError_ = platform::files::ErrorNegativeSeek;
        return platform::files::InvalidSetFilePointer;
    }
    *pointer = static_cast<uint32_t>(target);
    return *pointer;
}

uint32_t MemoryFileServices::GetFileSize(platform::files::FileHandle handle) {
    if (PointerOf(handle) == nullptr) {
        return 0xFFFFFFFF;
    }
    return static_cast<uint32_t>(bytes_.size());
}

bool MemoryFileServices::CloseHandle(platform::files::FileHandle handle) {
    if (PointerOf(handle) == nullptr) {
        return false;
    }
    // Only marked closed, since erasing the slot would renumber the handles after it.
    handles_[handle - 1].open = false;
    return true;
}

uint32_t MemoryFileServices::GetFileAttributes(std::string_view path) {
    return path == path_ ? platform::files::FileAttributeNormal : platform::files::InvalidFileAttributes;
}

bool MemoryFileServices::CopyFile(std::string_view, std::string_view) {
    return Refuse();
}
bool MemoryFileServices::DeleteFile(std::string_view) {
    return Refuse();
}
bool MemoryFileServices::FlushFileBuffers(platform::files::FileHandle) {
    return Refuse();
}
std::unique_ptr<platform::files::PendingReplacement> MemoryFileServices::BeginReplacement(
    std::string_view, platform::files::FileHandle, platform::files::FileAccess) {
    Refuse();
    return nullptr;
}
bool MemoryFileServices::CommitReplacement(platform::files::PendingReplacement&) {
    return Refuse();
}
// BeginReplacement hands out no replacement, so there is nothing to release here.
bool MemoryFileServices::EndReplacement(platform::files::PendingReplacement&) {
    return true;
}

bool MemoryFileServices::Refuse() {
    lastError_ = platform::files::ErrorAccessDenied;
    return false;
}

}  // namespace fuzz
