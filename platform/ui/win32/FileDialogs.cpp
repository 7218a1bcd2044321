/*
 * Translates the program's file and folder requests into the structures of the system's dialogs,
 * runs them modally and turns the answer into an optional path. RunFileDialog builds its filter
 * text, start folder and flags through the three helpers before it, and RunFolderDialog shares
 * AbsoluteDirectory. The structures hold bare pointers into local strings and buffers, so these
 * locals must live until the dialog returns.
 */
#include "platform/ui/win32/FileDialogs.h"

#include <commdlg.h>
#include <shlobj.h>

#include <vector>

namespace platform::ui::win32 {
namespace {

// The room of a path when the request sets none: the longest path the ANSI calls take.
constexpr std::size_t kDefaultRoom = MAX_PATH;

}  // namespace

// One filter "Maps" with "*.map" becomes Maps, zero, *.map, zero, zero. The zeros are part of the
// string's length, so it must not be rebuilt from a plain C string, which would stop after "Maps".
std::string NativeFilterText(const std::vector<ui::FileFilter>& filters) {
    std::string text;
    for (const ui::FileFilter& filter : filters) {
        text += filter.description;
        text += '\0';
        text += filter.pattern;
        text += '\0';
    }
    text += '\0';
    return text;
}

std::string AbsoluteDirectory(std::string_view directory) {
    std::string path(directory);
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    char full[MAX_PATH * 2];
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    // Zero means failure, and a length at or above the buffer's size means the result did not fit;
    // the caller then gets its own path back, with backslashes but perhaps still relative.
    if (length == 0 || length >= sizeof full) {
        return path;
    }
    return std::string(full, length);
}

DWORD NativeFileDialogFlags(const ui::FileDialogRequest& request) {
    DWORD flags = OFN_EXPLORER | OFN_ENABLESIZING;
    if (request.options & ui::FileDialogOption::FileMustExist) {
        flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    }
    if (request.options & ui::FileDialogOption::OverwritePrompt) {
        flags |= OFN_OVERWRITEPROMPT;
    }
    if (request.options & ui::FileDialogOption::HideReadOnly) {
        flags |= OFN_HIDEREADONLY;
    }
    if (request.options & ui::FileDialogOption::NoChangeDir) {
        flags |= OFN_NOCHANGEDIR;
    }
    return flags;
}

std::optional<std::string> RunFileDialog(const ui::FileDialogRequest& request, HWND owner) {
    // A limit of zero stands for no limit given and takes the default.
    const std::size_t room = request.maxPathLength != 0 ? request.maxPathLength : kDefaultRoom;
    // The chosen path and its terminating zero; a longer path fails the dialog (FNERR_BUFFERTOOSMALL).
    std::vector<char> path(room + 1, '\0');
    // copy writes no terminating zero; the zero-filled buffer is one byte longer than the room, so
    // even a name cut to the full room stays terminated.
    request.fileName.copy(path.data(), std::min(request.fileName.size(), room));
    const std::string filters = NativeFilterText(request.filters);
    const std::string directory =
        request.initialDirectory.empty() ? std::string() : AbsoluteDirectory(request.initialDirectory);

    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = request.filters.empty() ? nullptr : filters.c_str();
    // The system counts filters from 1, so the request's filter 0 becomes 1.
    dialog.nFilterIndex = static_cast<DWORD>(request.selectedFilter + 1);
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrInitialDir = directory.empty() ? nullptr : directory.c_str();
    dialog.lpstrTitle = request.title.empty() ? nullptr : request.title.c_str();
    dialog.lpstrDefExt = request.defaultExtension.empty() ? nullptr : request.defaultExtension.c_str();
    dialog.Flags = NativeFileDialogFlags(request);

    const bool saving = request.mode == ui::FileDialogMode::Save;
    const BOOL chosen = saving ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
    // Cancelling and a failed dialog both end here, and the caller cannot tell them apart.
    if (!chosen) {
        return std::nullopt;
    }
    return std::string(path.data());
}

namespace {

// Selects the start folder once the browser is there.
int CALLBACK SelectStartFolder(HWND browser, UINT message, LPARAM /*lParam*/, LPARAM start) {
    if (message == BFFM_INITIALIZED && start != 0) {
        // TRUE says that the start is a path string and not an item list.
        SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, start);
    }
    return 0;
}

}  // namespace

std::optional<std::string> RunFolderDialog(const ui::FolderDialogRequest& request, HWND owner) {
    // The browser of the new style needs COM on this thread; a thread that has it already keeps it.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    // Without a requested folder the browser starts at the current directory, as "." made
    // absolute.
    const std::string start =
        AbsoluteDirectory(request.initialDirectory.empty() ? "." : request.initialDirectory);
    BROWSEINFOA browse{};
    browse.hwndOwner = owner;
    browse.lpszTitle = request.title.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    browse.lpfn = &SelectStartFolder;
    browse.lParam = reinterpret_cast<LPARAM>(start.c_str());
    std::optional<std::string> chosen;
    if (PIDLIST_ABSOLUTE item = SHBrowseForFolderA(&browse)) {
        char path[MAX_PATH] = {};
        // An item without a file system path leaves the result empty, as cancelling does.
        if (SHGetPathFromIDListA(item, path)) {
            chosen = std::string(path);
        }
        // The returned item list belongs to the caller and is freed whether or not it gave a path.
        CoTaskMemFree(item);
    }
    // Each successful initialisation needs its counterpart, also when COM was already running in
    // the same mode; one refused for a different mode must not be undone, or it would take away a
    // reference held by other code on the thread.
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return chosen;
}

}  // namespace platform::ui::win32
