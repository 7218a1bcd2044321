#include "platform/ui/win32/WindowScroller.h"

#include <algorithm>

namespace platform::ui::win32 {
namespace {

LONG WidthOf(const RECT& rect) {
    return rect.right - rect.left;
}
LONG HeightOf(const RECT& rect) {
    return rect.bottom - rect.top;
}

void SetBar(HWND window, int bar, LONG content, LONG visible, LONG position) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // The bars stay while the window scrolls, so that the client area does not change under the content.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = std::max<LONG>(content - 1, 0);
    info.nPage = static_cast<UINT>(std::max<LONG>(visible, 0));
    info.nPos = position;
    SetScrollInfo(window, bar, &info, TRUE);
}

}  // namespace

WindowScroller::WindowScroller(HWND window, SIZE dialogUnits) : window_(window), units_(dialogUnits) {}

void WindowScroller::FitInto(const RECT& workArea) {
    RECT content{0, 0, units_.cx, units_.cy};
    MapDialogRect(window_, &content);
    if (content_.cx > 0 && content_.cy > 0) {
        // The dialog manager scaled the controls where they are, the offset with them.
        offset_.x = MulDiv(offset_.x, content.right, content_.cx);
        offset_.y = MulDiv(offset_.y, content.bottom, content_.cy);
    }
    content_ = SIZE{content.right, content.bottom};
    // The frame is measured without bars: the window's outer size less its client area.
    ShowScrollBar(window_, SB_BOTH, FALSE);
    RECT outer{};
    RECT client{};
    GetWindowRect(window_, &outer);
    GetClientRect(window_, &client);
    const SIZE frame{WidthOf(outer) - WidthOf(client), HeightOf(outer) - HeightOf(client)};
    const SIZE room{WidthOf(workArea) - frame.cx, HeightOf(workArea) - frame.cy};
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    // A bar takes room from the other direction, which may then need a bar of its own.
    down_ = content_.cy > room.cy;
    across_ = content_.cx > room.cx - (down_ ? bar : 0);
    down_ = content_.cy > room.cy - (across_ ? barHeight : 0);
    const LONG width = std::min<LONG>(content_.cx + (down_ ? bar : 0), room.cx);
    const LONG height = std::min<LONG>(content_.cy + (across_ ? barHeight : 0), room.cy);
    SetWindowPos(window_, nullptr, 0, 0, width + frame.cx, height + frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowScrollBar(window_, SB_HORZ, across_);
    ShowScrollBar(window_, SB_VERT, down_);
    GetClientRect(window_, &client);
    visible_ = SIZE{WidthOf(client), HeightOf(client)};
    // The content keeps its offset as far as the new room allows it (ScrollTo keeps it within the range).
    if (across_) {
        SetBar(window_, SB_HORZ, content_.cx, visible_.cx, offset_.x);
    }
    if (down_) {
        SetBar(window_, SB_VERT, content_.cy, visible_.cy, offset_.y);
    }
    ScrollTo(offset_);
}

void WindowScroller::ScrollTo(POINT offset) {
    offset.x = std::clamp<LONG>(offset.x, 0, std::max<LONG>(content_.cx - visible_.cx, 0));
    offset.y = std::clamp<LONG>(offset.y, 0, std::max<LONG>(content_.cy - visible_.cy, 0));
    const int dx = offset_.x - offset.x;
    const int dy = offset_.y - offset.y;
    offset_ = offset;
    if (across_) {
        SetScrollPos(window_, SB_HORZ, offset_.x, TRUE);
    }
    if (down_) {
        SetScrollPos(window_, SB_VERT, offset_.y, TRUE);
    }
    if (dx == 0 && dy == 0) {
        return;
    }
    if (IsWindowVisible(window_)) {
        ScrollWindowEx(window_, dx, dy, nullptr, nullptr, nullptr, nullptr,
                       SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
        return;
    }
    // A hidden window has nothing on the screen to scroll, and the system may leave its children where
    // they are (Wine does): they are moved one by one, as the scroll would have moved them.
    for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&place), 2);
        SetWindowPos(child, nullptr, place.left + dx, place.top + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
}

int WindowScroller::LineHeight() const {
    // A line of text: 8 dialog units down.
    RECT line{0, 0, 0, 8};
    MapDialogRect(window_, &line);
    return std::max<LONG>(line.bottom, 1);
}

void WindowScroller::ScrollBy(int bar, int code, int trackPosition) {
    const bool vertical = bar == SB_VERT;
    const LONG now = vertical ? offset_.y : offset_.x;
    const LONG page = vertical ? visible_.cy : visible_.cx;
    const LONG end = vertical ? content_.cy : content_.cx;
    LONG next = now;
    switch (code) {
        case SB_LINEUP:  // also SB_LINELEFT
            next = now - LineHeight();
            break;
        case SB_LINEDOWN:  // also SB_LINERIGHT
            next = now + LineHeight();
            break;
        case SB_PAGEUP:
            next = now - page;
            break;
        case SB_PAGEDOWN:
            next = now + page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            next = trackPosition;
            break;
        case SB_TOP:
            next = 0;
            break;
        case SB_BOTTOM:
            next = end;
            break;
        default:
            return;
    }
    ScrollTo(vertical ? POINT{offset_.x, next} : POINT{next, offset_.y});
}

bool WindowScroller::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_VSCROLL:
        case WM_HSCROLL: {
            if (lParam != 0) {
                return false;  // a scroll bar control of the window's own, not the window's bar
            }
            const int bar = message == WM_VSCROLL ? SB_VERT : SB_HORZ;
            // The position while the thumb is dragged, in its whole range (HIWORD has 16 bits only).
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(window_, bar, &info);
            ScrollBy(bar, LOWORD(wParam), info.nTrackPos);
            return true;
        }
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL: {
            // The wheel scrolls down, or across where the window does not scroll down (or with Shift).
            const bool across =
                message == WM_MOUSEHWHEEL || !down_ || (GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT);
            if (across ? !across_ : !down_) {
                return false;
            }
            UINT lines = 3;
            SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
            if (lines == WHEEL_PAGESCROLL) {
                lines =
                    static_cast<UINT>(std::max<LONG>((across ? visible_.cx : visible_.cy) / LineHeight(), 1));
            }
            // A turn of the wheel away from the user (positive) scrolls up; a tilt to the right (positive)
            // scrolls to the right.
            const int turn = GET_WHEEL_DELTA_WPARAM(wParam) * (message == WM_MOUSEHWHEEL ? -1 : 1);
            wheelRest_ += turn;
            const int steps = wheelRest_ / WHEEL_DELTA;
            wheelRest_ -= steps * WHEEL_DELTA;
            const LONG by = -steps * static_cast<LONG>(lines) * LineHeight();
            ScrollTo(across ? POINT{offset_.x + by, offset_.y} : POINT{offset_.x, offset_.y + by});
            return true;
        }
        default:
            return false;
    }
}

void WindowScroller::EnsureVisible(HWND control) {
    if (control == nullptr) {
        return;
    }
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&place), 2);
    POINT offset = offset_;
    // Where it is larger than the visible part, its top left corner is what is shown.
    if (place.right > visible_.cx) {
        offset.x += place.right - visible_.cx;
        place.left -= place.right - visible_.cx;
    }
    if (place.left < 0) {
        offset.x += place.left;
    }
    if (place.bottom > visible_.cy) {
        offset.y += place.bottom - visible_.cy;
        place.top -= place.bottom - visible_.cy;
    }
    if (place.top < 0) {
        offset.y += place.top;
    }
    ScrollTo(offset);
}

}  // namespace platform::ui::win32
