// Undo and redo of the user's edits: a scripted run of every kind of edit, the state recorded before each
// step, then every step taken back and made again, each time compared with the state recorded for it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Accelerators.h"
#include "tests/scenarios/EditorScenario.h"
#include "tests/scenarios/MissionFileBytes.h"

namespace scenario_tests {
namespace {

namespace id = app::id;
using platform::ui::KeyModifier::Ctrl;
using platform::ui::KeyModifier::Shift;

// What the window shows and the editor holds, the side included.
struct EditorView {
    // The text fields in the order of their ids.
    std::vector<std::string> texts;
    bool dropCheat = false;
    // Holds the entries of both sides, while the selections and pressed types below cover only the
    // side shown.
    mission::SlotTable slotTable{};
    int32_t side = 0;
    bool sideAPressed = false;
    std::vector<int32_t> unitSelections;
    std::vector<int32_t> pilotSelections;
    // Four entries for each slot, so type 3 of slot 2 is at 2 * 4 + 3 = 11.
    std::vector<bool> typesPressed;

    // Compares every member, so a member added here must also be filled in by Now() to have any
    // effect.
    bool operator==(const EditorView&) const = default;
};

// Gives only the texts, the drop cheat and the side; two views that differ just in their slots
// print alike.
void PrintTo(const EditorView& shown, std::ostream* out) {
    for (const std::string& text : shown.texts) {
        *out << "\"" << text << "\" ";
    }
    *out << "cheat " << shown.dropCheat << " side " << shown.side;
}

// One step of the script: `what` names it in a failure trace, and `act` returns false when the
// window refuses any part of it.
struct Edit {
    const char* what;
    std::function<bool(platform::ui::headless::Scenario&)> act;
};

class UndoRedo : public EditorScenario {
  protected:
    // Reads the controls and the editor's own state together, so a comparison also catches a
    // window that no longer agrees with the slot table.
    EditorView Now() const {
        EditorView shown;
        // Relies on the ids of the text fields being consecutive.
        for (int32_t field = id::FirstTextField; field <= id::LastTextField; ++field) {
            shown.texts.push_back(user->Text(field));
        }
        shown.dropCheat = user->IsChecked(id::DropCheatBox);
        shown.slotTable = dialog->slotTable;
        shown.side = dialog->currentSide;
        shown.sideAPressed = user->IsChecked(id::SideAButton);
        for (int32_t slot = 0; slot < 12; ++slot) {
            shown.unitSelections.push_back(user->Selection(id::UnitList(slot)));
            shown.pilotSelections.push_back(user->Selection(id::PilotList(slot)));
            for (uint32_t type = 0; type < 4; ++type) {
                shown.typesPressed.push_back(user->IsChecked(id::TypeButton(slot, type)));
            }
        }
        return shown;
    }

    // Every kind of edit, on both sides, with showing a side (no edit) in between.
    std::vector<Edit> Script() const {
        return {
            {"type a mission name", [](auto& u) { return u.Type(id::MissionNameField, "Ridge"); }},
            {"replace the map file", [](auto& u) { return u.Replace(id::MapFileField, "salt_flats"); }},
            {"type resource points", [](auto& u) { return u.Type(id::ResourcePointsField, "1200"); }},
            {"press W in slot 0", [](auto& u) { return u.Click(id::TypeButton(0, 1)); }},
            {"choose a unit in slot 1", [](auto& u) { return u.Choose(id::UnitList(1), "Brute"); }},
            {"choose a pilot in slot 1", [](auto& u) { return u.Choose(id::PilotList(1), "Ash"); }},
            {"press V in slot 2", [](auto& u) { return u.Click(id::TypeButton(2, 3)); }},
            {"check drop cheat", [](auto& u) { return u.Click(id::DropCheatBox); }},
            {"show side B, choose a unit in slot 0",
             [](auto& u) { return u.Click(id::SideBButton) && u.Choose(id::UnitList(0), "Kite"); }},
            {"press J in slot 3 of side B", [](auto& u) { return u.Click(id::TypeButton(3, 2)); }},
            {"show side A, type into the purchase file",
             [](auto& u) { return u.Click(id::SideAButton) && u.Type(id::PurchaseFileField, "std"); }},
            {"clear drop cheat", [](auto& u) { return u.Click(id::DropCheatBox); }},
        };
    }
};

// Runs the 12 steps, undoes them from index 11 down to 0 and redoes them from 0 up. before[i] and
// after[i] enclose step i, and since nothing happens between steps, after[i] equals before[i + 1].
TEST_F(UndoRedo, EveryStepGoesBackToTheStateBeforeItAndForwardToTheStateAfter) {
    StartEditor();
    const std::vector<Edit> script = Script();
    std::vector<EditorView> before;
    std::vector<EditorView> after;
    for (const Edit& edit : script) {
        SCOPED_TRACE(edit.what);
        EditorView state = Now();
        // A step that fails stops the test here, since the later indexes of `before` and `after`
        // would no longer match the script.
        ASSERT_TRUE(edit.act(*user));
        before.push_back(state);
        after.push_back(Now());
    }
    // The side shown at the end is A; the last step but two was made on side B.
    for (std::size_t step = script.size(); step-- > 0;) {
        SCOPED_TRACE(script[step].what);
        // A focused text field keeps Ctrl+Z for itself, and the editor's undo would not run.
        ASSERT_TRUE(user->Focus(id::SaveButton));  // outside any text field
        ASSERT_TRUE(user->PressKeys(Ctrl, 'Z'));
        // The state before the step, shown on the side the step was made on (a side shown before an edit
        // in the same step is where that edit was made).
        EditorView expected = before[step];
        // For "show side B, choose a unit in slot 0", `before` was recorded on side A but the unit
        // was chosen on side B. Undo takes back the choice and stays on B, because showing a side
        // is no edit.
        expected.side = after[step].side;
        expected.sideAPressed = after[step].sideAPressed;
        if (expected.side != before[step].side) {
            // The lists of the other side show that side's entries; compare the editor state only.
            EXPECT_EQ(Now().texts, expected.texts);
            EXPECT_EQ(Now().dropCheat, expected.dropCheat);
            EXPECT_EQ(Now().slotTable, expected.slotTable);
            EXPECT_EQ(Now().side, expected.side);
        } else {
            EXPECT_EQ(Now(), expected);
        }
        // Holds even after the last undo, when the fields are back at their starting state: an
        // undo counts as a change.
        EXPECT_FALSE(dialog->isSaved);
    }
    // Nothing more to take back.
    const EditorView first = Now();
    // With an empty history the editor still takes the key, so PressKeys returns true, and nothing
    // changes.
    ASSERT_TRUE(user->PressKeys(Ctrl, 'Z'));
    EXPECT_EQ(Now(), first);

    for (std::size_t step = 0; step < script.size(); ++step) {
        SCOPED_TRACE(script[step].what);
        ASSERT_TRUE(user->PressKeys(Ctrl | Shift, 'Z'));
        // Needs no exception for the side: each `after` was recorded on the side its edit was made
        // on, and redo shows that side.
        EXPECT_EQ(Now(), after[step]);
    }
    EXPECT_TRUE(services.Questions().empty());
}

// Typing "Ridge" and the Backspace after it make one step, and the text in the map file field
// makes a second. The first undo therefore empties only the map file, leaving "Ridg", and the
// second returns to the blank editor.
TEST_F(UndoRedo, TypingInOneFieldIsOneStepAndANewEditDropsTheRedoSteps) {
    StartEditor();
    const EditorView blank = Now();
    ASSERT_TRUE(user->Type(id::MissionNameField, "Ridge"));
    ASSERT_TRUE(user->Backspace(id::MissionNameField));
    ASSERT_TRUE(user->Type(id::MapFileField, "flats"));
    const EditorView typedBoth = Now();
    ASSERT_TRUE(user->Focus(id::NewButton));
    ASSERT_TRUE(user->PressKeys(Ctrl, 'Z'));
    EXPECT_EQ(user->Text(id::MapFileField), "");
    EXPECT_EQ(user->Text(id::MissionNameField), "Ridg");
    ASSERT_TRUE(user->PressKeys(Ctrl, 'Z'));
    EXPECT_EQ(Now(), blank);

    // Redoes just the first of the two steps, so the map file step is still waiting when the new
    // edit comes and there is something to drop.
    ASSERT_TRUE(user->PressKeys(Ctrl | Shift, 'Z'));
    ASSERT_TRUE(user->Click(id::TypeButton(5, 3)));
    const EditorView afterNewEdit = Now();
    ASSERT_TRUE(user->PressKeys(Ctrl | Shift, 'Z'));  // nothing to redo any more
    EXPECT_EQ(Now(), afterNewEdit);
    // The map file text did not come back.
    EXPECT_NE(Now(), typedBoth);
}

TEST_F(UndoRedo, AFocusedTextFieldKeepsTheKeysForItsOwnUndo) {
    StartEditor();
    // Puts a step into the editor's history first, so that an undo reaching the editor would show
    // as a released button.
    ASSERT_TRUE(user->Click(id::TypeButton(0, 2)));
    ASSERT_TRUE(user->Type(id::MissionNameField, "x"));
    // False means that the editor did not take the keys while the text field has the focus.
    EXPECT_FALSE(user->PressKeys(Ctrl, 'Z'));
    EXPECT_FALSE(user->PressKeys(Ctrl | Shift, 'Z'));
    EXPECT_EQ(user->Text(id::MissionNameField), "x");
    EXPECT_TRUE(user->IsChecked(id::TypeButton(0, 2)));
}

TEST_F(UndoRedo, ClicksThatChangeNothingAreNoSteps) {
    StartEditor();
    ASSERT_TRUE(user->Click(id::TypeButton(0, 1)));
    ASSERT_TRUE(user->Click(id::TypeButton(0, 1)));  // already down
    ASSERT_TRUE(user->Click(id::TypeButton(1, 3)));
    EXPECT_FALSE(user->Choose(id::PilotList(1), "Zed"));  // a vehicle's pilot list takes no choice
    // Only the two type buttons that changed a slot count; the repeated click and the refused
    // choice add nothing.
    EXPECT_EQ(dialog->History().UndoCount(), 2u);
}

TEST_F(UndoRedo, NewAndOpenStartAFreshHistory) {
    const std::string path = PutMissionFile(
        "crossing.mpk", {ScenarioMissionText("crossing_packet0.ini"), std::string("Hold the ford.\0", 15)});
    StartEditor();
    // Leaves a step in the history before Open, which an undo would bring back if Open kept it.
    ASSERT_TRUE(user->Type(id::MissionNameField, "mine"));
    user->AnswerNextQuestion(platform::ui::IdNo);
    user->ChooseInNextFileDialog(path);
    ASSERT_TRUE(user->PressKeys(Ctrl, 'O'));
    const EditorView opened = Now();
    ASSERT_TRUE(user->Focus(id::SideAButton));
    ASSERT_TRUE(user->PressKeys(Ctrl, 'Z'));
    EXPECT_EQ(Now(), opened);
    // An undo that took anything back would have marked the mission unsaved.
    EXPECT_TRUE(dialog->isSaved);

    // The same again for New: an edit to the opened mission gives the history a step, and No lets
    // the edit go.
    ASSERT_TRUE(user->Choose(id::UnitList(3), 1));
    user->AnswerNextQuestion(platform::ui::IdNo);
    ASSERT_TRUE(user->Click(id::NewButton));
    const EditorView fresh = Now();
    ASSERT_TRUE(user->PressKeys(Ctrl, 'Z'));
    EXPECT_EQ(Now(), fresh);
    EXPECT_FALSE(dialog->History().CanUndo());
}

// Saving keeps the history, so the typed name can still be taken back afterwards. The file then
// differs from the window, which is why the mission must count as unsaved again.
TEST_F(UndoRedo, AnUndoAfterASaveMarksTheMissionUnsavedAndTheNextSaveWritesIt) {
    StartEditor();
    ASSERT_TRUE(user->Type(id::MissionNameField, "Ridge"));
    const std::string path = SavegamePath("ridge.mpk");
    user->ChooseInNextFileDialog(path);
    ASSERT_TRUE(user->Click(id::SaveAsButton));
    ASSERT_TRUE(dialog->isSaved);
    ASSERT_TRUE(user->PressKeys(Ctrl, 'Z'));
    EXPECT_FALSE(dialog->isSaved);
    EXPECT_EQ(user->Text(id::MissionNameField), "");
    // No file dialog answer is queued: Save writes to the path chosen in Save As, and the empty
    // name in the first packet shows that the undone state reached the file.
    ASSERT_TRUE(user->PressKeys(Ctrl, 'S'));
    EXPECT_NE(SavedPackets(path).at(0).find("st LongMissionName=\"\""), std::string::npos);
}

}  // namespace
}  // namespace scenario_tests
