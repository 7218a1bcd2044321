/*
 * Rebuilds a window's system menu from the platform's items plus the program's, and opens that
 * menu at a given point.
 */
#include "platform/ui/win32/SystemMenuItems.h"

#include "platform/ui/SystemMenu.h"
#include "platform/ui/win32/Win32Text.h"

namespace platform::ui::win32 {

void FillSystemMenu(HWND window, const ui::SystemMenu* added) {
    // The reset drops items appended by an earlier call, so refilling does not double them. It
    // also destroys the old menu, so the handle is fetched afterwards.
    GetSystemMenu(window, TRUE);  // back to the platform's own items
    HMENU menu = GetSystemMenu(window, FALSE);
    if (menu == nullptr || added == nullptr) {
        return;
    }
    for (const ui::SystemMenuItem& item : added->Items()) {
        if (item.separator) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(menu, MF_STRING, item.id, DisplayText(item.text).c_str());
        }
    }
}

void ShowSystemMenuAt(HWND window, LPARAM screenPoint) {
    HMENU menu = GetSystemMenu(window, FALSE);
    if (menu == nullptr) {
        return;
    }
    // The halves are signed: left of the primary monitor, 0xFFF6 means x = -10, not 65526.
    POINT at{static_cast<short>(LOWORD(screenPoint)), static_cast<short>(HIWORD(screenPoint))};
    if (at.x == -1 && at.y == -1) {
        at = POINT{0, 0};
        ClientToScreen(window, &at);
    }
    // With TPM_RETURNCMD the result is the item's id, or 0 when the menu is dismissed.
    const auto chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, window, nullptr));
    if (chosen != 0) {
        SendMessageA(window, WM_SYSCOMMAND, chosen, MAKELPARAM(at.x, at.y));
    }
}

}  // namespace platform::ui::win32
