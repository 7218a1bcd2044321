// The frame around the focused control: where it lies after each way the focus moves, that it never takes
// the focus, a Tab stop or a click, the pixels it leaves on the screen, and how it follows its control.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/ui/win32/FocusFrame.h"
#include "tests/ui_win32/Win32TestDialogs.h"

namespace ui_win32_tests {
namespace {

using win32::FocusFrame;

class FocusFrameTest : public Win32DialogTest {
  protected:
    void SetUp() override {
        Win32DialogTest::SetUp();
        // A run at another scale (tests/ui_win32/focus-frame-scale-2.sh) says which: the frame's sizes below
        // follow the window's DPI, so a run that fell back to 96 would prove nothing of that scale.
        if (const char* expected = std::getenv("TARSOQ_EXPECTED_DPI")) {
            ASSERT_EQ(FocusFrame::DpiOf(window->Handle()), static_cast<UINT>(std::atoi(expected)));
        }
    }
    HWND Frame() const { return FindWindowExA(window->Handle(), nullptr, FocusFrame::kClassName, nullptr); }
    int Unit() const { return FocusFrame::UnitAt(FocusFrame::DpiOf(window->Handle())); }
    int Reach() const { return FocusFrame::kReachUnits * Unit(); }

    static RECT ScreenRectOf(HWND native) {
        RECT rect{};
        GetWindowRect(native, &rect);
        return rect;
    }

    // The frame is on the screen, exactly a band of Reach() pixels around `native`, and covers nothing of
    // the control itself.
    void ExpectFrameAround(HWND native) {
        HWND frame = Frame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(IsWindowVisible(frame));
        RECT expected = ScreenRectOf(native);
        InflateRect(&expected, Reach(), Reach());
        const RECT placed = ScreenRectOf(frame);
        EXPECT_TRUE(EqualRect(&placed, &expected))
            << "frame " << placed.left << "," << placed.top << " " << placed.right << "," << placed.bottom
            << " expected " << expected.left << "," << expected.top << " " << expected.right << ","
            << expected.bottom;
        // Above every control.
        EXPECT_EQ(GetWindow(window->Handle(), GW_CHILD), frame);
        // The region: the whole rectangle's box, with the control's rectangle cut out of it.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        ASSERT_EQ(GetWindowRgn(frame, region), COMPLEXREGION);
        RECT box{};
        GetRgnBox(region, &box);
        const int width = placed.right - placed.left;
        const int height = placed.bottom - placed.top;
        const RECT whole{0, 0, width, height};
        EXPECT_TRUE(EqualRect(&box, &whole));
        const int r = Reach();
        for (const POINT band : {POINT{0, 0}, POINT{r - 1, r - 1}, POINT{width - 1, height / 2},
                                 POINT{width / 2, height - 1}, POINT{r - 1, height - r}}) {
            EXPECT_TRUE(PtInRegion(region, band.x, band.y)) << band.x << "," << band.y;
        }
        for (const POINT control :
             {POINT{r, r}, POINT{width / 2, height / 2}, POINT{width - r - 1, height - r - 1}}) {
            EXPECT_FALSE(PtInRegion(region, control.x, control.y)) << control.x << "," << control.y;
        }
        DeleteObject(region);
    }
    void ExpectFrameAround(int32_t id) { ExpectFrameAround(Native(id)); }

    // A press and release of the left mouse button at `screen`, as the mouse sends it.
    void MouseClickAt(POINT screen) {
        SetCursorPos(screen.x, screen.y);
        INPUT inputs[2] = {};
        inputs[0].type = INPUT_MOUSE;
        inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs[1].type = INPUT_MOUSE;
        inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, inputs, sizeof(INPUT));
        Pump(*window);
    }
    static POINT CentreOf(HWND native) {
        const RECT rect = ScreenRectOf(native);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    // The screen's pixel at `point`, once the windows have painted what waits.
    COLORREF ScreenPixel(POINT point) {
        for (int i = 0; i < 4; ++i) {
            UpdateWindow(window->Handle());
            Pump(*window);
            Sleep(20);
        }
        HDC screen = GetDC(nullptr);
        const COLORREF pixel = GetPixel(screen, point.x, point.y);
        ReleaseDC(nullptr, screen);
        return pixel;
    }
};

// Every stop of the Tab cycle (a field, the side buttons, the list, the type buttons, the push buttons, the
// check box), forwards and back: the frame lies around the control with the focus, and is never focused.
TEST_F(FocusFrameTest, TheFrameSurroundsEveryControlTheTabKeyReaches) {
    ASSERT_NE(Frame(), nullptr);
    std::vector<int32_t> reached;
    for (bool forwards : {true, false}) {
        for (int step = 0; step < 9; ++step) {
            Keys(forwards ? std::initializer_list<WORD>{} : std::initializer_list<WORD>{VK_SHIFT}, VK_TAB);
            ASSERT_NE(dialog.Focus(), nullptr);
            SCOPED_TRACE(testing::Message() << "focus on " << dialog.Focus()->Id());
            EXPECT_NE(GetFocus(), Frame());
            EXPECT_EQ(GetFocus(), Native(dialog.Focus()->Id()));
            ExpectFrameAround(dialog.Focus()->Id());
            reached.push_back(dialog.Focus()->Id());
        }
    }
    for (int32_t kind : {PointsId, LeftId, UnitListId, TypeId, NoteId, ResetId, CheatId}) {
        EXPECT_NE(std::find(reached.begin(), reached.end(), kind), reached.end()) << kind;
    }
}

// A type button that is pressed (drawn in the selection colour), a field the mouse clicks, a push button the
// program focuses.
TEST_F(FocusFrameTest, TheFrameSurroundsAPressedButtonAClickedFieldAndTheProgramsFocus) {
    dialog.CheckRadioButton(TypeId, TypeId + 3, TypeId + 2);
    dialog.SetFocus(dialog.GetDlgItem(TypeId + 2));
    Pump(*window);
    EXPECT_TRUE(NativeChecked(TypeId + 2));
    ExpectFrameAround(TypeId + 2);

    MouseClickAt(CentreOf(Native(NoteId)));
    EXPECT_EQ(dialog.Focus(), dialog.GetDlgItem(NoteId));
    ExpectFrameAround(NoteId);

    dialog.SetFocus(dialog.GetDlgItem(ResetId));
    Pump(*window);
    ExpectFrameAround(ResetId);
}

TEST_F(FocusFrameTest, TheFrameIsNoTabStopAndCannotTakeTheFocus) {
    HWND frame = Frame();
    ASSERT_NE(frame, nullptr);
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(frame, GWL_STYLE));
    EXPECT_TRUE(style & WS_DISABLED);
    EXPECT_FALSE(style & WS_TABSTOP);
    // The dialog manager's own walk from every control never lands on it.
    for (const auto& control : dialog.Controls()) {
        HWND native = window->WindowOf(*control);
        EXPECT_NE(GetNextDlgTabItem(window->Handle(), native, FALSE), frame) << control->Id();
        EXPECT_NE(GetNextDlgTabItem(window->Handle(), native, TRUE), frame) << control->Id();
        EXPECT_NE(GetNextDlgGroupItem(window->Handle(), native, FALSE), frame) << control->Id();
    }
    // A click on it is a click on what lies below.
    EXPECT_EQ(SendMessageA(frame, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
}

// The band lies over the neighbour's edge (the type buttons touch): a click there is the neighbour's.
TEST_F(FocusFrameTest, AClickOnTheBandReachesTheNeighbourBelowIt) {
    dialog.CheckRadioButton(TypeId, TypeId + 3, TypeId);
    dialog.SetFocus(dialog.GetDlgItem(TypeId));
    Pump(*window);
    ExpectFrameAround(TypeId);
    const RECT focused = ScreenRectOf(Native(TypeId));
    const POINT onBand{focused.right + Reach() / 2, (focused.top + focused.bottom) / 2};
    ASSERT_EQ(WindowFromPoint(onBand), Native(TypeId + 1));
    dialog.events.clear();
    MouseClickAt(onBand);
    EXPECT_TRUE(NativeChecked(TypeId + 1));
    EXPECT_EQ(dialog.Focus(), dialog.GetDlgItem(TypeId + 1));
    EXPECT_EQ(dialog.events, (std::vector<Event>{{TypeId + 1, Notification::Clicked}}));
    ExpectFrameAround(TypeId + 1);
}

// What the screen shows at the band: the outer stroke and the inner one, also over neighbours that repaint
// (the pressed button moves from one side of the focused button to the other).
TEST_F(FocusFrameTest, TheScreenShowsTheFramesColoursOverTheNeighboursThatRepaint) {
    EXPECT_NE(FocusFrame::OuterColour(), FocusFrame::InnerColour());
    EXPECT_NE(FocusFrame::OuterColour(), GetSysColor(COLOR_3DFACE));
    EXPECT_NE(FocusFrame::OuterColour(), GetSysColor(COLOR_HIGHLIGHT));
    dialog.SetFocus(dialog.GetDlgItem(TypeId + 1));
    for (int32_t pressed : {TypeId, TypeId + 2, TypeId + 1}) {
        SCOPED_TRACE(testing::Message() << "pressed " << pressed);
        dialog.CheckRadioButton(TypeId, TypeId + 3, pressed);
        Pump(*window);
        ExpectFrameAround(TypeId + 1);
        const RECT frame = ScreenRectOf(Frame());
        const int middle = (frame.top + frame.bottom) / 2;
        const int outer = FocusFrame::kOuterUnits * Unit();
        // The left band over "A", the right band over "J", the top over the list's row.
        for (const auto& [point, colour] : std::vector<std::pair<POINT, COLORREF>>{
                 {{frame.left, middle}, FocusFrame::OuterColour()},
                 {{frame.left + outer, middle}, FocusFrame::InnerColour()},
                 {{frame.right - 1, middle}, FocusFrame::OuterColour()},
                 {{frame.right - 1 - outer, middle}, FocusFrame::InnerColour()},
                 {{(frame.left + frame.right) / 2, frame.top}, FocusFrame::OuterColour()},
             }) {
            EXPECT_EQ(ScreenPixel(point), colour) << point.x << "," << point.y;
        }
    }
}

TEST_F(FocusFrameTest, TheFrameFollowsItsControlWhenItMovesHidesOrIsDisabled) {
    dialog.SetFocus(dialog.GetDlgItem(ResetId));
    Pump(*window);
    ExpectFrameAround(ResetId);
    // Moved and made larger by the program.
    RECT place = ScreenRectOf(Native(ResetId));
    MapWindowPoints(nullptr, window->Handle(), reinterpret_cast<POINT*>(&place), 2);
    SetWindowPos(Native(ResetId), nullptr, place.left - 20, place.top - 10, place.right - place.left + 8,
                 place.bottom - place.top + 4, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(*window);
    ExpectFrameAround(ResetId);
    // The window's content scrolled: every child moves, the frame among them.
    ScrollWindowEx(window->Handle(), 7, -5, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE);
    Pump(*window);
    ExpectFrameAround(ResetId);
    // Disabled: no frame; enabled again with the focus still there: the frame again.
    dialog.GetDlgItem(ResetId)->Enable(false);
    Pump(*window);
    EXPECT_FALSE(IsWindowVisible(Frame()));
    dialog.GetDlgItem(ResetId)->Enable(true);
    dialog.SetFocus(dialog.GetDlgItem(ResetId));
    Pump(*window);
    ExpectFrameAround(ResetId);
    // Hidden: no frame around a control that is not there; the system gives the focus to another control,
    // and the frame goes with it.
    dialog.GetDlgItem(ResetId)->Show(false);
    Pump(*window);
    ASSERT_NE(GetFocus(), Native(ResetId));
    ASSERT_NE(window->ControlOf(GetFocus()), nullptr);
    EXPECT_EQ(dialog.Focus(), window->ControlOf(GetFocus()));
    ExpectFrameAround(GetFocus());
}

// As the controls' own focus hints, the frame is not shown while another window is the active one.
TEST_F(FocusFrameTest, AnInactiveWindowShowsNoFrameAndGetsItBackWhenActivated) {
    dialog.SetFocus(dialog.GetDlgItem(NoteId));
    Pump(*window);
    ExpectFrameAround(NoteId);
    HWND other = CreateWindowExA(0, "STATIC", "another program", WS_POPUP | WS_VISIBLE | WS_CAPTION, 10, 10,
                                 200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    SetForegroundWindow(other);
    SetActiveWindow(other);
    Pump(*window);
    EXPECT_FALSE(IsWindowVisible(Frame()));
    SetForegroundWindow(window->Handle());
    SetActiveWindow(window->Handle());
    Pump(*window);
    EXPECT_EQ(GetFocus(), Native(NoteId));
    ExpectFrameAround(NoteId);
    DestroyWindow(other);
}

}  // namespace
}  // namespace ui_win32_tests
