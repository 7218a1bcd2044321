// The window fitted to the work area of its monitor: the template's font where the window fits, the largest
// smaller one where only that fits, and scroll bars at the smallest where none does, with the focused
// control brought into view. The display of the tests is what it is, so the templates are made to the size
// of its work area, measured in the base units the dialog manager gives a window of each point size.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/ui/FontFitting.h"
#include "platform/ui/win32/WindowFitting.h"
#include "platform/ui/win32/WindowScroller.h"
#include "tests/ui_win32/Win32TestDialogs.h"

namespace ui_win32_tests {
namespace {

constexpr int32_t TopId = 1000;
constexpr int32_t MiddleId = 1001;
constexpr int32_t FarId = 1002;

RECT PrimaryWorkArea() {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    return info.rcWork;
}

LONG WidthOf(const RECT& rect) {
    return rect.right - rect.left;
}
LONG HeightOf(const RECT& rect) {
    return rect.bottom - rect.top;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

RECT WindowRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// A control's place in its dialog's client area.
RECT PlaceInClient(HWND control, HWND dialog) {
    RECT place = WindowRectOf(control);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

RECT ClientOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client;
}

// A window of `width` x `height` dialog units with a push button at its top left, a field in its middle
// and a field with a label of its own at its bottom right.
DialogTemplate SizedTemplate(int32_t width, int32_t height, int32_t pointSize = 8) {
    using namespace ControlStyle;
    DialogTemplate t;
    t.caption = "Fitting Sample";
    t.pointSize = pointSize;
    t.width = width;
    t.height = height;
    t.style = WindowStyle::Popup | WindowStyle::Caption | WindowStyle::SystemMenu | WindowStyle::ModalFrame;
    ControlTemplate label = MakeControl(IdStatic, ControlKind::Label, "&Far", width - 90, height - 18, 25, 8);
    label.buddy = FarId;
    t.controls = {
        MakeControl(TopId, ControlKind::PushButton, "Top", 4, 4, 40, 14, StartsGroup | TabStop),
        MakeControl(MiddleId, ControlKind::TextField, "", width / 2 - 20, height / 2, 40, 14,
                    StartsGroup | TabStop),
        label,
        MakeControl(FarId, ControlKind::TextField, "", width - 60, height - 20, 50, 14,
                    StartsGroup | TabStop),
    };
    return t;
}

// What a window of `width` x `height` dialog units measures with its frame at `pointSize`: the base units
// and frame of a small window made at that size (which fits any screen, so keeps its size).
SIZE OuterSizeAt(int32_t pointSize, int32_t width, int32_t height) {
    RecordingDialog probe(SizedTemplate(100, 60, pointSize));
    win32::DialogWindow window(probe, nullptr);
    EXPECT_EQ(window.PointSize(), pointSize);
    const RECT outer = WindowRectOf(window.Handle());
    const RECT client = ClientOf(window.Handle());
    RECT content{0, 0, width, height};
    MapDialogRect(window.Handle(), &content);
    return SIZE{content.right + WidthOf(outer) - WidthOf(client),
                content.bottom + HeightOf(outer) - HeightOf(client)};
}

bool FitsAt(int32_t pointSize, int32_t width, int32_t height, const RECT& area) {
    const SIZE outer = OuterSizeAt(pointSize, width, height);
    return outer.cx <= WidthOf(area) && outer.cy <= HeightOf(area);
}

class WindowFitting : public testing::Test {
  protected:
    void Open(DialogTemplate source) {
        dialog = std::make_unique<RecordingDialog>(std::move(source));
        window = std::make_unique<win32::DialogWindow>(*dialog, nullptr);
        ASSERT_NE(window->Handle(), nullptr);
        ShowWindow(window->Handle(), SW_SHOW);
        SetForegroundWindow(window->Handle());
        Pump(*window);
    }
    void TearDown() override {
        window.reset();
        dialog.reset();
    }
    HWND Native(int32_t id) const { return window->WindowOf(id); }
    bool InView(int32_t id) const {
        return Inside(PlaceInClient(Native(id), window->Handle()), ClientOf(window->Handle()));
    }
    void Key(WORD virtualKey, bool shift = false) {
        if (shift) {
            INPUT input[4] = {};
            for (INPUT& one : input) {
                one.type = INPUT_KEYBOARD;
            }
            input[0].ki.wVk = VK_SHIFT;
            input[1].ki.wVk = virtualKey;
            input[2].ki.wVk = virtualKey;
            input[2].ki.dwFlags = KEYEVENTF_KEYUP;
            input[3].ki.wVk = VK_SHIFT;
            input[3].ki.dwFlags = KEYEVENTF_KEYUP;
            SendInput(4, input, sizeof(INPUT));
        } else {
            HWND target = GetFocus() != nullptr ? GetFocus() : window->Handle();
            PostMessageA(target, WM_KEYDOWN, virtualKey, 1);
            PostMessageA(target, WM_KEYUP, virtualKey, 0xC0000001);
        }
        Pump(*window);
    }
    // The client size the dialog was told of.
    SIZE ReportedClientSize() const {
        const Rect client = dialog->GetClientRect();
        return SIZE{client.right - client.left, client.bottom - client.top};
    }

    const RECT area = PrimaryWorkArea();
    std::unique_ptr<RecordingDialog> dialog;
    std::unique_ptr<win32::DialogWindow> window;
};

TEST_F(WindowFitting, AWindowThatFitsKeepsTheTemplatesSizeAndOpensInsideTheWorkArea) {
    Open(SampleTemplate());
    EXPECT_EQ(window->PointSize(), 8);
    EXPECT_EQ(window->Scroller(), nullptr);
    EXPECT_EQ(GetWindowLongPtrA(window->Handle(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
    RECT content{0, 0, 320, 180};
    MapDialogRect(window->Handle(), &content);
    const RECT client = ClientOf(window->Handle());
    EXPECT_EQ(client.right, content.right);
    EXPECT_EQ(client.bottom, content.bottom);
    EXPECT_TRUE(Inside(WindowRectOf(window->Handle()), area));
    EXPECT_EQ(ReportedClientSize().cx, client.right);
    EXPECT_EQ(ReportedClientSize().cy, client.bottom);
}

TEST_F(WindowFitting, AWindowTooHighAtTheTemplatesSizeTakesTheLargestSmallerSizeThatFits) {
    // As high as the work area allows at 6 points; at 8 that is well beyond it.
    int32_t height = 1;
    while (FitsAt(6, 100, height * 2, area)) {
        height *= 2;
    }
    for (int32_t step = height / 2; step > 0; step /= 2) {
        if (FitsAt(6, 100, height + step, area)) {
            height += step;
        }
    }
    ASSERT_FALSE(FitsAt(8, 100, height, area)) << "a work area of " << HeightOf(area) << " pixels";
    int32_t expected = 7;
    while (!FitsAt(expected, 100, height, area)) {
        --expected;
    }
    ASSERT_GE(expected, 6);

    Open(SizedTemplate(100, height));
    EXPECT_EQ(window->PointSize(), expected);
    EXPECT_EQ(win32::FittingPointSizeFor(SizedTemplate(100, height), nullptr), expected);
    EXPECT_EQ(window->Scroller(), nullptr);
    const RECT outer = WindowRectOf(window->Handle());
    EXPECT_TRUE(Inside(outer, area)) << outer.left << "," << outer.top << " " << outer.right << ","
                                     << outer.bottom;
    // The whole template at that size: every control in the client area.
    RECT content{0, 0, 100, height};
    MapDialogRect(window->Handle(), &content);
    EXPECT_EQ(ClientOf(window->Handle()).bottom, content.bottom);
    EXPECT_EQ(ReportedClientSize().cy, content.bottom);
    for (int32_t id : {TopId, MiddleId, FarId}) {
        EXPECT_TRUE(InView(id)) << id;
    }
}

class TooLargeWindow : public WindowFitting {
  protected:
    void SetUp() override {
        // Twice as wide and as high as the work area even at the smallest size.
        const SIZE thousand = OuterSizeAt(platform::ui::kSmallestPointSize, 1000, 1000);
        width = static_cast<int32_t>(2 * WidthOf(area) * 1000 / thousand.cx);
        height = static_cast<int32_t>(2 * HeightOf(area) * 1000 / thousand.cy);
        ASSERT_LT(height, 32000);
        Open(SizedTemplate(width, height));
        ASSERT_NE(window->Scroller(), nullptr);
    }
    int32_t width = 0;
    int32_t height = 0;
};

TEST_F(TooLargeWindow, TakesTheSmallestSizeAndTheWorkAreaWithBothScrollBars) {
    EXPECT_EQ(window->PointSize(), platform::ui::kSmallestPointSize);
    EXPECT_TRUE(Inside(WindowRectOf(window->Handle()), area));
    const LONG style = static_cast<LONG>(GetWindowLongPtrA(window->Handle(), GWL_STYLE));
    EXPECT_NE(style & WS_VSCROLL, 0);
    EXPECT_NE(style & WS_HSCROLL, 0);
    EXPECT_TRUE(window->Scroller()->ScrollsDown());
    EXPECT_TRUE(window->Scroller()->ScrollsAcross());
    // The window takes the whole work area.
    EXPECT_EQ(WidthOf(WindowRectOf(window->Handle())), WidthOf(area));
    EXPECT_EQ(HeightOf(WindowRectOf(window->Handle())), HeightOf(area));
    // The content is the whole template; the dialog hears of the client area it shows.
    RECT content{0, 0, width, height};
    MapDialogRect(window->Handle(), &content);
    EXPECT_EQ(window->Scroller()->Content().cx, content.right);
    EXPECT_EQ(window->Scroller()->Content().cy, content.bottom);
    const RECT client = ClientOf(window->Handle());
    EXPECT_EQ(ReportedClientSize().cx, client.right);
    EXPECT_EQ(ReportedClientSize().cy, client.bottom);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(window->Handle(), SB_VERT, &info));
    EXPECT_EQ(info.nMax, content.bottom - 1);
    EXPECT_EQ(static_cast<LONG>(info.nPage), client.bottom);
    // The first control has the focus and is in view; the far one is not.
    EXPECT_EQ(GetFocus(), Native(TopId));
    EXPECT_TRUE(InView(TopId));
    EXPECT_FALSE(InView(FarId));
}

TEST_F(TooLargeWindow, TabAndAMnemonicScrollTheFocusedControlIntoView) {
    Key(VK_TAB);
    ASSERT_EQ(GetFocus(), Native(MiddleId));
    EXPECT_TRUE(InView(MiddleId));
    Key(VK_TAB);
    ASSERT_EQ(GetFocus(), Native(FarId));
    EXPECT_TRUE(InView(FarId));
    EXPECT_GT(window->Scroller()->Offset().x, 0);
    EXPECT_GT(window->Scroller()->Offset().y, 0);
    // The scroll bars show where the content is.
    EXPECT_EQ(GetScrollPos(window->Handle(), SB_VERT), window->Scroller()->Offset().y);
    EXPECT_EQ(GetScrollPos(window->Handle(), SB_HORZ), window->Scroller()->Offset().x);
    // Around again to the first, which comes back just into view, at the top left corner of the view.
    Key(VK_TAB);
    ASSERT_EQ(GetFocus(), Native(TopId));
    EXPECT_TRUE(InView(TopId));
    EXPECT_EQ(PlaceInClient(Native(TopId), window->Handle()).left, 0);
    EXPECT_EQ(PlaceInClient(Native(TopId), window->Handle()).top, 0);
    // Shift+Tab goes back to the far field, and Alt with the label's letter reaches it from the middle.
    Key(VK_TAB, true);
    ASSERT_EQ(GetFocus(), Native(FarId));
    EXPECT_TRUE(InView(FarId));
    dialog->SetFocus(dialog->GetDlgItem(TopId));
    Pump(*window);
    EXPECT_TRUE(InView(TopId));
    EXPECT_FALSE(InView(FarId));
    ASSERT_TRUE(dialog->PressMnemonic('F'));
    Pump(*window);
    EXPECT_EQ(GetFocus(), Native(FarId));
    EXPECT_TRUE(InView(FarId));
}

// The focus the dialog gives while the window is still hidden (its first tab stop) is in view when the
// window opens, and the scroll bars and the controls agree on how far the content is scrolled.
TEST_F(WindowFitting, TheFirstFocusIsInViewWhenTheWindowOpens) {
    const SIZE thousand = OuterSizeAt(platform::ui::kSmallestPointSize, 1000, 1000);
    const auto width = static_cast<int32_t>(2 * WidthOf(area) * 1000 / thousand.cx);
    const auto height = static_cast<int32_t>(2 * HeightOf(area) * 1000 / thousand.cy);
    DialogTemplate source = SizedTemplate(width, height);
    // The far field first in the keyboard order.
    std::rotate(source.controls.begin(), source.controls.begin() + 3, source.controls.end());
    Open(source);
    ASSERT_NE(window->Scroller(), nullptr);
    ASSERT_EQ(GetFocus(), Native(FarId));
    EXPECT_TRUE(InView(FarId));
    EXPECT_FALSE(InView(TopId));
    const POINT offset = window->Scroller()->Offset();
    EXPECT_GT(offset.y, 0);
    EXPECT_EQ(GetScrollPos(window->Handle(), SB_VERT), offset.y);
    // The top button lies where the template puts it, less the offset.
    RECT top{4, 4, 44, 18};
    MapDialogRect(window->Handle(), &top);
    EXPECT_EQ(PlaceInClient(Native(TopId), window->Handle()).left, top.left - offset.x);
    EXPECT_EQ(PlaceInClient(Native(TopId), window->Handle()).top, top.top - offset.y);
}

TEST_F(TooLargeWindow, TheBarsAndTheWheelMoveEveryControlTogether) {
    HWND handle = window->Handle();
    const RECT topBefore = PlaceInClient(Native(TopId), handle);
    const RECT farBefore = PlaceInClient(Native(FarId), handle);
    SendMessageA(handle, WM_VSCROLL, SB_BOTTOM, 0);
    SendMessageA(handle, WM_HSCROLL, SB_BOTTOM, 0);
    const POINT end = window->Scroller()->Offset();
    const SIZE content = window->Scroller()->Content();
    const RECT client = ClientOf(handle);
    EXPECT_EQ(end.x, content.cx - client.right);
    EXPECT_EQ(end.y, content.cy - client.bottom);
    EXPECT_TRUE(InView(FarId));
    // Each control moved by the offset: the layout is the template's, shifted.
    const RECT topAfter = PlaceInClient(Native(TopId), handle);
    const RECT farAfter = PlaceInClient(Native(FarId), handle);
    EXPECT_EQ(topBefore.top - topAfter.top, end.y);
    EXPECT_EQ(farBefore.left - farAfter.left, end.x);
    EXPECT_EQ(farBefore.top - farAfter.top, end.y);
    // A page up, a line up, and the wheel turned towards the user a notch (down again) and away (up).
    SendMessageA(handle, WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(window->Scroller()->Offset().y, end.y - client.bottom);
    SendMessageA(handle, WM_VSCROLL, SB_LINEUP, 0);
    const LONG afterLine = window->Scroller()->Offset().y;
    EXPECT_LT(afterLine, end.y - client.bottom);
    POINT centre{client.right / 2, client.bottom / 2};
    ClientToScreen(handle, &centre);
    SendMessageA(handle, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                 MAKELPARAM(centre.x, centre.y));
    EXPECT_GT(window->Scroller()->Offset().y, afterLine);
    SendMessageA(handle, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(centre.x, centre.y));
    EXPECT_EQ(window->Scroller()->Offset().y, afterLine);
    // Never beyond either end.
    for (int i = 0; i < 100; ++i) {
        SendMessageA(handle, WM_VSCROLL, SB_PAGEUP, 0);
    }
    EXPECT_EQ(window->Scroller()->Offset().y, 0);
    EXPECT_EQ(PlaceInClient(Native(TopId), handle).top, topBefore.top);
    // A drag of the thumb scrolls to where it is.
    SendMessageA(handle, WM_HSCROLL, SB_TOP, 0);
    EXPECT_EQ(window->Scroller()->Offset().x, 0);
    EXPECT_EQ(PlaceInClient(Native(TopId), handle).left, topBefore.left);
}

// A move to a monitor of another DPI: the window takes the size the system suggests, but within the work
// area, also where the suggestion would put it partly off it or make it larger than it.
TEST_F(WindowFitting, AChangeOfDpiKeepsTheWindowInsideTheWorkArea) {
    Open(SampleTemplate());
    const RECT before = WindowRectOf(window->Handle());
    const LONG width = WidthOf(before);
    const LONG height = HeightOf(before);
    RECT offTheEdge{area.right - width / 3, area.bottom - height / 3, area.right - width / 3 + width,
                    area.bottom - height / 3 + height};
    SendMessageA(window->Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&offTheEdge));
    RECT after = WindowRectOf(window->Handle());
    EXPECT_TRUE(Inside(after, area));
    EXPECT_EQ(WidthOf(after), width);
    EXPECT_EQ(HeightOf(after), height);
    EXPECT_EQ(after.right, area.right);
    EXPECT_EQ(after.bottom, area.bottom);
    RECT tooLarge{area.left - 50, area.top - 50, area.right + 50, area.bottom + 50};
    SendMessageA(window->Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&tooLarge));
    after = WindowRectOf(window->Handle());
    EXPECT_TRUE(Inside(after, area));
    // The content fits the work area at this DPI: no bars, and the window as large as its content again.
    EXPECT_EQ(WidthOf(after), width);
    EXPECT_EQ(HeightOf(after), height);
}

TEST(WindowPlace, AWindowIsMovedIntoTheAreaAndMadeNoLargerThanIt) {
    const RECT area{0, 0, 1280, 800};
    struct Case {
        RECT place;
        RECT expected;
    };
    const Case cases[] = {
        {{100, 100, 600, 500}, {100, 100, 600, 500}},      // inside: left as it is
        {{-40, -10, 460, 390}, {0, 0, 500, 400}},          // off the top left
        {{1000, 600, 1500, 1000}, {780, 400, 1280, 800}},  // off the bottom right
        {{-100, 200, 1500, 300}, {0, 200, 1280, 300}},     // wider than the area
        {{200, -300, 400, 1200}, {200, 0, 400, 800}},      // higher than the area
        {{-5000, -5000, 5000, 5000}, {0, 0, 1280, 800}},   // larger every way
    };
    for (const Case& c : cases) {
        const RECT got = win32::ClampedInto(c.place, area);
        EXPECT_EQ(got.left, c.expected.left) << c.place.left << "," << c.place.top;
        EXPECT_EQ(got.top, c.expected.top) << c.place.left << "," << c.place.top;
        EXPECT_EQ(got.right, c.expected.right) << c.place.left << "," << c.place.top;
        EXPECT_EQ(got.bottom, c.expected.bottom) << c.place.left << "," << c.place.top;
    }
    // An area that does not start at the origin (a second monitor, a task bar at the top).
    const RECT second{1280, 40, 2560, 1024};
    const RECT got = win32::ClampedInto(RECT{1200, 0, 1700, 400}, second);
    EXPECT_EQ(got.left, 1280);
    EXPECT_EQ(got.top, 40);
    EXPECT_EQ(got.right, 1780);
    EXPECT_EQ(got.bottom, 440);
}

}  // namespace
}  // namespace ui_win32_tests
