/*
 * Supplies small catalogues with their expected sorted names and starts the editor on them. A
 * start has a fixed order: the catalogue files are written, the dialog is made, a scenario is
 * attached to it, and only then is the scenario started. From there a test acts through `user`,
 * and Shown gathers what one slot displays.
 */
#include "tests/support/EditorFixture.h"

namespace test_support {

CatalogueFiles SmallCatalogues() {
    CatalogueFiles files;
    // A mech record takes four lines, a vehicle or pilot record two, the name first. The records
    // are deliberately out of list order, so a record number and a list position differ: Kite is
    // record 0 here but position 3 in MechNames.
    files.mech =
        "Kite\nkite_a\nkite_w\nkite_j\n"
        "(none)\nnone_a\nnone_w\nnone_j\n"
        "Brute\nbrute_a\nbrute_w\nbrute_j\n"
        "Anvil\nanvil_a\nanvil_w\nanvil_j\n";
    files.vehicle = "Skiff\nskiff_v\n(none)\nnone_v\nDrover\ndrover_v\n";
    files.pilot = "Zed\nzed_p\n(none)\nnone_p\nAsh\nash_p\n";
    return files;
}

const std::vector<std::string>& MechNames() {
    static const std::vector<std::string> names{"(none)", "Anvil", "Brute", "Kite"};
    return names;
}

const std::vector<std::string>& VehicleNames() {
    static const std::vector<std::string> names{"(none)", "Drover", "Skiff"};
    return names;
}

const std::vector<std::string>& PilotNames() {
    static const std::vector<std::string> names{"(none)", "Ash", "Zed"};
    return names;
}

EditorTest::EditorTest()
    : services([](const std::string& message) { ADD_FAILURE() << message; }),
      application("tarsoq", services) {}

void EditorTest::WriteCatalogues(const CatalogueFiles& files) const {
    // A catalogue without a value is skipped, not deleted: a file written by an earlier call
    // stays.
    if (files.mech) {
        scratch.WriteFile("data/ostrel/mech.dat", *files.mech);
    }
    if (files.vehicle) {
        scratch.WriteFile("data/ostrel/vehicle.dat", *files.vehicle);
    }
    if (files.pilot) {
        scratch.WriteFile("data/ostrel/pilot.dat", *files.pilot);
    }
}

void EditorTest::StartEditor(const CatalogueFiles& files) {
    WriteCatalogues(files);
    dialog = std::make_unique<app::MissionUtilityDialog>(application);
    user = std::make_unique<platform::ui::headless::Scenario>(services, *dialog);
    user->Start();
}

void EditorTest::StartEditorWithFile(const std::string& missionFile) {
    // All three small catalogues are written here, whatever the test wrote before.
    WriteCatalogues(SmallCatalogues());
    dialog = std::make_unique<app::MissionUtilityDialog>(application);
    // The startup file is set before Start, so that the dialog already knows it when it comes up.
    dialog->SetStartupFile(missionFile);
    user = std::make_unique<platform::ui::headless::Scenario>(services, *dialog);
    user->Start();
}

ShownSlot EditorTest::Shown(int32_t slot) const {
    ShownSlot shown{-1, user->ListTexts(app::id::UnitList(slot)), user->Selection(app::id::UnitList(slot)),
                    user->Selection(app::id::PilotList(slot))};
    for (uint32_t type = 0; type < 4; ++type) {
        if (user->IsChecked(app::id::TypeButton(slot, type))) {
            // With types 1 and 3 both checked, the test fails at 3 and pressedType ends as 3; the
            // loop goes on so that each further button is reported too.
            EXPECT_EQ(shown.pressedType, -1) << "two type buttons pressed in slot " << slot;
            shown.pressedType = static_cast<int32_t>(type);
        }
    }
    return shown;
}

}  // namespace test_support
