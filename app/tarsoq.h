#pragma once

// The editor's application object and its About box.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"

namespace app {

// What the command line decided before any window exists.
struct StartDecision {
    bool runEditor = false;
    int exitCode = 0;  // when the editor is not to run: 0 after --help or --version, 2 for wrong usage
    // The mission file to open at start, absolute.
    std::optional<std::string> missionFile;
};

// The start of the process: parses `arguments` (without the program name and the window system's own
// options), answers --help and --version on `out`, reports wrong usage on `err`, and otherwise chooses the
// game folder and makes it the current folder (app/GameFolder.h).
StartDecision PrepareStart(const std::vector<std::string>& arguments, const std::string& program,
                           std::ostream& out, std::ostream& err);

// The process's one application object. Its name (the executable's file name without directory and
// extension) captions the editor's questions.
class MissionUtilityApp : public platform::ui::Application {
  public:
    using platform::ui::Application::Application;

    // The mission file the editor opens once it has started (from the command line).
    void SetStartupFile(std::optional<std::string> path) { startupFile_ = std::move(path); }
    // Where the editor keeps its recent missions between runs (app/RecentMissions.h); none keeps them for
    // the run only.
    void SetRecentMissionsFile(std::optional<std::filesystem::path> file) { recentFile_ = std::move(file); }

    // Constructs the mission editor and runs it modally through the services; its result is not used.
    // Returns false: the application ends when the editor is closed, with no message loop of its own.
    bool InitInstance();

  private:
    std::optional<std::string> startupFile_;
    std::optional<std::filesystem::path> recentFile_;
};

// The About box (template 100): an icon, three texts and "OK". It has no behaviour beyond closing.
class AboutDialog : public platform::ui::Dialog {
  public:
    AboutDialog();
};

}  // namespace app
