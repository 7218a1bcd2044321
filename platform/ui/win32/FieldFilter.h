#pragma once

// FieldFilter: lets an edit control take only what its text field object accepts. Typed characters that
// the field refuses (a double quote, a line break, a non-digit in a digits-only field) or that would bring
// the text past the field's limit are dropped before the control sees them, with the system's beep. A
// paste or an undo that the field refuses is put back by DialogWindow when the control reports the change.
// The field object is asked on every key, so limits the program sets after the window exists apply at once.

#include "platform/windows/WindowsApi.h"

namespace platform::ui {
class TextField;
}

namespace platform::ui::win32 {

// Subclasses `edit` for `field`, which must outlive the window.
void FilterFieldInput(HWND edit, const ui::TextField& field);

}  // namespace platform::ui::win32
