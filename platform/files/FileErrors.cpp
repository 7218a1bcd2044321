#include "platform/files/FileErrors.h"

#include <cerrno>

namespace platform {

uint32_t ErrorFromErrno(int errnoValue) {
    switch (errnoValue) {
        case 0:
            return ErrorSuccess;
        case ENOENT:
            return ErrorFileNotFound;
        case ENOTDIR:
            return ErrorPathNotFound;
        case EMFILE:
        case ENFILE:
            return ErrorTooManyOpenFiles;
        case EACCES:
        case EPERM:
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
        case EWOULDBLOCK:
            return ErrorSharingViolation;
        case EEXIST:
            return ErrorFileExists;
        case EINVAL:
            return ErrorInvalidParameter;
        case ENOSPC:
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
        case EIO:
            return ErrorIoDevice;
        case ELOOP:
            return ErrorCantResolveFileName;
        default:
            return ErrorGeneralFailure;
    }
}

}  // namespace platform
