#include "platform/ui/win32/Win32Services.h"

#include <commctrl.h>
#include <shlobj.h>

#include "platform/ui/Ids.h"
#include "platform/ui/win32/DialogWindow.h"
#include "platform/ui/win32/FileDialogs.h"
#include "platform/ui/win32/MessageBoxes.h"

namespace platform::ui::win32 {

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
    return ShowMessageBox(request, OwnerWindow());
}

std::optional<std::string> Win32Services::RunFileDialog(const ui::FileDialogRequest& request) {
    return win32::RunFileDialog(request, OwnerWindow());
}

std::optional<std::string> Win32Services::RunFolderDialog(const ui::FolderDialogRequest& request) {
    return win32::RunFolderDialog(request, OwnerWindow());
}

void Win32Services::AddRecentDocument(const std::string& path, const std::string& /*mimeType*/) {
    // The shell knows a file's type by its extension.
    SHAddToRecentDocs(SHARD_PATHA, path.c_str());
}

int32_t Win32Services::RunModal(ui::Dialog& dialog) {
    DialogWindow window(dialog, OwnerWindow());
    running_.push_back(&window);
    const int32_t result = window.RunModal();
    running_.pop_back();
    return result;
}

}  // namespace platform::ui::win32
