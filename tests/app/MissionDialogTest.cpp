// The mission editor dialog: start-up, New with its question, what marks a mission unsaved, the text
// fields' limits, About, Exit and the keys that end the dialog, and the minimised icon.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "tests/support/EditorFixture.h"

namespace app_tests {

using namespace app;

using namespace test_support;
namespace {

using app::MissionUtilityDialog;
namespace id = app::id;

// The fields a blank mission must show empty. Resource points belong here too, although its
// digits-only rule keeps it out of the length cases of TextFieldLimits.
const int32_t kTextFields[] = {id::MissionFileField, id::MapFileField, id::PurchaseFileField,
                               id::ResourcePointsField, id::MissionNameField};

// Shared by start-up and New, so both are held to the same blank state. The checks are EXPECTs, so
// one run reports every difference. The drop cheat, long map name and description are left out
// because New keeps them.
void ExpectBlankSideA(const MissionUtilityDialog& dialog, platform::ui::headless::Scenario& user) {
    EXPECT_EQ(user.Caption(), "Multiplayer Mission Utility");
    for (int32_t field : kTextFields) {
        EXPECT_EQ(user.Text(field), "") << "field " << field;
    }
    EXPECT_EQ(dialog.currentSide, 0);
    EXPECT_TRUE(user.IsChecked(id::SideAButton));
    EXPECT_FALSE(user.IsChecked(id::SideBButton));
    // Compares the whole table with a default one, so entries left on the side that is not shown
    // are found as well.
    EXPECT_EQ(dialog.slotTable, mission::SlotTable{});
    // The group box caption carries the side's letter, so after a New from side B this shows that
    // the captions were refreshed and not just currentSide.
    EXPECT_EQ(user.Text(id::GroupBox(2)), " Force Group 2 - Side A ");
    EXPECT_FALSE(dialog.filePath.has_value());
    EXPECT_TRUE(dialog.isSaved);
}

class StartUp : public EditorTest {};

// Checks what the user sees in the twelve slots as well as the dialog's own state. No slot shows
// vehicles at start-up, so the vehicle record count is what proves that the third catalogue was
// read.
TEST_F(StartUp, ShowsABlankSavedMissionOnSideAWithoutAQuestion) {
    StartEditor();
    EXPECT_TRUE(services.Questions().empty());
    ExpectBlankSideA(*dialog, *user);
    for (int32_t slot = 0; slot < 12; ++slot) {
        ShownSlot shown = Shown(slot);
        // Type 0 goes with the mech names. The later case that clicks the type button already
        // pressed relies on this starting state.
        EXPECT_EQ(shown.pressedType, 0) << "slot " << slot;
        EXPECT_EQ(shown.unitTexts, MechNames()) << "slot " << slot;
        EXPECT_EQ(shown.unitSelection, 0) << "slot " << slot;
        EXPECT_EQ(user->ListTexts(id::PilotList(slot)), PilotNames()) << "slot " << slot;
        EXPECT_EQ(shown.pilotSelection, 0) << "slot " << slot;
    }
    EXPECT_EQ(user->FocusId(), id::ResourcePointsField);
    EXPECT_EQ(dialog->mechCatalogue.RecordCount(), 4u);
    EXPECT_EQ(dialog->vehicleCatalogue.RecordCount(), 3u);
    EXPECT_EQ(dialog->pilotCatalogue.RecordCount(), 3u);
}

TEST_F(StartUp, AddsTheAboutItemToTheSystemMenuAndSetsTheIcons) {
    StartEditor();
    std::vector<platform::ui::SystemMenuItem> items = user->OpenSystemMenu();
    // Must stop the test here when items are missing, since the next lines index up to items[2].
    ASSERT_GE(items.size(), 3u);
    EXPECT_TRUE(items[0].separator);
    // Both item ids are multiples of 16 because Windows uses the low four bits of a system command
    // itself. An id that differed only in those bits could not be told apart.
    EXPECT_EQ(items[1], (platform::ui::SystemMenuItem{false, 16, "&About tarsoq..."}));
    EXPECT_EQ(items[2], (platform::ui::SystemMenuItem{false, 32, "&Game Folder\u2026"}));
    EXPECT_EQ(dialog->GetIcon(platform::ui::IconSize::Big), dialog->appIcon.large);
    EXPECT_EQ(dialog->GetIcon(platform::ui::IconSize::Small), dialog->appIcon.small);
    EXPECT_TRUE(dialog->appIcon.large.IsValid());
    EXPECT_EQ(dialog->appIcon.large.width, 32);
    EXPECT_TRUE(dialog->appIcon.small.IsValid());
    EXPECT_EQ(dialog->appIcon.small.width, 16);
    // Compared by address: the dialog hands out a pointer to its own member, which is good only as
    // long as the dialog lives.
    EXPECT_EQ(dialog->OnQueryDragIcon(), &dialog->appIcon.large);
}

// An empty list has no selection, so ListError is expected here where a filled list gives 0.
// Absent catalogues neither raise a question nor mark the mission unsaved.
TEST_F(StartUp, MissingCataloguesLeaveEmptyListsAndNoQuestion) {
    StartEditor(CatalogueFiles{});
    EXPECT_TRUE(services.Questions().empty());
    EXPECT_TRUE(dialog->isSaved);
    for (int32_t slot = 0; slot < 12; ++slot) {
        EXPECT_TRUE(user->ListTexts(id::UnitList(slot)).empty());
        EXPECT_TRUE(user->ListTexts(id::PilotList(slot)).empty());
        EXPECT_EQ(user->Selection(id::PilotList(slot)), platform::ui::ListError);
    }
}

// InitInstance runs the editor within the call and returns false even though the editor ended
// normally, so false is no sign of failure here. The name comes from the program path with its
// folder and extension dropped.
TEST_F(StartUp, InitInstanceRunsTheEditorAndReturnsFalse) {
    WriteCatalogues(SmallCatalogues());
    app::MissionUtilityApp tarsoq("/opt/velkora/bin/tarsoq.exe", services);
    EXPECT_EQ(tarsoq.Name(), "tarsoq");
    std::string seenCaption;
    // The script stores the caption in a local by reference, which works because the editor runs
    // before this test returns. An empty seenCaption would mean the script never ran.
    services.SetMainScript([&seenCaption](platform::ui::headless::Scenario& editor) {
        seenCaption = editor.Caption();
        editor.PressEscape();
    });
    EXPECT_FALSE(tarsoq.InitInstance());
    EXPECT_EQ(seenCaption, "Multiplayer Mission Utility");
}

// A mission with unsaved changes and something to lose: a typed name, side B shown with a vehicle, a
// title and a map name.
void MakeUnsavedChanges(MissionUtilityDialog& dialog, platform::ui::headless::Scenario& user) {
    // The order matters: side B is shown first so that the vehicle lands on that side, and the
    // type button is clicked before the choice because it refills the unit list. Position 2 then
    // means the third vehicle. A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(user.Type(id::MissionNameField, "Ridge"));
    ASSERT_TRUE(user.Click(id::SideBButton));
    ASSERT_TRUE(user.Click(id::TypeButton(2, 3)));
    ASSERT_TRUE(user.Choose(id::UnitList(2), 2));
    // Path, title and map name are set directly, so no file dialog is needed. The title is given
    // without an asterisk, yet the Cancel case expects one at the end of the caption.
    dialog.filePath = "missions/ridge.mpk";
    dialog.SetWindowText("Multiplayer Mission Utility - missions/ridge.mpk");
    dialog.longMapName = "Salt Flats";
    ASSERT_FALSE(dialog.isSaved);
}

class NewMission : public EditorTest {};

TEST_F(NewMission, OnASavedMissionAsksNothing) {
    StartEditor();
    dialog->filePath = "missions/ridge.mpk";
    // Gives New something to undo without marking the mission unsaved, since merely showing the
    // other side is no change.
    ASSERT_TRUE(user->Click(id::SideBButton));
    ASSERT_TRUE(dialog->isSaved);
    ASSERT_TRUE(user->Click(id::NewButton));
    EXPECT_TRUE(services.Questions().empty());
    ExpectBlankSideA(*dialog, *user);
}

// One answer to the question and whether New then blanks the mission. The name becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct AnswerCase {
    const char* name;
    int32_t answer;
    bool resets;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. Without it a failure would print the raw bytes of the struct.
void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class NewMissionAnswer : public EditorTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(NewMissionAnswer, OnAnUnsavedMissionAsksAndFollowsTheAnswer) {
    StartEditor();
    MakeUnsavedChanges(*dialog, *user);
    // Ticked so that the check at the end can tell a kept drop cheat from one that was reset.
    user->Click(id::DropCheatBox);
    // Taken after the last edit, so the Cancel branch compares with the table exactly as New found
    // it.
    mission::SlotTable before = dialog->slotTable;
    // Yes saves the mission to its file, missions/ridge.mpk, before the reset.
    std::filesystem::create_directories(scratch.Path() / "missions");

    // The answer must be queued before the click, because the question is asked and acted on
    // before Click returns.
    user->AnswerNextQuestion(GetParam().answer);
    ASSERT_TRUE(user->Click(id::NewButton));

    ASSERT_EQ(services.Questions().size(), 1u);
    const platform::ui::MessageBoxRequest& question = services.Questions()[0];
    EXPECT_EQ(question.text, "Changes have not been saved. Save this file now?");
    EXPECT_EQ(question.caption, "tarsoq");
    EXPECT_EQ(question.buttons, platform::ui::MessageButtons::YesNoCancel);
    EXPECT_EQ(question.icon, platform::ui::MessageIcon::Question);
    // Yes and No both lead here and differ only in the file on disk. Slot 2 held a vehicle, so
    // finding the mech names there shows that its unit list was refilled.
    if (GetParam().resets) {
        ExpectBlankSideA(*dialog, *user);
        EXPECT_EQ(Shown(2).unitTexts, MechNames());
    } else {
        // Cancel must leave everything as it was: flag, text, side, table, lists, path and title.
        EXPECT_FALSE(dialog->isSaved);
        EXPECT_EQ(user->Text(id::MissionNameField), "Ridge");
        EXPECT_EQ(dialog->currentSide, 1);
        EXPECT_TRUE(user->IsChecked(id::SideBButton));
        EXPECT_EQ(dialog->slotTable, before);
        EXPECT_EQ(Shown(2).unitTexts, VehicleNames());
        EXPECT_EQ(Shown(2).unitSelection, 2);
        EXPECT_EQ(dialog->filePath, "missions/ridge.mpk");
        EXPECT_EQ(user->Caption(), "Multiplayer Mission Utility - missions/ridge.mpk*");
    }
    // Only Yes writes the file; No and Cancel leave the disk alone.
    EXPECT_EQ(std::filesystem::exists(scratch.Path() / "missions" / "ridge.mpk"),
              GetParam().answer == platform::ui::IdYes);
    // New never touches the drop cheat, the long map name or the description.
    EXPECT_TRUE(user->IsChecked(id::DropCheatBox));
    EXPECT_EQ(dialog->longMapName, "Salt Flats");
}

// Yes runs Save first; the Save that Yes runs is covered with the mission file commands.
INSTANTIATE_TEST_SUITE_P(Answers, NewMissionAnswer,
                         ::testing::Values(AnswerCase{"Yes", platform::ui::IdYes, true},
                                           AnswerCase{"No", platform::ui::IdNo, true},
                                           AnswerCase{"Cancel", platform::ui::IdCancel, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One action on a freshly started editor and whether it counts as a change to the mission.
struct ChangeCase {
    const char* name;
    std::function<void(MissionUtilityDialog&, platform::ui::headless::Scenario&)> act;
    bool marksUnsaved;
};

// The struct holds a std::function, whose raw bytes would say nothing in a failure message.
void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class UnsavedTracking : public EditorTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(UnsavedTracking, MarksOnlyChangesToTheMission) {
    StartEditor();
    // Makes sure the flag starts out true, so that a false value afterwards can only come from the
    // action.
    ASSERT_TRUE(dialog->isSaved);
    // An ASSERT that fails inside the action returns from the lambda alone. The expectation below
    // still runs, so one broken action may report two failures.
    GetParam().act(*dialog, *user);
    EXPECT_EQ(dialog->isSaved, !GetParam().marksUnsaved);
}

using Scenario = platform::ui::headless::Scenario;

// For text that the field accepts: the action asserts that typing succeeds and the case expects an
// unsaved mission. The lambda keeps the bare text pointer, so pass a string literal or something
// else that outlives the tests.
ChangeCase TypeInto(const char* name, int32_t field, const char* text) {
    return ChangeCase{
        name, [field, text](MissionUtilityDialog&, Scenario& user) { ASSERT_TRUE(user.Type(field, text)); },
        true};
}

INSTANTIATE_TEST_SUITE_P(Changes, UnsavedTracking,
                         ::testing::Values(TypeInto("TypeMissionFile", id::MissionFileField, "m"),
                                           TypeInto("TypeMapFile", id::MapFileField, "m"),
                                           TypeInto("TypePurchaseFile", id::PurchaseFileField, "p"),
                                           TypeInto("TypeResourcePoints", id::ResourcePointsField, "5"),
                                           TypeInto("TypeMissionName", id::MissionNameField, "n"),
                                           ChangeCase{
                                               "ProgramSetsAFieldText",
                                               [](MissionUtilityDialog& dialog, Scenario&) {
                                                   // Text set by the program counts as a change just as
                                                   // typing does. Code that fills the fields itself
                                                   // therefore leaves the mission unsaved unless it
                                                   // marks it saved afterwards.
                                                   dialog.Field(id::MapFileField).SetWindowText("desert");
                                               },
                                               true},
                                           ChangeCase{"ClickTheTypeButtonAlreadyPressed",
                                                      [](MissionUtilityDialog&, Scenario& user) {
                                                          // Type 0 is already pressed at start-up, so the
                                                          // click alters no value and still marks the mission.
                                                          ASSERT_TRUE(user.Click(id::TypeButton(5, 0)));
                                                      },
                                                      true},
                                           ChangeCase{"ClickAnotherTypeButton",
                                                      [](MissionUtilityDialog&, Scenario& user) {
                                                          ASSERT_TRUE(user.Click(id::TypeButton(11, 2)));
                                                      },
                                                      true},
                                           ChangeCase{"ChooseAUnit",
                                                      [](MissionUtilityDialog&, Scenario& user) {
                                                          // Position 0 is already selected, so choosing the
                                                          // same unit again counts as a change too.
                                                          ASSERT_TRUE(user.Choose(id::UnitList(3), 0));
                                                      },
                                                      true},
                                           ChangeCase{"ChooseAPilot",
                                                      [](MissionUtilityDialog&, Scenario& user) {
                                                          ASSERT_TRUE(user.Choose(id::PilotList(7), 2));
                                                      },
                                                      true},
                                           ChangeCase{"ToggleDropCheat",
                                                      [](MissionUtilityDialog&, Scenario& user) {
                                                          ASSERT_TRUE(user.Click(id::DropCheatBox));
                                                          ASSERT_TRUE(user.IsChecked(id::DropCheatBox));
                                                      },
                                                      true},
                                           ChangeCase{"SwitchSidesWithoutVehicles",
                                                      [](MissionUtilityDialog&, Scenario& user) {
                                                          ASSERT_TRUE(user.Click(id::SideBButton));
                                                          ASSERT_TRUE(user.Click(id::SideAButton));
                                                      },
                                                      false},
                                           // Its pilot rule is the program's own refresh.
                                           ChangeCase{"ShowASideHoldingAVehicle",
                                                      [](MissionUtilityDialog& dialog, Scenario& user) {
                                                          // Writes the vehicle type into side B's slot 4
                                                          // directly, which does not touch the flag. The side
                                                          // switch is then the only thing that could set it.
                                                          dialog.slotTable[1][4].unitType = 3;
                                                          ASSERT_TRUE(user.Click(id::SideBButton));
                                                      },
                                                      false},
                                           ChangeCase{"ShowAbout",
                                                      [](MissionUtilityDialog&, Scenario& user) {
                                                          ASSERT_TRUE(user.Click(id::AboutButton));
                                                      },
                                                      false},
                                           ChangeCase{"RefusedCharacter",
                                                      [](MissionUtilityDialog&, Scenario& user) {
                                                          // The quote is refused and the text stays as it was,
                                                          // so the flag must stay as well.
                                                          ASSERT_FALSE(user.Type(id::MissionNameField, "\""));
                                                      },
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

// maxLength is the longest text the field still accepts, not the first length it refuses.
struct FieldCase {
    const char* name;
    int32_t field;
    std::size_t maxLength;
};

void PrintTo(const FieldCase& c, std::ostream* out) {
    *out << c.name;
}

class TextFieldLimits : public EditorTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(TextFieldLimits, RefuseWhatTheMissionTextCannotHold) {
    StartEditor();
    const FieldCase& c = GetParam();
    // Tests both sides of the limit. For the mission name, 232 characters go in, 233 are refused,
    // and the size is still 232 afterwards, so a refused Replace neither cuts the new text nor
    // clears the old one.
    EXPECT_TRUE(user->Replace(c.field, std::string(c.maxLength, 'x')));
    EXPECT_FALSE(user->Replace(c.field, std::string(c.maxLength + 1, 'x')));
    EXPECT_EQ(user->Text(c.field).size(), c.maxLength);
    // A quote, a line feed and a carriage return are refused even in the middle of a short text.
    // The backslashes and colon of a Windows path must still get through, as the last check shows.
    for (const char* refused : {"a\"b", "a\nb", "a\rb"}) {
        EXPECT_FALSE(user->Replace(c.field, refused)) << "field " << c.field;
    }
    EXPECT_TRUE(user->Replace(c.field, "D:\\maps\\desert.map"));
}

// Resource points is missing because a filling of letters could never enter it; its digit rule has
// a test of its own.
INSTANTIATE_TEST_SUITE_P(Fields, TextFieldLimits,
                         ::testing::Values(FieldCase{"MissionName", id::MissionNameField, 232},
                                           FieldCase{"PurchaseFile", id::PurchaseFileField, 235},
                                           FieldCase{"MissionFile", id::MissionFileField, 236},
                                           FieldCase{"MapFile", id::MapFileField, 236}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUp, ResourcePointsTakeDigitsOnly) {
    StartEditor();
    EXPECT_TRUE(user->Type(id::ResourcePointsField, "3000"));
    // Typing goes in character by character: the minus is refused, which makes the result false,
    // but the 1 after it is accepted and turns 3000 into 30001. Replace takes its text whole or
    // not at all, so the two calls below change nothing.
    EXPECT_FALSE(user->Type(id::ResourcePointsField, "-1"));
    EXPECT_FALSE(user->Replace(id::ResourcePointsField, "12a"));
    EXPECT_FALSE(user->Replace(id::ResourcePointsField, " 1"));
    EXPECT_EQ(user->Text(id::ResourcePointsField), "30001");
}

class About : public EditorTest {};

TEST_F(About, ButtonAndSystemMenuShowTheSameBox) {
    StartEditor();
    ASSERT_TRUE(user->Click(id::AboutButton));
    ASSERT_TRUE(user->ChooseSystemMenuItem("About tarsoq..."));
    // Any system command whose upper bits are 16 is the About item.
    dialog->OnSysCommand(16 | 0x9, 0);
    // One run each for the button, the menu item and the direct call, where 16 | 9 is 25 and
    // clearing the low four bits gives 16 again.
    ASSERT_EQ(services.ModalRuns().size(), 3u);
    for (const platform::ui::headless::ModalRun& run : services.ModalRuns()) {
        EXPECT_EQ(run.templateId, 100);
        EXPECT_EQ(run.caption, "About");
        EXPECT_EQ(run.controlTexts,
                  (std::vector<std::string>{"", "Velkora Multiplayer Mission Utility", "Version 1.0",
                                            "FOR KEL INTERNAL USE ONLY!", "OK"}));
        // Enter clicks its default button "OK".
        EXPECT_EQ(run.result, platform::ui::IdOk);
    }
    // The OK that closes the box must end only the box, not the editor behind it.
    EXPECT_FALSE(user->Ended());
}

TEST_F(About, OtherSystemCommandsDoNotShowIt) {
    StartEditor();
    dialog->OnSysCommand(2048, 0);  // no item of the editor's
    dialog->OnSysCommand(platform::ui::SysCommandMinimize, 0);
    EXPECT_TRUE(services.ModalRuns().empty());
    EXPECT_FALSE(user->Ended());
}

// The action returns whether it could be carried out, not whether the editor ended. It is asserted
// true even where Cancel keeps the editor open.
struct EndCase {
    const char* name;
    std::function<bool(Scenario&)> act;
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class ExitKeys : public EditorTest, public ::testing::WithParamInterface<EndCase> {};

// With nothing unsaved, Exit, Escape and the close box end the editor at once and release its state.
TEST_P(ExitKeys, WithNothingUnsavedEndAtOnceAndReleaseTheState) {
    StartEditor();
    ASSERT_TRUE(user->Type(id::MissionNameField, "saved"));
    dialog->filePath = "missions/a.mpk";
    dialog->longMapName = "Salt Flats";
    dialog->description = std::vector<uint8_t>{'H', 'o', 'l', 'd', 0};
    // Must come after the edits: typing the name marked the mission unsaved, and without this call
    // the question would be asked.
    dialog->MarkSaved();
    ASSERT_TRUE(GetParam().act(*user));
    EXPECT_TRUE(services.Questions().empty());
    EXPECT_EQ(user->Result(), platform::ui::IdCancel);
    // The dialog object outlives its run, so its members can still be read here. The line counts
    // and list maps must be empty by now, released at the end of the run and not left to the
    // destructor.
    EXPECT_EQ(dialog->mechCatalogue.lineCount(), 0u);
    EXPECT_EQ(dialog->vehicleCatalogue.lineCount(), 0u);
    EXPECT_EQ(dialog->pilotCatalogue.lineCount(), 0u);
    EXPECT_TRUE(dialog->mechCatalogue.listMap().empty());
    EXPECT_TRUE(dialog->vehicleCatalogue.listMap().empty());
    EXPECT_TRUE(dialog->pilotCatalogue.listMap().empty());
    EXPECT_FALSE(dialog->filePath.has_value());
    EXPECT_FALSE(dialog->longMapName.has_value());
    EXPECT_FALSE(dialog->description.has_value());
}

// With an unsaved edit they ask New's question: Cancel keeps editing, No ends, Yes saves first and ends
// only when the Save went through (a cancelled Save As keeps the editor and the edit).
TEST_P(ExitKeys, WithAnUnsavedEditAskFirstAndFollowTheAnswer) {
    // saveAsCancelled matters only together with Yes, the one answer that leads to a file dialog.
    struct Answer {
        int32_t answer;
        bool saveAsCancelled;
        bool ends;
    };
    for (const Answer& a :
         {Answer{platform::ui::IdCancel, false, false}, Answer{platform::ui::IdNo, false, true},
          Answer{platform::ui::IdYes, true, false}, Answer{platform::ui::IdYes, false, true}}) {
        SCOPED_TRACE(std::to_string(a.answer) + (a.saveAsCancelled ? " save as cancelled" : ""));
        // Each answer gets a fresh editor, while the services object keeps its record of
        // questions. That is why the questions are counted from questionsBefore and read with
        // back().
        dialog.reset();
        StartEditor();
        ASSERT_TRUE(user->Type(id::MissionNameField, "unsaved"));
        const std::size_t questionsBefore = services.Questions().size();
        user->AnswerNextQuestion(a.answer);
        const std::string target = (scratch.Path() / "kept.mpk").string();
        // This mission has no path yet, so the Save that Yes runs has to ask for one. The reply is
        // queued before the action, like the answer itself.
        if (a.answer == platform::ui::IdYes) {
            if (a.saveAsCancelled) {
                user->CancelNextFileDialog();
            } else {
                user->ChooseInNextFileDialog(target);
            }
        }
        ASSERT_TRUE(GetParam().act(*user));
        ASSERT_EQ(services.Questions().size(), questionsBefore + 1);
        EXPECT_EQ(services.Questions().back().text, "Changes have not been saved. Save this file now?");
        EXPECT_EQ(user->Ended(), a.ends);
        if (!a.ends) {
            EXPECT_EQ(user->Text(id::MissionNameField), "unsaved");
            EXPECT_FALSE(dialog->isSaved);
            // The asterisk follows the bare title, since no file name was ever given.
            EXPECT_EQ(user->Caption(), "Multiplayer Mission Utility*");
        }
        EXPECT_EQ(std::filesystem::exists(target), a.answer == platform::ui::IdYes && !a.saveAsCancelled);
        // Clears the way for the next round, whose exists check would otherwise find this file.
        // Removing a file that is not there is no error.
        std::filesystem::remove(target);
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, ExitKeys,
                         ::testing::Values(EndCase{"ExitButton",
                                                   [](Scenario& u) { return u.Click(id::ExitButton); }},
                                           EndCase{"Escape", [](Scenario& u) { return u.PressEscape(); }},
                                           EndCase{"CloseBox", [](Scenario& u) { return u.CloseBox(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Enter in a text field would otherwise end the dialog at once and throw away every unsaved change.
TEST_F(StartUp, EnterInEveryTextFieldKeepsTheDialogAndTheEdits) {
    StartEditor();
    // Walks the ids themselves, so it relies on the text fields being numbered without gaps from
    // the first to the last.
    for (int32_t field = id::FirstTextField; field <= id::LastTextField; ++field) {
        SCOPED_TRACE(field);
        // A digit is used because the resource points field accepts nothing else.
        ASSERT_TRUE(user->Type(field, "7"));
        // Enter goes to the control with the focus, so the test would prove nothing about this
        // field if the focus were elsewhere.
        ASSERT_EQ(user->FocusId(), field);
        EXPECT_TRUE(user->PressEnter());
        EXPECT_FALSE(user->Ended());
        EXPECT_EQ(user->Text(field), "7");
        EXPECT_FALSE(dialog->isSaved);
    }
    EXPECT_TRUE(services.Questions().empty());
    // Ending the dialog empties the catalogues, so lines still held are a second sign that no
    // Enter ended it.
    EXPECT_GT(dialog->mechCatalogue.lineCount(), 0u);
}

// The counterpart of the text fields: Enter must not be swallowed everywhere, as a focused button
// still takes it as a click.
TEST_F(StartUp, EnterOnAFocusedPushButtonClicksIt) {
    StartEditor();
    ASSERT_TRUE(user->Focus(id::AboutButton));
    ASSERT_TRUE(user->PressEnter());
    EXPECT_EQ(services.ModalRuns().size(), 1u);
    EXPECT_FALSE(user->Ended());
}

struct CentringCase {
    int32_t client;
    int32_t offset;
};

void PrintTo(const CentringCase& c, std::ostream* out) {
    *out << "client " << c.client;
}

// The offset is a static calculation, so no editor is started.
class IconCentring : public ::testing::TestWithParam<CentringCase> {};

// The expected values follow (client - 32 + 1) / 2 in integer division. 101 gives 70 / 2 = 35, and
// 28 gives -3 / 2 = -1, where rounding down would give -2.
TEST_P(IconCentring, RoundsHalfUpAndTruncatesTowardZero) {
    EXPECT_EQ(MissionUtilityDialog::CentredIconOffset(GetParam().client, 32), GetParam().offset);
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconCentring,
                         ::testing::Values(CentringCase{32, 0}, CentringCase{100, 34}, CentringCase{101, 35},
                                           CentringCase{33, 1}, CentringCase{31, 0}, CentringCase{30, 0},
                                           CentringCase{29, -1}, CentringCase{28, -1}, CentringCase{0, -15}));

TEST_F(StartUp, MinimisedWindowPaintsTheCentredIcon) {
    StartEditor();
    // A window that is not minimised gets no icon painting, so the calls below come from the
    // minimised state.
    EXPECT_TRUE(user->Paint().empty());
    user->Minimise(true);
    // The two sides test different cases: 30 is narrower than the icon and gives -1 / 2 = 0 for x,
    // and 101 gives 70 / 2 = 35 for y.
    user->ResizeClient(platform::ui::Size{30, 101});
    std::vector<platform::ui::headless::PaintCall> calls = user->Paint();
    ASSERT_EQ(calls.size(), 2u);
    // The order counts: erasing after drawing would wipe out the icon.
    EXPECT_EQ(calls[0].kind, platform::ui::headless::PaintCall::Kind::EraseIconBackground);
    EXPECT_EQ(calls[1].kind, platform::ui::headless::PaintCall::Kind::DrawIcon);
    EXPECT_EQ(calls[1].x, 0);
    EXPECT_EQ(calls[1].y, 35);
    EXPECT_EQ(calls[1].icon, dialog->appIcon.large);
}

}  // namespace
}  // namespace app_tests
