#include "platform/files/Paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace platform::files {

namespace {

constexpr int MaximumLinksFollowed = 40;

bool EntryExists(const std::string& path) {
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
}

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

std::string Join(const std::string& directory, std::string_view name) {
    if (directory.empty()) {
        return std::string(name);
    }
    if (directory.back() == '/') {
        return directory + std::string(name);
    }
    return directory + "/" + std::string(name);
}

// The entry of `directory` named `name` without regard to case; the first in name order when several are.
bool FindIgnoringCase(const std::string& directory, std::string_view name, std::string* match) {
    DIR* stream = ::opendir(directory.empty() ? "." : directory.c_str());
    if (stream == nullptr) {
        return false;
    }
    bool found = false;
    while (const dirent* entry = ::readdir(stream)) {
        std::string_view candidate(entry->d_name);
        if (candidate == "." || candidate == ".." || !EqualIgnoringCase(candidate, name)) {
            continue;
        }
        if (!found || candidate < *match) {
            *match = std::string(candidate);
            found = true;
        }
    }
    ::closedir(stream);
    return found;
}

std::vector<std::string_view> SplitComponents(std::string_view path) {
    std::vector<std::string_view> components;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        if (end > start) {
            components.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return components;
}

std::string DirectoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string NativePath(std::string_view path) {
    std::string native(path);
    for (char& c : native) {
        if (c == '\\') {
            c = '/';
        }
    }
    return native;
}

std::string ResolveExistingPath(std::string_view path) {
    // A host file may hold a backslash in its name: when the path as written names an entry, that is the
    // one meant. Only a path that names nothing so is read with backslashes between directories.
    if (path.find('\\') != std::string_view::npos && EntryExists(std::string(path))) {
        return std::string(path);
    }
    const std::string native = NativePath(path);
    if (native.empty() || EntryExists(native)) {
        return native;
    }
    const std::vector<std::string_view> components = SplitComponents(native);
    std::string resolved = native.front() == '/' ? "/" : "";
    for (std::size_t i = 0; i < components.size(); ++i) {
        const std::string_view component = components[i];
        const std::string asWritten = Join(resolved, component);
        std::string match;
        if (component == "." || component == ".." || EntryExists(asWritten)) {
            resolved = asWritten;
        } else if (FindIgnoringCase(resolved, component, &match)) {
            resolved = Join(resolved, match);
        } else {
            // Nothing matches: keep the rest as written, so that the caller's open fails as it would.
            resolved = asWritten;
            for (std::size_t rest = i + 1; rest < components.size(); ++rest) {
                resolved = Join(resolved, components[rest]);
            }
            break;
        }
    }
    if (native.back() == '/' && resolved.back() != '/') {
        resolved += '/';
    }
    return resolved;
}

std::string FollowSymbolicLinks(std::string_view path) {
    std::string current = ResolveExistingPath(path);
    for (int links = 0; links < MaximumLinksFollowed; ++links) {
        struct stat status;
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            break;
        }
        std::string text(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), text.data(), text.size());
        if (length < 0 || static_cast<std::size_t>(length) >= text.size()) {
            break;
        }
        text.resize(static_cast<std::size_t>(length));
        current = (!text.empty() && text.front() == '/') ? text : Join(DirectoryOf(current), text);
    }
    return current;
}

std::string DirectoryOfPath(const std::string& path) {
    return DirectoryOf(path);
}

std::string FileNameOfPath(const std::string& path) {
    return BaseNameOf(path);
}

}  // namespace platform::files
