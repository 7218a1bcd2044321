// The keyboard shortcuts of the mission editor send the same commands as its buttons, and a missing
// catalogue file is named on the error stream with the way to choose a game folder.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/ui/Accelerators.h"
#include "tests/support/EditorFixture.h"

namespace app_tests {

using namespace app;

using namespace test_support;
namespace {

namespace id = app::id;
using platform::ui::KeyModifier::Ctrl;
using platform::ui::KeyModifier::Shift;

// Presses keys on the headless editor and checks that the right dialog or question came of them. A
// table row gives the keys, a prepare step that queues the answers and a check of what the
// services recorded; one test body runs them in that order, because the command asks while the key
// is being pressed. Two more tests use the plain fixture, one for keys that belong to no command
// and one for the messages written at start when catalogue files are missing.
struct ShortcutCase {
    const char* name;
    uint32_t modifiers;
    int32_t key;
    // Answers the request the command makes and checks it came.
    std::function<void(platform::ui::headless::Scenario&)> prepare;
    std::function<void(const platform::ui::headless::HeadlessServices&)> check;
};

// Prints the row's name when a case fails; the two function members have no readable form.
void PrintTo(const ShortcutCase& c, std::ostream* out) {
    *out << c.name;
}

class Shortcut : public EditorTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(Shortcut, SendsTheCommandOfItsButtonAndChangesNoCaption) {
    StartEditor();
    // Leaves an unsaved edit, which is what makes New and Open ask about the changes first.
    ASSERT_TRUE(user->Type(id::MissionNameField, "unsaved"));
    // Moves the focus out of the name field, so that the keys reach the editor and not a text
    // being typed.
    ASSERT_TRUE(user->Focus(id::SideAButton));
    // Taken after the edit, so a difference found later can come just from the shortcut.
    const std::string caption = user->Caption();
    // The answers have to be waiting before the key is pressed, as the command runs inside
    // PressKeys.
    GetParam().prepare(*user);
    EXPECT_TRUE(user->PressKeys(GetParam().modifiers, GetParam().key));
    GetParam().check(services);
    // An answer or file choice left over would mean that the command did not ask what the row
    // expects.
    EXPECT_EQ(services.PendingAnswers(), 0u);
    EXPECT_EQ(services.PendingFileChoices(), 0u);
    EXPECT_EQ(user->Caption(), caption);
    EXPECT_EQ(user->Text(id::NewButton), "New");
    EXPECT_EQ(user->Text(id::SaveAsButton), "Save As...");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Shortcut,
    ::testing::Values(ShortcutCase{"CtrlN_New", Ctrl, 'N',
                                   [](platform::ui::headless::Scenario& u) {
                                       // Cancel ends New at its first question, so one recorded
                                       // question is enough to know the command.
                                       u.AnswerNextQuestion(platform::ui::IdCancel);
                                   },
                                   [](const auto& s) {
                                       // The size is asserted before the first element is read. A
                                       // failure leaves just this function, and the checks after
                                       // it in the test body still run.
                                       ASSERT_EQ(s.Questions().size(), 1u);
                                       EXPECT_EQ(s.Questions()[0].text,
                                                 "Changes have not been saved. Save this file now?");
                                   }},
                      ShortcutCase{"CtrlO_Open", Ctrl, 'O',
                                   [](platform::ui::headless::Scenario& u) {
                                       // No lets Open go on without saving, which brings up the
                                       // file dialog that the next line cancels.
                                       u.AnswerNextQuestion(platform::ui::IdNo);
                                       u.CancelNextFileDialog();
                                   },
                                   [](const auto& s) {
                                       ASSERT_EQ(s.FileDialogs().size(), 1u);
                                       // The mode tells Open from Save, since both use the same
                                       // kind of file dialog.
                                       EXPECT_EQ(s.FileDialogs()[0].mode, platform::ui::FileDialogMode::Open);
                                   }},
                      ShortcutCase{"CtrlS_Save", Ctrl, 'S',
                                   [](platform::ui::headless::Scenario& u) { u.CancelNextFileDialog(); },
                                   [](const auto& s) {
                                       // Untitled: Save runs Save As.
                                       ASSERT_EQ(s.FileDialogs().size(), 1u);
                                       EXPECT_EQ(s.FileDialogs()[0].mode, platform::ui::FileDialogMode::Save);
                                   }},
                      ShortcutCase{"CtrlShiftS_SaveAs", Ctrl | Shift, 'S',
                                   [](platform::ui::headless::Scenario& u) { u.CancelNextFileDialog(); },
                                   [](const auto& s) {
                                       ASSERT_EQ(s.FileDialogs().size(), 1u);
                                       // The title is checked here, as the Save mode alone would
                                       // not differ from the row above.
                                       EXPECT_EQ(s.FileDialogs()[0].title,
                                                 "Save Velkora Multiplayer Data File");
                                   }},
                      ShortcutCase{"F1_Help", platform::ui::KeyModifier::None, platform::ui::Key::F1,
                                   [](platform::ui::headless::Scenario&) {},
                                   [](const auto& s) {
                                       ASSERT_EQ(s.ModalRuns().size(), 1u);
                                       EXPECT_EQ(s.ModalRuns()[0].templateId, app::resource::TextDialog);
                                       // Help and Check share the TextDialog template, so the
                                       // caption is what tells the two apart.
                                       EXPECT_EQ(s.ModalRuns()[0].caption, "Help");
                                   }},
                      ShortcutCase{"F7_Check", platform::ui::KeyModifier::None, platform::ui::Key::F7,
                                   [](platform::ui::headless::Scenario&) {},
                                   [](const auto& s) {
                                       ASSERT_EQ(s.ModalRuns().size(), 1u);
                                       EXPECT_EQ(s.ModalRuns()[0].templateId, app::resource::TextDialog);
                                       EXPECT_EQ(s.ModalRuns()[0].caption, "Check");
                                   }},
                      ShortcutCase{"CtrlD_Details", Ctrl, 'D', [](platform::ui::headless::Scenario&) {},
                                   [](const auto& s) {
                                       ASSERT_EQ(s.ModalRuns().size(), 1u);
                                       // Details has a template of its own, which is enough to
                                       // know it without a caption.
                                       EXPECT_EQ(s.ModalRuns()[0].templateId, app::resource::DetailsDialog);
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, KeysWithoutAShortcutDoNothing) {
    StartEditor();
    // PressKeys returns false when no shortcut takes the keys; Q with Ctrl must not end the editor
    // either.
    EXPECT_FALSE(user->PressKeys(Ctrl, 'Q'));
    // Shift+S is Save As without its Ctrl, so this shows that the modifiers have to match in full.
    EXPECT_FALSE(user->PressKeys(Shift, 'S'));
    EXPECT_FALSE(user->Ended());
}

TEST_F(EditorTest, EachMissingCatalogueIsNamedOnTheErrorStreamAndTheEditorStillStarts) {
    CatalogueFiles onlyPilots;
    // The pilot file alone is filled in, which leaves the mech and vehicle files missing.
    onlyPilots.pilot = SmallCatalogues().pilot;
    // The capture has to begin before StartEditor, because the messages are written while the
    // editor starts.
    testing::internal::CaptureStderr();
    StartEditor(onlyPilots);
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string folder = scratch.Path().string();
    const std::string advice =
        "; its lists stay empty (choose the game folder with Ctrl+G in the editor, or with --game DIR)\n";
    // The whole output is compared: one line for the mech list, then one for the vehicle list, and
    // none for the pilots, whose file is there.
    EXPECT_EQ(errors, "tarsoq: catalogue data/ostrel/mech.dat cannot be read in " + folder + advice +
                          "tarsoq: catalogue data/ostrel/vehicle.dat cannot be read in " + folder + advice);
    // The news goes to the error stream alone; no question holds up the start, and the mission
    // does not count as changed.
    EXPECT_TRUE(services.Questions().empty());
    EXPECT_TRUE(dialog->isSaved);
    // The catalogue that could be read is still used, so two missing files do not empty the third
    // list.
    EXPECT_EQ(user->ListTexts(id::PilotList(0)), PilotNames());
}

}  // namespace
}  // namespace app_tests
