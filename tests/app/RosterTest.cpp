// The force roster editor: type buttons and the refills between mech and vehicle lists, unit and pilot
// choices, side switching with the vehicle pilot rule, and values from a file that lie outside the lists.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/EditorFixture.h"

namespace app_tests {

using namespace app;

using namespace test_support;
namespace {

namespace id = app::id;
// Works the roster through headless clicks and choices, and compares the slot table with what the
// controls show and, where it matters, with the saved flag. Types A, W and J share the mech list
// and V has the vehicle list, so a refill happens on the way between those two groups; the numbers
// here are the values held in unitType. Some tests write table entries directly, as a file would,
// and the controls follow once RefreshRoster runs or the side is shown. Entry takes the side
// first, 0 for A and 1 for B, while Shown reads the slot of the side on screen.
constexpr uint32_t A = 0, W = 1, J = 2, V = 3;

// One button id with the slot and type it has to stand for. The ids run in fours from 1076, so id
// = 1076 + 4 * slot + type: 1101 is 25 past the start, which is slot 6, type 1 (W).
struct DecodeCase {
    int32_t id;
    int32_t slot;
    uint32_t type;
};

// GoogleTest finds this by argument lookup and prints the id of a failing case instead of its raw
// bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << c.id;
}

class TypeButtonDecoding : public EditorTest, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(TypeButtonDecoding, SetsTheTypeOfItsOwnSlotOnly) {
    StartEditor();
    ASSERT_TRUE(user->Click(GetParam().id));
    // Goes through the twelve slots, not just the clicked one, so a click that lands on a
    // neighbour as well is caught.
    for (int32_t slot = 0; slot < 12; ++slot) {
        uint32_t expected = slot == GetParam().slot ? GetParam().type : A;
        EXPECT_EQ(Entry(0, slot).unitType, expected) << "slot " << slot;
        EXPECT_EQ(Shown(slot).pressedType, static_cast<int32_t>(expected)) << "slot " << slot;
        // The unit list has to go with the type: a click on V fills that one slot with vehicles
        // and leaves mechs in the other eleven.
        EXPECT_EQ(Shown(slot).unitTexts, expected == V ? VehicleNames() : MechNames()) << "slot " << slot;
    }
    // Side A is shown, so side B has to keep its default entries.
    EXPECT_EQ(dialog->slotTable[1], mission::SideSlots{});
}

// The ids are written as numbers, not taken from id::TypeButton, so the test fails if the buttons
// are numbered differently. The cases take in the first and last slots and all four types.
INSTANTIATE_TEST_SUITE_P(Ids, TypeButtonDecoding,
                         ::testing::Values(DecodeCase{1076, 0, A}, DecodeCase{1077, 0, W},
                                           DecodeCase{1078, 0, J}, DecodeCase{1079, 0, V},
                                           DecodeCase{1080, 1, A}, DecodeCase{1083, 1, V},
                                           DecodeCase{1101, 6, W}, DecodeCase{1119, 10, V},
                                           DecodeCase{1120, 11, A}, DecodeCase{1123, 11, V}),
                         [](const auto& info) { return std::to_string(info.param.id); });

// One change of type with what the slot must hold after it. A to W keeps unit 2 and pilot 2; A to
// V refills the list, which puts the unit at 1 and the pilot at 0.
struct TransitionCase {
    uint32_t from;
    uint32_t to;
    bool vehicleList;      // the unit list holds vehicles afterwards
    int32_t unitPosition;  // 2 kept, or 1 after a refill
    int32_t pilotPosition;
};

void PrintTo(const TransitionCase& c, std::ostream* out) {
    *out << c.from << " to " << c.to;
}

class TypeTransition : public EditorTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TypeTransition, RefillsOnlyBetweenMechsAndVehicles) {
    const TransitionCase& c = GetParam();
    StartEditor();
    const int32_t slot = 5;
    // Brings the slot to the starting type. From V this refills the list at once, before the unit
    // is chosen.
    ASSERT_TRUE(user->Click(id::TypeButton(slot, c.from)));
    // Position 2 exists in both lists and differs from the 1 that a refill selects, so a kept
    // choice and a refilled one can be told apart.
    ASSERT_TRUE(user->Choose(id::UnitList(slot), 2));
    // A vehicle's pilot list is disabled and takes no choice.
    EXPECT_EQ(user->Choose(id::PilotList(slot), 2), c.from != V);
    // The steps above were edits, so the flag is set again; the check at the end then speaks for
    // the second click alone.
    dialog->isSaved = true;

    ASSERT_TRUE(user->Click(id::TypeButton(slot, c.to)));
    ShownSlot shown = Shown(slot);
    EXPECT_EQ(shown.unitTexts, c.vehicleList ? VehicleNames() : MechNames());
    EXPECT_EQ(shown.unitSelection, c.unitPosition);
    EXPECT_EQ(shown.pressedType, static_cast<int32_t>(c.to));
    EXPECT_EQ(shown.pilotSelection, c.pilotPosition);
    // The table must hold the same values as the controls, or a save would write something other
    // than what is shown.
    EXPECT_EQ(Entry(0, slot), (mission::SlotEntry{c.unitPosition, c.to, c.pilotPosition}));
    // A click on the type that is already set, such as A to A, counts as an edit too.
    EXPECT_FALSE(dialog->isSaved);
}

// A vehicle's pilot is 0 from the moment it is one, and its pilot list takes no choice, so a slot that was
// a vehicle enters the transition with pilot 0.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TypeTransition,
    ::testing::Values(TransitionCase{A, A, false, 2, 2}, TransitionCase{A, W, false, 2, 2},
                      TransitionCase{A, J, false, 2, 2}, TransitionCase{A, V, true, 1, 0},
                      TransitionCase{W, A, false, 2, 2}, TransitionCase{W, W, false, 2, 2},
                      TransitionCase{W, J, false, 2, 2}, TransitionCase{W, V, true, 1, 0},
                      TransitionCase{J, A, false, 2, 2}, TransitionCase{J, W, false, 2, 2},
                      TransitionCase{J, J, false, 2, 2}, TransitionCase{J, V, true, 1, 0},
                      TransitionCase{V, A, false, 1, 0}, TransitionCase{V, W, false, 1, 0},
                      TransitionCase{V, J, false, 1, 0}, TransitionCase{V, V, true, 2, 0}),
    [](const auto& info) {
        // The type is the index into this string, so V to A, 3 to 0, gives the test name "VtoA".
        const char* names = "AWJV";
        return std::string(1, names[info.param.from]) + "to" + std::string(1, names[info.param.to]);
    });

class RosterChoices : public EditorTest {};

TEST_F(RosterChoices, RecordTheChosenPositionsOfTheSideShown) {
    StartEditor();
    ASSERT_TRUE(user->Choose(id::UnitList(9), "Kite"));
    ASSERT_TRUE(user->Choose(id::PilotList(9), "Zed"));
    // "Kite" is unit 3 and "Zed" is pilot 2; the table holds positions, not names.
    EXPECT_EQ(Entry(0, 9), (mission::SlotEntry{3, A, 2}));
    ASSERT_TRUE(user->Click(id::SideBButton));
    ASSERT_TRUE(user->Choose(id::UnitList(9), "Anvil"));
    EXPECT_EQ(Entry(1, 9), (mission::SlotEntry{1, A, 0}));
    // Slot 9 is used on both sides on purpose: a choice written to the wrong side would change
    // this entry.
    EXPECT_EQ(Entry(0, 9), (mission::SlotEntry{3, A, 2}));
}

// A vehicle takes no pilot, so its pilot list takes no choice at all (it used to take one and snap back).
TEST_F(RosterChoices, AVehicleSlotsPilotListIsDisabledUntilTheTypeChangesBack) {
    StartEditor();
    ASSERT_TRUE(user->Choose(id::PilotList(0), "Zed"));
    ASSERT_TRUE(user->Click(id::TypeButton(0, V)));
    EXPECT_FALSE(dialog->PilotList(0).IsEnabled());
    // The change to V takes the chosen "Zed" away at once and shows entry 0.
    EXPECT_EQ(user->Selection(id::PilotList(0)), 0);
    dialog->isSaved = true;
    // Choose reports false on a disabled list, and the refused choice must neither change the
    // table nor count as an edit.
    EXPECT_FALSE(user->Choose(id::PilotList(0), "Zed"));
    EXPECT_EQ(Entry(0, 0).pilotPosition, 0);
    EXPECT_TRUE(dialog->isSaved);
    EXPECT_TRUE(dialog->PilotList(1).IsEnabled());  // the other slots are mechs still

    ASSERT_TRUE(user->Click(id::TypeButton(0, A)));
    EXPECT_TRUE(dialog->PilotList(0).IsEnabled());
    // The enabled list has to show the pilot that the table holds, whatever was chosen before the
    // slot was a vehicle.
    EXPECT_EQ(user->Selection(id::PilotList(0)), Entry(0, 0).pilotPosition);
    ASSERT_TRUE(user->Choose(id::PilotList(0), "Ash"));
    EXPECT_EQ(Entry(0, 0).pilotPosition, 1);

    // A side shown again (and a file opened) disables the lists of its vehicle slots, and only those.
    ASSERT_TRUE(user->Click(id::TypeButton(5, V)));
    ASSERT_TRUE(user->Click(id::SideBButton));
    EXPECT_TRUE(dialog->PilotList(5).IsEnabled());
    ASSERT_TRUE(user->Click(id::SideAButton));
    EXPECT_FALSE(dialog->PilotList(5).IsEnabled());
    EXPECT_TRUE(dialog->PilotList(0).IsEnabled());
}

TEST_F(RosterChoices, AVehicleListWithoutASecondEntryRecordsNoUnit) {
    CatalogueFiles files = SmallCatalogues();
    // The two lines give a single entry, "(none)", so a refill finds no entry 1 to select.
    files.vehicle = "(none)\nnone_v\n";
    StartEditor(files);
    ASSERT_TRUE(user->Click(id::TypeButton(1, V)));
    EXPECT_EQ(user->ListTexts(id::UnitList(1)), (std::vector<std::string>{"(none)"}));
    EXPECT_EQ(user->Selection(id::UnitList(1)), platform::ui::ListError);
    // The list itself has no selection, yet the table gets 0 and not ListError.
    EXPECT_EQ(Entry(0, 1).unitPosition, 0);
}

TEST_F(RosterChoices, WithoutPilotsAVehicleRecordsNoSelection) {
    CatalogueFiles files = SmallCatalogues();
    // Without this file the pilot list is empty, so it lacks even the entry 0 that a vehicle
    // normally gets.
    files.pilot.reset();
    StartEditor(files);
    ASSERT_TRUE(user->Click(id::TypeButton(1, V)));
    // With no entry 0 to select, the recorded pilot is ListError. The unit is not affected and
    // gets its usual position 1 after the refill.
    EXPECT_EQ(Entry(0, 1).pilotPosition, platform::ui::ListError);
    EXPECT_EQ(Entry(0, 1).unitPosition, 1);
}

class SideSwitching : public EditorTest {};

TEST_F(SideSwitching, ShowsEachSideAsItWasLeft) {
    StartEditor();
    // Sets type, unit and pilot of slot 0 on side A to values other than 0, so that none of them
    // can pass for side B's defaults.
    ASSERT_TRUE(user->Click(id::TypeButton(0, W)));
    ASSERT_TRUE(user->Choose(id::UnitList(0), 3));
    ASSERT_TRUE(user->Choose(id::PilotList(0), 1));

    ASSERT_TRUE(user->Click(id::SideBButton));
    EXPECT_EQ(dialog->currentSide, 1);
    EXPECT_TRUE(user->IsChecked(id::SideBButton));
    EXPECT_FALSE(user->IsChecked(id::SideAButton));
    EXPECT_EQ(user->Text(id::GroupBox(1)), " Force Group 1 - Side B ");
    EXPECT_EQ(user->Text(id::GroupBox(3)), " Force Group 3 - Side B ");
    ShownSlot onB = Shown(0);
    EXPECT_EQ(onB.pressedType, 0);
    EXPECT_EQ(onB.unitSelection, 0);
    EXPECT_EQ(onB.pilotSelection, 0);
    // Changes another slot on side B; slot 1 has to be back at type 0 once side A is shown again.
    ASSERT_TRUE(user->Click(id::TypeButton(1, J)));
    ASSERT_TRUE(user->Choose(id::UnitList(1), 2));

    ASSERT_TRUE(user->Click(id::SideAButton));
    EXPECT_EQ(user->Text(id::GroupBox(2)), " Force Group 2 - Side A ");
    ShownSlot onA = Shown(0);
    EXPECT_EQ(onA.pressedType, 1);
    EXPECT_EQ(onA.unitSelection, 3);
    EXPECT_EQ(onA.pilotSelection, 1);
    EXPECT_EQ(Shown(1).pressedType, 0);
    // Both sides' entries are still in the table, so the switch has copied neither over the other.
    EXPECT_EQ(Entry(0, 0), (mission::SlotEntry{3, W, 1}));
    EXPECT_EQ(Entry(1, 1), (mission::SlotEntry{2, J, 0}));
}

TEST_F(SideSwitching, AVehicleFromAFileLosesItsPilotWhenItsSideIsShown) {
    StartEditor();
    // As a file may hold it: a vehicle with a pilot on the side not shown.
    Entry(1, 3) = mission::SlotEntry{2, V, 2};
    // Side A is already shown, so this click must leave side B's entry alone, pilot included.
    ASSERT_TRUE(user->Click(id::SideAButton));
    EXPECT_EQ(Entry(1, 3), (mission::SlotEntry{2, V, 2}));
    EXPECT_TRUE(dialog->isSaved);

    ASSERT_TRUE(user->Click(id::SideBButton));
    // Showing the side sets the pilot to 0 in the table itself, not just in the list; the unit and
    // the type stay.
    EXPECT_EQ(Entry(1, 3), (mission::SlotEntry{2, V, 0}));
    ShownSlot shown = Shown(3);
    EXPECT_EQ(shown.unitTexts, VehicleNames());
    EXPECT_EQ(shown.unitSelection, 2);
    EXPECT_EQ(shown.pilotSelection, 0);
    EXPECT_EQ(shown.pressedType, 3);
    // The rule is the program's own: showing a side is no edit.
    EXPECT_TRUE(dialog->isSaved);
}

class FileValues : public EditorTest {};

TEST_F(FileValues, PositionsOutsideTheListsLeaveNoSelectionAndAreKept) {
    StartEditor();
    // The four entries cover positions far above and below the lists, just outside them, and at
    // both ends of int32_t.
    Entry(0, 2) = mission::SlotEntry{99, A, -5};
    Entry(0, 3) = mission::SlotEntry{-1, J, 3};
    // Position 3 is a mech, "Kite", but lies past the end of the vehicle list, so the limit has to
    // come from the list that goes with the type.
    Entry(0, 4) = mission::SlotEntry{3, V, 0};
    Entry(0, 5) = mission::SlotEntry{INT32_MIN, W, INT32_MAX};
    // Writing to the table does not touch the controls, so they are brought up to date here.
    dialog->RefreshRoster();
    // Slot 4 is checked apart, because its pilot 0 is in the list and just its unit has no
    // selection.
    for (int32_t slot : {2, 3, 5}) {
        EXPECT_EQ(Shown(slot).unitSelection, platform::ui::ListError) << "slot " << slot;
        EXPECT_EQ(Shown(slot).pilotSelection, platform::ui::ListError) << "slot " << slot;
    }
    EXPECT_EQ(Shown(4).unitSelection, platform::ui::ListError);
    EXPECT_EQ(Shown(3).pressedType, 2);
    // Showing the values must not write the missing selection back, or the positions from the file
    // would be lost.
    EXPECT_EQ(Entry(0, 2), (mission::SlotEntry{99, A, -5}));
    EXPECT_EQ(Entry(0, 3), (mission::SlotEntry{-1, J, 3}));
    EXPECT_EQ(Entry(0, 4), (mission::SlotEntry{3, V, 0}));
    EXPECT_EQ(Entry(0, 5), (mission::SlotEntry{INT32_MIN, W, INT32_MAX}));
}

struct HighTypeCase {
    const char* name;
    uint32_t type;
};

void PrintTo(const HighTypeCase& c, std::ostream* out) {
    *out << c.type;
}

class HighType : public EditorTest, public ::testing::WithParamInterface<HighTypeCase> {};

TEST_P(HighType, PressesNoButtonAndKeepsTheList) {
    StartEditor();
    // Slot 6 shows vehicles, slot 7 mechs; a type above 3 refills neither.
    ASSERT_TRUE(user->Click(id::TypeButton(6, V)));
    // The entry gets the high type after the click on V, so the list still holds vehicles when the
    // roster is refreshed.
    Entry(0, 6) = mission::SlotEntry{2, GetParam().type, 0};
    Entry(0, 7) = mission::SlotEntry{3, GetParam().type, 1};
    dialog->RefreshRoster();
    for (int32_t slot : {6, 7}) {
        // -1 means that none of the four type buttons is pressed.
        EXPECT_EQ(Shown(slot).pressedType, -1) << "slot " << slot;
        // The high type is remembered as the one shown even though the list was not refilled for
        // it.
        EXPECT_EQ(dialog->shownSlotType[slot], GetParam().type);
    }
    EXPECT_EQ(Shown(6).unitTexts, VehicleNames());
    // Position 2 is selected in the vehicle list that was left there; slot 7 does the same with 3
    // in its mech list.
    EXPECT_EQ(Shown(6).unitSelection, 2);
    EXPECT_EQ(Shown(7).unitTexts, MechNames());
    EXPECT_EQ(Shown(7).unitSelection, 3);

    // A mech type refills nothing on such a slot, not even one that shows vehicles; "V" refills.
    ASSERT_TRUE(user->Click(id::TypeButton(6, J)));
    EXPECT_EQ(Shown(6).unitTexts, VehicleNames());
    EXPECT_EQ(Entry(0, 6), (mission::SlotEntry{2, J, 0}));
    // V refills from a high type as from a mech one: unit 3 becomes 1 and pilot 1 becomes 0.
    ASSERT_TRUE(user->Click(id::TypeButton(7, V)));
    EXPECT_EQ(Shown(7).unitTexts, VehicleNames());
    EXPECT_EQ(Entry(0, 7), (mission::SlotEntry{1, V, 0}));
}

// 4 is the first value past V. UINT32_MAX turns into -1 as a signed number, and 0x80000003 has the
// low bits of V, so a signed or masked comparison would show up here.
INSTANTIATE_TEST_SUITE_P(Types, HighType,
                         ::testing::Values(HighTypeCase{"Four", 4}, HighTypeCase{"Seven", 7},
                                           HighTypeCase{"Largest", UINT32_MAX},
                                           HighTypeCase{"SignBit", 0x80000003u}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app_tests
