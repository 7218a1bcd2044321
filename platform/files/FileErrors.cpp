/*
 * Translates POSIX errno values into the file services' own error numbers and gives those numbers
 * their short names. The two functions share only the constants of the header, so a new code needs
 * a case in ErrorName, and one in ErrorFromErrno if an errno should produce it.
 */
#include "platform/files/FileErrors.h"

#include <cerrno>

namespace platform::files {

// Several errno values share one result, so the original errno cannot be recovered from it. No
// case yields ErrorNotSupported or ErrorNegativeSeek.
uint32_t ErrorFromErrno(int errnoValue) {
    switch (errnoValue) {
        case 0:
            return ErrorSuccess;
        case ENOENT:
            return ErrorFileNotFound;
        case ENOTDIR:
            return ErrorPathNotFound;
        case EMFILE:
        // EMFILE is the limit of the process, ENFILE that of the whole system.
        case ENFILE:
            return ErrorTooManyOpenFiles;
        case EACCES:
        case EPERM:
        // Opening a folder for writing gives EISDIR, which is thus reported as a refusal.
        case EISDIR:
            return ErrorAccessDenied;
        case EBADF:
            return ErrorInvalidHandle;
        case ENOMEM:
            return ErrorNotEnoughMemory;
        case EXDEV:
            return ErrorNotSameDevice;
        case EROFS:
            return ErrorWriteProtect;
        // On Linux EAGAIN has the same value, so adding a case for it would not compile.
        case EWOULDBLOCK:
            return ErrorSharingViolation;
        case EEXIST:
            return ErrorFileExists;
        case EINVAL:
            return ErrorInvalidParameter;
        case ENOSPC:
        // A used-up quota counts as a full disk, even if the disk itself has room.
        case EDQUOT:
            return ErrorDiskFull;
        case ENOTEMPTY:
            return ErrorDirectoryNotEmpty;
        case EBUSY:
            return ErrorBusy;
        case ENAMETOOLONG:
            return ErrorFileNameTooLong;
        case EFBIG:
            return ErrorFileTooLarge;
        case ENXIO:
            // An open of a socket, or of a device or named pipe with nobody at the other end.
            return ErrorNotRegularFile;
        case EIO:
            return ErrorIoDevice;
        case ELOOP:
            return ErrorCantResolveFileName;
        default:
            return ErrorGeneralFailure;
    }
}

// The names are string literals, so callers must not free them. They must handle nullptr before
// printing, for example for code 1.
const char* ErrorName(uint32_t error) {
    switch (error) {
        case ErrorSuccess:
            return "Success";
        case ErrorFileNotFound:
            return "FileNotFound";
        case ErrorPathNotFound:
            return "PathNotFound";
        case ErrorTooManyOpenFiles:
            return "TooManyOpenFiles";
        case ErrorAccessDenied:
            return "AccessDenied";
        case ErrorInvalidHandle:
            return "InvalidHandle";
        case ErrorNotEnoughMemory:
            return "NotEnoughMemory";
        case ErrorNotSameDevice:
            return "NotSameDevice";
        case ErrorWriteProtect:
            return "WriteProtect";
        case ErrorGeneralFailure:
            return "GeneralFailure";
        case ErrorSharingViolation:
            return "SharingViolation";
        case ErrorNotSupported:
            return "NotSupported";
        case ErrorFileExists:
            return "FileExists";
        case ErrorInvalidParameter:
            return "InvalidParameter";
        case ErrorDiskFull:
            return "DiskFull";
        case ErrorNegativeSeek:
            return "NegativeSeek";
        case ErrorDirectoryNotEmpty:
            return "DirectoryNotEmpty";
        case ErrorBusy:
            return "Busy";
        case ErrorFileNameTooLong:
            return "FileNameTooLong";
        case ErrorNotRegularFile:
            return "NotARegularFile";
        case ErrorFileTooLarge:
            return "FileTooLarge";
        case ErrorIoDevice:
            return "IoDevice";
        case ErrorCantResolveFileName:
            return "CantResolveFileName";
        default:
            return nullptr;
    }
}

}  // namespace platform::files
