#include "app/RecentMissions.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/SmallFile.h"
#include "platform/files/NativePathString.h"
#include "platform/files/Utf8Paths.h"

namespace app {

void RecentMissions::Add(const std::string& path) {
    Remove(path);
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > kMaxMissions) {
        paths_.resize(kMaxMissions);
    }
}

void RecentMissions::Remove(const std::string& path) {
    std::erase(paths_, path);
}

RecentMissions RecentMissions::FromText(const std::string& text) {
    RecentMissions recent;
    std::size_t start = 0;
    while (start < text.size() && recent.paths_.size() < kMaxMissions) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        // Only paths from a root ("/..."; on Windows also "C:\\..."), as the editor writes them.
        const std::optional<std::filesystem::path> path = platform::files::PathOfUtf8(line);
        if (line.empty() || !path || !path->has_root_directory()) {
            continue;
        }
        std::string native = platform::files::NativePathString(*path);
        if (std::find(recent.paths_.begin(), recent.paths_.end(), native) == recent.paths_.end()) {
            recent.paths_.push_back(std::move(native));
        }
    }
    return recent;
}

std::string RecentMissions::ToText() const {
    std::string text;
    for (const std::string& path : paths_) {
        // In UTF-8, which reads the same under every code page; the list holds the paths as the file
        // services take them.
        text += platform::files::Utf8PathString(std::filesystem::path(path));
        text += '\n';
    }
    return text;
}

std::optional<std::filesystem::path> RecentMissionsFile() {
#ifdef _WIN32
    // The user's local application data, where Windows programs keep what they remember of a machine.
    if (const char* local = std::getenv("LOCALAPPDATA"); local && *local != '\0') {
        return std::filesystem::path(local) / "tarsoq" / "recent-missions";
    }
    return std::nullopt;
#else
    // A relative XDG_STATE_HOME is to be ignored, as the base directory rules say.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
        return std::filesystem::path(state) / "tarsoq" / "recent-missions";
    }
    if (const char* home = std::getenv("HOME"); home && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "state" / "tarsoq" / "recent-missions";
    }
    return std::nullopt;
#endif
}

RecentMissions LoadRecentMissions(const std::filesystem::path& file) {
    std::optional<std::string> text = ReadSmallFile(platform::files::NativePathString(file));
    return text ? RecentMissions::FromText(*text) : RecentMissions{};
}

bool StoreRecentMissions(const RecentMissions& recent, const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        return false;
    }
    const std::string text = recent.ToText();
    if (ReadSmallFile(platform::files::NativePathString(file)) == text) {
        return true;
    }
    return ReplaceSmallFile(platform::files::NativePathString(file), text);
}

std::string RecentMenuText(std::size_t index, const std::string& path) {
    const std::filesystem::path file(path);
    std::string name = platform::files::NativePathString(file.filename());
    std::string folder = platform::files::NativePathString(file.parent_path());
    // A '&' of the name is shown as it is, not taken for a mnemonic.
    auto escaped = [](const std::string& text) {
        std::string out;
        for (char c : text) {
            out += c;
            if (c == '&') {
                out += '&';
            }
        }
        return out;
    };
    return "&" + std::to_string(index + 1) + " " + escaped(name) + "  (" + escaped(folder) + ")";
}

}  // namespace app
