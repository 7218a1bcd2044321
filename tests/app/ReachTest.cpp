// What the editor offers beyond its first window: the mission's details (Ctrl+D), the pilots a Save drew
// told in a sentence, the recent missions in the system menu, the help (F1) and the accessible names of its
// controls, on the headless backend.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/DetailsDialog.h"
#include "app/PilotDrawReport.h"
#include "app/RecentMissions.h"
#include "app/Resource.h"
#include "app/TextDialog.h"
#include "mission/MissionSchema.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/FaultInjectingFileServices.h"
#include "tests/support/ScratchDirectory.h"

namespace app_tests {
namespace {

using namespace test_support;
namespace id = app::id;
using platform::ui::headless::Scenario;
using platform::ui::KeyModifier::Ctrl;
using platform::ui::KeyModifier::None;

std::string DescriptionText(const app::MissionUtilityDialog& dialog) {
    if (!dialog.description) {
        return "<none>";
    }
    std::string text(dialog.description->begin(), dialog.description->end());
    // Without a zero byte find gives npos, and substr then returns the whole text.
    return text.substr(0, text.find('\0'));
}

class Details : public EditorTest {};

TEST_F(Details, OkAppliesBothTextsAsOneEditThatUndoTakesBack) {
    StartEditor();
    // The expectations in the script run during the key press below, so the dialog has closed by
    // the time that call returns.
    services.QueueDialogScript([](Scenario& details) {
        EXPECT_TRUE(details.Replace(app::DetailsDialog::kLongMapNameField, "Ashfall Ridge"));
        EXPECT_TRUE(details.Replace(app::DetailsDialog::kDescriptionField, "Old"));
        EXPECT_TRUE(details.Click(platform::ui::IdOk));
    });
    ASSERT_TRUE(user->PressKeys(Ctrl, 'D'));
    // The second run has to open with what the first one applied. It then changes both fields, so
    // that one undo has two values to restore.
    services.QueueDialogScript([](Scenario& details) {
        EXPECT_EQ(details.Text(app::DetailsDialog::kLongMapNameField), "Ashfall Ridge");
        EXPECT_EQ(details.Text(app::DetailsDialog::kDescriptionField), "Old");
        EXPECT_TRUE(details.Replace(app::DetailsDialog::kLongMapNameField, "Saltmarsh"));
        // Enter breaks the description's line rather than pressing OK.
        EXPECT_TRUE(details.Type(app::DetailsDialog::kDescriptionField, " news"));
        EXPECT_TRUE(details.PressEnter());
        EXPECT_TRUE(details.Type(app::DetailsDialog::kDescriptionField, "Hold the ford."));
        // This proves that Enter went to the text field; had it pressed OK, the dialog would have
        // ended here.
        EXPECT_FALSE(details.Ended());
        EXPECT_TRUE(details.Click(platform::ui::IdOk));
    });
    ASSERT_TRUE(user->PressKeys(Ctrl, 'D'));
    EXPECT_EQ(dialog->longMapName, "Saltmarsh");
    EXPECT_EQ(DescriptionText(*dialog), "Old news\nHold the ford.");
    // The stored bytes end in a zero. The text compared above is cut at that zero and could not
    // show it missing.
    EXPECT_EQ(dialog->description->back(), 0);
    EXPECT_FALSE(dialog->isSaved);
    // There is one edit for each OK, two in all, although four field values were changed.
    EXPECT_EQ(dialog->History().UndoCount(), 2u);

    ASSERT_TRUE(user->Focus(id::SideAButton));  // a focused text field keeps Ctrl+Z for its own typing
    ASSERT_TRUE(user->PressKeys(Ctrl, 'Z'));
    // A single undo brings back the name and the description together, to the state after the
    // first OK rather than to the empty mission.
    EXPECT_EQ(dialog->longMapName, "Ashfall Ridge");
    EXPECT_EQ(DescriptionText(*dialog), "Old");
    // Ctrl+Shift+Z is the redo, and it applies the undone edit again.
    ASSERT_TRUE(user->PressKeys(Ctrl | platform::ui::KeyModifier::Shift, 'Z'));
    EXPECT_EQ(dialog->longMapName, "Saltmarsh");
}

TEST_F(Details, CancelAndOkWithNothingChangedChangeNothing) {
    StartEditor();
    // The bytes are set directly, past the editor's own edit path, so the mission still counts as
    // saved and the undo history is empty when the dialog opens.
    dialog->description = std::vector<uint8_t>{'A', '\r', '\n', 'B', 0, 'x', 0};  // bytes after the zero
    // A copy of all seven bytes. A comparison through DescriptionText would miss the 'x' and the
    // last zero.
    const auto held = dialog->description;
    services.QueueDialogScript([](Scenario& details) {
        EXPECT_TRUE(details.Replace(app::DetailsDialog::kLongMapNameField, "Other"));
        // Escape has to discard the name typed just before; the first modal run is checked below
        // for the cancel result.
        EXPECT_TRUE(details.PressEscape());
    });
    // The system menu leads to the same dialog as Ctrl+D, so the two runs cover both ways in.
    ASSERT_TRUE(user->ChooseSystemMenuItem(app::DetailsSystemCommand));
    services.QueueDialogScript([](Scenario& details) {
        // A line break made with "\r\n" shows as one break.
        EXPECT_EQ(details.Text(app::DetailsDialog::kDescriptionField), "A\nB");
        EXPECT_TRUE(details.Click(platform::ui::IdOk));
    });
    ASSERT_TRUE(user->PressKeys(Ctrl, 'D'));
    // OK on an untouched empty name must leave the name absent, not turn it into an empty string.
    EXPECT_EQ(dialog->longMapName, std::nullopt);
    // The field shows "A\nB", so writing the shown text back would lose the '\r' and the bytes
    // after the zero. An unchanged text therefore has to leave the stored bytes alone.
    EXPECT_EQ(dialog->description, held);
    EXPECT_TRUE(dialog->isSaved);
    EXPECT_EQ(dialog->History().UndoCount(), 0u);
    ASSERT_EQ(services.ModalRuns().size(), 2u);
    EXPECT_EQ(services.ModalRuns()[0].result, platform::ui::IdCancel);

    // An edit keeps the file's own "\r\n" line breaks.
    services.QueueDialogScript([](Scenario& details) {
        // The shown text becomes "A\nB!", and the stored one has to be "A\r\nB!", with the break
        // turned back into the form it had.
        EXPECT_TRUE(details.Type(app::DetailsDialog::kDescriptionField, "!"));
        EXPECT_TRUE(details.Click(platform::ui::IdOk));
    });
    ASSERT_TRUE(user->PressKeys(Ctrl, 'D'));
    EXPECT_EQ(DescriptionText(*dialog), "A\r\nB!");
}

TEST_F(Details, TheFieldsTakeOnlyWhatSaveWritesAndOpenReadsBack) {
    StartEditor();
    services.QueueDialogScript([](Scenario& details) {
        // Type reports false when part of the input is refused, but the remaining characters still
        // go in: a"b leaves ab.
        EXPECT_FALSE(details.Type(app::DetailsDialog::kLongMapNameField, "a\"b"));  // the quote is dropped
        EXPECT_EQ(details.Text(app::DetailsDialog::kLongMapNameField), "ab");
        EXPECT_FALSE(details.Replace(app::DetailsDialog::kLongMapNameField, std::string(300, 'm')));
        // A value of exactly the room the schema gives this key is accepted, which sets the limit
        // together with the refused 300 characters above.
        EXPECT_TRUE(details.Replace(app::DetailsDialog::kLongMapNameField,
                                    std::string(mission::ValueRoom(mission::kKeyLongMapName), 'm')));
        // The length 3 is needed: built from the literal alone, the string would stop at the zero
        // and hold just "a", which tests nothing.
        EXPECT_FALSE(details.Replace(app::DetailsDialog::kDescriptionField, std::string("a\0b", 3)));
        // One character over the room is the smallest length that has to be refused.
        EXPECT_FALSE(details.Replace(app::DetailsDialog::kDescriptionField,
                                     std::string(app::DetailsDialog::kDescriptionRoom + 1, 'd')));
        // Tabs and "\r\n" breaks are allowed. This is the description that OK applies, and it
        // comes out below with its "\r\n" kept.
        EXPECT_TRUE(details.Replace(app::DetailsDialog::kDescriptionField, "line\r\nline\ttab"));
        EXPECT_TRUE(details.Click(platform::ui::IdOk));
    });
    ASSERT_TRUE(user->PressKeys(Ctrl, 'D'));
    // The name that arrives is the full-length one, so nothing is cut between the field and the
    // mission.
    EXPECT_EQ(dialog->longMapName->size(), mission::ValueRoom(mission::kKeyLongMapName));
    EXPECT_EQ(DescriptionText(*dialog), "line\r\nline\ttab");
}

// What Details applied, Save writes and Open reads back.
TEST_F(Details, SaveWritesWhatDetailsAppliedAndOpenReadsItBack) {
    StartEditor();
    const std::string path = (scratch.Path() / "details.mpk").string();
    services.QueueDialogScript([](Scenario& details) {
        EXPECT_TRUE(details.Replace(app::DetailsDialog::kLongMapNameField, "Greywater Delta"));
        EXPECT_TRUE(details.Replace(app::DetailsDialog::kDescriptionField, "Cross at dawn.\nHold."));
        EXPECT_TRUE(details.Click(platform::ui::IdOk));
    });
    ASSERT_TRUE(user->PressKeys(Ctrl, 'D'));
    // The path has to be queued before Ctrl+Shift+S, since Save As opens its file dialog during
    // the key press.
    user->ChooseInNextFileDialog(path);
    ASSERT_TRUE(user->PressKeys(Ctrl | platform::ui::KeyModifier::Shift, 'S'));
    ASSERT_TRUE(dialog->isSaved);
    // Both values are cleared in memory, so that the ones compared after the open can have come
    // from nowhere but the file.
    dialog->longMapName.reset();
    dialog->description.reset();
    dialog->OpenMissionFile(path);
    EXPECT_EQ(dialog->longMapName, "Greywater Delta");
    EXPECT_EQ(DescriptionText(*dialog), "Cross at dawn.\nHold.");
}

class PilotDraws : public EditorTest {};

TEST_F(PilotDraws, ASaveThatDrewPilotsNamesEachSlotAndPilotInTheStatusNote) {
    StartEditor();
    // Slots 2 and 7 of side A and slot 0 of side B get units, but slot 7 also gets a pilot. The
    // save therefore has two pilots to draw, one on each side.
    ASSERT_TRUE(user->Choose(id::UnitList(2), "Brute"));
    ASSERT_TRUE(user->Choose(id::UnitList(7), "Kite"));
    ASSERT_TRUE(user->Choose(id::PilotList(7), "Ash"));  // has its pilot: none drawn
    ASSERT_TRUE(user->Click(id::SideBButton));
    ASSERT_TRUE(user->Choose(id::UnitList(0), "Anvil"));
    // The mission has no file yet, so Ctrl+S asks for one and takes this path.
    user->ChooseInNextFileDialog((scratch.Path() / "drawn.mpk").string());
    ASSERT_TRUE(user->PressKeys(Ctrl, 'S'));
    ASSERT_TRUE(dialog->isSaved);
    // The test does not fix which pilot is drawn. It reads the position from the slot table and
    // looks up the name; at() throws if the position lies outside the list, a negative one
    // included, as the cast makes it huge.
    const std::string sideA2 = PilotNames().at(static_cast<std::size_t>(Entry(0, 2).pilotPosition));
    const std::string sideB0 = PilotNames().at(static_cast<std::size_t>(Entry(1, 0).pilotPosition));
    // Side A comes before side B, and slot 7 is left out because its pilot was chosen by hand.
    EXPECT_EQ(dialog->StatusNote(),
              "Saved; drawn pilots: Side A slot 2 " + sideA2 + ", Side B slot 0 " + sideB0 + ".");
    EXPECT_EQ(user->Text(id::StatusLine), dialog->StatusNote());
    // The next edit brings the game folder back into the status line.
    ASSERT_TRUE(user->Choose(id::UnitList(3), "Kite"));
    EXPECT_EQ(user->Text(id::StatusLine), dialog->StatusLineText());
    // A Save that draws nothing leaves the status line to the game folder.
    ASSERT_TRUE(user->Choose(id::PilotList(3), "Ash"));
    // The mission has its file by now, so this save needs no queued path.
    ASSERT_TRUE(user->PressKeys(Ctrl, 'S'));
    ASSERT_TRUE(dialog->isSaved);
    EXPECT_EQ(dialog->StatusNote(), "");
    EXPECT_EQ(user->Text(id::StatusLine), dialog->StatusLineText());
}

TEST(PilotDrawReport, NamesOnlyTheSlotsWhosePilotWasDrawnAndNumbersOnesOutsideTheList) {
    catalogue::Catalogue mechs{catalogue::CatalogueKind::Mech};
    catalogue::Catalogue vehicles{catalogue::CatalogueKind::Vehicle};
    catalogue::Catalogue pilots{catalogue::CatalogueKind::Pilot};
    // With empty catalogues no position has a name, which brings out the form "pilot 4" instead of
    // a name.
    const mission::CatalogueSet empty{mechs, vehicles, pilots};
    mission::SlotTable before{};
    mission::SlotTable after{};
    // The first index is the side and the second the slot, so this is side B, slot 11. Its
    // position goes from 0 to 4 and counts as drawn.
    after[1][11].pilotPosition = 4;
    before[0][3].pilotPosition = 1;  // kept, not drawn
    after[0][3].pilotPosition = 1;
    EXPECT_EQ(app::PilotDrawReport(before, after, empty), "Saved; drawn pilots: Side B slot 11 pilot 4.");
    // Equal tables mean that nothing was drawn, and the report is empty text rather than a
    // sentence without slots.
    EXPECT_EQ(app::PilotDrawReport(before, before, empty), "");
}

class Recent : public EditorTest {
  protected:
    // Saves the mission under a new name in the scratch folder and returns the full path. It uses
    // Save As because a plain Save would write over the file of the call before.
    std::string Mission(const std::string& name) {
        const std::string path = (scratch.Path() / name).string();
        user->ChooseInNextFileDialog(path);
        // EXPECT_TRUE is used because the ASSERT macros return without a value, which a function
        // returning a string cannot do.
        EXPECT_TRUE(user->PressKeys(Ctrl | platform::ui::KeyModifier::Shift, 'S'));
        return path;
    }
    // Collects the texts of the recent missions in menu order. It tells them from the fixed items
    // by their ids, so it relies on the fixed items having ids below RecentSystemCommand.
    std::vector<std::string> MenuTexts() {
        std::vector<std::string> texts;
        for (const platform::ui::SystemMenuItem& item : user->OpenSystemMenu()) {
            if (!item.separator && item.id >= app::RecentSystemCommand) {
                texts.push_back(item.text);
            }
        }
        return texts;
    }
};

TEST_F(Recent, OpenedAndSavedMissionsComeFirstAndAreKeptForTheNextRun) {
    const std::filesystem::path kept = scratch.Path() / "state" / "recent-missions";
    StartEditor();
    // The list's file has to be set before the first save, or the two missions below would not be
    // kept there.
    dialog->SetRecentMissionsFile(kept);
    const std::string a = Mission("a.mpk");
    const std::string b = Mission("b.mpk");
    // After the two saves the order is b, a. Opening a moves it to the front and gives a, b
    // without a second entry for it.
    dialog->OpenMissionFile(a);
    EXPECT_EQ(dialog->Recent().Paths(), (std::vector<std::string>{a, b}));
    EXPECT_EQ(MenuTexts(), (std::vector<std::string>{app::RecentMenuText(0, a), app::RecentMenuText(1, b)}));
    // The entry at index 0 is numbered 1. The ampersand makes the digit its menu key, and the
    // folder follows the file name in brackets.
    EXPECT_EQ(app::RecentMenuText(0, a), "&1 a.mpk  (" + scratch.Path().string() + ")");

    // The next run starts with the list, and choosing an entry opens it.
    app::MissionUtilityDialog next(application);
    next.SetRecentMissionsFile(kept);
    EXPECT_EQ(next.Recent().Paths(), (std::vector<std::string>{a, b}));
    // One step past the first command id is the second entry, which is b.
    ASSERT_TRUE(user->ChooseSystemMenuItem(app::RecentSystemCommand + app::RecentSystemCommandStep));
    EXPECT_EQ(dialog->filePath, b);
    EXPECT_EQ(dialog->Recent().Paths().front(), b);
    // Each went onto the desktop's list of recently used files too.
    const std::string type = " application/x-velkora-mission";
    // The order is that of the calls: a saved, b saved, a opened, b opened. Unlike the editor's
    // own list, this record keeps its repeats.
    EXPECT_EQ(services.RecentDocuments(), (std::vector<std::string>{a + type, b + type, a + type, b + type}));
}

TEST_F(Recent, AMissingFileIsDroppedWithAMessage) {
    StartEditor();
    // Saved first, so it is the second entry once here.mpk has been added.
    const std::string gone = Mission("gone.mpk");
    const std::string here = Mission("here.mpk");
    // The file goes while its entry stays in the list, so the loss is found when the entry is
    // chosen.
    std::filesystem::remove(gone);
    // Makes the mission unsaved, so that an open which went ahead would have changes to ask about.
    ASSERT_TRUE(user->Type(id::MissionNameField, "unsaved"));
    user->AnswerNextQuestion(platform::ui::IdOk);
    ASSERT_TRUE(user->ChooseSystemMenuItem(app::RecentSystemCommand + app::RecentSystemCommandStep));
    // The one question is the message about the lost file. Nothing was asked about the unsaved
    // changes, since there is no mission to replace them.
    ASSERT_EQ(services.Questions().size(), 1u);
    EXPECT_EQ(services.Questions()[0].text,
              "gone.mpk is no longer there, so it has been taken off the recent missions.\n" + gone);
    EXPECT_EQ(dialog->Recent().Paths(), (std::vector<std::string>{here}));
    EXPECT_EQ(MenuTexts().size(), 1u);
    EXPECT_EQ(user->Text(id::MissionNameField), "unsaved");  // the mission in the editor stays
}

TEST(RecentMissions, KeepsEightNewestFirstWithoutRepeats) {
    app::RecentMissions recent;
    // Ten paths for eight places: 0 and 1 fall off the end, and the list runs from 9 down to 2.
    for (int i = 0; i < 10; ++i) {
        recent.Add("/m/" + std::to_string(i) + ".mpk");
    }
    // A path that is already listed moves to the front and pushes nothing out, so 2.mpk is still
    // the last one.
    recent.Add("/m/5.mpk");
    EXPECT_EQ(recent.Paths(), (std::vector<std::string>{"/m/5.mpk", "/m/9.mpk", "/m/8.mpk", "/m/7.mpk",
                                                        "/m/6.mpk", "/m/4.mpk", "/m/3.mpk", "/m/2.mpk"}));
    // The file's text: blank, relative and repeated lines are passed over.
    const app::RecentMissions read =
        app::RecentMissions::FromText("/a.mpk\n\nrelative.mpk\n/a.mpk\n/b&c.mpk");
    // The first line of the text is the newest entry, so the order of the lines is kept.
    EXPECT_EQ(read.Paths(), (std::vector<std::string>{"/a.mpk", "/b&c.mpk"}));
    // Writing the list and reading it back must neither reverse nor lose entries.
    EXPECT_EQ(app::RecentMissions::FromText(read.ToText()).Paths(), read.Paths());
    // Index 7 gives the digit 8. The ampersand in the file name is doubled, since a single one
    // would mark a menu key, and the folder of a file at the root is "/".
    EXPECT_EQ(app::RecentMenuText(7, "/b&c.mpk"), "&8 b&&c.mpk  (/)");
}

// The question Save asks without a catalogue lists in its details what Check finds: the slots whose
// positions the missing list would have to hold.
TEST_F(PilotDraws, TheSaveQuestionWithoutCataloguesListsChecksFindings) {
    StartEditor();
    ASSERT_TRUE(user->Choose(id::UnitList(0), "Kite"));
    // "Zed" is position 2 in the pilot list. With a pilot chosen the save draws none, so the file
    // holds exactly this position.
    ASSERT_TRUE(user->Choose(id::PilotList(0), "Zed"));
    const std::string path = (scratch.Path() / "kept.mpk").string();
    user->ChooseInNextFileDialog(path);
    ASSERT_TRUE(user->PressKeys(Ctrl, 'S'));
    // Takes away the pilot list alone. The mech list is still there, so the unit "Kite" gives no
    // finding below.
    std::filesystem::remove(scratch.Path() / "data" / "ostrel" / "pilot.dat");

    // The first editor started while the pilot list was there, so a second one is started to work
    // without it.
    app::MissionUtilityDialog again(application);
    Scenario second(services, again);
    second.Start();
    ASSERT_TRUE(again.OpenMissionFile(path));
    second.AnswerNextQuestion(2);  // Cancel
    ASSERT_TRUE(second.PressKeys(Ctrl, 'S'));
    // Stops the test here if no question came, because back() on an empty list is undefined.
    ASSERT_FALSE(services.Questions().empty());
    EXPECT_EQ(
        services.Questions().back().details,
        "What Check finds in the mission now:\nSide A slot 0: pilot position 2 lies outside the pilot list "
        "(0 names)\n");
}

// The list is replaced in one step: whichever step of the write fails, the file keeps the list it held and
// nothing is left beside it.
TEST(RecentMissions, AFailedWriteLeavesTheKeptListAsItWasAndNothingBesideIt) {
    using platform::files::FileCall;
    ScratchDirectory scratch;
    const std::filesystem::path file = scratch.Path() / "state" / "recent-missions";
    app::RecentMissions kept;
    kept.Add("/m/a.mpk");
    // The list to be kept goes to disk before any fault is set up. The test does not make the
    // state folder itself.
    ASSERT_TRUE(app::StoreRecentMissions(kept, file));
    // These are the steps of one replacement, from opening it to putting the new file in place;
    // each is made to fail in a round of its own.
    for (FileCall call : {FileCall::BeginReplace, FileCall::Write, FileCall::Flush, FileCall::Replace}) {
        SCOPED_TRACE(static_cast<int>(call));
        app::RecentMissions more = kept;
        more.Add("/m/b.mpk");
        {
            // The inner block ends the faults before the list is loaded and the folder counted.
            // The scope object is declared second, so it goes first, while the services it refers
            // to still exist.
            platform::files::FaultInjectingFileServices faults;
            platform::files::ScopedFileServices installed(faults);
            // The first call of this kind fails with a full disk.
            faults.FailCall(call, 1, platform::files::ErrorDiskFull);
            EXPECT_FALSE(app::StoreRecentMissions(more, file));
        }
        EXPECT_EQ(app::LoadRecentMissions(file).Paths(), kept.Paths());
        // Counts the entries of the folder. The list itself is one, so a half-written file left
        // beside it would make two.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

class HelpAndNames : public EditorTest {};

TEST_F(HelpAndNames, F1OpensTheHelpAndAboutKeepsItsButtonAndMenuItem) {
    StartEditor();
    ASSERT_TRUE(user->PressKeys(None, platform::ui::Key::F1));
    ASSERT_TRUE(user->Click(id::AboutButton));
    // About is reached by its menu text and help, on the next line, by its command id; both must
    // open the same dialogs as the button and the key.
    ASSERT_TRUE(user->ChooseSystemMenuItem("&About tarsoq..."));
    ASSERT_TRUE(user->ChooseSystemMenuItem(app::HelpSystemCommand));
    // The runs are recorded in the order of the four calls: help, about, about, help.
    ASSERT_EQ(services.ModalRuns().size(), 4u);
    EXPECT_EQ(services.ModalRuns()[0].templateId, app::resource::TextDialog);
    EXPECT_EQ(services.ModalRuns()[1].templateId, app::resource::AboutDialog);
    EXPECT_EQ(services.ModalRuns()[2].templateId, app::resource::AboutDialog);
    EXPECT_EQ(services.ModalRuns()[3].templateId, app::resource::TextDialog);
    // The help text is read from the record of the run, as the dialog itself has closed; at()
    // throws if there is no text under 1.
    const std::string help = services.ModalRuns()[0].controlTexts.at(1);
    for (const char* topic : {"KEYS", "THE GAME FOLDER", "WHERE THINGS LIVE", "WHAT CHECK REPORTS", "F7",
                              "Ctrl+D", "data/ostrel/mech.dat", "data/savegame", "mpk verify --catalogues"}) {
        EXPECT_NE(help.find(topic), std::string::npos) << topic;
    }
}

// Every control that takes input, and every frame, has an accessible name made of the words the window
// shows; the roster's names follow the side shown.
TEST_F(HelpAndNames, EveryControlHasAnAccessibleNameFromTheWindowsWords) {
    StartEditor();
    EXPECT_EQ(dialog->UnitList(4).AccessibleName(), "Side A, slot 4, unit");
    // The second index is the type, so 1 is the button W.
    EXPECT_EQ(dialog->GetDlgItem(id::TypeButton(4, 1))->AccessibleName(), "Side A, slot 4, type: W");
    EXPECT_EQ(dialog->PilotList(4).AccessibleName(), "Side A, slot 4, pilot");
    EXPECT_EQ(dialog->GetDlgItem(id::MapFileField)->AccessibleName(), "Map File");
    // The button shows "Save As...", and the dots are left out of the name.
    EXPECT_EQ(dialog->GetDlgItem(id::SaveAsButton)->AccessibleName(), "Save As");
    // The frame's caption has a space at both ends, and the name comes without them.
    EXPECT_EQ(dialog->GetDlgItem(id::GroupBox(2))->AccessibleName(), "Force Group 2 - Side A");
    for (const auto& control : dialog->Controls()) {
        // Labels and controls with the shared static id are passed over, as they take no input.
        if (control->Kind() == platform::ui::ControlKind::Label || control->Id() == platform::ui::IdStatic) {
            continue;
        }
        EXPECT_FALSE(control->AccessibleName().empty()) << control->Id();
        // A frame needs just a name; the other controls that are checked need a description as
        // well.
        if (control->Kind() != platform::ui::ControlKind::GroupBox) {
            EXPECT_FALSE(control->AccessibleDescription().empty()) << control->Id();
        }
    }
    // The names have to be made anew when the side changes, or the roster would still be announced
    // as side A.
    ASSERT_TRUE(user->Click(id::SideBButton));
    EXPECT_EQ(dialog->UnitList(11).AccessibleName(), "Side B, slot 11, unit");
    EXPECT_EQ(dialog->GetDlgItem(id::TypeButton(0, 3))->AccessibleName(), "Side B, slot 0, type: V");
    EXPECT_EQ(dialog->GetDlgItem(id::GroupBox(3))->AccessibleName(), "Force Group 3 - Side B");
}

}  // namespace
}  // namespace app_tests
