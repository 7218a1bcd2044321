#include "tools/mpk/FolderWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "tools/mpk/WriteAll.h"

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

FolderWriter::~FolderWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::string FolderWriter::Path(const std::string& name) const {
    return (std::filesystem::path(dir_) / name).string();
}

bool FolderWriter::Open(const std::string& dir, std::string& error) {
    dir_ = dir;
    std::error_code made;
    std::filesystem::create_directories(dir, made);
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

bool FolderWriter::CheckNames(const std::vector<std::string>& names, std::string& error) const {
    for (const std::string& name : names) {
        struct stat status;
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
    if (::fstat(fd, &status) == 0 && !S_ISREG(status.st_mode)) {
        error = Path(name) + ": " + Refusal(status.st_mode);
        ::close(fd);
        return -1;
    }
    return fd;
}

bool FolderWriter::FillAndClose(int fd, const std::string& name, const std::function<bool(int fd)>& write,
                                std::string& error) const {
    struct stat status;
    bool good = ::fstat(fd, &status) == 0 && ::ftruncate(fd, 0) == 0 && write(fd);
    int failure = errno;
    if (::close(fd) != 0 && good) {
        good = false;
        failure = errno;
    }
    if (!good) {
        error = Path(name) + ": cannot write: " + std::strerror(failure);
    }
    return good;
}

bool FolderWriter::Write(const std::string& name, const void* data, std::size_t size,
                         std::string& error) const {
    const int fd = OpenForWriting(name, error);
    return fd >= 0 &&
           FillAndClose(
               fd, name, [data, size](int to) { return WriteAll(to, static_cast<const char*>(data), size); },
               error);
}

bool FolderWriter::WritePieces(const std::string& name, std::size_t size,
                               const std::function<bool(char* into, std::size_t count)>& fill,
                               std::string& error) const {
    constexpr std::size_t Piece = std::size_t{1} << 20;
    const int fd = OpenForWriting(name, error);
    if (fd < 0) {
        return false;
    }
    std::vector<char> piece(std::min(size, Piece));
    bool filled = true;
    const bool good = FillAndClose(
        fd, name,
        [&](int to) {
            for (std::size_t done = 0; done < size;) {
                const std::size_t count = std::min(size - done, Piece);
                if (!fill(piece.data(), count)) {
                    filled = false;
                    return false;
                }
                if (!WriteAll(to, piece.data(), count)) {
                    return false;
                }
                done += count;
            }
            return true;
        },
        error);
    if (!filled) {
        error = Path(name) + ": not written";
    }
    return good;
}

}  // namespace mpk
