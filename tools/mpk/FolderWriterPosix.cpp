// FolderWriter on POSIX: the folder held open by a descriptor, each file opened relative to it without
// following a symbolic link.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "tools/mpk/FolderWriter.h"

namespace mpk {

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISLNK(mode)) {
        return "a symbolic link";
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "no regular file";
}

std::string Refusal(mode_t mode) {
    return "is " + KindOf(mode) + ", not a regular file: unpack writes no file through it";
}

}  // namespace

// fd_ is still -1 when Open was not called or did not succeed, and then there is nothing to close.
FolderWriter::~FolderWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool FolderWriter::Open(const std::string& dir, std::string& error) {
    dir_ = dir;
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    // An existing folder makes create_directories return false without an error, so the error code
    // is tested, not the result.
    if (made) {
        error = dir + ": cannot make the folder: " + made.message();
        return false;
    }
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        error = dir + ": cannot open the folder: " + std::strerror(errno);
        return false;
    }
    return true;
}

// Stops at the first refusal; missing entries pass, and an empty list gives true.
bool FolderWriter::CheckNames(const std::vector<std::string>& names, std::string& error) const {
    for (const std::string& name : names) {
        struct stat status;
        // The link itself is examined, not its target; otherwise a link to a regular file would
        // pass as one.
        if (::fstatat(fd_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) {
                continue;
            }
            error = Path(name) + ": " + std::strerror(errno);
            return false;
        }
        if (!S_ISREG(status.st_mode)) {
            error = Path(name) + ": " + Refusal(status.st_mode);
            return false;
        }
    }
    return true;
}

// The open does not empty the file, since its type is known only from the fstat below;
// FillAndClose truncates it afterwards. The returned descriptor is the caller's to close.
int FolderWriter::OpenForWriting(const std::string& name, std::string& error) const {
    // No symbolic link is followed, and a named pipe put there meanwhile does not make the open wait.
    int fd = ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                      0666);
    if (fd < 0) {
        error = Path(name) + ": " +
                (errno == ELOOP ? Refusal(S_IFLNK) : "cannot write: " + std::string(std::strerror(errno)));
        return -1;
    }
    struct stat status;
    // Asked of the descriptor, not the name, so the answer concerns the entry that was opened,
    // even if the name was replaced after CheckNames.
    if (::fstat(fd, &status) == 0 && !S_ISREG(status.st_mode)) {
        error = Path(name) + ": " + Refusal(status.st_mode);
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace mpk
