#pragma once

// Error codes of the file services, in the numbering the file layer and its callers know (the operating
// system's own codes of the original platform). 0 means no error. ErrorFromErrno maps a POSIX errno onto
// this numbering.

#include <cstdint>

namespace platform::files {

inline constexpr uint32_t ErrorSuccess = 0;
inline constexpr uint32_t ErrorFileNotFound = 2;
inline constexpr uint32_t ErrorPathNotFound = 3;
inline constexpr uint32_t ErrorTooManyOpenFiles = 4;
inline constexpr uint32_t ErrorAccessDenied = 5;
inline constexpr uint32_t ErrorInvalidHandle = 6;
inline constexpr uint32_t ErrorNotEnoughMemory = 8;
inline constexpr uint32_t ErrorNotSameDevice = 17;
inline constexpr uint32_t ErrorWriteProtect = 19;
inline constexpr uint32_t ErrorGeneralFailure = 31;
inline constexpr uint32_t ErrorSharingViolation = 32;
inline constexpr uint32_t ErrorNotSupported = 50;
inline constexpr uint32_t ErrorFileExists = 80;
inline constexpr uint32_t ErrorInvalidParameter = 87;
inline constexpr uint32_t ErrorDiskFull = 112;
inline constexpr uint32_t ErrorNegativeSeek = 131;
inline constexpr uint32_t ErrorDirectoryNotEmpty = 145;
inline constexpr uint32_t ErrorBusy = 170;
inline constexpr uint32_t ErrorFileNameTooLong = 206;
// Not a regular file (a folder, a FIFO, a device, a socket): such a target is never replaced.
inline constexpr uint32_t ErrorNotRegularFile = 222;
inline constexpr uint32_t ErrorFileTooLarge = 223;
inline constexpr uint32_t ErrorIoDevice = 1117;
inline constexpr uint32_t ErrorCantResolveFileName = 1921;

// The code for a POSIX errno: ENOENT 2, ENOTDIR 3, EMFILE/ENFILE 4, EACCES/EPERM/EISDIR 5, EBADF 6,
// ENOMEM 8, EXDEV 17, EROFS 19, EWOULDBLOCK 32 (a lock held by another opener), EEXIST 80, EINVAL 87,
// ENOSPC/EDQUOT 112, ENOTEMPTY 145, EBUSY 170, ENAMETOOLONG 206, ENXIO 222, EFBIG 223, EIO 1117, ELOOP 1921;
// any other errno gives ErrorGeneralFailure (31).
uint32_t ErrorFromErrno(int errnoValue);

// The name of an error code of this table ("DiskFull", "AccessDenied", "SharingViolation", ...), or nullptr
// for a code that is not in it.
const char* ErrorName(uint32_t error);

}  // namespace platform::files
