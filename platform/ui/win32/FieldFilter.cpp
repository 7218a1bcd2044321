/*
 * Puts a window procedure in front of an edit's own and lets the field judge the whole text a
 * typed character would produce, not the character alone. The field and the former procedure
 * travel as window properties, which the procedure reads at each message and removes when the
 * window goes.
 */
#include "platform/ui/win32/FieldFilter.h"

#include <string>

#include "platform/ui/TextField.h"
#include "platform/ui/win32/Win32Text.h"

namespace platform::ui::win32 {
namespace {

constexpr char kFieldProperty[] = "tarsoq.field";
constexpr char kOldProcedureProperty[] = "tarsoq.edit";

// The text the edit would hold once `c` replaced its selection.
std::string TextAfterTyping(HWND edit, char c) {
    std::string text = WindowTextOf(edit);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The positions are brought within the text first, because string::replace throws when the
    // start lies past the end.
    if (start > text.size()) {
        start = static_cast<DWORD>(text.size());
    }
    if (end < start || end > text.size()) {
        end = static_cast<DWORD>(text.size());
    }
    // With "abcd", a selection from 1 to 3 and 'x' typed, the result is "axd"; with no selection
    // the character is inserted at the caret.
    text.replace(start, end - start, 1, c);
    return text;
}

LRESULT CALLBACK FilteredEditProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* field = static_cast<const ui::TextField*>(GetPropA(edit, kFieldProperty));
    // Read before the WM_NCDESTROY branch removes the property, so that this last message still
    // reaches the former procedure.
    auto old = reinterpret_cast<WNDPROC>(GetPropA(edit, kOldProcedureProperty));
    // Control characters (backspace, the clipboard keys, undo) are the edit's own business.
    if (message == WM_CHAR && field != nullptr && wParam >= 0x20 && wParam != 0x7F) {
        const char c = static_cast<char>(wParam);
        if (!field->Accepts(TextAfterTyping(edit, c))) {
            MessageBeep(MB_OK);
            return 0;
        }
    }
    if (message == WM_NCDESTROY) {
        RemovePropA(edit, kFieldProperty);
        RemovePropA(edit, kOldProcedureProperty);
        SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    }
    return CallWindowProcA(old, edit, message, wParam, lParam);
}

}  // namespace

// Call it once per edit: a second call would store the filter as its own former procedure, and it
// would then call itself without end.
void FilterFieldInput(HWND edit, const ui::TextField& field) {
    SetPropA(edit, kFieldProperty, const_cast<ui::TextField*>(&field));
    const LONG_PTR old =
        SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FilteredEditProcedure));
    SetPropA(edit, kOldProcedureProperty, reinterpret_cast<HANDLE>(old));
}

}  // namespace platform::ui::win32
