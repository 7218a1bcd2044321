#pragma once

// The native controls of the control objects. Each control of a dialog's template becomes one item of the
// in-memory dialog template (NativeTemplate.h), which the dialog manager creates; its class and styles come
// from here. User input reaches the control objects through their user-side calls (DialogWindow.cpp), and
// the Mirror... functions make a native control show its object again, so the object stays the one truth.
//
// Controls by kind: Label a static text, TextField an edit control (ES_NUMBER where digits only; the
// object filters typing and pastes, FieldFilter.h), CheckBox a check box and RadioButton a push-like radio
// button that never check themselves (the object checks them), PushButton a push button, GroupBox a group
// box, DropDownList a drop-down list without an edit part and without the control's own sorting (the
// object keeps the list collation and says where each text goes), Icon a static icon.

#include <cstdint>
#include <string>

#include "platform/ui/DialogTemplate.h"
#include "platform/windows/WindowsApi.h"

namespace platform::ui {
class Control;
class DropDownList;
}  // namespace platform::ui

namespace platform::ui::win32 {

// The predefined window class of a control kind, as the atom a dialog template names it by.
WORD NativeClassAtom(ControlKind kind);
// The window styles and extended styles of a control's native window.
DWORD NativeControlStyle(const ControlTemplate& control);
DWORD NativeControlExStyle(const ControlTemplate& control);
// The template height of a control: a drop-down list's is the height of its open list, as the dialog
// manager takes it; the closed field is as high as the font makes it.
int32_t NativeTemplateHeight(const ControlTemplate& control);

// Shows the control's window text (a text field's text, a caption). An edit control that shows it already
// is left alone, so the user's caret stays where it is.
void MirrorText(const ui::Control& control, HWND window);
// Shows a check box's or radio button's check.
void MirrorCheck(const ui::Control& control, HWND window);
// Shows a list's contents as a whole, then its selection.
void MirrorListContents(const ui::DropDownList& list, HWND window);
// Shows the one text a list got at `position`, then its selection.
void MirrorListInsert(const ui::DropDownList& list, HWND window, int32_t position);
// Shows a list's selection (none for ListError).
void MirrorSelection(const ui::DropDownList& list, HWND window);
// Widens a label whose text is wider than its rectangle to the text (a centred one on both sides), which
// the font's whole-pixel base units may leave a few pixels short of its template width. Other controls
// are left as they are.
void FitLabel(const ui::Control& control, HWND window);
// Shows whether the control is enabled and visible.
void MirrorState(const ui::Control& control, HWND window);

}  // namespace platform::ui::win32
