/*
 * Turns the command line into a decision to run or exit, and runs the editor as one modal dialog.
 * PrepareStart returns at the first step that answers or fails, and runEditor turns true only
 * after the game folder is entered. InitInstance hands the stored startup and recent-missions
 * files to the dialog, so both must be set before it is called.
 */
#include "app/tarsoq.h"

#include <filesystem>
#include <system_error>

#include "app/CommandLine.h"
#include "app/GameFolder.h"
#include "app/tarsoqDlg.h"
#include "app/tarsoqResources.h"

namespace app {

StartDecision PrepareStart(const std::vector<std::string>& arguments, const std::string& program,
                           std::ostream& out, std::ostream& err) {
    StartDecision decision;
    const CommandLine line = ParseCommandLine(arguments);
    if (!line.error.empty()) {
        err << program << ": " << line.error << "\nTry '" << program << " --help'.\n";
        decision.exitCode = 2;
        return decision;
    }
    if (line.help || line.version) {
        // With both options given, help wins; the exit code keeps its default 0.
        out << (line.help ? UsageText(program) : VersionText(program) + "\n");
        return decision;
    }
    std::error_code error;
    // Taken before EnterGameFolder, which changes the current folder; the error code overload
    // reports failure without throwing.
    const std::filesystem::path startFolder = std::filesystem::current_path(error);
    if (error) {
        err << program << ": cannot tell the current folder: " << error.message() << "\n";
        decision.exitCode = 2;
        return decision;
    }
    const StartPlace place = ChooseStartPlace(line, startFolder);
    std::string reason;
    if (!EnterGameFolder(place, reason)) {
        err << program << ": " << reason << "\n";
        decision.exitCode = 2;
        return decision;
    }
    decision.runEditor = true;
    decision.missionFile = place.missionFile;
    return decision;
}

bool MissionUtilityApp::InitInstance() {
    MissionUtilityDialog dialog(*this);
    if (startupFile_) {
        dialog.SetStartupFile(*startupFile_);
    }
    dialog.SetRecentMissionsFile(recentFile_);
    GetServices().RunModal(dialog);
    return false;
}

AboutDialog::AboutDialog() : platform::ui::Dialog(AboutBoxTemplate()) {}

}  // namespace app
