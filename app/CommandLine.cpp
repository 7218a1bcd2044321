/*
 * Turns the program's arguments into a CommandLine value and builds the texts for --help and
 * --version. Two passes read the arguments with the same view of "--" and of the folder after
 * --game: ParseCommandLine collects the choices up to the first error, while
 * AnsweredWithoutWindowSystem only decides whether a window is needed at all. A new long option
 * has to be added to both, or the second pass treats it as unknown.
 */
#include "app/CommandLine.h"

#include <string_view>

namespace app {
namespace {

constexpr std::string_view kGameOption = "--game";

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    bool optionsEnded = false;
    // The first error ends the loop, so a later argument cannot overwrite its message; what was
    // read before it stays in the result.
    for (std::size_t i = 0; i < arguments.size() && result.error.empty(); ++i) {
        const std::string& argument = arguments[i];
        // Only the first "--" is a separator. A second one falls through to the file branch and is
        // taken as a file name.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            result.help = true;
        } else if (!optionsEnded && argument == "--version") {
            result.version = true;
        } else if (!optionsEnded && argument == kGameOption) {
            // The next argument is the folder even when it starts with a dash: "--game --help"
            // names a folder "--help" and leaves help false.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                result.error = "--game needs a folder";
            } else {
                result.gameFolder = arguments[++i];
            }
        } else if (!optionsEnded && argument.rfind(std::string(kGameOption) + "=", 0) == 0) {
            // The prefix is the option's 6 characters plus the equals sign, so "--game=/x" is cut
            // at 7 and gives "/x".
            std::string folder = argument.substr(kGameOption.size() + 1);
            if (folder.empty()) {
                result.error = "--game needs a folder";
            } else {
                result.gameFolder = std::move(folder);
            }
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            // A lone "-" is too short for this branch and counts as a file name.
            result.error = "unknown option " + argument;
        } else if (result.missionFile) {
            result.error = "one mission file at a time (" + *result.missionFile + ", " + argument + ")";
        } else {
            result.missionFile = argument;
        }
    }
    return result;
}

bool AnsweredWithoutWindowSystem(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            return false;
        }
        // Reached only for arguments that are not the folder of a preceding --game, which is
        // skipped below.
        if (argument == "--help" || argument == "-h" || argument == "--version") {
            return true;
        }
        if (argument == kGameOption) {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                return true;
            }
            ++i;  // the folder, whatever it looks like
        } else if (argument.rfind("--", 0) == 0 && argument.rfind(std::string(kGameOption) + "=", 0) != 0) {
            // Arguments with a single dash other than -h do not end the scan, as they may be the
            // window system's own.
            return true;
        }
    }
    return false;
}

std::string UsageText(const std::string& program) {
    return "Usage: " + program +
           " [--game DIR] [FILE.mpk]\n"
           "The Multiplayer Mission Utility: opens, edits and saves Velkora multiplayer mission files.\n"
           "\n"
           "  --game DIR   the game folder: the catalogues come from DIR/data/ostrel/ and the file\n"
           "               dialogs start in DIR/data/savegame/\n"
           "  FILE.mpk     a mission file to open at start\n"
           "  -h, --help   this text\n"
           "  --version    the version\n"
           "\n"
           "Without --game, the game folder for FILE.mpk is the nearest folder above it that holds the\n"
           "catalogues (data/ostrel/mech.dat, vehicle.dat and pilot.dat), else the remembered game folder\n"
           "when it still holds them, else the current folder. Without FILE.mpk it is the current folder\n"
           "when it holds the catalogues, else the remembered one, else the current folder. The game folder\n"
           "is remembered in $XDG_CONFIG_HOME/tarsoq/ (by default ~/.config/tarsoq/); in the editor,\n"
           "Game Folder... in the window menu (Ctrl+G) chooses another.\n"
           "\n"
           "Example: " +
           program + " --game ~/velkora ~/velkora/data/savegame/ridge.mpk\n";
}

std::string VersionText(const std::string& program) {
    return program + " " + TARSOQ_VERSION;
}

}  // namespace app
