#include "app/GameFolder.h"

#include <cstdlib>
#include <system_error>

#include "app/SmallFile.h"
#include "platform/files/FileServices.h"

namespace app {
namespace {

constexpr const char* kSettingsFileName = "settings";
constexpr std::string_view kGameFolderKey = "gameFolder=";

std::optional<std::filesystem::path> SettingsFile() {
    std::optional<std::filesystem::path> folder = SettingsFolder();
    if (!folder) {
        return std::nullopt;
    }
    return *folder / kSettingsFileName;
}

}  // namespace

bool HoldsCatalogues(const std::filesystem::path& folder) {
    const uint32_t attributes =
        platform::files::Files().GetFileAttributes((folder / "data" / "ostrel").string());
    return attributes != platform::files::InvalidFileAttributes &&
           (attributes & platform::files::FileAttributeDirectory) != 0;
}

std::optional<std::filesystem::path> GameFolderAbove(const std::filesystem::path& file) {
    std::filesystem::path folder = std::filesystem::absolute(file).lexically_normal().parent_path();
    while (true) {
        if (HoldsCatalogues(folder)) {
            return folder;
        }
        if (!folder.has_relative_path()) {
            return std::nullopt;  // the root has been looked at
        }
        folder = folder.parent_path();
    }
}

std::optional<std::filesystem::path> SettingsFolder() {
    // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') {
        return std::filesystem::path(config) / "tarsoq";
    }
    if (const char* home = std::getenv("HOME"); home && *home != '\0') {
        return std::filesystem::path(home) / ".config" / "tarsoq";
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> RememberedGameFolder() {
    std::optional<std::filesystem::path> file = SettingsFile();
    std::optional<std::string> content = file ? ReadSmallFile(file->string()) : std::nullopt;
    if (!content) {
        return std::nullopt;
    }
    std::size_t start = 0;
    while (start < content->size()) {
        std::size_t end = content->find('\n', start);
        if (end == std::string::npos) {
            end = content->size();
        }
        const std::string_view line(content->data() + start, end - start);
        if (line.substr(0, kGameFolderKey.size()) == kGameFolderKey && line.size() > kGameFolderKey.size()) {
            return std::filesystem::path(std::string(line.substr(kGameFolderKey.size())));
        }
        start = end + 1;
    }
    return std::nullopt;
}

bool RememberGameFolder(const std::filesystem::path& folder) {
    std::optional<std::filesystem::path> file = SettingsFile();
    if (!file) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(file->parent_path(), error);
    if (error) {
        return false;
    }
    const std::string content = std::string(kGameFolderKey) + folder.string() + "\n";
    // Most starts remember the folder the file already names: rewriting the same bytes would only cost a
    // flush to the disk (about 17 ms, a quarter of the editor's start).
    if (ReadSmallFile(file->string()) == content) {
        return true;
    }
    return ReplaceSmallFile(file->string(), content);
}

StartPlace ChooseStartPlace(const CommandLine& line, const std::filesystem::path& startFolder) {
    StartPlace place;
    if (line.missionFile) {
        place.missionFile = (startFolder / *line.missionFile).lexically_normal().string();
    }
    if (line.gameFolder) {
        place.gameFolder = (startFolder / *line.gameFolder).lexically_normal();
        return place;
    }
    if (place.missionFile) {
        place.gameFolder = GameFolderAbove(*place.missionFile).value_or(startFolder);
        return place;
    }
    if (HoldsCatalogues(startFolder)) {
        place.gameFolder = startFolder;
        return place;
    }
    std::optional<std::filesystem::path> remembered = RememberedGameFolder();
    place.gameFolder = remembered && HoldsCatalogues(*remembered) ? *remembered : startFolder;
    return place;
}

bool EnterGameFolder(const StartPlace& place, std::string& error) {
    std::error_code failure;
    std::filesystem::current_path(place.gameFolder, failure);
    if (failure) {
        error = "cannot use the game folder " + place.gameFolder.string() + ": " + failure.message();
        return false;
    }
    if (HoldsCatalogues(place.gameFolder)) {
        // Remembering is a convenience: a settings folder that cannot be written changes nothing else.
        (void)RememberGameFolder(place.gameFolder);
    }
    return true;
}

}  // namespace app
