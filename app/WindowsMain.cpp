// The editor's executable on Windows: the mission editor on the native backend (platform/ui/win32). The
// process holds one application object; its InitInstance runs the editor dialog modally, and that modal
// loop is the program's only main loop. The Linux executable's main is main.cpp.
//
// Command line: tarsoq [--game DIR] [FILE.mpk], --help, --version (app/CommandLine.h), in the system's ANSI
// code page as the file services take paths. The program is a windowed one: --help and --version answer on
// the console it was started from (platform/ui/win32/StandardStreams.h).

#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/RecentMissions.h"
#include "app/tarsoq.h"
#include "mission/CheckOrExit.h"
#include "platform/ui/Application.h"
#include "platform/ui/win32/StandardStreams.h"
#include "platform/ui/win32/Win32Services.h"

int main(int argc, char** argv) {
    platform::ui::win32::ConnectStandardStreams();
    const char* started = argc > 0 && argv[0] != nullptr ? argv[0] : "tarsoq";
    // The application's name is the executable's file name without directory and extension.
    const std::string program = platform::ui::ApplicationNameFromPath(started);
    const std::vector<std::string> arguments =
        argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
    const app::StartDecision start = app::PrepareStart(arguments, program, std::cout, std::cerr);
    if (!start.runEditor) {
        return start.exitCode;
    }
    mission::SetProgramName(program);
    platform::ui::win32::Win32Services services;
    app::MissionUtilityApp application(started, services);
    application.SetStartupFile(start.missionFile);
    // The recent missions are kept from run to run, as the Linux editor keeps them.
    application.SetRecentMissionsFile(app::RecentMissionsFile());
    application.InitInstance();
    return 0;
}
