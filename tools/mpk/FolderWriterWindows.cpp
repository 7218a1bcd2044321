// FolderWriter on Windows: each file is opened by its path in the folder through the C runtime in binary
// mode. A symbolic link (or another reparse point) standing under a name is refused before the open, as
// Windows would follow it; a device name (NUL, COM1), which opens a device wherever it stands, is refused
// by the type of what opened.

#include "platform/windows/WindowsApi.h"
#include "tools/mpk/FolderWriter.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace mpk {

namespace {

std::string Refusal(const std::string& kind) {
    return "is " + kind + ", not a regular file: unpack writes no file through it";
}

// What stands under `path` when it is no regular file ("a folder", ...), "" for a regular file, or none
// (false) when nothing does.
bool KindOfEntry(const std::string& path, std::string& kind, DWORD& error) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = ::GetLastError();
        return false;
    }
    kind.clear();
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        kind = "a symbolic link";
    } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        kind = "a folder";
    }
    return true;
}

std::string ErrnoText(int value) {
    return std::strerror(value);
}

}  // namespace

FolderWriter::~FolderWriter() = default;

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
        DWORD failure = 0;
        if (!KindOfEntry(Path(name), kind, failure)) {
            if (failure == ERROR_FILE_NOT_FOUND) {
                continue;
            }
            error = Path(name) + ": " + ErrnoText(failure == ERROR_PATH_NOT_FOUND ? ENOENT : EACCES);
            return false;
        }
        if (!kind.empty()) {
            error = Path(name) + ": " + Refusal(kind);
            return false;
        }
    }
    return true;
}

int FolderWriter::OpenForWriting(const std::string& name, std::string& error) const {
    std::string kind;
    DWORD failure = 0;
    if (KindOfEntry(Path(name), kind, failure) && !kind.empty()) {
        error = Path(name) + ": " + Refusal(kind);
        return -1;
    }
    const int fd =
        _open(Path(name).c_str(), _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        error = Path(name) + ": cannot write: " + ErrnoText(errno);
        return -1;
    }
    struct _stat64 status;
    if (_fstat64(fd, &status) == 0 && (status.st_mode & _S_IFMT) != _S_IFREG) {
        error = Path(name) + ": " +
                Refusal((status.st_mode & _S_IFMT) == _S_IFCHR ? "a device" : "no regular file");
        _close(fd);
        return -1;
    }
    return fd;
}

}  // namespace mpk
