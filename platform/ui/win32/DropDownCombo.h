#pragma once

// What a native drop-down list adds to the control: its open list is at least as wide as its longest name,
// and a closed field whose name is cut off shows the whole name in a tooltip (the dialog window's tooltip
// asks CutNameTip when the mouse rests on the field).

#include <string>

#include "platform/windows/WindowsApi.h"

namespace platform::ui {
class DropDownList;
}

namespace platform::ui::win32 {

// Widens the open list of `combo` to its longest name (never narrower than the field). Run as it opens.
void WidenOpenList(HWND combo, const ui::DropDownList& list);

// The whole name of the selected entry when the closed field cuts it off; empty when it fits or nothing is
// selected.
std::wstring CutNameTip(HWND combo, const ui::DropDownList& list);

}  // namespace platform::ui::win32
