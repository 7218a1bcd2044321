#pragma once

// How mpk opens an input for reading with the C library's open(): never waiting for a writer (a named pipe
// put in place after a check would block the open), taking no terminal, not inherited by a child, and on
// Windows in binary mode (the C runtime opens in text mode unless told, which would turn CR LF into LF and
// break every checksum). The one place the two systems' flags differ.

#include <fcntl.h>
#include <sys/stat.h>

#include <cstddef>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace mpk {

#ifdef _WIN32
inline constexpr int kInputOpenFlags = O_RDONLY | O_BINARY;
#else
inline constexpr int kInputOpenFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
#endif

// Whether `mode` is a socket's (Windows has no socket entries in its file system).
inline bool IsSocketMode([[maybe_unused]] unsigned mode) {
#ifdef _WIN32
    return false;
#else
    return S_ISSOCK(mode);
#endif
}

// The mode of the device or pipe that `path` names where stat() cannot tell one (Windows: a device name such
// as NUL or COM1 wherever it stands, or \\.\pipe\...), else 0; the mode from stat() holds everywhere else.
#ifdef _WIN32
unsigned DeviceModeOf(const std::string& path);
#else
inline unsigned DeviceModeOf(const std::string&) {
    return 0;
}
#endif

// Whether `path` itself is a symbolic link (on Windows, any reparse point), not followed.
// Reads up to `count` bytes of `fd` at `offset` without moving its file pointer where the system can (POSIX
// pread); -1 with errno on failure.
#ifdef _WIN32
bool IsSymbolicLink(const std::string& path);
long long ReadAtOffset(int fd, char* into, std::size_t count, unsigned long long offset);
#else
inline bool IsSymbolicLink(const std::string& path) {
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}
inline long long ReadAtOffset(int fd, char* into, std::size_t count, unsigned long long offset) {
    return ::pread(fd, into, count, static_cast<off_t>(offset));
}
#endif

}  // namespace mpk
