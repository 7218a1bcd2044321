// The dialog templates: the keyboard order of the mission editor, the slot layout, the captions and styles
// that the window shows, and the About box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Resource.h"
#include "app/tarsoqResources.h"
#include "tests/support/EditorFixture.h"

namespace app_tests {

using namespace app;

using namespace test_support;
namespace {

namespace id = app::id;
using platform::ui::ControlKind;
using platform::ui::ControlTemplate;
namespace style = platform::ui::ControlStyle;

// Walks the controls in template order and returns the first whose id matches, or null when none
// does, so callers assert on the result before they read it. Controls that share an id, such as
// the labels under IdStatic, can't be told apart this way. The pointer leads into the dialog's own
// list, so the template must outlive it: the tests keep theirs in a local instead of passing a
// temporary.
const ControlTemplate* FindControl(const platform::ui::DialogTemplate& dialog, int32_t controlId) {
    for (const ControlTemplate& control : dialog.controls) {
        if (control.id == controlId) {
            return &control;
        }
    }
    return nullptr;
}

class MissionEditorKeyboard : public EditorTest {};

// The keyboard order: "RP's" first (it has the focus at start), the sides, each slot's unit list, its type
// buttons as one stop (at the button pressed) and its pilot list, the push buttons, "Drop Cheat", and then
// the four text fields of the top row, whose labels' mnemonics reach them too.
TEST_F(MissionEditorKeyboard, TabVisitsEveryFieldAndEachSlotsTypeButtonsOnce) {
    StartEditor();
    ASSERT_TRUE(user->Click(id::TypeButton(3, 2)));  // slot 3's stop is then its "J"
    // The walk has to begin at the first expected stop wherever the click left the focus, since
    // the first entry of the visited list is read before any Tab is pressed.
    ASSERT_TRUE(user->Focus(id::ResourcePointsField));
    std::vector<int32_t> expected{id::ResourcePointsField, id::SideAButton, id::SideBButton};
    for (int32_t slot = 0; slot < 12; ++slot) {
        expected.push_back(id::UnitList(slot));
        // Button 0 is the stop in a slot whose type nobody has chosen; only slot 3, clicked above,
        // expects button 2.
        expected.push_back(id::TypeButton(slot, slot == 3 ? 2 : 0));
        expected.push_back(id::PilotList(slot));
    }
    for (int32_t control : {id::NewButton, id::OpenButton, id::SaveButton, id::SaveAsButton, id::AboutButton,
                            id::ExitButton, id::DropCheatBox, id::MissionFileField, id::MapFileField,
                            id::PurchaseFileField, id::MissionNameField}) {
        expected.push_back(control);
    }
    expected.push_back(id::ResourcePointsField);  // and round again

    std::vector<int32_t> visited{user->FocusId()};
    // Counts from 1 because the starting field is already recorded. The list holds 3 stops, 12
    // slots of 3, 11 more controls and the first field again, 51 in all, so 50 presses close the
    // ring.
    for (std::size_t i = 1; i < expected.size(); ++i) {
        ASSERT_TRUE(user->PressTab());
        visited.push_back(user->FocusId());
    }
    EXPECT_EQ(visited, expected);

    // Shift+Tab walks the same stops the other way.
    std::vector<int32_t> back{user->FocusId()};
    // The forward walk ended on the field it began with, so the way back starts there too and the
    // whole list can be compared with its mirror image.
    for (std::size_t i = 1; i < expected.size(); ++i) {
        ASSERT_TRUE(user->PressShiftTab());
        back.push_back(user->FocusId());
    }
    EXPECT_EQ(back, std::vector<int32_t>(expected.rbegin(), expected.rend()));
}

// Checked on its own because the Tab walk sets the focus itself and would pass with any other
// starting field.
TEST_F(MissionEditorKeyboard, TheFocusStartsOnRpsField) {
    StartEditor();
    EXPECT_EQ(user->FocusId(), id::ResourcePointsField);
}

// One mnemonic: the letter pressed with Alt, the label's caption with its ampersand, and the id of
// the field that must end up with the focus.
struct MnemonicCase {
    char letter;
    const char* label;
    int32_t field;
};

// EditorTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second testing::Test base.
class MissionEditorMnemonics : public EditorTest, public ::testing::WithParamInterface<MnemonicCase> {};

TEST_P(MissionEditorMnemonics, AltAndTheLettersFocusTheFieldItsLabelNames) {
    const MnemonicCase& c = GetParam();
    StartEditor();
    // Moves the focus off the text fields first. It starts on the "RP's" field, so without this
    // the case for 'r' would pass even if the key did nothing.
    ASSERT_TRUE(user->Focus(id::NewButton));
    ASSERT_TRUE(user->PressAltLetter(c.letter));
    EXPECT_EQ(user->FocusId(), c.field);
    // The label is the field's buddy, and stands right before it in template order.
    const auto& controls = dialog->Template().controls;
    // Looks at neighbouring pairs, the label at i and its field at i + 1. Adding to the index, not
    // subtracting from the unsigned size, keeps the bound right for an empty list.
    for (std::size_t i = 0; i + 1 < controls.size(); ++i) {
        if (controls[i + 1].id == c.field) {
            EXPECT_EQ(controls[i].kind, ControlKind::Label);
            EXPECT_EQ(controls[i].caption, c.label);
            EXPECT_EQ(controls[i].buddy, c.field);
        }
    }
}

// Each letter is in the opposite case to the one after the ampersand ('m' for "&Mission File", 'A'
// for "M&ap File"), so the match has to ignore case. The letter also becomes the test's name and
// must therefore be unique in this list.
INSTANTIATE_TEST_SUITE_P(Labels, MissionEditorMnemonics,
                         ::testing::Values(MnemonicCase{'m', "&Mission File", id::MissionFileField},
                                           MnemonicCase{'A', "M&ap File", id::MapFileField},
                                           MnemonicCase{'p', "&Purchase File", id::PurchaseFileField},
                                           MnemonicCase{'n', "Mission &Name", id::MissionNameField},
                                           MnemonicCase{'r', "&RP's", id::ResourcePointsField}),
                         [](const auto& info) { return std::string(1, info.param.letter); });

TEST_F(MissionEditorKeyboard, ArrowKeysMoveTheTypeChoiceWithinTheSlotAndMarkTheMissionChanged) {
    StartEditor();
    ASSERT_TRUE(user->Focus(id::UnitList(4)));
    ASSERT_TRUE(user->PressTab());
    ASSERT_EQ(user->FocusId(), id::TypeButton(4, 0));
    ASSERT_TRUE(user->PressArrow(true));
    EXPECT_EQ(user->FocusId(), id::TypeButton(4, 1));
    EXPECT_TRUE(dialog->IsDlgButtonChecked(id::TypeButton(4, 1)));
    EXPECT_FALSE(dialog->IsDlgButtonChecked(id::TypeButton(4, 0)));
    // The slot stores the index of the chosen button: 1 for "W" here, and 3 for "V" after the wrap
    // below.
    EXPECT_EQ(dialog->slotTable[0][4].unitType, 1u);
    EXPECT_FALSE(dialog->isSaved);
    // Backwards from "A" wraps round to "V", within the slot's four.
    ASSERT_TRUE(user->PressArrow(false));
    ASSERT_TRUE(user->PressArrow(false));
    EXPECT_EQ(user->FocusId(), id::TypeButton(4, 3));
    EXPECT_EQ(dialog->slotTable[0][4].unitType, 3u);
    // Tab leaves the group for the pilot list; that list is disabled for a vehicle, so it goes on to slot 5.
    ASSERT_TRUE(user->PressTab());
    EXPECT_EQ(user->FocusId(), id::UnitList(5));
}

// The place of a slot's unit list, from which the rest of the row is measured. For slot 1 at x 261
// the type buttons stand at 353, 367, 381 and 395, and the pilot list at 411.
struct SlotLayoutCase {
    int32_t slot;
    int32_t x;
    int32_t y;
};

class SlotLayout : public ::testing::TestWithParam<SlotLayoutCase> {};

TEST_P(SlotLayout, PlacesTheSlotControlsInARow) {
    const SlotLayoutCase& c = GetParam();
    platform::ui::DialogTemplate editor = app::MissionEditorTemplate();
    const ControlTemplate* unit = FindControl(editor, id::UnitList(c.slot));
    const ControlTemplate* pilot = FindControl(editor, id::PilotList(c.slot));
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(pilot, nullptr);
    for (const ControlTemplate* list : {unit, pilot}) {
        EXPECT_EQ(list->kind, ControlKind::DropDownList);
        EXPECT_EQ(list->y, c.y);
        EXPECT_EQ(list->width, 90);
        EXPECT_TRUE(list->Has(style::VerticalScroll | style::TabStop));
        // The open height may differ a little from list to list, so a range is checked and not one
        // number.
        EXPECT_GE(list->dropDownHeight, 78);
        EXPECT_LE(list->dropDownHeight, 80);
    }
    EXPECT_EQ(unit->x, c.x);
    EXPECT_EQ(pilot->x, c.x + 150);
    const char* captions[4] = {"A", "W", "J", "V"};
    // The buttons are 14 wide and 14 apart, so they touch. The first leaves a gap of 2 after the
    // 90 wide unit list, and the last ends at 148, 2 short of the pilot list at 150.
    const int32_t offsets[4] = {92, 106, 120, 134};
    for (uint32_t type = 0; type < 4; ++type) {
        const ControlTemplate* button = FindControl(editor, id::TypeButton(c.slot, type));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->kind, ControlKind::RadioButton);
        EXPECT_EQ(button->caption, captions[type]);
        EXPECT_EQ(button->x, c.x + offsets[type]);
        EXPECT_EQ(button->y, c.y);
        EXPECT_EQ(button->width, 14);
        EXPECT_EQ(button->height, 12);
        // Compared both ways: button 0 must start a group and the other three must not. A second
        // start would split the slot's four, which the arrow keys and the single Tab stop treat as
        // one group.
        EXPECT_EQ(button->Has(style::StartsGroup), type == 0);
    }
}

// Even slots stand in the left column and odd ones in the right. Four slots in two rows, 16 apart,
// fill each Force Group frame: rows 85 and 101, with lists or buttons 12 high ending at 113, fit
// the frame that runs from 74 to 119.
INSTANTIATE_TEST_SUITE_P(Slots, SlotLayout,
                         ::testing::Values(SlotLayoutCase{0, 12, 85}, SlotLayoutCase{1, 261, 85},
                                           SlotLayoutCase{2, 12, 101}, SlotLayoutCase{3, 261, 101},
                                           SlotLayoutCase{4, 12, 135}, SlotLayoutCase{5, 261, 135},
                                           SlotLayoutCase{6, 12, 151}, SlotLayoutCase{7, 261, 151},
                                           SlotLayoutCase{8, 12, 183}, SlotLayoutCase{9, 261, 183},
                                           SlotLayoutCase{10, 12, 199}, SlotLayoutCase{11, 261, 199}),
                         [](const auto& info) { return "Slot" + std::to_string(info.param.slot); });

// What one control must look like. The style is the complete set of flags, not a minimum.
struct ControlCase {
    int32_t id;
    ControlKind kind;
    const char* caption;
    int32_t x, y, width, height;
    uint32_t style;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ControlCase; otherwise a failure would show the case as raw bytes.
void PrintTo(const ControlCase& c, std::ostream* out) {
    *out << c.id << " \"" << c.caption << "\"";
}

class MissionEditorControls : public ::testing::TestWithParam<ControlCase> {};

TEST_P(MissionEditorControls, HaveTheirKindCaptionPlaceAndStyle) {
    const ControlCase& c = GetParam();
    platform::ui::DialogTemplate editor = app::MissionEditorTemplate();
    const ControlTemplate* control = FindControl(editor, c.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->kind, c.kind);
    EXPECT_EQ(control->caption, c.caption);
    // Gathered into vectors so that one failure shows all four numbers side by side.
    EXPECT_EQ((std::vector<int32_t>{control->x, control->y, control->width, control->height}),
              (std::vector<int32_t>{c.x, c.y, c.width, c.height}));
    // Exact equality, so a flag too many fails as well as one missing.
    EXPECT_EQ(control->style, c.style);
}

const uint32_t kPush = style::TabStop;
// Ids are written as numbers, so renumbering a constant makes the lookup fail here. Spaces in the
// captions count: the three Force Group titles differ in theirs. "Side B" has no StartsGroup
// because it belongs to the group that "Side A" opens.
INSTANTIATE_TEST_SUITE_P(
    Controls, MissionEditorControls,
    ::testing::Values(
        ControlCase{1008, ControlKind::TextField, "", 7, 17, 104, 14, style::CentreText | style::TabStop},
        ControlCase{1009, ControlKind::TextField, "", 119, 17, 104, 14, style::CentreText | style::TabStop},
        ControlCase{1010, ControlKind::TextField, "", 231, 17, 104, 14, style::CentreText | style::TabStop},
        ControlCase{1012, ControlKind::TextField, "", 343, 17, 104, 14, style::CentreText | style::TabStop},
        ControlCase{1011, ControlKind::TextField, "", 455, 17, 49, 14,
                    style::DigitsOnly | style::CentreText | style::TabStop},
        ControlCase{1200, ControlKind::CheckBox, "Drop Cheat", 7, 49, 52, 10, style::TabStop},
        ControlCase{1124, ControlKind::RadioButton, "Side A", 191, 49, 64, 14,
                    style::StartsGroup | style::TabStop},
        ControlCase{1125, ControlKind::RadioButton, "Side B", 255, 49, 64, 14, style::TabStop},
        ControlCase{1136, ControlKind::GroupBox, "Force Group 1 ", 7, 74, 498, 45, style::None},
        ControlCase{1137, ControlKind::GroupBox, " Force Group 2 ", 7, 124, 498, 45, style::None},
        ControlCase{1138, ControlKind::GroupBox, " Force Group 3  ", 7, 172, 498, 45, style::None},
        ControlCase{1000, ControlKind::PushButton, "New", 105, 234, 50, 14, kPush},
        ControlCase{57601, ControlKind::PushButton, "Open...", 155, 234, 50, 14, kPush},
        ControlCase{57603, ControlKind::PushButton, "Save", 205, 234, 50, 14, kPush},
        ControlCase{57604, ControlKind::PushButton, "Save As...", 255, 234, 50, 14, kPush},
        ControlCase{1004, ControlKind::PushButton, "About...", 305, 234, 50, 14, kPush},
        ControlCase{2, ControlKind::PushButton, "Exit", 355, 234, 50, 14, kPush}),
    [](const auto& info) { return std::to_string(info.param.id); });

TEST(MissionEditorTemplate, HasItsWindowAndStaticTexts) {
    platform::ui::DialogTemplate editor = app::MissionEditorTemplate();
    EXPECT_EQ(editor.id, 102);
    EXPECT_EQ(editor.caption, "Multiplayer Mission Utility");
    EXPECT_EQ(editor.fontName, "MS Sans Serif");
    EXPECT_EQ(editor.pointSize, 8);
    EXPECT_EQ(editor.width, 512);
    // The status line adds a row of 10 below the push buttons.
    EXPECT_EQ(editor.height, 268);
    EXPECT_TRUE(editor.Has(platform::ui::WindowStyle::Caption | platform::ui::WindowStyle::SystemMenu |
                           platform::ui::WindowStyle::ModalFrame | platform::ui::WindowStyle::AppWindow |
                           platform::ui::WindowStyle::Popup));
    // Asked one at a time, so that either box alone is enough to fail.
    EXPECT_FALSE(editor.Has(platform::ui::WindowStyle::MinimizeBox));
    EXPECT_FALSE(editor.Has(platform::ui::WindowStyle::MaximizeBox));

    std::vector<std::string> labels;
    int32_t framesWithoutId = 0;
    for (const ControlTemplate& control : editor.controls) {
        // No control of the editor may be the default button, whereas the OK of the About box must
        // be.
        EXPECT_FALSE(control.Has(style::DefaultButton)) << "control " << control.id;
        // The status line is a label too, but has an id of its own and is checked separately at
        // the end.
        if (control.kind == ControlKind::Label && control.id != app::id::StatusLine) {
            EXPECT_EQ(control.id, platform::ui::IdStatic);
            labels.push_back(control.caption);
        }
        if (control.kind == ControlKind::GroupBox && control.id == platform::ui::IdStatic) {
            ++framesWithoutId;
            EXPECT_EQ(control.caption, "");
            EXPECT_EQ((std::vector<int32_t>{control.x, control.y, control.width, control.height}),
                      (std::vector<int32_t>{100, 225, 311, 26}));
        }
    }
    // Gathered in template order, so this fixes the order of the labels as well as their wording.
    EXPECT_EQ(labels, (std::vector<std::string>{"&RP's", "&Mission File", "M&ap File", "&Purchase File",
                                                "Mission &Name"}));
    EXPECT_EQ(framesWithoutId, 1);
    // Adds up to 96: five labels, five text fields, the check box and two side buttons; three
    // Force Group frames; six controls for each slot; six push buttons and the frame around them;
    // the status line. A control added to the template has to be counted here.
    EXPECT_EQ(editor.controls.size(), 13u + 3u + 12u * 6u + 7u + 1u);
    // The status line is last, below the push buttons, across the window.
    const ControlTemplate& status = editor.controls.back();
    EXPECT_EQ(status.id, app::id::StatusLine);
    EXPECT_EQ(status.kind, ControlKind::Label);
    EXPECT_EQ((std::vector<int32_t>{status.x, status.y, status.width, status.height}),
              (std::vector<int32_t>{7, 256, 498, 9}));
}

TEST(AboutBoxTemplate, ShowsTheIconTheTextsAndTheDefaultOk) {
    platform::ui::DialogTemplate about = app::AboutBoxTemplate();
    EXPECT_EQ(about.id, 100);
    EXPECT_EQ(about.caption, "About");
    EXPECT_EQ(about.width, 217);
    EXPECT_EQ(about.height, 138);
    EXPECT_TRUE(about.Has(platform::ui::WindowStyle::ModalFrame | platform::ui::WindowStyle::Caption |
                          platform::ui::WindowStyle::SystemMenu));
    // Stops the test on a wrong count, because the lines below index up to control 4 and would
    // read past the end of a shorter list.
    ASSERT_EQ(about.controls.size(), 5u);
    const ControlTemplate& icon = about.controls[0];
    EXPECT_EQ(icon.kind, ControlKind::Icon);
    EXPECT_EQ(icon.iconResource, 128);
    EXPECT_EQ((std::vector<int32_t>{icon.x, icon.y}), (std::vector<int32_t>{98, 7}));
    EXPECT_EQ(icon.icon, app::LoadAppIcon().large);
    const ControlTemplate& ok = about.controls[4];
    EXPECT_EQ(ok.id, platform::ui::IdOk);
    EXPECT_EQ(ok.caption, "OK");
    EXPECT_TRUE(ok.Has(style::DefaultButton));
    EXPECT_EQ((std::vector<int32_t>{ok.x, ok.y, ok.width, ok.height}),
              (std::vector<int32_t>{79, 117, 60, 14}));
    EXPECT_TRUE(about.controls[3].Has(style::CentreText));
    EXPECT_EQ(about.controls[3].caption, "FOR KEL INTERNAL USE ONLY!");
}

TEST(ResourceStrings, HoldTheAboutMenuText) {
    EXPECT_EQ(app::LoadResourceString(101), "&About tarsoq...");
    // An id without a string gives no value at all, which a caller can tell from an empty text.
    EXPECT_EQ(app::LoadResourceString(102), std::nullopt);
}

}  // namespace
}  // namespace app_tests
