#include "platform/ui/win32/SystemMenuItems.h"

#include "platform/ui/SystemMenu.h"
#include "platform/ui/win32/Win32Text.h"

namespace platform::ui::win32 {

void FillSystemMenu(HWND window, const ui::SystemMenu* added) {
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

}  // namespace platform::ui::win32
