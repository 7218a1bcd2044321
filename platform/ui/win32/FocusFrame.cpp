#include "platform/ui/win32/FocusFrame.h"

#include <commctrl.h>

#include <algorithm>

namespace platform::ui::win32 {
namespace {

// The id of the frame's watch on its control's messages (one per control, SetWindowSubclass).
constexpr UINT_PTR kWatchId = 0x46524D45;  // "FRME"

using DpiForWindowFunction = UINT(WINAPI*)(HWND);

// GetDpiForWindow where the system has it (Windows 10 1607 on); the editor runs on Windows 8.1 too.
DpiForWindowFunction DpiForWindowOfSystem() {
    HMODULE user = GetModuleHandleA("user32.dll");
    return user != nullptr ? reinterpret_cast<DpiForWindowFunction>(
                                 reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")))
                           : nullptr;
}

int Luminance(COLORREF colour) {
    return (299 * GetRValue(colour) + 587 * GetGValue(colour) + 114 * GetBValue(colour)) / 1000;
}

BYTE Darker(BYTE component) {
    return static_cast<BYTE>(component * 100 / 170);
}

BYTE Lighter(BYTE component) {
    return static_cast<BYTE>(component + (255 - component) / 2);
}

bool IsGroupBox(HWND control) {
    char name[16] = {};
    GetClassNameA(control, name, sizeof name);
    return lstrcmpiA(name, "Button") == 0 &&
           (GetWindowLongPtrA(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

void RegisterFrameClass(WNDPROC procedure) {
    WNDCLASSEXA frameClass{};
    frameClass.cbSize = sizeof frameClass;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (GetClassInfoExA(instance, FocusFrame::kClassName, &frameClass) != FALSE) {
        return;
    }
    frameClass.cbSize = sizeof frameClass;
    frameClass.lpfnWndProc = procedure;
    frameClass.hInstance = instance;
    frameClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    frameClass.lpszClassName = FocusFrame::kClassName;
    RegisterClassExA(&frameClass);
}

}  // namespace

FocusFrame::FocusFrame(HWND dialog) : dialog_(dialog) {
    RegisterFrameClass(&FrameProcedure);
    // A control repaints within its own rectangle, over any sibling that lies on it, unless it clips its
    // siblings: each control leaves the frame's band (the frame is above them all) to the frame. A group box
    // paints nothing inside its line, and is made transparent so that the controls within it, which may lie
    // below it, are not clipped away by it.
    for (HWND child = GetWindow(dialog_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        SetWindowLongPtrA(child, GWL_STYLE, GetWindowLongPtrA(child, GWL_STYLE) | WS_CLIPSIBLINGS);
        if (IsGroupBox(child)) {
            SetWindowLongPtrA(child, GWL_EXSTYLE, GetWindowLongPtrA(child, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
        }
    }
    frame_ = CreateWindowExA(WS_EX_NOPARENTNOTIFY, kClassName, nullptr, WS_CHILD | WS_DISABLED, 0, 0, 0, 0,
                             dialog_, nullptr, GetModuleHandleA(nullptr), this);
}

FocusFrame::~FocusFrame() {
    Release();
    if (frame_ != nullptr) {
        SetWindowLongPtrA(frame_, GWLP_USERDATA, 0);
        DestroyWindow(frame_);
    }
}

void FocusFrame::Follow(HWND control) {
    if (control != target_) {
        Release();
        target_ = control;
        if (target_ != nullptr) {
            // A control that moves, changes size, hides, is disabled or loses the focus takes its frame
            // along.
            SetWindowSubclass(target_, &TargetProcedure, kWatchId, reinterpret_cast<DWORD_PTR>(this));
        }
    }
    Place();
}

void FocusFrame::Release() {
    if (target_ != nullptr) {
        RemoveWindowSubclass(target_, &TargetProcedure, kWatchId);
        target_ = nullptr;
    }
}

UINT FocusFrame::DpiOf(HWND window) {
    static const DpiForWindowFunction dpiForWindow = DpiForWindowOfSystem();
    if (dpiForWindow != nullptr) {
        if (const UINT dpi = dpiForWindow(window); dpi != 0) {
            return dpi;
        }
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

int FocusFrame::UnitAt(UINT dpi) {
    return std::max(1, MulDiv(1, static_cast<int>(dpi), 96));
}

COLORREF FocusFrame::OuterColour() {
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // The selection colour itself is the pressed type button's: a darker shade on a light face (a lighter
    // one on a dark face, as in the high-contrast schemes) stands out from both.
    if (Luminance(GetSysColor(COLOR_3DFACE)) >= 128) {
        return RGB(Darker(GetRValue(highlight)), Darker(GetGValue(highlight)), Darker(GetBValue(highlight)));
    }
    return RGB(Lighter(GetRValue(highlight)), Lighter(GetGValue(highlight)), Lighter(GetBValue(highlight)));
}

COLORREF FocusFrame::InnerColour() {
    return Luminance(OuterColour()) < 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

void FocusFrame::Place() {
    if (frame_ == nullptr) {
        return;
    }
    const HWND focus = GetFocus();
    const bool focused = target_ != nullptr && (focus == target_ || IsChild(target_, focus) != FALSE);
    if (!focused || IsWindowVisible(target_) == FALSE || IsWindowEnabled(target_) == FALSE) {
        ShowWindow(frame_, SW_HIDE);
        return;
    }
    RECT control{};
    GetWindowRect(target_, &control);
    MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&control), 2);
    const int reach = kReachUnits * UnitAt(DpiOf(dialog_));
    RECT placed = control;
    InflateRect(&placed, reach, reach);
    // Placed again only when it is not where it belongs (a scroll of the window moves the frame with the
    // controls, in either order): a move or a new region repaints, and the dialog asks after every message.
    RECT now{};
    GetWindowRect(frame_, &now);
    MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&now), 2);
    if (IsWindowVisible(frame_) != FALSE && EqualRect(&placed, &now) != FALSE && reach == reach_ &&
        GetWindow(dialog_, GW_CHILD) == frame_) {
        return;
    }
    const int width = placed.right - placed.left;
    const int height = placed.bottom - placed.top;
    // The band alone: the control itself stays uncovered, and so does everything beyond the band.
    HRGN band = CreateRectRgn(0, 0, width, height);
    HRGN hole = CreateRectRgn(reach, reach, width - reach, height - reach);
    CombineRgn(band, band, hole, RGN_DIFF);
    DeleteObject(hole);
    SetWindowRgn(frame_, band, FALSE);  // the system owns the region now
    SetWindowPos(frame_, HWND_TOP, placed.left, placed.top, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(frame_, nullptr, TRUE);
    reach_ = reach;
}

void FocusFrame::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(frame_, &paint);
    RECT all{};
    GetClientRect(frame_, &all);
    const int outer = kOuterUnits * UnitAt(DpiOf(dialog_));
    HBRUSH outerBrush = CreateSolidBrush(OuterColour());
    HBRUSH innerBrush = CreateSolidBrush(InnerColour());
    FillRect(dc, &all, outerBrush);
    RECT inner = all;
    InflateRect(&inner, -outer, -outer);
    FillRect(dc, &inner, innerBrush);  // the region leaves only the band of it: the inner stroke
    DeleteObject(innerBrush);
    DeleteObject(outerBrush);
    EndPaint(frame_, &paint);
}

LRESULT CALLBACK FocusFrame::FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<FocusFrame*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
        case WM_NCDESTROY:
            if (self != nullptr) {
                self->frame_ = nullptr;  // gone with the dialog
            }
            break;
        case WM_NCHITTEST:
            return HTTRANSPARENT;  // a click on the band is one on the control below it
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT covers the whole band
        case WM_PAINT:
            if (self != nullptr) {
                self->Paint();
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK FocusFrame::TargetProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                             UINT_PTR /*id*/, DWORD_PTR data) {
    auto* self = reinterpret_cast<FocusFrame*>(data);
    if (message == WM_NCDESTROY) {
        self->Release();
        self->Place();
        return DefSubclassProc(window, message, wParam, lParam);
    }
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    switch (message) {
        case WM_WINDOWPOSCHANGED:
        case WM_ENABLE:
        case WM_SETFOCUS:
            self->Place();
            break;
        case WM_KILLFOCUS:
            // The focus leaves for another control (which the dialog then gives the frame) or another window.
            ShowWindow(self->frame_, SW_HIDE);
            break;
        default:
            break;
    }
    return result;
}

}  // namespace platform::ui::win32
