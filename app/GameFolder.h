#pragma once

// The game folder: where every relative path of the editor (the catalogues below data\ostrel\, the file
// dialogs' .\data\savegame) resolves. The editor makes it the current folder before its dialog starts, so
// that everything behaves exactly as when started inside it. Chosen, in this order, by --game DIR; by the
// nearest folder above the mission file named on the command line that holds data/ostrel/; by the
// current folder when it holds data/ostrel/; by the remembered last game folder when it still does; else
// the current folder.
//
// The remembered folder lives in a small settings file, $XDG_CONFIG_HOME/tarsoq/settings (or
// ~/.config/tarsoq/settings; on Windows %APPDATA%\tarsoq\settings), one line "gameFolder=<absolute path>".

#include <filesystem>
#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace app {

// Whether `folder` holds data/ostrel/, looked up without regard to letter case as the catalogues are.
bool HoldsCatalogues(const std::filesystem::path& folder);

// The nearest folder above `file` (the file's own folder first) that holds data/ostrel/, or none.
std::optional<std::filesystem::path> GameFolderAbove(const std::filesystem::path& file);

// The folder of the settings file; none when neither XDG_CONFIG_HOME nor HOME gives one (on Windows, when
// APPDATA is not set).
std::optional<std::filesystem::path> SettingsFolder();
// The remembered game folder, or none (no settings file, or no such line).
std::optional<std::filesystem::path> RememberedGameFolder();
// Remembers `folder`; the settings file is replaced in one step. Returns false when it cannot be written.
bool RememberGameFolder(const std::filesystem::path& folder);

struct StartPlace {
    std::filesystem::path gameFolder;
    // The mission file to open, made absolute against the folder the editor was started in.
    std::optional<std::string> missionFile;
};

// Chooses the game folder for `line`, started in `startFolder` (absolute), by the rules above.
StartPlace ChooseStartPlace(const CommandLine& line, const std::filesystem::path& startFolder);

// Makes place.gameFolder the current folder, and remembers it when it holds the catalogues. Returns false
// with the reason in `error` when the folder cannot be entered.
bool EnterGameFolder(const StartPlace& place, std::string& error);

}  // namespace app
