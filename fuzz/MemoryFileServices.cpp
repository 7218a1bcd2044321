#include "fuzz/MemoryFileServices.h"

#include <algorithm>
#include <cstring>

namespace fuzz {

void MemoryFileServices::SetFile(std::string_view path, const uint8_t* data, std::size_t size) {
    path_ = path;
    bytes_.assign(data, data + size);
    handles_.clear();
}

platform::FileHandle MemoryFileServices::CreateFile(std::string_view path, platform::FileAccess access,
                                                    platform::FileDisposition disposition) {
    if (path != path_) {
        lastError_ = platform::ErrorFileNotFound;
        return platform::InvalidFileHandle;
    }
    if (access == platform::FileAccess::ReadWrite || disposition != platform::FileDisposition::OpenExisting) {
        lastError_ = platform::ErrorAccessDenied;
        return platform::InvalidFileHandle;
    }
    handles_.emplace_back();
    return static_cast<platform::FileHandle>(handles_.size());
}

uint32_t* MemoryFileServices::PointerOf(platform::FileHandle handle) {
    if (handle < 1 || static_cast<std::size_t>(handle) > handles_.size() || !handles_[handle - 1].open) {
        lastError_ = platform::ErrorInvalidHandle;
        return nullptr;
    }
    return &handles_[handle - 1].pointer;
}

bool MemoryFileServices::ReadFile(platform::FileHandle handle, void* buffer, uint32_t count,
                                  uint32_t* bytesRead) {
    *bytesRead = 0;
    uint32_t* pointer = PointerOf(handle);
    if (pointer == nullptr) {
        return false;
    }
    if (*pointer < bytes_.size()) {
        const uint32_t got = static_cast<uint32_t>(std::min<std::size_t>(count, bytes_.size() - *pointer));
        std::memcpy(buffer, bytes_.data() + *pointer, got);
        *pointer += got;
        *bytesRead = got;
    }
    return true;
}

bool MemoryFileServices::WriteFile(platform::FileHandle, const void*, uint32_t, uint32_t* bytesWritten) {
    *bytesWritten = 0;
    return Refuse();
}

uint32_t MemoryFileServices::SetFilePointer(platform::FileHandle handle, int32_t distance,
                                            platform::MoveMethod method) {
    uint32_t* pointer = PointerOf(handle);
    if (pointer == nullptr) {
        return platform::InvalidSetFilePointer;
    }
    int64_t origin = 0;
    if (method == platform::MoveMethod::Current) {
        origin = *pointer;
    } else if (method == platform::MoveMethod::End) {
        origin = static_cast<int64_t>(bytes_.size());
    }
    const int64_t target = origin + distance;
    if (target < 0 || target >= int64_t{platform::InvalidSetFilePointer}) {
        lastError_ = platform::ErrorNegativeSeek;
        return platform::InvalidSetFilePointer;
    }
    *pointer = static_cast<uint32_t>(target);
    return *pointer;
}

uint32_t MemoryFileServices::GetFileSize(platform::FileHandle handle) {
    if (PointerOf(handle) == nullptr) {
        return 0xFFFFFFFF;
    }
    return static_cast<uint32_t>(bytes_.size());
}

bool MemoryFileServices::CloseHandle(platform::FileHandle handle) {
    if (PointerOf(handle) == nullptr) {
        return false;
    }
    handles_[handle - 1].open = false;
    return true;
}

uint32_t MemoryFileServices::GetFileAttributes(std::string_view path) {
    return path == path_ ? platform::FileAttributeNormal : platform::InvalidFileAttributes;
}

bool MemoryFileServices::CopyFile(std::string_view, std::string_view) {
    return Refuse();
}
bool MemoryFileServices::DeleteFile(std::string_view) {
    return Refuse();
}
bool MemoryFileServices::FlushFileBuffers(platform::FileHandle) {
    return Refuse();
}
bool MemoryFileServices::BeginReplacement(std::string_view, platform::FileHandle, platform::FileAccess,
                                          platform::ReplacementState&) {
    return Refuse();
}
bool MemoryFileServices::CommitReplacement(platform::ReplacementState&) {
    return Refuse();
}
void MemoryFileServices::EndReplacement(platform::ReplacementState&) {}

bool MemoryFileServices::Refuse() {
    lastError_ = platform::ErrorAccessDenied;
    return false;
}

}  // namespace fuzz
