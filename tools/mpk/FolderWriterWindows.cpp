// FolderWriter on Windows: the folder and its files are reached by path through the Windows calls. A
// symbolic link (or another reparse point) standing under a name is refused before the open, as Windows
// would follow it; a device name (NUL, COM1), which opens a device wherever it stands, is refused by the
// type of what opened. The staging folder's files are moved in with MoveFileExA under a lock file of the
// folder (share mode 0, removed by the system when its handle closes). The input itself is not guarded by
// identity (the C runtime's stat has no file index): it is open while unpack runs, and Windows moves no file
// over one that is open, so the move into place refuses it.

#include "platform/files/NativePathString.h"
#include "platform/files/ProcessOwners.h"
#include "platform/windows/WindowsApi.h"
#include "tools/mpk/FolderWriter.h"
#include "tools/mpk/WriteAll.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace mpk {

namespace {

constexpr std::string_view StagingPrefix = ".mpk-unpack-";
constexpr const char* LockName = ".mpk-unpack.lock";

std::string Refusal(const std::string& kind) {
    return "is " + kind + ", not a regular file: unpack writes no file through it";
}

std::string ErrnoText(int value) {
    return std::strerror(value);
}

// The errno that stands for a Windows error in messages, so that they read as on Linux.
int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ENOENT;
        case ERROR_DISK_FULL:
            return ENOSPC;
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS:
            return EEXIST;
        default:
            return EACCES;
    }
}

// What stands under `path` when it is no regular file ("a folder", ...), "" for a regular file; false when
// nothing does, with the system's reason in `error`.
bool KindOfEntry(const std::string& path, std::string& kind, DWORD& links, DWORD& error) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = ::GetLastError();
        return false;
    }
    kind.clear();
    links = 1;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        kind = "a symbolic link";
        return true;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        kind = "a folder";
        return true;
    }
    const HANDLE handle =
        ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        if (::GetFileType(handle) != FILE_TYPE_DISK) {
            kind = "a device";
        } else {
            BY_HANDLE_FILE_INFORMATION information{};
            if (::GetFileInformationByHandle(handle, &information)) {
                links = information.nNumberOfLinks;
            }
        }
        ::CloseHandle(handle);
    }
    return true;
}

std::string HardLinks(DWORD links) {
    return "has " + std::to_string(links) + " hard links: unpack writes no file that also stands elsewhere";
}

}  // namespace

FolderWriter::~FolderWriter() {
    if (!stagingName_.empty()) {
        RemoveStagingFolder(stagingName_);
    }
}

void FolderWriter::GuardFile(unsigned long long device, unsigned long long inode) {
    // Without a file index (the C runtime gives none) there is nothing to compare: see above.
    guarded_ = inode != 0;
    guardedDevice_ = device;
    guardedInode_ = inode;
}

bool FolderWriter::IsFolder(unsigned long long device, unsigned long long inode) const {
    // The same for the folder: stat() tells no folder from another of its drive.
    (void)device;
    (void)inode;
    return false;
}

void FolderWriter::RemoveStagingFolder(const std::string& name) const {
    const std::string folder = Path(name);
    WIN32_FIND_DATAA found{};
    const HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string file = found.cFileName;
            if (file != "." && file != "..") {
                ::DeleteFileA((folder + "\\" + file).c_str());  // what stays makes the removal fail
            }
        } while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryA(folder.c_str());  // a leftover is removed by a later Stage
}

void FolderWriter::RemoveStaleStagingFolders() const {
    WIN32_FIND_DATAA found{};
    const HANDLE search = ::FindFirstFileA(Path(std::string(StagingPrefix) + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    std::vector<std::string> stale;
    do {
        const std::string_view name(found.cFileName);
        std::string_view tag;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
            (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
            platform::files::ReadOwnerTag(name.substr(StagingPrefix.size()), tag) &&
            platform::files::OwnerIsGone(tag)) {
            stale.emplace_back(name);
        }
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    for (const std::string& name : stale) {
        RemoveStagingFolder(name);
    }
}

bool FolderWriter::Stage(std::string& error) {
    RemoveStaleStagingFolders();
    const std::string name =
        std::string(StagingPrefix) + platform::files::OwnerTag() + "-" + platform::files::RandomNamePart();
    if (!::CreateDirectoryA(Path(name).c_str(), nullptr)) {
        error =
            Path(name) + ": cannot make the folder to unpack into: " + ErrnoText(ErrnoOf(::GetLastError()));
        return false;
    }
    ::SetFileAttributesA(Path(name).c_str(), FILE_ATTRIBUTE_HIDDEN);
    stagingName_ = name;
    return true;
}

bool FolderWriter::MoveStagedIntoPlace(const std::vector<std::string>& names, std::string& error) {
    if (stagingName_.empty() || names.empty()) {
        error = dir_ + ": nothing staged to move";
        return false;
    }
    // Another unpack into the folder moves its files in after these or before them, never among them: it
    // waits for the lock file, as the POSIX one waits for the folder's flock.
    const std::string lockPath = Path(LockName);
    HANDLE lock = INVALID_HANDLE_VALUE;
    for (;;) {
        lock = ::CreateFileA(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        const DWORD failure = ::GetLastError();
        if (lock != INVALID_HANDLE_VALUE) {
            break;
        }
        if (failure != ERROR_SHARING_VIOLATION && failure != ERROR_ACCESS_DENIED) {
            error = dir_ + ": cannot lock the folder: " + ErrnoText(ErrnoOf(failure));
            return false;
        }
        ::Sleep(5);
    }
    bool moved = true;
    // Without the last file, the folder describes nothing while the others change, rather than a mixture.
    if (!::DeleteFileA(Path(names.back()).c_str()) && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
        error = Path(names.back()) + ": cannot remove the old file: " + ErrnoText(ErrnoOf(::GetLastError()));
        moved = false;
    }
    for (std::size_t i = 0; moved && i < names.size(); ++i) {
        const std::string from = Path(stagingName_ + "\\" + names[i]);
        if (!::MoveFileExA(from.c_str(), Path(names[i]).c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            error = Path(names[i]) + ": cannot move into place: " + ErrnoText(ErrnoOf(::GetLastError()));
            moved = false;
        }
    }
    ::CloseHandle(lock);
    if (!moved) {
        return false;
    }
    RemoveStagingFolder(stagingName_);
    stagingName_.clear();
    return true;
}

std::string FolderWriter::Path(const std::string& name) const {
    return platform::files::NativePathString(std::filesystem::path(dir_) / name);
}

bool FolderWriter::Open(const std::string& dir, std::string& error) {
    dir_ = dir;
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    if (made) {
        error = dir + ": cannot make the folder: " + made.message();
        return false;
    }
    const DWORD attributes = ::GetFileAttributesA(dir.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        error = dir + ": cannot open the folder: " + ErrnoText(ENOTDIR);
        return false;
    }
    return true;
}

bool FolderWriter::CheckNames(const std::vector<std::string>& names, std::string& error) const {
    for (const std::string& name : names) {
        std::string kind;
        DWORD links = 1;
        DWORD failure = 0;
        if (!KindOfEntry(Path(name), kind, links, failure)) {
            if (failure == ERROR_FILE_NOT_FOUND) {
                continue;
            }
            error = Path(name) + ": " + ErrnoText(ErrnoOf(failure));
            return false;
        }
        if (!kind.empty()) {
            error = Path(name) + ": " + Refusal(kind);
            return false;
        }
        if (links > 1) {
            error = Path(name) + ": " + HardLinks(links);
            return false;
        }
    }
    return true;
}

int FolderWriter::OpenForWriting(const std::string& name, std::string& error) const {
    const std::string path = stagingName_.empty() ? Path(name) : Path(stagingName_ + "\\" + name);
    std::string kind;
    DWORD links = 1;
    DWORD failure = 0;
    if (KindOfEntry(path, kind, links, failure) && !kind.empty()) {
        error = Path(name) + ": " + Refusal(kind);
        return -1;
    }
    if (links > 1) {
        error = Path(name) + ": " + HardLinks(links);
        return -1;
    }
    const int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        error = Path(name) + ": cannot write: " + ErrnoText(errno);
        return -1;
    }
    return fd;
}

bool FolderWriter::FillAndClose(int fd, const std::string& name, const std::function<bool(int fd)>& write,
                                std::string& error) const {
    bool good = _chsize_s(fd, 0) == 0 && write(fd);
    int failure = errno;
    if (_close(fd) != 0 && good) {
        good = false;
        failure = errno;
    }
    if (!good) {
        error = Path(name) + ": cannot write: " + ErrnoText(failure);
    }
    return good;
}

}  // namespace mpk
