#pragma once

// FocusFrame: a frame drawn around the control that has the keyboard focus, over its neighbours, so that
// the focus is plain to see in every state: on a pressed type button, a list, a field, a push button or a
// check box, at any DPI. The dotted rectangle the controls draw themselves is one pixel wide, inside the
// control, and easy to lose among 48 small buttons (on a pressed button it is dark on dark).
//
// The frame is a child window of the dialog at the top of its Z order, disabled and without a tab stop, so
// it never takes the focus or a Tab stop. Its window region is a hollow band around the control: it covers
// the neighbours only at the band, and there it answers WM_NCHITTEST with HTTRANSPARENT, so every click
// reaches the control below. The controls are made to leave its pixels alone (WS_CLIPSIBLINGS), so a
// neighbour that repaints (the type button pressed beside the focused one) does not paint over it.
//
// It shows only while its control holds the keyboard focus, as the system's own focus hints do (none in an
// inactive window), and follows its control when it moves, changes size, is hidden or disabled: it watches
// the control's own messages.

#include "platform/windows/WindowsApi.h"

namespace platform::ui::win32 {

class FocusFrame {
  public:
    // The frame's window class, by which a test finds it among the dialog's children.
    static constexpr char kClassName[] = "tarsoq.FocusFrame";

    // Makes the frame (hidden) over the controls of `dialog`: create it once the controls exist.
    explicit FocusFrame(HWND dialog);
    ~FocusFrame();
    FocusFrame(const FocusFrame&) = delete;
    FocusFrame& operator=(const FocusFrame&) = delete;

    // Surrounds `control` (a child of the dialog) while it holds the focus; null hides the frame.
    void Follow(HWND control);

    HWND Handle() const { return frame_; }
    HWND Target() const { return target_; }

    // The width of one stroke unit at `dpi`: one pixel at 96 dots per inch, scaled and rounded.
    static int UnitAt(UINT dpi);
    // How far the frame reaches outside its control, in stroke units: the outer stroke takes two, the inner
    // one.
    static constexpr int kReachUnits = 3;
    static constexpr int kOuterUnits = 2;
    // The dots per inch of `window` (of its monitor, for a window that is aware of each monitor's own).
    static UINT DpiOf(HWND window);
    // The outer stroke: a shade of the selection colour that stands out from the dialog's face colour.
    static COLORREF OuterColour();
    // The inner stroke: white beside a dark outer stroke, black beside a light one, so that whatever lies
    // around the frame (the face, a pressed button in the selection colour) one of the two contrasts with it.
    static COLORREF InnerColour();

  private:
    static LRESULT CALLBACK FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK TargetProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR id, DWORD_PTR data);
    void Place();
    void Paint();
    void Release();

    HWND dialog_;
    HWND frame_ = nullptr;
    HWND target_ = nullptr;
    // The reach the frame's region was last made for.
    int reach_ = 0;
};

}  // namespace platform::ui::win32
