// The game folder while the editor runs: the status line that names it with the catalogues' sizes (or says
// how to choose one), and the Game Folder command that chooses another, loads its catalogues and shows the
// mission's slots from them again.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/GameFolder.h"
#include "app/tarsoqDlg.h"
#include "platform/files/NativePathString.h"

namespace app {
namespace {

constexpr const char* kGameFolderDialogTitle = "Choose the Game Folder";

// "17 mechs", "1 pilot".
std::string Count(uint32_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The folder as a user reads it: the home folder as "~".
std::string ShownFolder(const std::filesystem::path& folder) {
    const std::string text = platform::files::NativePathString(folder);
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home == '/') {
        std::string prefix =
            platform::files::NativePathString(std::filesystem::path(home).lexically_normal());
        while (prefix.size() > 1 && prefix.back() == '/') {
            prefix.pop_back();
        }
        if (text == prefix) {
            return "~";
        }
        if (text.rfind(prefix + "/", 0) == 0) {
            return "~" + text.substr(prefix.size());
        }
    }
    return text;
}

std::filesystem::path CurrentFolder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : folder;
}

// "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : (i + 1 == items.size() ? " and " : ", ")) + items[i];
    }
    return text;
}

}  // namespace

bool MissionUtilityDialog::CataloguesLoaded() const {
    return mechCatalogue.RecordCount() > 0 && vehicleCatalogue.RecordCount() > 0 &&
           pilotCatalogue.RecordCount() > 0;
}

std::string MissionUtilityDialog::StatusLineText() const {
    const std::filesystem::path folder = CurrentFolder();
    if (CataloguesLoaded()) {
        return "Game folder " + ShownFolder(folder) + " \u2014 " +
               Count(mechCatalogue.RecordCount(), "mech", "mechs") + ", " +
               Count(vehicleCatalogue.RecordCount(), "vehicle", "vehicles") + ", " +
               Count(pilotCatalogue.RecordCount(), "pilot", "pilots");
    }
    const std::vector<std::string> missing = MissingCatalogueFiles(folder);
    if (missing.size() == 3) {
        return "No game folder is set, so the unit and pilot lists are empty: choose one with Ctrl+G "
               "(Game Folder\u2026 in the window menu).";
    }
    const std::string lacking = missing.empty() ? "empty catalogues" : Listed(missing);
    return "The game folder " + ShownFolder(folder) + " has " + lacking +
           ": choose another with Ctrl+G (Game Folder\u2026 in the window menu).";
}

void MissionUtilityDialog::UpdateStatusLine() {
    if (platform::ui::Control* line = GetDlgItem(id::StatusLine)) {
        // A note of the last command (the pilots a Save drew) stands in for the folder until the next edit.
        line->SetWindowText(statusNote_.empty() ? StatusLineText() : statusNote_);
        line->SetAccessibleName("Status line: " + line->WindowText());
    }
}

bool MissionUtilityDialog::ChooseGameFolder() {
    platform::ui::FolderDialogRequest request;
    request.title = kGameFolderDialogTitle;
    request.initialDirectory = platform::files::NativePathString(CurrentFolder());
    const std::optional<std::string> chosen = Services().RunFolderDialog(request);
    if (!chosen) {
        return false;
    }
    return SwitchGameFolder(*chosen);
}

bool MissionUtilityDialog::SwitchGameFolder(const std::string& folder) {
    const std::vector<std::string> missing = MissingCatalogueFiles(folder);
    if (!missing.empty()) {
        ShowFailure(folder + " is not a game folder: it has no " + Listed(missing) + ".",
                    "Folder: " + platform::files::NativePathString(
                                     std::filesystem::absolute(folder).lexically_normal()));
        return false;
    }
    std::string error;
    if (!EnterFolder(folder, error)) {
        ShowFailure("Could not use " + folder + " as the game folder.", error);
        return false;
    }
    // The lists are filled again from the new catalogues and every slot selects the positions the mission
    // holds; the fields, the held texts and the unsaved state stay as they are.
    LoadCatalogues();
    RefreshRoster();
    UpdateStatusLine();
    SyncHistory();
    return true;
}

}  // namespace app
