/*
 * Fills a folder through descriptors rather than paths: once Open has set fd_, entries are looked
 * up, created, renamed and removed relative to it, so a change of the folder's path afterwards
 * does not redirect the work. Open comes first, then GuardFile and CheckNames, then Stage where
 * staging is wanted. While stagingFd_ is set, OpenForWriting creates files in the staging folder;
 * MoveStagedIntoPlace renames them and resets it. The destructor reads the same field to tell
 * unfinished staging from finished.
 */
#include "tools/mpk/FolderWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/files/NativePathString.h"
#include "platform/files/ProcessOwners.h"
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

// The staging folders' names: the prefix, the owner's tag, a random part.
constexpr std::string_view StagingPrefix = ".mpk-unpack-";

}  // namespace

// A stagingFd_ still open means the move did not complete, so the staging folder goes too. fd_ is
// closed last because RemoveStagingFolder works relative to it.
FolderWriter::~FolderWriter() {
    if (stagingFd_ >= 0) {
        ::close(stagingFd_);
        RemoveStagingFolder(stagingName_);
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void FolderWriter::GuardFile(unsigned long long device, unsigned long long inode) {
    guarded_ = true;
    guardedDevice_ = device;
    guardedInode_ = inode;
}

bool FolderWriter::IsFolder(unsigned long long device, unsigned long long inode) const {
    struct stat status;
    return fd_ >= 0 && ::fstat(fd_, &status) == 0 && status.st_dev == device && status.st_ino == inode;
}

void FolderWriter::RemoveStagingFolder(const std::string& name) const {
    const int staged = ::openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (staged >= 0) {
        // On success fdopendir takes over the descriptor, so closedir closes it; the explicit
        // close serves the failed call.
        if (DIR* stream = ::fdopendir(staged)) {
            // The names are collected before anything is deleted, since POSIX leaves open what
            // readdir returns for entries removed during the listing.
            std::vector<std::string> files;
            while (const dirent* entry = ::readdir(stream)) {
                const std::string file = entry->d_name;
                if (file != "." && file != "..") {
                    files.push_back(file);
                }
            }
            for (const std::string& file : files) {
                (void)::unlinkat(::dirfd(stream), file.c_str(), 0);  // what stays makes the rmdir fail
            }
            ::closedir(stream);
        } else {
            ::close(staged);
        }
    }
    (void)::unlinkat(fd_, name.c_str(), AT_REMOVEDIR);  // a leftover is removed by a later Stage
}

void FolderWriter::RemoveStaleStagingFolders() const {
    // A fresh open of "." is listed instead of fd_, because closedir closes the descriptor it was
    // given and fd_ must outlive the scan.
    const int listed = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* stream = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (stream == nullptr) {
        if (listed >= 0) {
            ::close(listed);
        }
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(stream)) {
        const std::string_view name(entry->d_name);
        std::string_view tag;
        // The 12 characters of the prefix are cut off before the owner's tag is read. A folder
        // whose owner is not gone stays, so an unpack running in parallel keeps its staged files.
        if (name.substr(0, StagingPrefix.size()) == StagingPrefix &&
            platform::files::ReadOwnerTag(name.substr(StagingPrefix.size()), tag) &&
            platform::files::OwnerIsGone(tag)) {
            stale.emplace_back(name);
        }
    }
    ::closedir(stream);
    for (const std::string& name : stale) {
        RemoveStagingFolder(name);
    }
}

bool FolderWriter::Stage(std::string& error) {
    RemoveStaleStagingFolders();
    const std::string name =
        std::string(StagingPrefix) + platform::files::OwnerTag() + "-" + platform::files::RandomNamePart();
    // mkdirat fails on an existing name, so two writers cannot end up sharing one staging folder.
    if (::mkdirat(fd_, name.c_str(), 0700) != 0) {
        error = Path(name) + ": cannot make the folder to unpack into: " + std::strerror(errno);
        return false;
    }
    stagingName_ = name;
    stagingFd_ = ::openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // With stagingFd_ negative the destructor would pass over the new folder, so it is removed
    // here.
    if (stagingFd_ < 0) {
        error = Path(name) + ": cannot open the folder to unpack into: " + std::strerror(errno);
        (void)::unlinkat(fd_, name.c_str(), AT_REMOVEDIR);
        return false;
    }
    return true;
}

// After a failed move stagingFd_ stays open, so the destructor discards what is still staged.
// Files already renamed stay in the folder, and a lock already taken lasts until fd_ is closed.
bool FolderWriter::MoveStagedIntoPlace(const std::vector<std::string>& names, std::string& error) {
    if (stagingFd_ < 0 || names.empty()) {
        error = dir_ + ": nothing staged to move";
        return false;
    }
    // Another unpack into the folder moves its files in after these or before them, never among them.
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            error = dir_ + ": cannot lock the folder: " + std::strerror(errno);
            return false;
        }
    }
    // Without the last file, the folder describes nothing while the others change, rather than a mixture.
    if (::unlinkat(fd_, names.back().c_str(), 0) != 0 && errno != ENOENT) {
        error = Path(names.back()) + ": cannot remove the old file: " + std::strerror(errno);
        return false;
    }
    // For names a, b, c the old c is gone by now and a, b and c follow in turn, so a new c appears
    // after a and b have arrived.
    for (const std::string& name : names) {
        if (::renameat(stagingFd_, name.c_str(), fd_, name.c_str()) != 0) {
            error = Path(name) + ": cannot move into place: " + std::strerror(errno);
            return false;
        }
    }
    (void)::flock(fd_, LOCK_UN);  // closing the folder would release it as well
    ::close(stagingFd_);
    // Marks the staging as finished: the destructor leaves it alone, and a later OpenForWriting
    // goes to the folder itself unless Stage runs again.
    stagingFd_ = -1;
    RemoveStagingFolder(stagingName_);
    return true;
}

std::string FolderWriter::Path(const std::string& name) const {
    return platform::files::NativePathString(std::filesystem::path(dir_) / name);
}

bool FolderWriter::Open(const std::string& dir, std::string& error) {
    dir_ = dir;
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    // create_directories also returns false for a folder that already exists, so the error code
    // decides.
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
        // Without AT_SYMLINK_NOFOLLOW a dangling link would give ENOENT and pass as a missing
        // file.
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
        // Device and inode together identify the input even when it was opened under another path.
        if (guarded_ && status.st_dev == guardedDevice_ && status.st_ino == guardedInode_) {
            error = Path(name) + ": is the file being unpacked: unpack writes nothing over its own input";
            return false;
        }
        if (status.st_nlink > 1) {
            error = Path(name) + ": has " + std::to_string(status.st_nlink) +
                    " hard links: unpack writes no file that also stands elsewhere";
            return false;
        }
    }
    return true;
}

// Opens without O_TRUNC, so an entry refused by the checks below keeps its content; FillAndClose
// empties the file later. The caller owns the returned descriptor.
int FolderWriter::OpenForWriting(const std::string& name, std::string& error) const {
    // No symbolic link is followed, and a named pipe put there meanwhile does not make the open wait.
    const int into = stagingFd_ >= 0 ? stagingFd_ : fd_;
    int fd = ::openat(into, name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                      0666);
    if (fd < 0) {
        // O_NOFOLLOW reports a symbolic link as ELOOP. Nothing was opened that fstat could
        // examine, so the link type is passed as a constant.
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
    if (::fstat(fd, &status) == 0 && status.st_nlink > 1) {
        // Emptying it would empty the file of the same inode elsewhere.
        error = Path(name) + ": has " + std::to_string(status.st_nlink) +
                " hard links: unpack writes no file that also stands elsewhere";
        ::close(fd);
        return -1;
    }
    return fd;
}

// Takes over fd and closes it on either outcome. errno is saved before close, which may overwrite
// it, and a close error counts only when everything before it succeeded.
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

}  // namespace mpk
