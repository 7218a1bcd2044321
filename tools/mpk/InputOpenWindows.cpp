// What an input is on Windows. Device names: NUL, CON, COM1 and the like open a device wherever they stand in
// a path, and a named pipe lives under \\.\pipe\; stat() of the C runtime tells neither apart from a file, so
// the type of what an open reaches says it.

#include "platform/windows/WindowsApi.h"
#include "tools/mpk/InputOpen.h"

#include <io.h>

#include <algorithm>
#include <cstdio>

namespace mpk {

unsigned DeviceModeOf(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return 0;
    }
    // No access asked: the open only looks, and no device or pipe waits for it.
    const HANDLE handle =
        ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return 0;
    }
    const DWORD type = ::GetFileType(handle);
    ::CloseHandle(handle);
    if (type == FILE_TYPE_CHAR) {
        return _S_IFCHR;
    }
    if (type == FILE_TYPE_PIPE) {
        return _S_IFIFO;
    }
    return 0;
}

bool IsSymbolicLink(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// The C runtime has no pread: a move of the descriptor's pointer, then a read (each descriptor of mpk is
// read by one thread).
long long ReadAtOffset(int fd, char* into, std::size_t count, unsigned long long offset) {
    if (_lseeki64(fd, static_cast<long long>(offset), SEEK_SET) < 0) {
        return -1;
    }
    return _read(fd, into, static_cast<unsigned>(std::min<std::size_t>(count, 1u << 30)));
}

}  // namespace mpk
