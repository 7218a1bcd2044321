#include "platform/files/WindowsFileServices.h"

#include "platform/files/FileErrors.h"
#include "platform/files/Paths.h"
#include "platform/windows/WindowsApi.h"

#include <algorithm>
#include <string>

namespace platform::files {

namespace {

constexpr int64_t LargestPointer = 0xFFFFFFFE;  // 0xFFFFFFFF is the failure value

HANDLE Native(FileHandle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

FileHandle Ours(HANDLE handle) {
    return reinterpret_cast<FileHandle>(handle);
}

DWORD DesiredAccess(FileAccess access) {
    switch (access) {
        case FileAccess::None:
            return 0;  // measuring needs no right to read
        case FileAccess::Read:
            return GENERIC_READ;
        case FileAccess::ReadWrite:
            return GENERIC_READ | GENERIC_WRITE;
    }
    return 0;
}

// The sharing rule: others may read the file meanwhile but not write it. An open that can neither read nor
// write only measures and stands in nobody's way, as on POSIX, where it takes no lock.
DWORD ShareMode(FileAccess access) {
    return access == FileAccess::None ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE
                                      : FILE_SHARE_READ;
}

}  // namespace

bool WindowsFileServices::Fail(uint32_t error) {
    lastError_ = error;
    return false;
}

bool WindowsFileServices::FailWithLastError() {
    const DWORD error = ::GetLastError();
    return Fail(error != ERROR_SUCCESS ? error : ErrorGeneralFailure);
}

FileHandle WindowsFileServices::CreateFile(std::string_view path, FileAccess access,
                                           FileDisposition disposition) {
    const std::string native = NativePath(path);
    // CREATE_ALWAYS empties an existing file only once its share modes let this open in, so a create that
    // meets a reader leaves the file alone.
    const DWORD creation = disposition == FileDisposition::CreateAlways ? CREATE_ALWAYS : OPEN_EXISTING;
    DWORD share = ShareMode(access);
    if (IsPrivateNewFile(native)) {
        share |= FILE_SHARE_WRITE;
    }
    const HANDLE handle = ::CreateFileA(native.c_str(), DesiredAccess(access), share, nullptr, creation,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        FailWithLastError();
        return InvalidFileHandle;
    }
    // Only files on a disk are files here: a device name (NUL, CON, COM1) or a pipe opens too, and a read of
    // one could wait for ever.
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        Fail(ErrorNotRegularFile);
        return InvalidFileHandle;
    }
    return Ours(handle);
}

bool WindowsFileServices::ReadFile(FileHandle handle, void* buffer, uint32_t count, uint32_t* bytesRead) {
    DWORD got = 0;
    const BOOL read = ::ReadFile(Native(handle), buffer, count, &got, nullptr);
    *bytesRead = got;
    return read ? true : FailWithLastError();
}

bool WindowsFileServices::WriteFile(FileHandle handle, const void* buffer, uint32_t count,
                                    uint32_t* bytesWritten) {
    DWORD put = 0;
    const BOOL written = ::WriteFile(Native(handle), buffer, count, &put, nullptr);
    *bytesWritten = put;
    return written ? true : FailWithLastError();
}

uint32_t WindowsFileServices::SetFilePointer(FileHandle handle, int32_t distance, MoveMethod method) {
    // The move is worked out in 64 bits and made from the start, so that a target that does not fit 32
    // bits fails without moving the pointer.
    int64_t origin = 0;
    if (method == MoveMethod::Current) {
        LARGE_INTEGER current{};
        if (!::SetFilePointerEx(Native(handle), LARGE_INTEGER{}, &current, FILE_CURRENT)) {
            FailWithLastError();
            return InvalidSetFilePointer;
        }
        origin = current.QuadPart;
    } else if (method == MoveMethod::End) {
        LARGE_INTEGER size{};
        if (!::GetFileSizeEx(Native(handle), &size)) {
            FailWithLastError();
            return InvalidSetFilePointer;
        }
        origin = size.QuadPart;
    }
    const int64_t target = origin + distance;
    if (target < 0) {
        Fail(ErrorNegativeSeek);
        return InvalidSetFilePointer;
    }
    if (target > LargestPointer) {
        Fail(ErrorInvalidParameter);
        return InvalidSetFilePointer;
    }
    LARGE_INTEGER to{};
    to.QuadPart = target;
    if (!::SetFilePointerEx(Native(handle), to, nullptr, FILE_BEGIN)) {
        FailWithLastError();
        return InvalidSetFilePointer;
    }
    return static_cast<uint32_t>(target);
}

uint32_t WindowsFileServices::GetFileSize(FileHandle handle) {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(Native(handle), &size)) {
        FailWithLastError();
        return InvalidFileSize;
    }
    // A size of 4 GiB or more does not fit the 32-bit answer; its low bits would pass for a small file.
    if (static_cast<uint64_t>(size.QuadPart) > MaximumFileSize) {
        Fail(ErrorFileTooLarge);
        return InvalidFileSize;
    }
    if (static_cast<uint64_t>(size.QuadPart) == InvalidFileSize) {
        lastError_ = ErrorSuccess;  // a true size equal to the failure value: no error
    }
    return static_cast<uint32_t>(size.QuadPart);
}

bool WindowsFileServices::CloseHandle(FileHandle handle) {
    // INVALID_HANDLE_VALUE is also the handle of the current process, which CloseHandle would accept.
    if (handle == InvalidFileHandle || handle == 0) {
        return Fail(ErrorInvalidHandle);
    }
    return ::CloseHandle(Native(handle)) ? true : FailWithLastError();
}

uint32_t WindowsFileServices::GetFileAttributes(std::string_view path) {
    const std::string native = NativePath(path);
    const DWORD attributes = ::GetFileAttributesA(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        FailWithLastError();
        return InvalidFileAttributes;
    }
    return attributes;
}

bool WindowsFileServices::CopyFile(std::string_view from, std::string_view to) {
    const std::string source = NativePath(from);
    const std::string destination = NativePath(to);
    // FALSE: an existing destination is replaced. CopyFileA refuses to copy a file onto itself: it cannot
    // open the destination for writing while it reads the source.
    return ::CopyFileA(source.c_str(), destination.c_str(), FALSE) ? true : FailWithLastError();
}

bool WindowsFileServices::DeleteFile(std::string_view path) {
    const std::string native = NativePath(path);
    return ::DeleteFileA(native.c_str()) ? true : FailWithLastError();
}

void WindowsFileServices::SetPrivateNewFile(const std::string& path, bool isPrivate) {
    std::erase(privateFiles_, path);
    if (isPrivate) {
        privateFiles_.push_back(path);
    }
}

bool WindowsFileServices::IsPrivateNewFile(const std::string& path) {
    return std::find(privateFiles_.begin(), privateFiles_.end(), path) != privateFiles_.end();
}

bool WindowsFileServices::FlushFileBuffers(FileHandle handle) {
    return ::FlushFileBuffers(Native(handle)) ? true : FailWithLastError();
}

}  // namespace platform::files
