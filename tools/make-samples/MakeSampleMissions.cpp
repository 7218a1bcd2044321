// make_sample_missions: writes the sample missions of a workspace by driving the mission editor on the
// headless backend as a user would. On the workspace's catalogues it fills in each mission, saves it with
// Save As into data\savegame and clears the window with New for the next one, so the files are exactly
// what the editor's own Save writes, the pilots that a fresh editor draws included.
//
//   make_sample_missions [workspace]     the workspace directory; the current directory by default
//
// Exits 0 when every mission was saved, 1 when the editor refused an action or asked something that was
// not expected; a failing Save ends it through the editor's own exit.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Resource.h"
#include "app/tarsoq.h"
#include "app/tarsoqDlg.h"
#include "mission/SlotEntry.h"
#include "platform/ui/headless/HeadlessServices.h"
#include "platform/ui/headless/Scenario.h"

namespace make_samples {

namespace {

namespace id = app::id;
constexpr uint32_t A = mission::kUnitTypeA, W = mission::kUnitTypeW, J = mission::kUnitTypeJ,
                   V = mission::kUnitTypeVehicle;

// One slot the user fills in: its type, a unit and, for a mech, a pilot by name. A mech without a pilot
// gets a drawn one when the mission is saved.
struct SlotChoice {
    int32_t slot;
    uint32_t type;
    const char* unit;
    const char* pilot = nullptr;
};

struct SampleMission {
    const char* savedAs;  // below data\savegame
    const char* missionFile;
    const char* mapFile;
    const char* purchaseFile;
    const char* resourcePoints;
    const char* missionName;
    bool dropCheat;
    std::vector<SlotChoice> sideA;
    std::vector<SlotChoice> sideB;
};

const std::vector<SampleMission>& SampleMissions() {
    static const std::vector<SampleMission> missions{
        {"ashfall_ridge.mpk",
         "ashfall_ridge",
         "ashfall",
         "standard",
         "2400",
         "Ashfall Ridge",
         false,
         {{0, A, "Ridgeback", "Brannoc Hale"},
          {1, W, "Thornwake"},
          {2, J, "Quillon"},
          {3, V, "Drover Tank"},
          {4, A, "Marrowgate", "Petra Wynd"},
          {5, W, "Cinderhorn"}},
         {{0, A, "Saltstrider", "Ilse Marrow"},
          {1, J, "Vesper"},
          {2, V, "Mudlark Hauler"},
          {3, V, "Sleet Hovercraft"},
          {4, W, "Gravelmaw", "Oren Salt"},
          {8, A, "Ashkettle"}}},
        {"saltmarsh_convoy.mpk",
         "saltmarsh_convoy",
         "saltmarsh",
         "convoy",
         "1800",
         "Saltmarsh Convoy",
         true,
         {{0, V, "Cobble Truck"},
          {1, V, "Bramble Carrier"},
          {2, V, "Mudlark Hauler"},
          {3, W, "Lanternjaw"},
          {4, A, "Oxbow", "Kaja Threnn"}},
         {{0, J, "Pellucid"},
          {1, A, "Brindlecrest", "Lio Farrow"},
          {2, V, "Harrow Mortar"},
          {3, V, "Skiff Runner"},
          {4, W, "Tussock"},
          {5, A, "Kestrelmoor"}}},
    };
    return missions;
}

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "make_sample_missions: %s\n", message.c_str());
    std::exit(1);
}

void Require(bool done, const std::string& action) {
    if (!done) {
        Fail("the editor refused: " + action);
    }
}

void FillSide(platform::ui::headless::Scenario& user, int32_t sideButton,
              const std::vector<SlotChoice>& slots) {
    Require(user.Click(sideButton), "a side button");
    for (const SlotChoice& choice : slots) {
        const std::string where = "slot " + std::to_string(choice.slot);
        Require(user.Click(id::TypeButton(choice.slot, choice.type)), where + " type");
        Require(user.Choose(id::UnitList(choice.slot), choice.unit), where + " unit " + choice.unit);
        if (choice.pilot != nullptr) {
            Require(user.Choose(id::PilotList(choice.slot), choice.pilot), where + " pilot " + choice.pilot);
        }
    }
}

void MakeMission(platform::ui::headless::Scenario& user, app::MissionUtilityDialog& editor,
                 const SampleMission& mission) {
    Require(user.Type(id::MissionFileField, mission.missionFile), "Mission File");
    Require(user.Type(id::MapFileField, mission.mapFile), "Map File");
    Require(user.Type(id::PurchaseFileField, mission.purchaseFile), "Purchase File");
    Require(user.Type(id::ResourcePointsField, mission.resourcePoints), "RP's");
    Require(user.Type(id::MissionNameField, mission.missionName), "Mission Name");
    if (user.IsChecked(id::DropCheatBox) != mission.dropCheat) {
        Require(user.Click(id::DropCheatBox), "Drop Cheat");
    }
    FillSide(user, id::SideBButton, mission.sideB);
    FillSide(user, id::SideAButton, mission.sideA);

    const std::string path = std::string("data\\savegame\\") + mission.savedAs;
    user.ChooseInNextFileDialog(path);
    Require(user.Click(id::SaveAsButton), "Save As...");
    if (editor.filePath != path || !editor.isSaved) {
        Fail(std::string("Save As did not save ") + path);
    }
    std::printf("%s\n", path.c_str());
}

}  // namespace

}  // namespace make_samples

using namespace make_samples;

int main(int argc, char** argv) {
    if (argc > 2) {
        Fail("usage: make_sample_missions [workspace]");
    }
    if (argc == 2) {
        std::error_code error;
        std::filesystem::current_path(argv[1], error);
        if (error) {
            Fail(std::string("cannot enter ") + argv[1] + ": " + error.message());
        }
    }
    platform::ui::headless::HeadlessServices services([](const std::string& message) { Fail(message); });
    app::MissionUtilityApp application("tarsoq", services);
    app::MissionUtilityDialog editor(application);
    platform::ui::headless::Scenario user(services, editor);
    user.Start();
    for (const SampleMission& mission : SampleMissions()) {
        MakeMission(user, editor, mission);
        Require(user.Click(id::NewButton), "New");
    }
    return 0;
}
