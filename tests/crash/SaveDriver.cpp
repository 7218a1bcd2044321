// crash_save_driver: one Save of the mission editor on the headless backend, as a user makes it, for the
// crash and fault scripts that run it under a system-call tracer. In GAME_DIR (whose data/ostrel holds the
// catalogues) it fills in a small mission named NAME, chooses TARGET in the save dialog and clicks Save As,
// so the file work is exactly the editor's own Save. Every unit and pilot is chosen by name: a catalogue
// that could not be read makes the driver fail instead of saving another mission (a pilot draw over a
// missing pilot list would write different bytes, which is no fault of the writer).
//
//   crash_save_driver GAME_DIR TARGET [NAME]
//
// Exits 0 when the editor reports the mission saved; 1 when it refused an action, asked something (a failed
// Save shows a message) or did not save; a Save that ends the editor exits with the editor's own status.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Resource.h"
#include "app/tarsoq.h"
#include "app/tarsoqDlg.h"
#include "platform/ui/headless/HeadlessServices.h"
#include "platform/ui/headless/Scenario.h"

namespace crash_tests {

namespace {

namespace id = app::id;
constexpr uint32_t A = 0, W = 1, V = 3;

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "crash_save_driver: %s\n", message.c_str());
    std::exit(1);
}

void Require(bool done, const std::string& action) {
    if (!done) {
        Fail("the editor refused: " + action);
    }
}

}  // namespace

}  // namespace crash_tests

using namespace crash_tests;

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        Fail("usage: crash_save_driver GAME_DIR TARGET [NAME]");
    }
    // The target is named as the user chose it, before the editor's relative paths move to the game folder.
    std::error_code error;
    const std::string target = std::filesystem::absolute(argv[2], error).string();
    std::filesystem::current_path(argv[1], error);
    if (error) {
        Fail(std::string("cannot enter ") + argv[1] + ": " + error.message());
    }
    const std::string name = argc == 4 ? argv[3] : "Crash Course";

    platform::ui::headless::HeadlessServices services([](const std::string& message) { Fail(message); });
    app::MissionUtilityApp application("tarsoq", services);
    app::MissionUtilityDialog editor(application);
    platform::ui::headless::Scenario user(services, editor);
    user.Start();

    Require(user.Type(id::MissionFileField, "crash_course"), "Mission File");
    Require(user.Type(id::MapFileField, "dunes"), "Map File");
    Require(user.Type(id::PurchaseFileField, "std_buy"), "Purchase File");
    Require(user.Type(id::ResourcePointsField, "1500"), "RP's");
    Require(user.Type(id::MissionNameField, name), "Mission Name");
    Require(user.Click(id::TypeButton(0, A)), "slot 0 type");
    Require(user.Choose(id::UnitList(0), "Brakhound"), "slot 0 unit");
    Require(user.Choose(id::PilotList(0), "Anik Tor"), "slot 0 pilot");
    Require(user.Click(id::TypeButton(1, W)), "slot 1 type");
    Require(user.Choose(id::UnitList(1), "Aurel"), "slot 1 unit");
    Require(user.Choose(id::PilotList(1), "Rhu Delane"), "slot 1 pilot");
    Require(user.Click(id::TypeButton(2, V)), "slot 2 type");
    Require(user.Choose(id::UnitList(2), "Mule Hauler"), "slot 2 unit");

    user.ChooseInNextFileDialog(target);
    Require(user.Click(id::SaveAsButton), "Save As...");
    if (editor.filePath != target || !editor.isSaved) {
        Fail("Save As did not save " + target);
    }
    return 0;
}
