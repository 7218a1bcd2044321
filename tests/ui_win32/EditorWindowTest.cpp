// The mission editor itself in the native window: every caption of its template whole in the machine's
// dialog font, the status line as the editor writes it, the controls' accessible names as a screen reader
// reads them, and the editor's own commands (Game Folder) from the keyboard reaching the native services.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/Resource.h"
#include "app/tarsoqDlg.h"
#include "platform/ui/Application.h"
#include "platform/ui/win32/AccessibleNames.h"
#include "platform/ui/win32/FocusFrame.h"
#include "platform/ui/win32/Win32Services.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/ui_win32/Win32TestDialogs.h"

namespace ui_win32_tests {
namespace {

namespace id = app::id;

class EditorWindow : public testing::Test {
  protected:
    void SetUp() override {
        // No catalogues here: the editor starts with empty lists and says so in its status line.
        window = std::make_unique<win32::DialogWindow>(dialog, nullptr);
        ASSERT_NE(window->Handle(), nullptr);
        ShowWindow(window->Handle(), SW_SHOW);
        SetForegroundWindow(window->Handle());
        Pump(*window);
    }
    void TearDown() override { window.reset(); }

    test_support::CurrentScratchDirectory scratch;
    win32::Win32Services services;
    platform::ui::Application application{"tarsoq.exe", services};
    app::MissionUtilityDialog dialog{application};
    std::unique_ptr<win32::DialogWindow> window;
};

TEST_F(EditorWindow, NoCaptionOfTheEditorIsCutOff) {
    HDC dc = GetDC(window->Handle());
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(window->Handle(), WM_GETFONT, 0, 0)));
    int checked = 0;
    for (const auto& control : dialog.Controls()) {
        const ControlKind kind = control->Kind();
        if (control->WindowText().empty() ||
            (kind != ControlKind::Label && kind != ControlKind::PushButton &&
             kind != ControlKind::RadioButton && kind != ControlKind::CheckBox)) {
            continue;
        }
        SCOPED_TRACE(control->WindowText());
        const std::wstring text = win32::DisplayText(control->WindowText());
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        RECT client{};
        GetClientRect(window->WindowOf(*control), &client);
        const int room =
            client.right - (kind == ControlKind::CheckBox ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : 0);
        EXPECT_LE(size.cx, room);
        ++checked;
    }
    ReleaseDC(window->Handle(), dc);
    EXPECT_GT(checked, 60);  // the labels, the side, type and push buttons, "Drop Cheat", the status line
}

// The editor's group boxes lie above the slots' controls, and the focus frame above everything: each control
// still shows the whole of itself but for the frame's band, and Tab on a slot's type buttons puts the frame
// around the pressed one.
TEST_F(EditorWindow, EveryControlShowsWhollyAndTheFocusFrameSurroundsTheTypeGroupTabReaches) {
    HWND frame = FindWindowExA(window->Handle(), nullptr, win32::FocusFrame::kClassName, nullptr);
    ASSERT_NE(frame, nullptr);
    // From RP's, seven Tabs reach slot 1's type group (one stop) at its pressed button.
    SetFocus(window->WindowOf(id::ResourcePointsField));
    Pump(*window);
    for (int i = 0; i < 7; ++i) {
        INPUT keys[2] = {};
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
        keys[0].ki.wVk = keys[1].ki.wVk = VK_TAB;
        keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof(INPUT));
        Pump(*window);
    }
    HWND pressed = GetFocus();
    ASSERT_NE(window->ControlOf(pressed), nullptr);
    const int32_t focused = window->ControlOf(pressed)->Id();
    EXPECT_GE(focused, id::TypeButton(1, 0));
    EXPECT_LE(focused, id::TypeButton(1, 3));
    EXPECT_TRUE(dialog.IsDlgButtonChecked(focused));
    ASSERT_TRUE(IsWindowVisible(frame));
    RECT around{};
    GetWindowRect(pressed, &around);
    const int reach = win32::FocusFrame::kReachUnits *
                      win32::FocusFrame::UnitAt(win32::FocusFrame::DpiOf(window->Handle()));
    InflateRect(&around, reach, reach);
    RECT placed{};
    GetWindowRect(frame, &placed);
    EXPECT_TRUE(EqualRect(&placed, &around));

    HRGN band = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(frame, band), ERROR);
    OffsetRgn(band, placed.left, placed.top);
    int checked = 0;
    for (const auto& control : dialog.Controls()) {
        HWND native = window->WindowOf(*control);
        if (control->Kind() == ControlKind::GroupBox || !IsWindowVisible(native)) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "control " << control->Id());
        RECT rect{};
        GetClientRect(native, &rect);
        MapWindowPoints(native, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        HRGN expected = CreateRectRgnIndirect(&rect);
        CombineRgn(expected, expected, band, RGN_DIFF);
        HRGN shown = CreateRectRgn(0, 0, 0, 0);
        HDC dc = GetDC(native);
        ASSERT_EQ(GetRandomRgn(dc, shown, SYSRGN), 1);  // in screen coordinates
        ReleaseDC(native, dc);
        EXPECT_TRUE(EqualRgn(shown, expected));
        DeleteObject(shown);
        DeleteObject(expected);
        ++checked;
    }
    DeleteObject(band);
    EXPECT_GT(checked,
              80);  // the fields and labels, the side buttons, 24 lists, 48 type buttons, the push buttons
}

TEST_F(EditorWindow, TheStatusLineShowsWhatTheEditorWrites) {
    const std::string line = dialog.GetDlgItem(id::StatusLine)->WindowText();
    EXPECT_FALSE(line.empty());
    // The editor writes UTF-8 ("Game Folder…"); the label shows its characters.
    wchar_t shown[512] = {};
    GetWindowTextW(window->WindowOf(id::StatusLine), shown, 512);
    EXPECT_EQ(std::wstring(shown), win32::DisplayText(line));
    EXPECT_NE(std::wstring(shown).find(L"Game Folder\u2026"), std::wstring::npos);
}

// Every control the editor names answers its name and description through the system's accessibility
// interface (a description it leaves empty is the control's own); the roster's follow the side shown.
TEST_F(EditorWindow, EveryNamedControlAnswersItsWordsToAScreenReader) {
    auto checkAll = [this] {
        int named = 0;
        for (const auto& control : dialog.Controls()) {
            if (control->AccessibleName().empty()) {
                continue;
            }
            SCOPED_TRACE(control->AccessibleName());
            const win32::AccessibleTexts read = win32::ReadAccessibleTexts(window->WindowOf(*control));
            EXPECT_EQ(read.name, control->AccessibleName());
            if (!control->AccessibleDescription().empty()) {
                EXPECT_EQ(read.description, control->AccessibleDescription());
            }
            ++named;
        }
        return named;
    };
    EXPECT_GE(checkAll(), 72);  // at least the roster: 48 type buttons and 24 lists
    const win32::AccessibleTexts type = win32::ReadAccessibleTexts(window->WindowOf(id::TypeButton(4, 1)));
    EXPECT_EQ(type.name, "Side A, slot 4, type: W");
    EXPECT_EQ(type.description,
              "The second variant of the slot's mech; the arrow keys choose among A, W, J and V");
    const win32::AccessibleTexts unit = win32::ReadAccessibleTexts(window->WindowOf(id::UnitList(4)));
    EXPECT_EQ(unit.name, "Side A, slot 4, unit");
    EXPECT_EQ(unit.description, "Force group 2: the mech or vehicle of the slot");

    SendMessageA(window->WindowOf(id::SideBButton), BM_CLICK, 0, 0);
    Pump(*window);
    EXPECT_GE(checkAll(), 72);
    EXPECT_EQ(win32::ReadAccessibleTexts(window->WindowOf(id::TypeButton(4, 1))).name,
              "Side B, slot 4, type: W");
    EXPECT_EQ(win32::ReadAccessibleTexts(window->WindowOf(id::UnitList(4))).name, "Side B, slot 4, unit");
    EXPECT_EQ(win32::ReadAccessibleTexts(window->WindowOf(id::PilotList(11))).name, "Side B, slot 11, pilot");
    EXPECT_EQ(win32::ReadAccessibleTexts(window->WindowOf(id::GroupBox(3))).name, "Force Group 3 - Side B");
}

TEST_F(EditorWindow, CtrlGOpensTheFolderDialogAndCancellingKeepsTheGameFolder) {
    const std::filesystem::path before = std::filesystem::current_path();
    HWND browser = nullptr;
    NextWindowAnswer answer([&browser](HWND window) {
        browser = window;
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    });
    SetFocus(window->WindowOf(id::SideAButton));
    Pump(*window);
    INPUT keys[4] = {};
    for (INPUT& key : keys) {
        key.type = INPUT_KEYBOARD;
    }
    keys[0].ki.wVk = VK_CONTROL;
    keys[1].ki.wVk = 'G';
    keys[2].ki.wVk = 'G';
    keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
    keys[3].ki.wVk = VK_CONTROL;
    keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, keys, sizeof(INPUT));
    Pump(*window);
    EXPECT_NE(browser, nullptr);
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_FALSE(dialog.HasEnded());
}

}  // namespace
}  // namespace ui_win32_tests
