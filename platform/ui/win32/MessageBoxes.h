#pragma once

// The question and message boxes. A plain box (Yes/No/Cancel or OK, no details) is the system's message
// box. A box with details or with buttons of the program's own choosing is a task dialog of the current
// common controls: the details lie behind "Show Details", and each choice is a button of its own, Enter
// choosing the default one and Escape and the close box the escape choice. Without the current common
// controls (a program without the manifest), the details follow the text and a choice box offers OK for
// the default choice and Cancel for the escape choice.

#include <cstdint>

#include "platform/ui/Services.h"
#include "platform/windows/WindowsApi.h"

namespace platform::ui::win32 {

// The flags of a system message box for the request's buttons and icon.
UINT NativeMessageBoxStyle(const ui::MessageBoxRequest& request);
// The library's answer for a system message box's or task dialog's result.
int32_t AnswerOf(int result, ui::MessageButtons buttons);
// The id of choice `index`'s button in a task dialog of `request`: the escape choice's is the cancel id,
// which Escape and the close box give, the others 1000 on.
inline int ChoiceButtonId(const ui::MessageBoxRequest& request, std::size_t index) {
    return index == request.escapeChoice ? IDCANCEL : 1000 + static_cast<int>(index);
}

// Shows the box over `owner` (may be null) and returns the answer as Services::MessageBox does.
int32_t ShowMessageBox(const ui::MessageBoxRequest& request, HWND owner);

}  // namespace platform::ui::win32
