#include "app/GameFolder.h"

#include <cstdlib>
#include <system_error>

#include "app/SmallFile.h"
#include "catalogue/Catalogue.h"
#include "platform/files/FileServices.h"
#include "platform/files/NativePathString.h"
#include "platform/files/Utf8Paths.h"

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

// The settings file holds one value a line: a newline in a value is written "\n" and a backslash "\\", so
// that a folder whose name holds any byte is remembered whole.
std::string EscapeValue(const std::string& value) {
    std::string escaped;
    for (const char c : value) {
        if (c == '\\') {
            escaped += "\\\\";
        } else if (c == '\n') {
            escaped += "\\n";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// The value EscapeValue wrote. A backslash before anything else stands for itself, as in files written
// before values were escaped.
std::string UnescapeValue(std::string_view escaped) {
    std::string value;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == '\\' && i + 1 < escaped.size() &&
            (escaped[i + 1] == '\\' || escaped[i + 1] == 'n')) {
            value += escaped[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            value += escaped[i];
        }
    }
    return value;
}

}  // namespace

std::vector<std::string> MissingCatalogueFiles(const std::filesystem::path& folder) {
    std::vector<std::string> missing;
    for (const catalogue::CatalogueKind kind :
         {catalogue::CatalogueKind::Mech, catalogue::CatalogueKind::Vehicle,
          catalogue::CatalogueKind::Pilot}) {
        // The file services resolve the letter case as the catalogue loads do.
        const uint32_t attributes = platform::files::Files().GetFileAttributes(
            catalogue::CataloguePath(kind, platform::files::NativePathString(folder), '/'));
        if (attributes == platform::files::InvalidFileAttributes ||
            (attributes & platform::files::FileAttributeDirectory) != 0) {
            missing.push_back(catalogue::CataloguePath(kind, {}, '/'));  // as this system writes a path
        }
    }
    return missing;
}

bool HoldsCatalogues(const std::filesystem::path& folder) {
    return MissingCatalogueFiles(folder).empty();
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
#ifdef _WIN32
    // The user's roaming application data, where Windows programs keep their settings.
    if (const char* appData = std::getenv("APPDATA"); appData && *appData != '\0') {
        return std::filesystem::path(appData) / "tarsoq";
    }
#else
    // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') {
        return std::filesystem::path(config) / "tarsoq";
    }
    if (const char* home = std::getenv("HOME"); home && *home != '\0') {
        return std::filesystem::path(home) / ".config" / "tarsoq";
    }
#endif
    return std::nullopt;
}

std::optional<std::filesystem::path> RememberedGameFolder() {
    std::optional<std::filesystem::path> file = SettingsFile();
    std::optional<std::string> content =
        file ? ReadSmallFile(platform::files::NativePathString(*file)) : std::nullopt;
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
            // Kept in UTF-8, so that the folder is found again under another code page.
            return platform::files::PathOfUtf8(UnescapeValue(line.substr(kGameFolderKey.size())));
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
    const std::string content =
        std::string(kGameFolderKey) + EscapeValue(platform::files::Utf8PathString(folder)) + "\n";
    // Most starts remember the folder the file already names: rewriting the same bytes would only cost a
    // flush to the disk (about 17 ms, a quarter of the editor's start).
    if (ReadSmallFile(platform::files::NativePathString(*file)) == content) {
        return true;
    }
    return ReplaceSmallFile(platform::files::NativePathString(*file), content);
}

StartPlace ChooseStartPlace(const CommandLine& line, const std::filesystem::path& startFolder) {
    StartPlace place;
    if (line.missionFile) {
        place.missionFile =
            platform::files::NativePathString((startFolder / *line.missionFile).lexically_normal());
    }
    if (line.gameFolder) {
        place.gameFolder = (startFolder / *line.gameFolder).lexically_normal();
        return place;
    }
    if (place.missionFile) {
        if (std::optional<std::filesystem::path> above = GameFolderAbove(*place.missionFile)) {
            place.gameFolder = *above;
            return place;
        }
    } else if (HoldsCatalogues(startFolder)) {
        place.gameFolder = startFolder;
        return place;
    }
    // A file outside every game tree (a download) is edited with the catalogues of the remembered folder:
    // the folder it was opened from has none, and a Save without them would drop every unit and pilot.
    std::optional<std::filesystem::path> remembered = RememberedGameFolder();
    place.gameFolder = remembered && HoldsCatalogues(*remembered) ? *remembered : startFolder;
    return place;
}

bool EnterFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code failure;
    std::filesystem::current_path(folder, failure);
    if (failure) {
        error = "cannot use the game folder " + platform::files::NativePathString(folder) + ": " +
                failure.message();
        return false;
    }
    if (HoldsCatalogues(folder)) {
        // Remembering is a convenience: a settings folder that cannot be written changes nothing else.
        (void)RememberGameFolder(folder);
    }
    return true;
}

bool EnterGameFolder(const StartPlace& place, std::string& error) {
    return EnterFolder(place.gameFolder, error);
}

}  // namespace app
