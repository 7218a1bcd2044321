/*
 * Chooses a font size before a dialog is created and corrects the window's place and size once it
 * exists. FittingPointSizeFor tries sizes by creating and measuring a bare window for each, while
 * FitIntoWorkArea brings in a WindowScroller when the real window is still too large. Both compare
 * against the work area found by WorkAreaAt.
 */
#include "platform/ui/win32/WindowFitting.h"

#include <algorithm>

#include "platform/ui/FontFitting.h"
#include "platform/ui/win32/NativeTemplate.h"
#include "platform/ui/win32/WindowScroller.h"

namespace platform::ui::win32 {
namespace {

LONG WidthOf(const RECT& rect) {
    return rect.right - rect.left;
}
LONG HeightOf(const RECT& rect) {
    return rect.bottom - rect.top;
}

// The measuring window answers nothing: it only needs to be made and measured.
INT_PTR CALLBACK MeasuringProcedure(HWND /*window*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
    // FALSE leaves every message to the dialog manager's default handling.
    return FALSE;
}

}  // namespace

RECT WorkAreaAt(const RECT& place) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST), &info)) {
        // No monitor to ask: the primary screen's work area as the system keeps it.
        RECT area{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        return area;
    }
    return info.rcWork;
}

RECT ClampedInto(const RECT& place, const RECT& area) {
    // Limiting the size first keeps each clamp's upper bound from falling below its lower one. A
    // place from 900 to 1300 in an area from 0 to 1200 keeps its width of 400 and moves to left =
    // 800.
    const LONG width = std::min(WidthOf(place), WidthOf(area));
    const LONG height = std::min(HeightOf(place), HeightOf(area));
    const LONG left = std::clamp(place.left, area.left, area.right - width);
    const LONG top = std::clamp(place.top, area.top, area.bottom - height);
    return RECT{left, top, left + width, top + height};
}

std::optional<WindowMeasure> MeasureDialogWindow(const DialogTemplate& source, int32_t pointSize,
                                                 HWND owner) {
    // The controls are left out, so a trial creates no child windows.
    DialogTemplate bare;
    bare.caption = source.caption;
    bare.style = source.style;
    bare.width = source.width;
    bare.height = source.height;
    bare.pointSize = pointSize;
    const NativeTemplate native(bare);
    HWND window =
        CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(native.Get()),
                                   owner, &MeasuringProcedure, 0);
    if (window == nullptr) {
        return std::nullopt;
    }
    RECT outer{};
    GetWindowRect(window, &outer);
    DestroyWindow(window);
    return WindowMeasure{SIZE{WidthOf(outer), HeightOf(outer)}, WorkAreaAt(outer)};
}

int32_t FittingPointSizeFor(const DialogTemplate& source, HWND owner) {
    // The fallback of 8 matches what NativeTemplate writes for a size that is not positive.
    const int32_t preferred = source.pointSize > 0 ? source.pointSize : 8;
    return ui::FittingPointSize(preferred, [&](int size) {
        const std::optional<WindowMeasure> measure = MeasureDialogWindow(source, size, owner);
        // A window that cannot be measured is made at the template's size, as before.
        return !measure || (measure->outer.cx <= WidthOf(measure->workArea) &&
                            measure->outer.cy <= HeightOf(measure->workArea));
    });
}

void FitIntoWorkArea(HWND window, SIZE dialogUnits, std::unique_ptr<WindowScroller>& scroller) {
    RECT outer{};
    GetWindowRect(window, &outer);
    const RECT area = WorkAreaAt(outer);
    // A scroller is created only on overflow, but an existing one is refitted even when the window
    // now fits, so that its bars and offset follow the change.
    if (scroller == nullptr && (WidthOf(outer) > WidthOf(area) || HeightOf(outer) > HeightOf(area))) {
        scroller = std::make_unique<WindowScroller>(window, dialogUnits);
    }
    if (scroller != nullptr) {
        scroller->FitInto(area);
        // FitInto resizes the window without moving it, so the rectangle is read again before the
        // place is clamped.
        GetWindowRect(window, &outer);
    }
    const RECT place = ClampedInto(outer, area);
    if (place.left != outer.left || place.top != outer.top || WidthOf(place) != WidthOf(outer) ||
        HeightOf(place) != HeightOf(outer)) {
        SetWindowPos(window, nullptr, place.left, place.top, WidthOf(place), HeightOf(place),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace platform::ui::win32
