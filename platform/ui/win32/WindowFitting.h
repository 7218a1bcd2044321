#pragma once

// WindowFitting: a dialog window that lies within the work area of the monitor it opens on (the screen less
// the task bar and docked bars), never beyond it.
// - Before the window is made, its point size is chosen (ui::FittingPointSize, the steps every backend
//   takes): the template's, or the largest smaller one at which the window fits the work area. Each size
//   is measured on a window the dialog manager makes from the template without its controls (the same
//   style, caption, font and size, so the same base units, frame and monitor DPI), made hidden where the
//   real one opens and destroyed at once.
// - Once the window is there, it is moved into the work area; a window too large for it even at the
//   smallest size takes the work area and scrolls (WindowScroller).

#include <memory>
#include <optional>

#include "platform/ui/DialogTemplate.h"
#include "platform/windows/WindowsApi.h"

namespace platform::ui::win32 {

class WindowScroller;

// The work area of the monitor that holds the most of `place` (the nearest one when none does).
RECT WorkAreaAt(const RECT& place);

// `place` moved as little as may be into `area`, and no larger than it.
RECT ClampedInto(const RECT& place, const RECT& area);

struct WindowMeasure {
    SIZE outer;     // the window with its frame, in pixels
    RECT workArea;  // the work area of the monitor the window opens on
};

// The window the dialog manager makes from `source` at `pointSize` over `owner` (may be null), measured;
// none when no window could be made.
std::optional<WindowMeasure> MeasureDialogWindow(const DialogTemplate& source, int32_t pointSize, HWND owner);

// The point size at which the window of `source` over `owner` fits its monitor's work area: the template's
// own, or the largest smaller one that fits, or the smallest (the window then scrolls).
int32_t FittingPointSizeFor(const DialogTemplate& source, HWND owner);

// Moves `window`, a dialog of a client area of `dialogUnits`, into the work area of its monitor. A window
// larger than that work area is made as large as it and scrolls: `scroller` is made for it, or, when there
// is one already, fitted anew.
void FitIntoWorkArea(HWND window, SIZE dialogUnits, std::unique_ptr<WindowScroller>& scroller);

}  // namespace platform::ui::win32
