#pragma once

// DialogPeer: how a backend hears of every change to a dialog and its controls, so that its window mirrors
// the control objects. Every change is reported, whether the program or the user made it, after the new state
// is in place and before any notification it causes runs; a peer that applies a change to a widget the user
// just edited compares before it writes. Every callback has an empty default.

#include <cstdint>

#include "platform/ui/Icon.h"

namespace platform::ui {

class Control;
class Dialog;
class DropDownList;

class DialogPeer {
  public:
    virtual ~DialogPeer() = default;

    // A control's window text (text field text, caption) changed.
    virtual void TextChanged(Control&) {}
    // A check box's or radio button's check changed.
    virtual void CheckChanged(Control&) {}
    // A list's contents were replaced as a whole (ResetContent, SetContents); its selection is then none.
    virtual void ListReset(DropDownList&) {}
    // A list got a text at `position` (AddString); entries from there on moved down by one.
    virtual void ListInserted(DropDownList&, int32_t /*position*/) {}
    // A list's selection changed (GetCurSel may be ListError).
    virtual void SelectionChanged(DropDownList&) {}
    // A control was enabled or disabled, shown or hidden, or an icon control's image changed.
    virtual void StateChanged(Control&) {}
    // A control's accessible name or description changed.
    virtual void AccessibilityChanged(Control&) {}
    // The dialog's caption changed.
    virtual void WindowTextChanged(Dialog&) {}
    // The dialog's large or small icon changed.
    virtual void IconChanged(Dialog&, IconSize) {}
    // An item was appended to the system menu or removed from it.
    virtual void SystemMenuChanged(Dialog&) {}
    // The program moved the focus (the control may be null).
    virtual void FocusChanged(Dialog&, Control*) {}
    // EndDialog ran: the modal run should end with `result`.
    virtual void DialogEnded(Dialog&, int32_t /*result*/) {}
};

}  // namespace platform::ui
