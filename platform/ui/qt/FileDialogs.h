#pragma once

// The open and save file dialogs and the folder dialog on Qt's file dialog: the request's title, filters,
// initial directory, initial name, default extension and options become the dialog's, and the chosen path
// comes back as the bytes the file services take.

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Services.h"

class QFileDialog;
class QWidget;

namespace platform::ui::qt {

// A directory written with backslashes or slashes, relative to the current directory or absolute, as an
// absolute path of this machine: ".\data\savegame" -> "<current directory>/data/savegame".
QString NativeDirectory(std::string_view directory);

// Qt's form of a filter, "description (patterns)": the description as it stands when it already ends with
// its patterns in brackets, which is how the program writes it; otherwise the patterns are added.
QString QtFilterText(const ui::FileFilter& filter);

// Sets up `dialog` as the request asks (mode, title, filters and the selected one, directory, name,
// default extension, must-exist and overwrite-prompt). Does not show it.
void ConfigureFileDialog(QFileDialog& dialog, const ui::FileDialogRequest& request);

// The path the user chose as bytes for the file services, or nullopt when it does not fit the room the
// request gives.
std::optional<std::string> ChosenPath(const QString& path, const ui::FileDialogRequest& request);

// Shows the file dialog modally over `parent` and returns the chosen path, or nullopt when the user
// cancelled.
std::optional<std::string> RunFileDialog(const ui::FileDialogRequest& request, QWidget* parent);

// Shows Qt's folder dialog modally over `parent`, starting in the request's directory, and returns the chosen
// folder as bytes for the file services, or nullopt when the user cancelled.
std::optional<std::string> RunFolderDialog(const ui::FolderDialogRequest& request, QWidget* parent);

}  // namespace platform::ui::qt
