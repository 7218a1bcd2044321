/*
 * Tries the one-step way to a nameless file first and falls back to create-then-unlink, so both
 * ways end in a bare descriptor. That descriptor is handed out only after its /proc path has been
 * proved to reach the same file; each failure sets both `code` and `error`.
 */
#include "tools/mpk/UnnamedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/files/FileErrors.h"
#include "platform/files/ProcessOwners.h"

namespace mpk {

namespace {

std::string TemporaryFolder() {
    // With an error code the lookup returns an empty path instead of throwing, for example when
    // TMPDIR names a missing folder.
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ignored);
    return folder.empty() ? "/tmp" : folder.string();
}

// The /proc/self/fd name of `fd`, checked to reach the same file.
bool NameOfDescriptor(int fd, std::string& path) {
    path = "/proc/self/fd/" + std::to_string(fd);
    struct stat own;
    struct stat reached;
    return ::fstat(fd, &own) == 0 && ::stat(path.c_str(), &reached) == 0 && own.st_dev == reached.st_dev &&
           own.st_ino == reached.st_ino;
}

}  // namespace

platform::files::FileHandle MakeUnnamedFile(std::string& path, std::string& error, uint32_t& code) {
    const std::string folder = TemporaryFolder();
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Only errors that can mean O_TMPFILE is unsupported lead to the fallback; others, such as
    // EACCES, are reported as they are.
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // The name lives only between these two calls.
        const std::string named =
            folder + "/.mpk-output-" + platform::files::OwnerTag() + "-" + platform::files::RandomNamePart();
        fd = ::open(named.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 && ::unlink(named.c_str()) != 0) {
            // close may overwrite errno, which the report below still needs.
            const int failure = errno;
            ::close(fd);
            errno = failure;
            fd = -1;
        }
    }
    if (fd < 0) {
        code = platform::files::ErrorFromErrno(errno);
        error = "cannot make a file without a name in " + folder +
                " for standard output: " + std::strerror(errno);
        return platform::files::InvalidFileHandle;
    }
    if (!NameOfDescriptor(fd, path)) {
        code = platform::files::ErrorPathNotFound;
        error = "cannot reach the file for standard output through /proc/self/fd";
        ::close(fd);
        return platform::files::InvalidFileHandle;
    }
    // The handle is the descriptor itself, so `path` works only until the caller closes it.
    return static_cast<platform::files::FileHandle>(fd);
}

}  // namespace mpk
