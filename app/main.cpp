// The editor's executable: the mission editor on the Qt backend. The process holds one application object;
// its InitInstance runs the editor dialog modally, and that modal loop is the program's only main loop.
//
// Command line: tarsoq [--game DIR] [FILE.mpk], --help, --version (app/CommandLine.h). --help, --version and
// wrong long options are answered before the window system starts, so they work without a display; Qt's own
// options (-platform, -style, ...) are taken out by QApplication before the editor reads the rest.

#include <QApplication>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/RecentMissions.h"
#include "app/tarsoq.h"
#include "app/tarsoqResources.h"
#include "mission/CheckOrExit.h"
#include "platform/ui/qt/IconImages.h"
#include "platform/ui/qt/QtServices.h"
#include "platform/ui/qt/QtText.h"

namespace app {

namespace {

std::vector<std::string> ArgumentsOf(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

}  // namespace

}  // namespace app

using namespace app;

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // A Save beyond the file size limit (ulimit -f) then fails with EFBIG, which it reports as FileTooLarge
    // with every edit kept, instead of ending the editor without a word.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // The application's name is the executable's file name without directory and extension.
    const std::string program =
        platform::ui::ApplicationNameFromPath(argc > 0 && argv[0] ? argv[0] : "tarsoq");
    if (app::AnsweredWithoutWindowSystem(ArgumentsOf(argc, argv))) {
        const app::StartDecision answered =
            app::PrepareStart(ArgumentsOf(argc, argv), program, std::cout, std::cerr);
        return answered.exitCode;
    }
    QApplication qtApplication(argc, argv);
    const app::StartDecision start =
        app::PrepareStart(ArgumentsOf(argc, argv), program, std::cout, std::cerr);
    if (!start.runEditor) {
        return start.exitCode;
    }
    mission::SetProgramName(program);
    platform::ui::qt::QtServices services;
    app::MissionUtilityApp application(argc > 0 && argv[0] ? argv[0] : "tarsoq", services);
    application.SetStartupFile(start.missionFile);
    application.SetRecentMissionsFile(app::RecentMissionsFile());
    QApplication::setApplicationName(platform::ui::qt::DisplayText(application.Name()));
    // Every window of the process (the About box, the question box, the file dialogs) shows icon 128.
    const app::AppIconImages& icon = app::LoadAppIcon();
    QApplication::setWindowIcon(platform::ui::qt::ToWindowIcon(icon.large, icon.small));
    application.InitInstance();
    return 0;
}
