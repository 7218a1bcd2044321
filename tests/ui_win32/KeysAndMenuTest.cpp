// The keys of the native window (Enter, Escape, the accelerators), its system menu, the close box and the
// minimised state.

#include <gtest/gtest.h>

#include "tests/ui_win32/Win32TestDialogs.h"

namespace ui_win32_tests {
namespace {

class KeysAndMenu : public Win32DialogTest {
  protected:
    void SetUp() override {
        using namespace KeyModifier;
        dialog.SetAccelerators({
            Accelerator{Ctrl, 'S', ResetId},
            Accelerator{None, Key::F1, CheatId},
            Accelerator{None, Key::F7, NoteId},
            Accelerator{Ctrl, 'Z', LeftId, true},
        });
        Win32DialogTest::SetUp();
    }
};

TEST_F(KeysAndMenu, EscapeRunsTheCancelHook) {
    SetFocus(Native(NoteId));
    Key(VK_ESCAPE);
    EXPECT_EQ(dialog.cancelCalls, 1);
    EXPECT_EQ(dialog.Result(), IdCancel);
}

TEST_F(KeysAndMenu, EnterClicksTheFocusedPushButtonAndElseRunsTheAcceptHook) {
    SetFocus(Native(ResetId));
    Key(VK_RETURN);
    EXPECT_EQ(dialog.events, (std::vector<Event>{{ResetId, Notification::Clicked}}));
    EXPECT_EQ(dialog.okCalls, 0);
    SetFocus(Native(NoteId));
    Key(VK_RETURN);
    EXPECT_EQ(dialog.okCalls, 1);
}

TEST_F(KeysAndMenu, AnAcceleratorSendsItsCommandWithExactlyItsModifiers) {
    SetFocus(Native(PointsId));
    Keys({VK_CONTROL}, 'S');
    EXPECT_EQ(dialog.events, (std::vector<Event>{{ResetId, Notification::Clicked}}));
    Keys({VK_CONTROL, VK_SHIFT}, 'S');
    EXPECT_EQ(dialog.events.size(), 1u);
    Keys({}, VK_F1);
    EXPECT_EQ(dialog.events.back(), (Event{CheatId, Notification::Clicked}));
    Keys({}, VK_F7);  // Check's key: the function keys are the system's own numbering
    EXPECT_EQ(dialog.events.back(), (Event{NoteId, Notification::Clicked}));
    Keys({}, VK_F6);
    EXPECT_EQ(dialog.events.size(), 3u);
    // Nothing of the keys reached the field.
    EXPECT_EQ(NativeText(PointsId), "");
}

TEST_F(KeysAndMenu, AFocusedTextFieldKeepsTheKeysItKeeps) {
    SetFocus(Native(NoteId));
    Pump(*window);
    Keys({VK_CONTROL}, 'Z');
    EXPECT_TRUE(dialog.events.empty());
    SetFocus(Native(CheatId));
    Pump(*window);
    Keys({VK_CONTROL}, 'Z');
    EXPECT_EQ(dialog.events, (std::vector<Event>{{LeftId, Notification::Clicked}}));
}

TEST(Keys, TabLandsOnAnUncheckedRadioButtonWithoutClickingIt) {
    // Both side buttons are tab stops, as the editor's are.
    DialogTemplate source = SampleTemplate();
    for (ControlTemplate& control : source.controls) {
        if (control.id == RightId) {
            control.style |= ControlStyle::TabStop;
        }
    }
    RecordingDialog tabbed(source);
    win32::DialogWindow native(tabbed, nullptr);
    ShowWindow(native.Handle(), SW_SHOW);
    SetForegroundWindow(native.Handle());
    Pump(native);
    tabbed.CheckRadioButton(LeftId, RightId, LeftId);
    tabbed.SetFocus(tabbed.GetDlgItem(LeftId));
    Pump(native);
    tabbed.events.clear();
    PostMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
    Pump(native);
    EXPECT_EQ(tabbed.Focus(), tabbed.GetDlgItem(RightId));
    EXPECT_EQ(GetFocus(), native.WindowOf(RightId));
    EXPECT_TRUE(tabbed.events.empty());
    EXPECT_TRUE(tabbed.IsDlgButtonChecked(LeftId));
}

TEST(Keys, AltAndAMnemonicFocusTheLabelsBuddyAndTheLettersTypedNextGoIntoIt) {
    DialogTemplate source = SampleTemplate();
    for (ControlTemplate& control : source.controls) {
        if (control.kind == ControlKind::Label) {
            control.caption = "&Purchase File";
            control.buddy = NoteId;
        }
    }
    RecordingDialog labelled(source);
    win32::DialogWindow native(labelled, nullptr);
    ShowWindow(native.Handle(), SW_SHOW);
    SetForegroundWindow(native.Handle());
    Pump(native);
    labelled.SetFocus(labelled.GetDlgItem(CheatId));
    Pump(native);
    PressKeys(native, {VK_MENU}, 'P');
    EXPECT_EQ(labelled.Focus(), labelled.GetDlgItem(NoteId));
    EXPECT_EQ(GetFocus(), native.WindowOf(NoteId));
    // Alt pressed and released around a key the dialog took is no press of Alt alone: the letters are the
    // field's, not the window menu's (whose loop would hold them, and this test, until an Escape).
    for (WORD letter : {'D', 'U', 'N', 'E'}) {
        PressKeys(native, {}, letter);
    }
    EXPECT_EQ(win32::WindowTextOf(native.WindowOf(NoteId)), "dune");
    EXPECT_EQ(labelled.GetDlgItem(NoteId)->WindowText(), "dune");
}

TEST_F(KeysAndMenu, AnArrowOnARadioButtonClicksTheNextOfItsGroup) {
    dialog.CheckRadioButton(TypeId, TypeId + 3, TypeId);
    dialog.SetFocus(dialog.GetDlgItem(TypeId));
    Pump(*window);
    dialog.events.clear();
    Key(VK_RIGHT);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(TypeId + 1));
    EXPECT_TRUE(NativeChecked(TypeId + 1));
    EXPECT_EQ(dialog.events, (std::vector<Event>{{TypeId + 1, Notification::Clicked}}));
    EXPECT_EQ(GetFocus(), Native(TypeId + 1));
}

TEST_F(KeysAndMenu, TheSystemMenuHoldsTheProgramsItemsAfterThePlatformsOwn) {
    HMENU menu = GetSystemMenu(window->Handle(), FALSE);
    ASSERT_NE(menu, nullptr);
    const int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 3);
    char text[64] = {};
    GetMenuStringA(menu, InfoCommand, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Info sample...");
    EXPECT_EQ(GetMenuItemID(menu, count - 1), InfoCommand);
    EXPECT_EQ(GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    // Its own close item stays.
    EXPECT_NE(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
}

// What a timer of this thread did while a menu's own loop ran: whether it ran, and the key it pressed.
struct MenuAnswer {
    static inline bool ran = false;
    static inline WORD key = 0;
    static void CALLBACK Press(HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        ran = true;
        INPUT inputs[2] = {};
        for (INPUT& input : inputs) {
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = key;
        }
        inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, inputs, sizeof(INPUT));
    }
};

TEST_F(KeysAndMenu, ARightClickBesideTheControlsOpensTheSystemMenuAndAControlKeepsItsOwn) {
    // A free place of the window: right of the group box, below the fields.
    RECT free{250, 110, 250, 110};
    MapDialogRect(window->Handle(), &free);
    POINT at{free.left, free.top};
    ClientToScreen(window->Handle(), &at);
    ASSERT_EQ(ChildWindowFromPointEx(window->Handle(), POINT{free.left, free.top}, CWP_SKIPINVISIBLE),
              window->Handle());
    SetCursorPos(at.x, at.y);
    MenuAnswer::ran = false;
    MenuAnswer::key = 'I';  // "&Info sample..."
    const UINT_PTR timer = SetTimer(nullptr, 0, 300, &MenuAnswer::Press);
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    SendInput(2, click, sizeof(INPUT));
    Pump(*window);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(MenuAnswer::ran) << "no menu loop ran";
    ASSERT_FALSE(dialog.sysCommands.empty());
    EXPECT_EQ(dialog.sysCommands.back().first, InfoCommand);

    // The menu of a control's right click is the control's, never the window's.
    dialog.sysCommands.clear();
    MenuAnswer::ran = false;
    MenuAnswer::key = VK_ESCAPE;
    const UINT_PTR guard = SetTimer(nullptr, 0, 300, &MenuAnswer::Press);
    SendMessageA(window->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Native(NoteId)),
                 MAKELPARAM(at.x, at.y));
    KillTimer(nullptr, guard);
    EXPECT_FALSE(MenuAnswer::ran);
    EXPECT_TRUE(dialog.sysCommands.empty());
}

// The recent missions come and go as the program adds and removes its items; a shortcut after a tab is the
// menu's right-hand column.
TEST_F(KeysAndMenu, TheSystemMenuFollowsItemsAddedAndRemovedAndShowsTheirShortcuts) {
    constexpr uint32_t RecentCommand = 32;
    constexpr uint32_t CheckCommand = 48;
    dialog.GetSystemMenu()->AppendItem(CheckCommand, "&Check\tF7");
    dialog.GetSystemMenu()->AppendItem(RecentCommand, "&1 ridge.mpk");
    HMENU menu = GetSystemMenu(window->Handle(), FALSE);
    ASSERT_NE(menu, nullptr);
    char text[64] = {};
    GetMenuStringA(menu, CheckCommand, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Check\tF7");
    EXPECT_NE(GetMenuState(menu, RecentCommand, MF_BYCOMMAND), static_cast<UINT>(-1));
    const int count = GetMenuItemCount(menu);
    dialog.GetSystemMenu()->RemoveItem(RecentCommand);
    menu = GetSystemMenu(window->Handle(), FALSE);
    EXPECT_EQ(GetMenuState(menu, RecentCommand, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuItemCount(menu), count - 1);
    // The rest stays, in its order, once each.
    EXPECT_EQ(GetMenuItemID(menu, count - 2), CheckCommand);
    EXPECT_NE(GetMenuState(menu, InfoCommand, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_NE(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(KeysAndMenu, ChoosingAnItemSendsItsCommandAndTheCloseBoxRunsTheCancelHook) {
    SendMessageA(window->Handle(), WM_SYSCOMMAND, InfoCommand, 0);
    ASSERT_EQ(dialog.sysCommands.size(), 1u);
    EXPECT_EQ(dialog.sysCommands[0], (std::pair<uint32_t, int32_t>{InfoCommand, 0}));
    EXPECT_FALSE(dialog.HasEnded());
    SendMessageA(window->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(dialog.sysCommands.size(), 2u);
    EXPECT_EQ(dialog.cancelCalls, 1);
    EXPECT_TRUE(dialog.HasEnded());
}

TEST_F(KeysAndMenu, TheMinimisedStateAndTheClientSizeReachTheDialog) {
    RECT client{};
    GetClientRect(window->Handle(), &client);
    EXPECT_EQ(dialog.GetClientRect().Width(), client.right);
    EXPECT_EQ(dialog.GetClientRect().Height(), client.bottom);
    ShowWindow(window->Handle(), SW_MINIMIZE);
    Pump(*window);
    EXPECT_TRUE(dialog.IsIconic());
    ShowWindow(window->Handle(), SW_RESTORE);
    Pump(*window);
    EXPECT_FALSE(dialog.IsIconic());
    // The window paints through the dialog's hook.
    dialog.paintedIconic.clear();
    InvalidateRect(window->Handle(), nullptr, TRUE);
    UpdateWindow(window->Handle());
    EXPECT_EQ(dialog.paintedIconic, std::vector<bool>{false});
}

}  // namespace
}  // namespace ui_win32_tests
