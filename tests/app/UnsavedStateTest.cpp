// The unsaved state means an edit was made: every control of the editor and every command is used once on
// a saved mission, and the state after it is what a designer expects. Typing, a type button, a unit or
// pilot choice and "Drop Cheat" are edits; showing a side, the About box, a cancelled file or folder dialog,
// choosing the same game folder again, New and a Save are not (nor the program's own list refreshes that
// come with them). The caption's "*" follows the state.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <stdlib.h>

#include "tests/support/EditorFixture.h"

namespace app_tests {
namespace {

namespace id = app::id;
using platform::ui::ControlKind;
using test_support::EditorTest;

class UnsavedState : public EditorTest {
  protected:
    // A fresh, saved editor whose side B holds a vehicle, so that showing it applies the vehicle pilot rule.
    void Restart() {
        user.reset();
        dialog.reset();
        StartEditor();
        dialog->slotTable[1][4] = mission::SlotEntry{1, 3, 2};
        ASSERT_TRUE(dialog->isSaved);
    }
    void ExpectState(bool edited, const std::string& what) {
        EXPECT_EQ(dialog->isSaved, !edited) << what;
        EXPECT_EQ(user->Caption().back() == '*', edited) << what << ": " << user->Caption();
    }
};

TEST_F(UnsavedState, EveryControlCountsOnlyWhenItEditsTheMission) {
    StartEditor();
    std::vector<std::pair<int32_t, ControlKind>> controls;
    for (const auto& control : dialog->Controls()) {
        controls.emplace_back(control->Id(), control->Kind());
    }
    int checked = 0;
    for (const auto& [control, kind] : controls) {
        const std::string what = "control " + std::to_string(control);
        Restart();
        switch (kind) {
            case ControlKind::TextField:
                ASSERT_TRUE(user->Type(control, "7")) << what;
                ExpectState(true, what);
                break;
            case ControlKind::DropDownList:
                ASSERT_TRUE(user->Choose(control, 1)) << what;
                ExpectState(true, what);
                break;
            case ControlKind::CheckBox:
                ASSERT_TRUE(user->Click(control)) << what;
                ExpectState(true, what);
                break;
            case ControlKind::RadioButton: {
                ASSERT_TRUE(user->Click(control)) << what;
                const bool side = control == id::SideAButton || control == id::SideBButton;
                ExpectState(!side, what);
                break;
            }
            default:
                continue;  // labels, frames, and the push buttons below
        }
        ++checked;
    }
    EXPECT_EQ(checked, 5 + 1 + 2 + 12 * 6);
}

TEST_F(UnsavedState, NoCommandCountsAsAnEdit) {
    const std::string folder = std::filesystem::current_path().string();
    struct Command {
        const char* name;
        std::function<void(EditorTest&)> prepare;
        std::function<bool(platform::ui::headless::Scenario&)> run;
    };
    using Scenario = platform::ui::headless::Scenario;
    const Command commands[] = {
        {"About", [](EditorTest&) {}, [](Scenario& u) { return u.Click(id::AboutButton); }},
        {"AboutFromTheSystemMenu", [](EditorTest&) {},
         [](Scenario& u) { return u.ChooseSystemMenuItem(16u); }},
        {"F1", [](EditorTest&) {},
         [](Scenario& u) { return u.PressKeys(platform::ui::KeyModifier::None, platform::ui::Key::F1); }},
        {"OpenCancelled", [](EditorTest&) {},
         [](Scenario& u) {
             u.CancelNextFileDialog();
             return u.Click(id::OpenButton);
         }},
        {"GameFolderCancelled", [](EditorTest&) {},
         [](Scenario& u) {
             u.GetServices().QueueFolderChoice(std::nullopt);
             return u.PressKeys(platform::ui::KeyModifier::Ctrl, 'G');
         }},
        {"TheSameGameFolderAgain", [](EditorTest&) {},
         [folder](Scenario& u) {
             u.GetServices().QueueFolderChoice(folder);
             return u.ChooseSystemMenuItem(32u);
         }},
        {"UndoWithNothingToTakeBack", [](EditorTest&) {},
         [](Scenario& u) {
             // Away from the text fields, which keep the key for their own typing.
             return u.Focus(id::SideAButton) && u.PressKeys(platform::ui::KeyModifier::Ctrl, 'Z');
         }},
        {"New", [](EditorTest&) {}, [](Scenario& u) { return u.Click(id::NewButton); }},
        {"SaveAs", [](EditorTest&) {},
         [](Scenario& u) {
             u.ChooseInNextFileDialog((std::filesystem::current_path() / "saved.mpk").string());
             return u.Click(id::SaveAsButton);
         }},
    };
    for (const Command& command : commands) {
        Restart();
        setenv("XDG_CONFIG_HOME", (scratch.Path() / "config").c_str(), 1);
        command.prepare(*this);
        ASSERT_TRUE(command.run(*user)) << command.name;
        ExpectState(false, command.name);
        EXPECT_FALSE(user->Ended()) << command.name;
        unsetenv("XDG_CONFIG_HOME");
    }
    // A Save after an edit ends the unsaved state and the "*".
    Restart();
    ASSERT_TRUE(user->Type(id::MissionNameField, "x"));
    ExpectState(true, "typed");
    user->ChooseInNextFileDialog((scratch.Path() / "x.mpk").string());
    ASSERT_TRUE(user->Click(id::SaveButton));
    ExpectState(false, "saved");
    EXPECT_EQ(user->Caption(), "Multiplayer Mission Utility - " + (scratch.Path() / "x.mpk").string());
}

}  // namespace
}  // namespace app_tests
