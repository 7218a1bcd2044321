#include "platform/ui/win32/Win32Services.h"

#include <commctrl.h>

#include "platform/ui/Ids.h"
#include "platform/ui/win32/DialogWindow.h"
#include "platform/ui/win32/FileDialogs.h"

namespace platform::ui::win32 {

UINT NativeMessageBoxStyle(const ui::MessageBoxRequest& request) {
    UINT style = request.buttons == ui::MessageButtons::YesNoCancel ? MB_YESNOCANCEL : MB_OK;
    if (request.icon == ui::MessageIcon::Question) {
        style |= MB_ICONQUESTION;
    } else if (request.icon == ui::MessageIcon::Warning) {
        style |= MB_ICONWARNING;
    }
    return style;
}

int32_t AnswerOf(int result, ui::MessageButtons buttons) {
    switch (result) {
        case IDYES:
            return ui::IdYes;
        case IDNO:
            return ui::IdNo;
        case IDOK:
            return ui::IdOk;
        default:
            // Escape and the close box of a question answer Cancel; a message box has only OK.
            return buttons == ui::MessageButtons::YesNoCancel ? ui::IdCancel : ui::IdOk;
    }
}

Win32Services::Win32Services() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);
}

HWND Win32Services::OwnerWindow() const {
    return ActiveWindow() != nullptr ? ActiveWindow()->Handle() : nullptr;
}

int32_t Win32Services::MessageBox(const ui::MessageBoxRequest& request) {
    const int result = MessageBoxA(OwnerWindow(), request.text.c_str(), request.caption.c_str(),
                                   NativeMessageBoxStyle(request));
    return AnswerOf(result, request.buttons);
}

std::optional<std::string> Win32Services::RunFileDialog(const ui::FileDialogRequest& request) {
    return win32::RunFileDialog(request, OwnerWindow());
}

int32_t Win32Services::RunModal(ui::Dialog& dialog) {
    DialogWindow window(dialog, OwnerWindow());
    running_.push_back(&window);
    const int32_t result = window.RunModal();
    running_.pop_back();
    return result;
}

}  // namespace platform::ui::win32
