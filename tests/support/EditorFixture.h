#pragma once

// The editor on the headless backend, started in a scratch directory that holds small catalogues: the
// test acts through `user` as the user would and reads the editor state from `dialog`.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Resource.h"
#include "app/tarsoq.h"
#include "app/tarsoqDlg.h"
#include "platform/ui/headless/HeadlessServices.h"
#include "platform/ui/headless/Scenario.h"
#include "tests/support/ScratchDirectory.h"

namespace test_support {

// The catalogue files of a test; none leaves the file out.
struct CatalogueFiles {
    std::optional<std::string> mech;
    std::optional<std::string> vehicle;
    std::optional<std::string> pilot;
};

// Four mechs, three vehicles and three pilots, each catalogue with its "(none)" record; not in list order.
CatalogueFiles SmallCatalogues();

// The names of SmallCatalogues in list order.
const std::vector<std::string>& MechNames();     // (none), Anvil, Brute, Kite
const std::vector<std::string>& VehicleNames();  // (none), Drover, Skiff
const std::vector<std::string>& PilotNames();    // (none), Ash, Zed

// What one visible slot shows.
struct ShownSlot {
    int32_t pressedType;  // the type button checked, -1 for none
    std::vector<std::string> unitTexts;
    int32_t unitSelection;
    int32_t pilotSelection;
};

class EditorTest : public ::testing::Test {
  protected:
    EditorTest();

    // Writes `files` into the scratch directory, the editor's current directory.
    void WriteCatalogues(const CatalogueFiles& files) const;
    // Writes `files` and starts the editor on them.
    void StartEditor(const CatalogueFiles& files = SmallCatalogues());
    // Starts the editor with the catalogues written so far and `missionFile` named as on the command line.
    void StartEditorWithFile(const std::string& missionFile);

    ShownSlot Shown(int32_t slot) const;
    mission::SlotEntry& Entry(int32_t side, int32_t slot) const { return dialog->slotTable[side][slot]; }

    test_support::CurrentScratchDirectory scratch;
    platform::ui::headless::HeadlessServices services;
    app::MissionUtilityApp application;
    std::unique_ptr<app::MissionUtilityDialog> dialog;
    std::unique_ptr<platform::ui::headless::Scenario> user;
};

}  // namespace test_support
