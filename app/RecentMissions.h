#pragma once

// The recent missions: the last eight mission files opened or saved, newest first, shown in the system menu
// and kept between runs in $XDG_STATE_HOME/tarsoq/recent-missions (else ~/.local/state/tarsoq/...), one
// absolute path a line. The list is plain data; the dialog shows it and keeps it in step.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

class RecentMissions {
  public:
    static constexpr std::size_t kMaxMissions = 8;

    // `path` becomes the newest entry; an entry for the same path goes, and the oldest beyond eight.
    void Add(const std::string& path);
    // Removes the entry for `path`, if there is one.
    void Remove(const std::string& path);
    const std::vector<std::string>& Paths() const { return paths_; }

    // The list as its file holds it: one path a line, newest first; blank lines and lines that are no
    // absolute path are passed over, and at most eight are taken.
    static RecentMissions FromText(const std::string& text);
    std::string ToText() const;

  private:
    std::vector<std::string> paths_;
};

// The file the list is kept in; none when neither XDG_STATE_HOME nor HOME gives a folder.
std::optional<std::filesystem::path> RecentMissionsFile();

// Reads the list from `file`; an empty list when it is not there.
RecentMissions LoadRecentMissions(const std::filesystem::path& file);
// Writes the list to `file` in one step (making its folder). False when it cannot be written; the list then
// lives on for this run only.
bool StoreRecentMissions(const RecentMissions& recent, const std::filesystem::path& file);

// The system-menu text of entry `index` (0 newest): "&1 ashfall_ridge.mpk  (/home/d/velkora/data/savegame)".
std::string RecentMenuText(std::size_t index, const std::string& path);

}  // namespace app
