#pragma once

// The open and save file dialogs on the system's common file dialogs, and the folder dialog: the request's
// title, filters and the selected one, initial directory, initial name, default extension and options become
// the dialog's, and the chosen path comes back in the bytes the file services take.

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Services.h"
#include "platform/windows/WindowsApi.h"

namespace platform::ui::win32 {

// The filter string of the common dialogs: each filter's description and patterns, each ending in a zero,
// and one more zero at the end.
std::string NativeFilterText(const std::vector<ui::FileFilter>& filters);

// A directory written with backslashes or slashes, relative to the current directory or absolute, as an
// absolute path: ".\data\savegame" -> "<current directory>\data\savegame". The common dialogs do not take a
// relative start folder the same way on every version, so they get it absolute.
std::string AbsoluteDirectory(std::string_view directory);

// The OPENFILENAME flags of the request's options (with the explorer-style dialog).
DWORD NativeFileDialogFlags(const ui::FileDialogRequest& request);

// Shows the dialog modally over `owner` and returns the chosen path, or nullopt when the user cancelled or
// the path does not fit the request's room.
std::optional<std::string> RunFileDialog(const ui::FileDialogRequest& request, HWND owner);

// The shell's folder browser over `owner`, starting at the request's folder (made absolute); returns the
// chosen folder's absolute path, or nullopt when the user cancelled or chose no folder of the file system.
std::optional<std::string> RunFolderDialog(const ui::FolderDialogRequest& request, HWND owner);

}  // namespace platform::ui::win32
