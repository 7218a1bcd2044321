// The recent missions in the system menu (app/RecentMissions.h): every Open and Save puts its file first,
// choosing one opens it as Open does, and one that is no longer there is dropped with a message.

#include <filesystem>
#include <system_error>

#include "app/tarsoqDlg.h"
#include "platform/files/NativePathString.h"

namespace app {
namespace {

// The MIME type the editor's desktop files give mission files.
constexpr const char* kMissionMimeType = "application/x-velkora-mission";

}  // namespace

void MissionUtilityDialog::SetRecentMissionsFile(std::optional<std::filesystem::path> file) {
    recentFile_ = std::move(file);
    recent_ = recentFile_ ? LoadRecentMissions(*recentFile_) : RecentMissions{};
}

void MissionUtilityDialog::RememberRecentMission(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error).lexically_normal();
    recent_.Add(error ? path : platform::files::NativePathString(absolute));
    StoreRecent();
    RefreshRecentMenu();
    if (recentFile_) {
        // The desktop's own list too, for a run that keeps its list (the editor's, not a test's).
        Services().AddRecentDocument(recent_.Paths().front(), kMissionMimeType);
    }
}

void MissionUtilityDialog::StoreRecent() {
    if (recentFile_) {
        // A list that cannot be kept lives on for this run; nothing of the mission depends on it.
        (void)StoreRecentMissions(recent_, *recentFile_);
    }
}

void MissionUtilityDialog::RefreshRecentMenu() {
    platform::ui::SystemMenu* menu = GetSystemMenu();
    if (menu == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < RecentMissions::kMaxMissions; ++i) {
        menu->RemoveItem(RecentSystemCommand + static_cast<uint32_t>(i) * RecentSystemCommandStep);
    }
    const std::vector<std::string>& paths = recent_.Paths();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        menu->AppendItem(RecentSystemCommand + static_cast<uint32_t>(i) * RecentSystemCommandStep,
                         RecentMenuText(i, paths[i]));
    }
}

void MissionUtilityDialog::OnRecentMission(std::size_t index) {
    if (index >= recent_.Paths().size()) {
        return;
    }
    const std::string path = recent_.Paths()[index];
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        recent_.Remove(path);
        StoreRecent();
        RefreshRecentMenu();
        application_.AskQuestion(platform::files::NativePathString(std::filesystem::path(path).filename()) +
                                     " is no longer there, so it has been taken off the recent missions.\n" +
                                     path,
                                 platform::ui::MessageButtons::Ok, platform::ui::MessageIcon::Warning);
        return;
    }
    if (!AskAboutUnsavedChanges()) {
        return;
    }
    OpenMissionFile(path);
}

}  // namespace app
