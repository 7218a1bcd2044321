// Save never writes a mission without its catalogues unasked: with a catalogue missing, Save and Save As
// ask first ("Choose Game Folder…", "Save Anyway", "Cancel"), and nothing is written until the answer.
// Choosing a game folder that holds the catalogues loads them, keeps every field, shows every slot from
// the positions the mission holds and saves the file back byte for byte; a folder without them is refused
// by name. The mission is one the editor saved with its catalogues, opened again in an editor that has
// none, as a file outside every game tree is.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/scenarios/EditorScenario.h"
#include "tests/scenarios/MissionFileBytes.h"

namespace scenario_tests {
namespace {

namespace fs = std::filesystem;
namespace id = app::id;
using namespace test_support;

constexpr std::size_t kChooseGameFolder = 0;
constexpr std::size_t kSaveAnyway = 1;
constexpr std::size_t kCancel = 2;

class SaveWithoutCatalogues : public EditorScenario {
  protected:
    SaveWithoutCatalogues() {
        setenv("XDG_CONFIG_HOME", (scratch.Path() / "config").c_str(), 1);
        // The mission, made and saved where the catalogues are.
        StartEditor();
        EXPECT_TRUE(user->Type(id::MissionNameField, "Saltmarsh Convoy"));
        EXPECT_TRUE(user->Choose(id::UnitList(0), "Kite"));
        EXPECT_TRUE(user->Choose(id::PilotList(0), "Zed"));
        EXPECT_TRUE(user->Click(id::TypeButton(1, 3)));
        EXPECT_TRUE(user->Choose(id::UnitList(1), "Skiff"));
        EXPECT_TRUE(user->Click(id::DropCheatBox));
        fs::create_directories(scratch.Path() / "downloads");
        mission = (scratch.Path() / "downloads" / "saltmarsh_convoy.mpk").string();
        user->ChooseInNextFileDialog(mission);
        EXPECT_TRUE(user->Click(id::SaveAsButton));
        bytes = ReadFileText(mission);
        slots = dialog->slotTable;
        // The catalogues move to a game folder of their own; the editor's folder keeps none.
        fs::create_directories(game / "data");
        fs::rename(scratch.Path() / "data" / "ostrel", game / "data" / "ostrel");
        user.reset();
        dialog.reset();
        StartEditor(CatalogueFiles{});
        user->ChooseInNextFileDialog(mission);
        EXPECT_TRUE(user->Click(id::OpenButton));
        // The positions are the file's; the vehicle's pilot shows the empty pilot list's "none" (-1) until
        // the pilots are there.
        EXPECT_EQ(dialog->slotTable[0][0], slots[0][0]);
        EXPECT_EQ(dialog->slotTable[0][1].unitPosition, slots[0][1].unitPosition);
        EXPECT_TRUE(dialog->isSaved);
        fileDialogs = services.FileDialogs().size();
    }
    ~SaveWithoutCatalogues() override { unsetenv("XDG_CONFIG_HOME"); }

    const fs::path game = scratch.Path() / "velkora";
    std::string mission;
    std::string bytes;
    mission::SlotTable slots{};
    std::size_t fileDialogs = 0;
};

TEST_F(SaveWithoutCatalogues, AsksWhatWouldBeLostAndCancelWritesNothing) {
    ASSERT_TRUE(user->Type(id::MissionFileField, "x"));
    user->AnswerNextQuestion(static_cast<int32_t>(kCancel));
    ASSERT_TRUE(user->PressKeys(platform::ui::KeyModifier::Ctrl, 'S'));
    ASSERT_EQ(services.Questions().size(), 1u);
    const platform::ui::MessageBoxRequest& question = services.Questions()[0];
    EXPECT_EQ(
        question.text,
        "The unit and pilot catalogues are not loaded, so saving would remove the unit and pilot of every "
        "slot from saltmarsh_convoy.mpk.");
    EXPECT_EQ(question.buttons, platform::ui::MessageButtons::Choices);
    EXPECT_EQ(question.choices,
              (std::vector<std::string>{"Choose Game Folder\u2026", "Save Anyway", "Cancel"}));
    EXPECT_EQ(question.defaultChoice, kCancel);
    EXPECT_EQ(question.escapeChoice, kCancel);
    EXPECT_EQ(question.caption, "tarsoq");
    EXPECT_EQ(ReadFileText(mission), bytes);
    EXPECT_EQ(DirectoryEntries(mission.substr(0, mission.rfind('/'))),
              std::vector<std::string>{"saltmarsh_convoy.mpk"});
    EXPECT_FALSE(dialog->isSaved);
    EXPECT_EQ(services.FileDialogs().size(), fileDialogs);
    EXPECT_TRUE(services.FolderDialogs().empty());
}

TEST_F(SaveWithoutCatalogues, SaveAnywayWritesTheMissionWithoutItsProfiles) {
    user->AnswerNextQuestion(static_cast<int32_t>(kSaveAnyway));
    ASSERT_TRUE(user->Click(id::SaveButton));
    EXPECT_TRUE(dialog->isSaved);
    const std::vector<std::string> packets = SavedPackets(mission);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0].find("UnitProfile"), std::string::npos);
    EXPECT_NE(ReadFileText(mission), bytes);
}

TEST_F(SaveWithoutCatalogues, ChoosingTheGameFolderLoadsItsCataloguesReselectsTheSlotsAndSavesByteForByte) {
    ASSERT_EQ(user->ListTexts(id::UnitList(0)), std::vector<std::string>{});
    user->AnswerNextQuestion(static_cast<int32_t>(kChooseGameFolder));
    services.QueueFolderChoice(game.string());
    ASSERT_TRUE(user->Click(id::SaveButton));

    ASSERT_EQ(services.FolderDialogs().size(), 1u);
    EXPECT_EQ(services.Questions().size(), 1u);
    EXPECT_EQ(fs::current_path(), game);
    EXPECT_EQ(user->ListTexts(id::UnitList(0)), MechNames());
    EXPECT_EQ(user->SelectedText(id::UnitList(0)), "Kite");
    EXPECT_EQ(user->SelectedText(id::PilotList(0)), "Zed");
    EXPECT_EQ(user->ListTexts(id::UnitList(1)), VehicleNames());
    EXPECT_EQ(user->SelectedText(id::UnitList(1)), "Skiff");
    EXPECT_EQ(user->Text(id::MissionNameField), "Saltmarsh Convoy");
    EXPECT_EQ(dialog->slotTable, slots);
    EXPECT_TRUE(dialog->isSaved);
    EXPECT_EQ(ReadFileText(mission), bytes);
    EXPECT_EQ(user->Text(id::StatusLine),
              "Game folder " + game.string() + " \u2014 4 mechs, 3 vehicles, 3 pilots");
    EXPECT_EQ(ReadFileText(scratch.Path() / "config" / "tarsoq" / "settings"),
              "gameFolder=" + game.string() + "\n");
}

TEST_F(SaveWithoutCatalogues, AFolderWithoutTheCataloguesIsRefusedByNameAndNothingIsWritten) {
    fs::create_directories(scratch.Path() / "empty" / "data" / "ostrel");
    WriteFileText(scratch.Path() / "empty" / "data" / "ostrel" / "mech.dat", "");
    ASSERT_TRUE(user->Type(id::MissionFileField, "x"));
    user->AnswerNextQuestion(static_cast<int32_t>(kChooseGameFolder));
    services.QueueFolderChoice((scratch.Path() / "empty").string());
    user->AnswerNextQuestion(platform::ui::IdOk);
    ASSERT_TRUE(user->Click(id::SaveButton));
    ASSERT_EQ(services.Questions().size(), 2u);
    EXPECT_EQ(services.Questions()[1].text,
              (scratch.Path() / "empty").string() +
                  " is not a game folder: it has no data/ostrel/vehicle.dat and "
                  "data/ostrel/pilot.dat.");
    EXPECT_EQ(ReadFileText(mission), bytes);
    EXPECT_FALSE(dialog->isSaved);
    EXPECT_EQ(fs::current_path(), scratch.Path());
    // A cancelled folder dialog writes nothing either.
    user->AnswerNextQuestion(static_cast<int32_t>(kChooseGameFolder));
    services.QueueFolderChoice(std::nullopt);
    ASSERT_TRUE(user->Click(id::SaveButton));
    EXPECT_EQ(ReadFileText(mission), bytes);
    EXPECT_FALSE(dialog->isSaved);
}

// Save As on an untitled mission asks before its file dialog: nothing is chosen, nothing written.
TEST_F(SaveWithoutCatalogues, SaveAsAsksBeforeItsFileDialog) {
    user->AnswerNextQuestion(platform::ui::IdNo);
    ASSERT_TRUE(user->Click(id::NewButton));
    ASSERT_TRUE(user->Type(id::MissionNameField, "x"));
    user->AnswerNextQuestion(static_cast<int32_t>(kCancel));
    const std::size_t dialogs = services.FileDialogs().size();
    ASSERT_TRUE(user->Click(id::SaveAsButton));
    EXPECT_EQ(
        services.Questions().back().text,
        "The unit and pilot catalogues are not loaded, so saving would remove the unit and pilot of every "
        "slot from the new mission file.");
    EXPECT_EQ(services.FileDialogs().size(), dialogs);
}

// With the catalogues loaded, the Game Folder command (Ctrl+G) changes the folder all the same.
TEST_F(SaveWithoutCatalogues, CtrlGChoosesTheGameFolderAndKeepsTheUnsavedState) {
    ASSERT_TRUE(user->Type(id::MissionFileField, "x"));
    services.QueueFolderChoice(game.string());
    ASSERT_TRUE(user->PressKeys(platform::ui::KeyModifier::Ctrl, 'G'));
    EXPECT_EQ(user->SelectedText(id::UnitList(0)), "Kite");
    EXPECT_FALSE(dialog->isSaved);
    EXPECT_EQ(user->Text(id::MissionFileField).back(), 'x');
    EXPECT_TRUE(services.Questions().empty());
}

}  // namespace
}  // namespace scenario_tests
