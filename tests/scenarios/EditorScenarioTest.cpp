// The mission file commands end to end, from the user's clicks to the bytes on disk and back into the
// window: a mission made, saved under a chosen name, cleared and opened again; the unsaved-changes question
// of New and Open answered Yes on an untitled mission whose Save As is then cancelled; a cancelled Save As;
// Open while Side B is shown; Open of a text without force blocks; file values that lie outside the
// catalogues, saved again; and how much of a field Save reads.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "mission/PilotDraw.h"
#include "tests/scenarios/EditorScenario.h"
#include "tests/scenarios/MissionFileBytes.h"

namespace scenario_tests {
namespace {

namespace id = app::id;
using namespace test_support;
using platform::ui::FileDialogMode;

constexpr uint32_t A = 0, W = 1, J = 2, V = 3;
const std::string kNoDescription("No Description Provided\0", 24);

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The mission of the round trip: file names with drive, directory and extension, resource points beyond
// the signed range, mechs of every variant with and without a pilot, vehicles on both sides, the drop
// cheat. Ends with Side B shown.
void MakeRidgeMission(platform::ui::headless::Scenario& user) {
    ASSERT_TRUE(user.Type(id::MissionFileField, "C:\\missions\\ridge.mpk"));
    ASSERT_TRUE(user.Type(id::MapFileField, "maps/salt_flats.map"));
    ASSERT_TRUE(user.Type(id::PurchaseFileField, "standard"));
    ASSERT_TRUE(user.Type(id::ResourcePointsField, "3000000000"));
    ASSERT_TRUE(user.Type(id::MissionNameField, "Ridge at Dawn"));
    // Side A: Kite without a pilot, Brute "W" with Zed, a Skiff, Anvil "J" without a pilot.
    ASSERT_TRUE(user.Choose(id::UnitList(0), "Kite"));
    ASSERT_TRUE(user.Click(id::TypeButton(1, W)));
    ASSERT_TRUE(user.Choose(id::UnitList(1), "Brute"));
    ASSERT_TRUE(user.Choose(id::PilotList(1), "Zed"));
    ASSERT_TRUE(user.Click(id::TypeButton(2, V)));
    ASSERT_TRUE(user.Choose(id::UnitList(2), "Skiff"));
    ASSERT_TRUE(user.Click(id::TypeButton(3, J)));
    ASSERT_TRUE(user.Choose(id::UnitList(3), "Anvil"));
    // Side B: the first vehicle of the list, and Brute "A" without a pilot in the last slot.
    ASSERT_TRUE(user.Click(id::SideBButton));
    ASSERT_TRUE(user.Click(id::TypeButton(4, V)));
    ASSERT_TRUE(user.Choose(id::UnitList(11), "Brute"));
    ASSERT_TRUE(user.Click(id::DropCheatBox));
}

class MissionRoundTrip : public EditorScenario {};

TEST_F(MissionRoundTrip, SaveAsNewAndOpenGiveBackTheMissionAndSavingAgainTheSameBytes) {
    StartEditor();
    MakeRidgeMission(*user);
    if (HasFatalFailure()) {
        return;
    }
    const std::string path = SavegamePath("ridge.mpk");

    user->ChooseInNextFileDialog(path);
    ASSERT_TRUE(user->Click(id::SaveAsButton));
    ASSERT_EQ(services.FileDialogs().size(), 1u);
    ExpectMissionFileDialog(services.FileDialogs()[0], FileDialogMode::Save);
    EXPECT_EQ(dialog->filePath, path);
    EXPECT_EQ(user->Caption(), "Multiplayer Mission Utility - " + path);
    EXPECT_TRUE(dialog->isSaved);
    EXPECT_FALSE(TemporaryTextLeft());
    EXPECT_EQ(DirectoryEntries(SavegameDirectory()), std::vector<std::string>{"ridge.mpk"});
    const std::string saved = ReadFileText(path);
    const std::vector<std::string> packets = SavedPackets(path);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0], ScenarioMissionText("ridge_packet0.ini"));
    EXPECT_EQ(packets[1], kNoDescription);

    // The mechs without a pilot got drawn ones (side A slots 0 and 3, side B slot 11), and the roster of
    // the side shown says so.
    EXPECT_EQ(Entry(0, 0).pilotPosition, 2);
    EXPECT_EQ(Entry(0, 3).pilotPosition, 2);
    EXPECT_EQ(Entry(1, 11).pilotPosition, 1);
    EXPECT_EQ(user->SelectedText(id::PilotList(11)), "Ash");
    const mission::SlotTable savedRoster = dialog->slotTable;

    ASSERT_TRUE(user->Click(id::NewButton));
    EXPECT_TRUE(services.Questions().empty());
    EXPECT_EQ(user->Caption(), "Multiplayer Mission Utility");
    ASSERT_EQ(dialog->slotTable, mission::SlotTable{});

    user->ChooseInNextFileDialog(path);
    ASSERT_TRUE(user->Click(id::OpenButton));
    ASSERT_EQ(services.FileDialogs().size(), 2u);
    ExpectMissionFileDialog(services.FileDialogs()[1], FileDialogMode::Open);
    EXPECT_TRUE(services.Questions().empty());
    EXPECT_EQ(dialog->filePath, path);
    EXPECT_EQ(user->Caption(), "Multiplayer Mission Utility - " + path);
    EXPECT_EQ(user->Text(id::MissionFileField), "ridge");
    EXPECT_EQ(user->Text(id::MapFileField), "salt_flats");
    EXPECT_EQ(user->Text(id::PurchaseFileField), "standard");
    EXPECT_EQ(user->Text(id::ResourcePointsField), "-1294967296");
    EXPECT_EQ(user->Text(id::MissionNameField), "Ridge at Dawn");
    EXPECT_EQ(dialog->longMapName, "");
    EXPECT_EQ(dialog->description, Bytes(kNoDescription + '\0'));
    EXPECT_EQ(dialog->slotTable, savedRoster);
    EXPECT_TRUE(dialog->isSaved);
    // New showed Side A, and Open keeps the side and the drop cheat as they were.
    EXPECT_EQ(dialog->currentSide, 0);
    EXPECT_TRUE(user->IsChecked(id::DropCheatBox));
    EXPECT_EQ(user->SelectedText(id::UnitList(0)), "Kite");
    EXPECT_EQ(user->SelectedText(id::PilotList(0)), "Zed");
    EXPECT_EQ(Shown(2).pressedType, static_cast<int32_t>(V));
    EXPECT_EQ(user->SelectedText(id::UnitList(2)), "Skiff");
    EXPECT_EQ(Shown(3).pressedType, static_cast<int32_t>(J));

    // Save writes to the opened file without asking, and an unchanged mission gives the same bytes.
    ASSERT_TRUE(user->Click(id::SaveButton));
    EXPECT_EQ(services.FileDialogs().size(), 2u);
    EXPECT_EQ(ReadFileText(path), saved);
    EXPECT_FALSE(TemporaryTextLeft());
}

// What Yes to the question does on an untitled mission whose Save As dialog the user cancels: nothing is
// saved, and the command goes on as if the answer had been No.
struct YesThenCancelCase {
    const char* name;
    int32_t button;
    bool opensFile;  // the command then shows the open-file dialog, which chooses crossing.mpk
};

void PrintTo(const YesThenCancelCase& c, std::ostream* out) {
    *out << c.name;
}

class YesOnAnUntitledMission : public EditorScenario,
                               public ::testing::WithParamInterface<YesThenCancelCase> {};

// A Save that was cancelled keeps the edits: the command stops, as after Cancel.
TEST_P(YesOnAnUntitledMission, CancellingSaveAsSavesNothingAndKeepsTheEdits) {
    const std::string crossing = PutMissionFile(
        "crossing.mpk", {ScenarioMissionText("crossing_packet0.ini"), std::string("Hold\0", 5)});
    const std::string crossingBytes = ReadFileText(crossing);
    StartEditor();
    ASSERT_TRUE(user->Type(id::MissionNameField, "Lost Work"));
    ASSERT_TRUE(user->Choose(id::UnitList(0), "Kite"));

    const mission::SlotTable before = dialog->slotTable;
    user->AnswerNextQuestion(platform::ui::IdYes);
    user->CancelNextFileDialog();
    ASSERT_TRUE(user->Click(GetParam().button));

    ASSERT_EQ(services.Questions().size(), 1u);
    EXPECT_EQ(services.Questions()[0].text, "Changes have not been saved. Save this file now?");
    ASSERT_EQ(services.FileDialogs().size(), 1u);
    ExpectMissionFileDialog(services.FileDialogs()[0], FileDialogMode::Save);
    EXPECT_EQ(DirectoryEntries(SavegameDirectory()), std::vector<std::string>{"crossing.mpk"});
    EXPECT_EQ(ReadFileText(crossing), crossingBytes);
    EXPECT_FALSE(TemporaryTextLeft());
    EXPECT_FALSE(dialog->isSaved);
    EXPECT_FALSE(dialog->filePath.has_value());
    EXPECT_EQ(user->Caption(), "Multiplayer Mission Utility*");
    EXPECT_EQ(user->Text(id::MissionNameField), "Lost Work");
    EXPECT_EQ(dialog->slotTable, before);
}

INSTANTIATE_TEST_SUITE_P(Commands, YesOnAnUntitledMission,
                         ::testing::Values(YesThenCancelCase{"New", id::NewButton, false},
                                           YesThenCancelCase{"Open", id::OpenButton, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A cancelled Save As dialog, reached through Save on an untitled mission or through Save As on a titled
// one, leaves the name, the caption, the unsaved state and the disk as they were.
struct CancelledSaveAsCase {
    const char* name;
    int32_t button;
    bool titled;  // the mission was saved as ridge.mpk before the change
};

void PrintTo(const CancelledSaveAsCase& c, std::ostream* out) {
    *out << c.name;
}

class CancelledSaveAs : public EditorScenario, public ::testing::WithParamInterface<CancelledSaveAsCase> {};

TEST_P(CancelledSaveAs, ChangesNothing) {
    StartEditor();
    std::optional<std::string> path;
    std::string before;
    if (GetParam().titled) {
        path = SavegamePath("ridge.mpk");
        user->ChooseInNextFileDialog(*path);
        ASSERT_TRUE(user->Click(id::SaveAsButton));
        before = ReadFileText(*path);
    }
    ASSERT_TRUE(user->Type(id::MissionNameField, "Changed"));
    const std::string caption = user->Caption();

    user->CancelNextFileDialog();
    ASSERT_TRUE(user->Click(GetParam().button));

    ASSERT_EQ(services.FileDialogs().size(), GetParam().titled ? 2u : 1u);
    ExpectMissionFileDialog(services.FileDialogs().back(), FileDialogMode::Save);
    EXPECT_EQ(dialog->filePath, path);
    EXPECT_EQ(user->Caption(), caption);
    EXPECT_FALSE(dialog->isSaved);
    EXPECT_FALSE(TemporaryTextLeft());
    if (GetParam().titled) {
        EXPECT_EQ(DirectoryEntries(SavegameDirectory()), std::vector<std::string>{"ridge.mpk"});
        EXPECT_EQ(ReadFileText(*path), before);
    } else {
        EXPECT_TRUE(DirectoryEntries(SavegameDirectory()).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, CancelledSaveAs,
                         ::testing::Values(CancelledSaveAsCase{"SaveOnUntitled", id::SaveButton, false},
                                           CancelledSaveAsCase{"SaveAsOnTitled", id::SaveAsButton, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class OpenMission : public EditorScenario {
  protected:
    // crossing.mpk: distinct forces on both sides, a vehicle with a pilot on each, values outside the
    // catalogues on side A, a description with bytes after its zero byte, numPoints 4294967295.
    std::string PutCrossing() {
        return PutMissionFile("crossing.mpk", {ScenarioMissionText("crossing_packet0.ini"),
                                               std::string("Hold the ford.\0spare", 20)});
    }
};

TEST_F(OpenMission, WhileSideBIsShownKeepsSideBAndShowsTheFilesSideB) {
    const std::string path = PutCrossing();
    StartEditor();
    ASSERT_TRUE(user->Click(id::DropCheatBox));
    ASSERT_TRUE(user->Click(id::SideBButton));
    ASSERT_FALSE(dialog->isSaved);
    dialog->MarkSaved();  // the tick is an edit; this case is about the box Open leaves alone

    user->ChooseInNextFileDialog(path);
    ASSERT_TRUE(user->Click(id::OpenButton));

    EXPECT_TRUE(services.Questions().empty());
    EXPECT_EQ(dialog->filePath, path);
    EXPECT_EQ(user->Caption(), "Multiplayer Mission Utility - " + path);
    EXPECT_EQ(user->Text(id::MissionFileField), "crossing");
    EXPECT_EQ(user->Text(id::MapFileField), "fordwater");
    EXPECT_EQ(user->Text(id::PurchaseFileField), "convoy");
    EXPECT_EQ(user->Text(id::ResourcePointsField), "-1");
    EXPECT_EQ(user->Text(id::MissionNameField), "The Crossing");
    EXPECT_EQ(dialog->longMapName, "Fordwater Vale");
    // The description ends at its first zero byte; what follows it in the packet is not read.
    EXPECT_EQ(dialog->description, Bytes(std::string("Hold the ford.\0\0", 16)));
    EXPECT_TRUE(dialog->isSaved);
    // The file's HammerDown0 clears the box.
    EXPECT_FALSE(user->IsChecked(id::DropCheatBox));

    EXPECT_EQ(dialog->currentSide, 1);
    EXPECT_TRUE(user->IsChecked(id::SideBButton));
    EXPECT_FALSE(user->IsChecked(id::SideAButton));
    EXPECT_EQ(user->Text(id::GroupBox(1)), " Force Group 1 - Side B ");
    struct ShownCase {
        int32_t slot;
        uint32_t type;
        const std::vector<std::string>& units;
        const char* unit;
        int32_t pilot;
    };
    const ShownCase shownCases[] = {
        {0, A, MechNames(), "Kite", 1},      {1, J, MechNames(), "Anvil", 2},
        {2, V, VehicleNames(), "Drover", 0},  // the file's pilot 2 gives way to the vehicle rule
        {3, W, MechNames(), "Brute", 0},     {4, A, MechNames(), "(none)", 0},
    };
    for (const ShownCase& c : shownCases) {
        SCOPED_TRACE("side B slot " + std::to_string(c.slot));
        test_support::ShownSlot shown = Shown(c.slot);
        EXPECT_EQ(shown.pressedType, static_cast<int32_t>(c.type));
        EXPECT_EQ(shown.unitTexts, c.units);
        EXPECT_EQ(user->SelectedText(id::UnitList(c.slot)), c.unit);
        EXPECT_EQ(shown.pilotSelection, c.pilot);
        EXPECT_EQ(Entry(1, c.slot).pilotPosition, c.pilot);
    }
    // Side A is not shown, so its entries stay as read: the vehicle keeps its pilot, the values outside
    // the lists stay.
    EXPECT_EQ(Entry(0, 0), (mission::SlotEntry{2, V, 1}));
    EXPECT_EQ(Entry(0, 1), (mission::SlotEntry{7, A, 2}));
    EXPECT_EQ(Entry(0, 4), (mission::SlotEntry{1, 7, 0}));
}

TEST_F(OpenMission, ValuesOutsideTheCataloguesSaveWithoutTheirProfiles) {
    const std::string path = PutCrossing();
    StartEditor();
    user->ChooseInNextFileDialog(path);
    ASSERT_TRUE(user->Click(id::OpenButton));
    // Side A is shown: its vehicle loses its pilot, positions beyond a list leave it without a selection.
    EXPECT_EQ(Entry(0, 0), (mission::SlotEntry{2, V, 0}));
    EXPECT_EQ(user->Selection(id::UnitList(1)), platform::ui::ListError);
    EXPECT_EQ(user->Selection(id::PilotList(2)), platform::ui::ListError);
    EXPECT_EQ(Shown(4).pressedType, -1);
    ASSERT_TRUE(dialog->isSaved);

    const std::string copy = SavegamePath("crossing-copy.mpk");
    user->ChooseInNextFileDialog(copy);
    ASSERT_TRUE(user->Click(id::SaveAsButton));
    const std::vector<std::string> packets = SavedPackets(copy);
    ASSERT_EQ(packets.size(), 2u);
    const std::string& text = packets[0];
    const std::size_t sideA = text.find("[Side0Units]\r\n");
    const std::size_t slot5 = text.find("ul Slot5Type=", sideA);
    ASSERT_NE(sideA, std::string::npos);
    ASSERT_NE(slot5, std::string::npos);
    // A unit beyond the mech list keeps its pilot's profile; a pilot beyond the list writes none; a vehicle
    // beyond its list writes no profile; a type above 3 counts as a vehicle.
    EXPECT_EQ(text.substr(sideA, slot5 - sideA),
              CrLf("[Side0Units]\n"
                   "ul Slot0Type=3\nul Slot0UnitData=2\nul Slot0PilotData=0\n"
                   "st Slot0UnitProfile=\"skiff_v\"\n"
                   "ul Slot1Type=0\nul Slot1UnitData=7\nul Slot1PilotData=2\n"
                   "st Slot1PilotProfile=\"zed_p\"\n"
                   "ul Slot2Type=1\nul Slot2UnitData=1\nul Slot2PilotData=9\n"
                   "st Slot2UnitProfile=\"anvil_w\"\n"
                   "ul Slot3Type=3\nul Slot3UnitData=5\nul Slot3PilotData=0\n"
                   "ul Slot4Type=7\nul Slot4UnitData=1\nul Slot4PilotData=0\n"
                   "st Slot4UnitProfile=\"drover_v\"\n"));
    EXPECT_NE(text.find(CrLf("st LongMapName=\"Fordwater Vale\"\n")), std::string::npos);
    EXPECT_NE(text.find(CrLf("[HammerDown0]\n")), std::string::npos);
    // Side B's "W" mech without a pilot got the first drawn one.
    EXPECT_NE(text.find(CrLf("ul Slot3Type=1\nul Slot3UnitData=2\nul Slot3PilotData=2\n"),
                        text.find("[Side1Units]")),
              std::string::npos);
    // The description goes back up to its first zero byte.
    EXPECT_EQ(packets[1], std::string("Hold the ford.\0", 15));
    // The file opened stays as it was.
    EXPECT_EQ(SavedPackets(path)[0], ScenarioMissionText("crossing_packet0.ini"));
}

TEST_F(OpenMission, TextsFromTheFileTooLongForTheirKeyLineAreCutToFitOnSave) {
    // Lines of 254 characters, the most the reader takes; Save's lines hold at most 253.
    std::string text = ScenarioMissionText("crossing_packet0.ini");
    const std::string longName(233, 'x');
    const std::string longFile(237, 'm');
    text = ReplaceAfter(text, "", "\"The Crossing\"", "\"" + longName + "\"");
    text = ReplaceAfter(text, "", "\"crossing\"", "\"" + longFile + "\"");
    const std::string path = PutMissionFile("long.mpk", {text, std::string("\0", 1)});
    StartEditor();
    user->ChooseInNextFileDialog(path);
    ASSERT_TRUE(user->Click(id::OpenButton));
    ASSERT_EQ(user->Text(id::MissionNameField), longName);
    ASSERT_EQ(user->Text(id::MissionFileField), longFile);

    const std::string copy = SavegamePath("long-copy.mpk");
    user->ChooseInNextFileDialog(copy);
    ASSERT_TRUE(user->Click(id::SaveAsButton));
    const std::vector<std::string> packets = SavedPackets(copy);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_NE(packets[0].find("st LongMissionName=\"" + std::string(232, 'x') + "\"\r\n"), std::string::npos);
    EXPECT_NE(packets[0].find("st MissionName=\"" + std::string(236, 'm') + "\"\r\n"), std::string::npos);
    // The cut text reads back whole.
    ASSERT_TRUE(user->Click(id::NewButton));
    user->ChooseInNextFileDialog(copy);
    ASSERT_TRUE(user->Click(id::OpenButton));
    EXPECT_EQ(user->Text(id::MissionNameField), std::string(232, 'x'));
}

TEST_F(OpenMission, WithoutQuickStartEmptiesBothForcesMadeBefore) {
    std::string text = ScenarioMissionText("crossing_packet0.ini");
    text = ReplaceAfter(text, "", CrLf("[MPQuickStart]\n"), "");
    const std::string path = PutMissionFile("plain.mpk", {text, std::string("\0", 1)});
    StartEditor();
    // A roster on both sides, Side B shown with a vehicle.
    ASSERT_TRUE(user->Choose(id::UnitList(0), "Kite"));
    ASSERT_TRUE(user->Click(id::SideBButton));
    ASSERT_TRUE(user->Click(id::TypeButton(3, V)));
    ASSERT_TRUE(user->Choose(id::UnitList(3), "Skiff"));

    user->AnswerNextQuestion(platform::ui::IdNo);
    user->ChooseInNextFileDialog(path);
    ASSERT_TRUE(user->Click(id::OpenButton));
    EXPECT_EQ(user->Text(id::MissionNameField), "The Crossing");
    EXPECT_EQ(dialog->slotTable, mission::SlotTable{});
    EXPECT_EQ(dialog->currentSide, 1);
    const test_support::ShownSlot shown = Shown(3);
    EXPECT_EQ(shown.pressedType, static_cast<int32_t>(A));
    EXPECT_EQ(shown.unitTexts, MechNames());
    EXPECT_EQ(shown.unitSelection, 0);
    EXPECT_TRUE(dialog->isSaved);
}

// Save takes the first 258 characters of a field. Only the "RP's" field has no length limit, so a long run
// of digits shows it: the digit after the first 258 is not part of the number.
TEST_F(EditorScenario, SaveReadsTheFirst258CharactersOfAField) {
    StartEditor();
    ASSERT_TRUE(user->Replace(id::ResourcePointsField, std::string(257, '0') + "45"));
    const std::string path = SavegamePath("points.mpk");
    user->ChooseInNextFileDialog(path);
    ASSERT_TRUE(user->Click(id::SaveAsButton));
    const std::vector<std::string> packets = SavedPackets(path);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_NE(packets[0].find(CrLf("[ResourcePoints]\nul numPoints=4\n")), std::string::npos);
}

// The draw needs two pilot records: r mod (n - 1) would divide by zero with one. Without them a mech keeps
// no pilot and the generator is not advanced; the pilot profile is written only when position 0 leads to a
// record.
struct FewPilotsCase {
    const char* name;
    std::optional<std::string> pilotFile;
    const char* afterUnitProfile;  // the line that follows slot 0's unit profile
};

void PrintTo(const FewPilotsCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveWithFewPilots : public EditorScenario, public ::testing::WithParamInterface<FewPilotsCase> {};

TEST_P(SaveWithFewPilots, DrawsNoPilot) {
    test_support::CatalogueFiles catalogues = test_support::SmallCatalogues();
    catalogues.pilot = GetParam().pilotFile;
    StartEditor(catalogues);
    ASSERT_TRUE(user->Choose(id::UnitList(0), "Kite"));
    const std::string path = SavegamePath("few.mpk");
    if (!GetParam().pilotFile) {
        // Without a pilot catalogue Save asks first; "Save Anyway" writes what it can.
        user->AnswerNextQuestion(1);
    }
    user->ChooseInNextFileDialog(path);
    ASSERT_TRUE(user->Click(id::SaveAsButton));

    EXPECT_EQ(Entry(0, 0).pilotPosition, 0);
    EXPECT_EQ(mission::ProcessPilotGenerator().State(), 1u);
    const std::vector<std::string> packets = SavedPackets(path);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_NE(packets[0].find(CrLf(std::string("ul Slot0Type=0\nul Slot0UnitData=3\nul Slot0PilotData=0\n"
                                               "st Slot0UnitProfile=\"kite_a\"\n") +
                                   GetParam().afterUnitProfile)),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Catalogues, SaveWithFewPilots,
                         ::testing::Values(FewPilotsCase{"NoPilotFile", std::nullopt, "ul Slot1Type=0\n"},
                                           FewPilotsCase{"OnePilotRecord", "(none)\nnone_p\n",
                                                         "st Slot0PilotProfile=\"none_p\"\n"},
                                           FewPilotsCase{"OneRecordAndAName", "(none)\nnone_p\nZed\n",
                                                         "st Slot0PilotProfile=\"none_p\"\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenario_tests
