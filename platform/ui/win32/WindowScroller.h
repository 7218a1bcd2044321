#pragma once

// WindowScroller: scroll bars for a dialog window that does not fit the work area of its monitor even at
// the smallest font (WindowFitting.h). The window is made as large as the work area allows; the bars, the
// mouse wheel and the keyboard's focus move every control of the window together (ScrollWindowEx with
// SW_SCROLLCHILDREN), so the template's layout stays as it is, only shifted; and a control that takes the
// focus is brought into view, so that Tab and the mnemonics reach everything.

#include "platform/windows/WindowsApi.h"

namespace platform::ui::win32 {

class WindowScroller {
  public:
    // `window`, a dialog, lays its controls out on a client area of `dialogUnits`, at the scroll offset 0.
    WindowScroller(HWND window, SIZE dialogUnits);

    // Sizes the window to fit `workArea` with the bars it needs there (its place is the caller's). The
    // content's size in pixels is taken anew from the dialog's base units, which change with the monitor's
    // DPI, and the offset keeps its share of it.
    void FitInto(const RECT& workArea);
    // The window's own scroll messages and the mouse wheel (WM_HSCROLL, WM_VSCROLL, WM_MOUSEWHEEL,
    // WM_MOUSEHWHEEL); true when the message was one of them and was handled.
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Scrolls so that `control` (a child of the window) lies within the visible part, its top left corner
    // first where it is larger.
    void EnsureVisible(HWND control);
    // The content's size, and how far it is scrolled now.
    SIZE Content() const { return content_; }
    POINT Offset() const { return offset_; }
    // Whether the content is wider or higher than the client area (and that bar is shown).
    bool ScrollsAcross() const { return across_; }
    bool ScrollsDown() const { return down_; }

  private:
    void ScrollTo(POINT offset);
    void ScrollBy(int bar, int code, int trackPosition);
    int LineHeight() const;

    HWND window_;
    SIZE units_;
    SIZE content_{};
    SIZE visible_{};
    POINT offset_{0, 0};
    bool across_ = false;
    bool down_ = false;
    int wheelRest_ = 0;  // the part of a wheel turn too small for a line yet
};

}  // namespace platform::ui::win32
