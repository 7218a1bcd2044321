#include "platform/ui/win32/Win32Services.h"

#include <commctrl.h>
#include <shlobj.h>

#include "platform/ui/Ids.h"
#include "platform/ui/win32/DialogWindow.h"
#include "platform/ui/win32/FileDialogs.h"
#include "platform/ui/win32/MessageBoxes.h"
#include "platform/ui/win32/Win32Text.h"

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
    // Read as the caption reads a path: a path made absolute through std::filesystem comes back in UTF-8
    // (the C++ library's narrow encoding here), one the system gave is in the ANSI code page. The ANSI call
    // would read UTF-8 as ANSI ("é" as "Ã©") and list a file that is not there.
    const std::wstring wide = DisplayText(path);
    // Only a file that is there: the shell lists whatever it is given (Wine's does), and a dead entry on
    // the desktop's list helps nobody.
    const DWORD attributes = wide.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return;
    }
    // The shell's own name of the file, an item list made from the UTF-16 path: Wine's shell makes the link
    // of a SHARD_PATHW call from the UTF-16 text read as ANSI (a link to "Z"), and takes an item list as
    // Windows does. The shell knows a file's type by its extension.
    if (PIDLIST_ABSOLUTE item = ILCreateFromPathW(wide.c_str())) {
        SHAddToRecentDocs(SHARD_PIDL, item);
        ILFree(item);
    }
}

int32_t Win32Services::RunModal(ui::Dialog& dialog) {
    DialogWindow window(dialog, OwnerWindow());
    running_.push_back(&window);
    const int32_t result = window.RunModal();
    running_.pop_back();
    return result;
}

}  // namespace platform::ui::win32
