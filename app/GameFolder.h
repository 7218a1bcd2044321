#pragma once

// The game folder: where every relative path of the editor (the catalogues below data\ostrel\, the file
// dialogs' .\data\savegame) resolves. The editor makes it the current folder before its dialog starts, so
// that everything behaves exactly as when started inside it, and the Game Folder command changes it while the
// editor runs. With a mission file on the command line it is chosen, in this order, by --game DIR; by the
// nearest folder above the file that holds the catalogues; by the remembered game folder when it still holds
// them; else the current folder. Without a file: --game DIR; the current folder when it holds the
// catalogues; the remembered game folder when it still does; else the current folder. A folder holds the
// catalogues when data/ostrel/ in it has the three files mech.dat, vehicle.dat and pilot.dat.
//
// The remembered folder lives in a small settings file, $XDG_CONFIG_HOME/tarsoq/settings (or
// ~/.config/tarsoq/settings), one line "gameFolder=<absolute path>", in which a newline of the path is
// written "\n" and a backslash "\\".

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {

// The catalogue files that `folder` lacks ("data/ostrel/pilot.dat"), in the order mech, vehicle, pilot;
// looked up without regard to letter case as the catalogues are.
std::vector<std::string> MissingCatalogueFiles(const std::filesystem::path& folder);

// Whether `folder` holds the three catalogue files.
bool HoldsCatalogues(const std::filesystem::path& folder);

// The nearest folder above `file` (the file's own folder first) that holds the catalogues, or none.
std::optional<std::filesystem::path> GameFolderAbove(const std::filesystem::path& file);

// The folder of the settings file; none when neither XDG_CONFIG_HOME nor HOME gives one.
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

// Makes `folder` the current folder and remembers it when it holds the catalogues. Returns false with the
// reason in `error` when the folder cannot be entered; the current folder is then as it was.
bool EnterFolder(const std::filesystem::path& folder, std::string& error);

// Makes place.gameFolder the current folder, and remembers it when it holds the catalogues. Returns false
// with the reason in `error` when the folder cannot be entered.
bool EnterGameFolder(const StartPlace& place, std::string& error);

}  // namespace app
