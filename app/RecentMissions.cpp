#include "app/RecentMissions.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "app/SmallFile.h"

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
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line.front() != '/' ||
            std::find(recent.paths_.begin(), recent.paths_.end(), line) != recent.paths_.end()) {
            continue;
        }
        recent.paths_.push_back(line);
    }
    return recent;
}

std::string RecentMissions::ToText() const {
    std::string text;
    for (const std::string& path : paths_) {
        text += path;
        text += '\n';
    }
    return text;
}

std::optional<std::filesystem::path> RecentMissionsFile() {
    // A relative XDG_STATE_HOME is to be ignored, as the base directory rules say.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
        return std::filesystem::path(state) / "tarsoq" / "recent-missions";
    }
    if (const char* home = std::getenv("HOME"); home && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "state" / "tarsoq" / "recent-missions";
    }
    return std::nullopt;
}

RecentMissions LoadRecentMissions(const std::filesystem::path& file) {
    std::optional<std::string> text = ReadSmallFile(file.string());
    return text ? RecentMissions::FromText(*text) : RecentMissions{};
}

bool StoreRecentMissions(const RecentMissions& recent, const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        return false;
    }
    const std::string text = recent.ToText();
    if (ReadSmallFile(file.string()) == text) {
        return true;
    }
    return ReplaceSmallFile(file.string(), text);
}

std::string RecentMenuText(std::size_t index, const std::string& path) {
    const std::filesystem::path file(path);
    std::string name = file.filename().string();
    std::string folder = file.parent_path().string();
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
