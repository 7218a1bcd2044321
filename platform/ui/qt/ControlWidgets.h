#pragma once

// The widgets of the control objects. Each control of a dialog gets one widget, placed from its template in
// dialog units and wired so that the user's input goes through the control's user-side calls (UserSetText,
// UserClick, UserSelect): the control object stays the one truth and the same notifications run as in any
// other backend. The Mirror... functions make a widget show its control again; they block the widget's
// signals, so a change made by the program never looks like the user's.
//
// Widgets by kind: Label QLabel (showing its mnemonic, its buddy set by the window), TextField QLineEdit
// (with a FieldValidator), or a QPlainTextEdit for a MultiLine one, CheckBox QCheckBox, RadioButton
// a checkable QPushButton (the groups are the control objects' own), PushButton QPushButton (never an
// automatic default), GroupBox QGroupBox (a frame beside the controls, not their parent: GroupBoxFrame.h),
// DropDownList a non-editable QComboBox over a QStringListModel (DropDownCombo.h), Icon a QLabel with a
// pixmap. Every widget carries the control's id as the dynamic property "controlId" and the object name
// "control<id>".

#include <cstdint>

#include <QWidget>

#include "platform/ui/qt/DialogUnits.h"

namespace platform::ui {
class Control;
class DropDownList;
}  // namespace platform::ui

namespace platform::ui::qt {

inline constexpr char kControlIdProperty[] = "controlId";

// Creates, places and wires the widget of `control` as a child of `parent`, showing the control's present
// state. The widget refers to the control, which must outlive it.
QWidget* CreateControlWidget(ui::Control& control, QWidget* parent, const DialogUnits& units);

// Shows what the control holds: its text, check, list contents and selection (MirrorState shows the rest).
void MirrorContents(const ui::Control& control, QWidget* widget);
// Shows the control's window text (a text field's text, a caption); a line edit that already shows it is
// left alone so that the user's cursor stays where it is.
void MirrorText(const ui::Control& control, QWidget* widget);
// Shows a check box's or radio button's check.
void MirrorCheck(const ui::Control& control, QWidget* widget);
// Shows a list's contents as a whole, then its selection.
void MirrorListContents(const ui::DropDownList& list, QWidget* widget);
// Shows the one text a list got at `position`, then its selection.
void MirrorListInsert(const ui::DropDownList& list, QWidget* widget, int32_t position);
// Shows a list's selection (none for ListError).
void MirrorSelection(const ui::DropDownList& list, QWidget* widget);
// Shows whether the control is enabled and visible, and an icon control's image.
void MirrorState(const ui::Control& control, QWidget* widget);
// Gives the widget the control's accessible name and description.
void MirrorAccessibility(const ui::Control& control, QWidget* widget);

// The control id a widget carries, or IdStatic (-1) for a widget that is no control's.
int32_t ControlIdOf(const QWidget* widget);

}  // namespace platform::ui::qt
