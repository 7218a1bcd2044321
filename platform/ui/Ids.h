#pragma once

// The fixed ids and results of the dialog library: the accept and cancel ids of dialogs and buttons, the
// answers of a question box, the platform's own system commands, and the kinds of notification a control
// sends.

#include <cstdint>

namespace platform::ui {

// Dialog results and button ids with a meaning of their own: a push button with id IdOk runs the accept hook
// (OnOK) and one with id IdCancel the cancel hook (OnCancel), unless the command table routes its click.
inline constexpr int32_t IdOk = 1;
inline constexpr int32_t IdCancel = 2;
// Answers of a question box (IdCancel also answers Cancel).
inline constexpr int32_t IdYes = 6;
inline constexpr int32_t IdNo = 7;

// Id of a static control that the program never addresses.
inline constexpr int32_t IdStatic = -1;

// Result of list operations that find nothing or fail, and the selection of a list with none.
inline constexpr int32_t ListError = -1;

// The platform's own system commands. Their low four bits are clear; the program's own system-menu items use
// ids below 0xF000.
inline constexpr uint32_t SysCommandClose = 0xF060;
inline constexpr uint32_t SysCommandMinimize = 0xF020;
inline constexpr uint32_t SysCommandRestore = 0xF120;

// What a control tells its dialog. The dialog's command table routes each (id, notification) to a handler.
enum class Notification {
    Clicked,           // a push button, radio button or check box was clicked by the user
    SelectionChanged,  // the user chose an entry of a drop-down list
    TextChanged,       // a text field's text was set, by the program or by the user
};

}  // namespace platform::ui
