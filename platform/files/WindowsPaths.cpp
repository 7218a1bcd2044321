// Paths on Windows: a slash and a backslash both separate folders, a path may begin with a drive ("C:") or
// a share ("\\server\share"), and the file system itself finds names without regard to letter case, so an
// existing path needs no lookup of its own. Symbolic links are followed by the system when a file is
// opened; the replacement asks the system for the final path of the file it opened (WindowsReplacement.cpp).

#include "platform/files/Paths.h"

#include <string>

namespace platform::files {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// The length of the part of `path` that names where it starts: "C:\" or "C:" (a drive), "\\server\share\"
// (a share), "\" (the root of the current drive), or nothing for a relative path.
std::size_t RootLength(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':') {
        return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
    }
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        std::size_t end = 2;
        for (int part = 0; part < 2 && end < path.size(); ++part) {
            while (end < path.size() && !IsSeparator(path[end])) {
                ++end;
            }
            if (end < path.size()) {
                ++end;
            }
        }
        return end;
    }
    return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

// The position of the last separator after the root, or npos.
std::size_t LastSeparator(const std::string& path) {
    const std::size_t root = RootLength(path);
    for (std::size_t i = path.size(); i > root; --i) {
        if (IsSeparator(path[i - 1])) {
            return i - 1;
        }
    }
    return std::string::npos;
}

}  // namespace

std::string NativePath(std::string_view path) {
    std::string native(path);
    for (char& c : native) {
        if (c == '/') {
            c = '\\';
        }
    }
    return native;
}

std::string ResolveExistingPath(std::string_view path) {
    return NativePath(path);
}

std::string FollowSymbolicLinks(std::string_view path) {
    return NativePath(path);
}

std::string DirectoryOfPath(const std::string& path) {
    const std::size_t root = RootLength(path);
    const std::size_t separator = LastSeparator(path);
    if (separator == std::string::npos) {
        return root > 0 ? path.substr(0, root) : ".";
    }
    return path.substr(0, separator);
}

std::string FileNameOfPath(const std::string& path) {
    const std::size_t separator = LastSeparator(path);
    if (separator == std::string::npos) {
        return path.substr(RootLength(path));
    }
    return path.substr(separator + 1);
}

}  // namespace platform::files
