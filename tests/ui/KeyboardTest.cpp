// The dialog's keyboard: radio groups of one tab stop, the arrow keys within them, Shift+Tab, the labels'
// mnemonics, and fields of several lines; with the accessible texts and the system menu's removals that a
// peer hears of.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/TestDialogs.h"

namespace ui_tests {
namespace {

constexpr int32_t NotesId = 1300;

// A label with its buddy, a field of several lines, a read-only one, and the editor-like controls.
DialogTemplate KeyboardTemplate() {
    DialogTemplate t = EditorLikeTemplate();
    ControlTemplate label = MakeControl(IdStatic, ControlKind::Label, "Mission &File", 0, 0, 50, 8);
    label.buddy = FieldId;
    t.controls[0] = label;
    t.controls.push_back(MakeControl(IdStatic, ControlKind::Label, "&&Notes (&x)", 0, 0, 50, 8));
    t.controls.back().buddy = NotesId;
    t.controls.push_back(MakeControl(NotesId, ControlKind::TextField, "", 0, 0, 50, 40,
                                     ControlStyle::MultiLine | ControlStyle::TabStop));
    t.controls.push_back(
        MakeControl(NotesId + 1, ControlKind::TextField, "fixed", 0, 0, 50, 40,
                    ControlStyle::MultiLine | ControlStyle::ReadOnly | ControlStyle::TabStop));
    return t;
}

class Keyboard : public testing::Test {
  protected:
    Keyboard() : dialog(KeyboardTemplate()) { dialog.Start(); }
    int32_t FocusId() const { return dialog.Focus() ? dialog.Focus()->Id() : IdStatic; }
    std::vector<int32_t> Walk(bool forward, int steps) {
        std::vector<int32_t> visited;
        for (int i = 0; i < steps; ++i) {
            EXPECT_TRUE(dialog.PressTab(forward));
            visited.push_back(FocusId());
        }
        return visited;
    }
    RecordingDialog dialog;
};

TEST_F(Keyboard, ARadioGroupWithOneTabStopIsEnteredAtItsCheckedButton) {
    // No button checked: the group's first button is its stop.
    EXPECT_EQ(Walk(true, 9), (std::vector<int32_t>{SideAId, ListId, TypeAId, NewId, ExitId, CheckId, NotesId,
                                                   NotesId + 1, DigitsId}));
    dialog.CheckRadioButton(TypeAId, TypeAId + 3, TypeAId + 2);
    dialog.CheckRadioButton(SideAId, SideBId, SideBId);
    EXPECT_EQ(Walk(true, 3), (std::vector<int32_t>{SideBId, ListId, TypeAId + 2}));
    // Backwards the same stops, and out of the group at once.
    EXPECT_EQ(Walk(false, 4), (std::vector<int32_t>{ListId, SideBId, DigitsId, NotesId + 1}));
    // A checked button that cannot take the focus leaves the stop on the group's first button.
    dialog.GetDlgItem(TypeAId + 2)->Enable(false);
    dialog.SetFocus(dialog.GetDlgItem(ListId));
    EXPECT_EQ(Walk(true, 1), (std::vector<int32_t>{TypeAId}));
    EXPECT_TRUE(dialog.events.empty());  // Tab clicks nothing
}

TEST_F(Keyboard, ArrowsMoveTheChoiceWithinTheGroupAsClicksWrappingRound) {
    dialog.SetFocus(dialog.GetDlgItem(TypeAId + 2));
    EXPECT_TRUE(dialog.PressArrow(true));
    EXPECT_EQ(FocusId(), TypeAId + 3);
    EXPECT_TRUE(dialog.PressArrow(true));
    EXPECT_EQ(FocusId(), TypeAId);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(TypeAId));
    EXPECT_FALSE(dialog.IsDlgButtonChecked(TypeAId + 3));
    dialog.GetDlgItem(TypeAId + 3)->Enable(false);
    EXPECT_TRUE(dialog.PressArrow(false));  // passes over the disabled "V"
    EXPECT_EQ(FocusId(), TypeAId + 2);
    EXPECT_EQ(dialog.events, (std::vector<Event>{{TypeAId + 3, Notification::Clicked},
                                                 {TypeAId, Notification::Clicked},
                                                 {TypeAId + 2, Notification::Clicked}}));
    // Nothing to move among away from a radio button.
    dialog.SetFocus(dialog.GetDlgItem(ListId));
    EXPECT_FALSE(dialog.PressArrow(true));
}

TEST_F(Keyboard, ALabelsMnemonicFocusesItsBuddyInAnyLetterCase) {
    EXPECT_TRUE(dialog.PressMnemonic('F'));
    EXPECT_EQ(FocusId(), FieldId);
    EXPECT_TRUE(dialog.PressMnemonic('x'));  // "&&" is a plain '&', the mnemonic is the letter after "&"
    EXPECT_EQ(FocusId(), NotesId);
    EXPECT_FALSE(dialog.PressMnemonic('n'));
    EXPECT_FALSE(dialog.PressMnemonic('q'));
    dialog.GetDlgItem(FieldId)->Enable(false);
    EXPECT_FALSE(dialog.PressMnemonic('f'));  // a disabled buddy takes no focus
    EXPECT_EQ(FocusId(), NotesId);
}

TEST_F(Keyboard, EnterBreaksTheLineInAFieldOfSeveralLinesAndPressesOkElsewhere) {
    auto* notes = dialog.Item<TextField>(NotesId);
    dialog.SetFocus(notes);
    EXPECT_TRUE(notes->UserSetText("one"));
    EXPECT_TRUE(dialog.PressEnter());
    EXPECT_EQ(notes->Text(), "one\n");
    EXPECT_EQ(dialog.okCalls, 0);
    // A read-only field takes no text from the user, and Enter there is the dialog's.
    auto* fixed = dialog.Item<TextField>(NotesId + 1);
    EXPECT_FALSE(fixed->UserSetText("changed"));
    EXPECT_EQ(fixed->Text(), "fixed");
    dialog.SetFocus(fixed);
    EXPECT_TRUE(dialog.PressEnter());
    EXPECT_EQ(dialog.okCalls, 1);
}

class LoggingPeer : public DialogPeer {
  public:
    void AccessibilityChanged(Control& c) override {
        log.push_back(std::to_string(c.Id()) + " " + c.AccessibleName() + " / " + c.AccessibleDescription());
    }
    void SystemMenuChanged(Dialog& d) override {
        log.push_back("menu " + std::to_string(d.GetSystemMenu()->Items().size()));
    }
    std::vector<std::string> log;
};

TEST_F(Keyboard, ThePeerHearsOfAccessibleTextsAndMenuRemovalsThatChangeSomething) {
    LoggingPeer peer;
    dialog.SetPeer(&peer);
    Control* list = dialog.GetDlgItem(ListId);
    list->SetAccessibleName("Side A, slot 0, unit");
    list->SetAccessibleName("Side A, slot 0, unit");  // the same again: nothing to tell
    list->SetAccessibleDescription("the mech");
    SystemMenu* menu = dialog.GetSystemMenu();
    menu->AppendItem(256, "&1 a.mpk");
    menu->AppendItem(272, "&2 b.mpk");
    menu->RemoveItem(256);
    menu->RemoveItem(999);
    EXPECT_EQ(peer.log, (std::vector<std::string>{"1052 Side A, slot 0, unit / ",
                                                  "1052 Side A, slot 0, unit / the mech", "menu 1", "menu 2",
                                                  "menu 1"}));
    EXPECT_EQ(menu->FindById(256), nullptr);
    EXPECT_NE(menu->FindById(272), nullptr);
    dialog.SetPeer(nullptr);
}

}  // namespace
}  // namespace ui_tests
