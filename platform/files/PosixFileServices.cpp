#include "platform/files/PosixFileServices.h"

#include "platform/files/FileErrors.h"
#include "platform/files/Paths.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

namespace platform::files {

namespace {

constexpr int64_t LargestPointer = 0xFFFFFFFE;  // 0xFFFFFFFF is the failure value
constexpr std::size_t CopyChunk = 1 << 20;

int Descriptor(FileHandle handle) {
    return static_cast<int>(handle);
}

// Closes a descriptor on the way out of a failed call without disturbing errno.
void CloseKeepingErrno(int descriptor) {
    const int saved = errno;
    ::close(descriptor);
    errno = saved;
}

// Takes the lock that carries the sharing rule: shared for readers, exclusive for writers, never waiting.
bool LockForSharing(int descriptor, FileAccess access) {
    if (access == FileAccess::None) {
        return true;
    }
    const int operation = (access == FileAccess::Read ? LOCK_SH : LOCK_EX) | LOCK_NB;
    while (::flock(descriptor, operation) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool WriteAll(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Opens the existing entry `path` names (ResolveExistingPath) with `flags`, which do not create. The path as
// written is tried first: when it opens, it exists as written, and that is the path the lookup would give;
// only when it does not is it read with backslashes between directories and each component looked up. A
// lookup that finds no other path leaves the first open's failure, which an open of the same path would
// repeat.
int OpenExistingPath(std::string_view path, int flags) {
    const std::string asWritten(path);
    const int descriptor = ::open(asWritten.c_str(), flags);
    if (descriptor >= 0) {
        return descriptor;
    }
    const int firstError = errno;
    const std::string resolved = ResolveExistingPath(path);
    if (resolved == asWritten) {
        errno = firstError;
        return -1;
    }
    return ::open(resolved.c_str(), flags);
}

}  // namespace

bool PosixFileServices::Fail(uint32_t error) {
    lastError_ = error;
    return false;
}

bool PosixFileServices::FailWithErrno() {
    return Fail(ErrorFromErrno(errno));
}

bool PosixFileServices::FailTransfer(FileHandle handle) {
    // A valid descriptor opened without the access the transfer needs is a refusal, not a bad handle.
    if (errno == EBADF && ::fcntl(Descriptor(handle), F_GETFD) != -1) {
        return Fail(ErrorAccessDenied);
    }
    return FailWithErrno();
}

FileHandle PosixFileServices::CreateFile(std::string_view path, FileAccess access,
                                         FileDisposition disposition) {
    ForgetSize();
    // O_NONBLOCK: an open of a named pipe or a device would otherwise wait for a peer before the type check
    // below could refuse it. It changes nothing for a regular file, and is cleared again for the transfers.
    int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    switch (access) {
        case FileAccess::None:
            // Measuring needs no permission to read; such a descriptor can neither read nor write.
            flags |= O_PATH;
            break;
        case FileAccess::Read:
            flags |= O_RDONLY;
            break;
        case FileAccess::ReadWrite:
            flags |= O_RDWR;
            break;
    }
    const bool create = disposition == FileDisposition::CreateAlways;
    if (create) {
        // No O_TRUNC: the file is emptied only once the lock shows nobody else has it open.
        flags |= O_CREAT;
    }
    const int descriptor =
        create ? ::open(ResolveExistingPath(path).c_str(), flags, 0666) : OpenExistingPath(path, flags);
    if (descriptor < 0) {
        FailWithErrno();
        return InvalidFileHandle;
    }
    if (!LockForSharing(descriptor, access)) {
        CloseKeepingErrno(descriptor);
        FailWithErrno();
        return InvalidFileHandle;
    }
    // Looked at under the lock, so that the size it shows is the one the file keeps while it is open.
    struct stat status;
    if (::fstat(descriptor, &status) != 0) {
        CloseKeepingErrno(descriptor);
        FailWithErrno();
        return InvalidFileHandle;
    }
    if (S_ISDIR(status.st_mode)) {
        ::close(descriptor);
        Fail(ErrorAccessDenied);
        return InvalidFileHandle;
    }
    if (!S_ISREG(status.st_mode)) {
        // A named pipe, a device or a socket: no file of ours, and reading one could wait for ever.
        ::close(descriptor);
        Fail(ErrorNotRegularFile);
        return InvalidFileHandle;
    }
    if (access != FileAccess::None) {
        const int fileFlags = ::fcntl(descriptor, F_GETFL);
        if (fileFlags == -1 || ::fcntl(descriptor, F_SETFL, fileFlags & ~O_NONBLOCK) != 0) {
            CloseKeepingErrno(descriptor);
            FailWithErrno();
            return InvalidFileHandle;
        }
    }
    if (create && ::ftruncate(descriptor, 0) != 0) {
        CloseKeepingErrno(descriptor);
        FailWithErrno();
        return InvalidFileHandle;
    }
    // The file layer measures every file it opens at once. Under the shared lock no writer of ours can
    // have changed the file since the look above, so its size answers that question.
    ForgetSize();
    if (access == FileAccess::Read) {
        sizedHandle_ = descriptor;
        sizedLength_ = static_cast<uint64_t>(status.st_size);
    }
    return descriptor;
}

bool PosixFileServices::ReadFile(FileHandle handle, void* buffer, uint32_t count, uint32_t* bytesRead) {
    ForgetSize();
    uint32_t total = 0;
    char* into = static_cast<char*>(buffer);
    while (total < count) {
        const ssize_t got = ::read(Descriptor(handle), into + total, count - total);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            *bytesRead = total;
            return FailTransfer(handle);
        }
        if (got == 0) {
            break;
        }
        total += static_cast<uint32_t>(got);
    }
    *bytesRead = total;
    return true;
}

bool PosixFileServices::WriteFile(FileHandle handle, const void* buffer, uint32_t count,
                                  uint32_t* bytesWritten) {
    ForgetSize();
    uint32_t total = 0;
    const char* from = static_cast<const char*>(buffer);
    while (total < count) {
        const ssize_t put = ::write(Descriptor(handle), from + total, count - total);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            *bytesWritten = total;
            return FailTransfer(handle);
        }
        total += static_cast<uint32_t>(put);
    }
    *bytesWritten = total;
    return true;
}

uint32_t PosixFileServices::SetFilePointer(FileHandle handle, int32_t distance, MoveMethod method) {
    ForgetSize();
    int64_t origin = 0;
    if (method == MoveMethod::Current) {
        const off_t current = ::lseek(Descriptor(handle), 0, SEEK_CUR);
        if (current < 0) {
            FailWithErrno();
            return InvalidSetFilePointer;
        }
        origin = current;
    } else if (method == MoveMethod::End) {
        struct stat status;
        if (::fstat(Descriptor(handle), &status) != 0) {
            FailWithErrno();
            return InvalidSetFilePointer;
        }
        origin = status.st_size;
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
    if (::lseek(Descriptor(handle), static_cast<off_t>(target), SEEK_SET) < 0) {
        FailWithErrno();
        return InvalidSetFilePointer;
    }
    return static_cast<uint32_t>(target);
}

uint32_t PosixFileServices::GetFileSize(FileHandle handle) {
    uint64_t size = 0;
    if (handle != InvalidFileHandle && handle == sizedHandle_) {
        size = sizedLength_;
    } else {
        struct stat status;
        if (::fstat(Descriptor(handle), &status) != 0) {
            ForgetSize();
            FailWithErrno();
            return InvalidFileSize;
        }
        size = static_cast<uint64_t>(status.st_size);
    }
    ForgetSize();
    // A size of 4 GiB or more does not fit the 32-bit answer; its low bits would pass for a small file.
    if (size > MaximumFileSize) {
        Fail(ErrorFileTooLarge);
        return InvalidFileSize;
    }
    if (size == InvalidFileSize) {
        lastError_ = ErrorSuccess;  // a true size equal to the failure value: no error
    }
    return static_cast<uint32_t>(size);
}

bool PosixFileServices::CloseHandle(FileHandle handle) {
    ForgetSize();
    if (handle == InvalidFileHandle) {
        return Fail(ErrorInvalidHandle);
    }
    // The lock goes with the descriptor. A close interrupted by a signal has still released it on Linux, so
    // it is not retried.
    if (::close(Descriptor(handle)) != 0 && errno != EINTR) {
        return FailWithErrno();
    }
    return true;
}

uint32_t PosixFileServices::GetFileAttributes(std::string_view path) {
    const std::string native = ResolveExistingPath(path);
    struct stat status;
    if (native.empty() || ::stat(native.c_str(), &status) != 0) {
        if (native.empty()) {
            errno = ENOENT;
        }
        FailWithErrno();
        return InvalidFileAttributes;
    }
    const bool readOnly = (status.st_mode & S_IWUSR) == 0;
    if (S_ISDIR(status.st_mode)) {
        return FileAttributeDirectory | (readOnly ? FileAttributeReadOnly : 0);
    }
    return readOnly ? FileAttributeReadOnly : FileAttributeNormal;
}

bool PosixFileServices::CopyFile(std::string_view from, std::string_view to) {
    ForgetSize();
    const std::string source = ResolveExistingPath(from);
    const std::string destination = ResolveExistingPath(to);
    const int input = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0) {
        return FailWithErrno();
    }
    struct stat sourceStatus;
    if (::fstat(input, &sourceStatus) != 0 || !LockForSharing(input, FileAccess::Read)) {
        CloseKeepingErrno(input);
        return FailWithErrno();
    }
    if (S_ISDIR(sourceStatus.st_mode)) {
        ::close(input);
        return Fail(ErrorAccessDenied);
    }
    const int output = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (output < 0) {
        CloseKeepingErrno(input);
        return FailWithErrno();
    }
    struct stat destinationStatus;
    if (::fstat(output, &destinationStatus) != 0) {
        CloseKeepingErrno(input);
        CloseKeepingErrno(output);
        return FailWithErrno();
    }
    if (destinationStatus.st_dev == sourceStatus.st_dev && destinationStatus.st_ino == sourceStatus.st_ino) {
        // Emptying the destination would destroy the source.
        ::close(input);
        ::close(output);
        return Fail(ErrorSharingViolation);
    }
    bool copied = LockForSharing(output, FileAccess::ReadWrite) && ::ftruncate(output, 0) == 0;
    std::unique_ptr<char[]> chunk(copied ? new (std::nothrow) char[CopyChunk] : nullptr);
    if (copied && chunk == nullptr) {
        errno = ENOMEM;
        copied = false;
    }
    while (copied) {
        const ssize_t got = ::read(input, chunk.get(), CopyChunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            copied = got == 0;
            break;
        }
        copied = WriteAll(output, chunk.get(), static_cast<std::size_t>(got));
    }
    if (copied) {
        copied = ::fchmod(output, sourceStatus.st_mode & 07777) == 0;
    }
    if (!copied) {
        FailWithErrno();
    }
    ::close(input);
    if (::close(output) != 0 && copied) {
        return FailWithErrno();
    }
    return copied;
}

bool PosixFileServices::DeleteFile(std::string_view path) {
    ForgetSize();
    const std::string native = ResolveExistingPath(path);
    if (::unlink(native.c_str()) != 0) {
        return FailWithErrno();
    }
    return true;
}

void PosixFileServices::StartFlushFileBuffers(FileHandle handle) {
#ifdef __linux__
    // Queues the dirty pages for writing and returns; a failure here shows again in the fsync that follows.
    const int saved = errno;
    (void)::sync_file_range(Descriptor(handle), 0, 0, SYNC_FILE_RANGE_WRITE);
    errno = saved;
#else
    (void)handle;
#endif
}

bool PosixFileServices::FlushFileBuffers(FileHandle handle) {
    ForgetSize();
    if (::fsync(Descriptor(handle)) != 0) {
        return FailWithErrno();
    }
    return true;
}

}  // namespace platform::files
