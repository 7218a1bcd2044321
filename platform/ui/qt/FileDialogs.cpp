/*
 * Turns a dialog request into a configured QFileDialog and the user's choice into path bytes.
 * RunFileDialog has ConfigureFileDialog set everything up, runs the dialog modally and passes the
 * first selected file through ChosenPath; RunFolderDialog does its own setup and checks no length.
 * Paths cross between bytes and QString through QFile's file name coding, while titles, filters
 * and the default extension go through DisplayText. Nothing is kept between calls.
 */
#include "platform/ui/qt/FileDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include "platform/ui/qt/QtText.h"

namespace platform::ui::qt {
namespace {

QString PathText(std::string_view path) {
    // Paths come from this system's own file names: UTF-8 where they are not plain ASCII.
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

}  // namespace

// Backslashes go first, since outside Windows Qt takes them for ordinary name characters and would
// see no separators. With the current directory /home/game, "..\saves" becomes
// /home/game/../saves, which cleanPath folds to /home/saves.
QString NativeDirectory(std::string_view directory) {
    QString path = PathText(directory);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

// Qt separates patterns by spaces, so "Saves" with "*.sav;*.bak" gives "Saves (*.sav *.bak)". The
// description's ending is compared with this spaced form.
QString QtFilterText(const ui::FileFilter& filter) {
    QString patterns = DisplayText(filter.pattern);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    const QString description = DisplayText(filter.description);
    if (description.endsWith(QStringLiteral("(%1)").arg(patterns))) {
        return description;
    }
    return QStringLiteral("%1 (%2)").arg(description, patterns);
}

void ConfigureFileDialog(QFileDialog& dialog, const ui::FileDialogRequest& request) {
    const bool saving = request.mode == ui::FileDialogMode::Save;
    dialog.setWindowTitle(DisplayText(request.title));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    const bool mustExist = (request.options & ui::FileDialogOption::FileMustExist) != 0;
    // Saving takes AnyFile even with FileMustExist set, so that a new name can be entered.
    dialog.setFileMode(mustExist && !saving ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt's own dialog behaves the same on every desktop, and it never changes the current directory.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The senses are opposite: the request asks for the prompt, Qt's option turns it off.
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     (request.options & ui::FileDialogOption::OverwritePrompt) == 0);

    QStringList filters;
    for (const ui::FileFilter& filter : request.filters) {
        filters.append(QtFilterText(filter));
    }
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const auto selected = static_cast<qsizetype>(request.selectedFilter);
        // An index past the end falls back to the first filter, which exists because the list is
        // not empty here.
        dialog.selectNameFilter(filters.at(selected < filters.size() ? selected : 0));
    }
    if (!request.initialDirectory.empty()) {
        dialog.setDirectory(NativeDirectory(request.initialDirectory));
    }
    // Follows setDirectory because a name with an absolute path moves the dialog to its own
    // folder.
    if (!request.fileName.empty()) {
        dialog.selectFile(PathText(request.fileName));
    }
    dialog.setDefaultSuffix(DisplayText(request.defaultExtension));
}

std::optional<std::string> ChosenPath(const QString& path, const ui::FileDialogRequest& request) {
    const QByteArray bytes = QFile::encodeName(QDir::toNativeSeparators(path));
    // The limit counts encoded bytes, not characters, and 0 means no limit. In UTF-8 "/tmp/é.sav"
    // has 10 characters but 11 bytes: a limit of 11 takes it, 10 does not.
    if (request.maxPathLength != 0 && static_cast<std::size_t>(bytes.size()) > request.maxPathLength) {
        return std::nullopt;  // a path longer than the program's room fails the dialog
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A path that is too long also gives nullopt, so the caller cannot tell it from a cancel.
std::optional<std::string> RunFileDialog(const ui::FileDialogRequest& request, QWidget* parent) {
    QFileDialog dialog(parent);
    ConfigureFileDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return ChosenPath(chosen.first(), request);
}

std::optional<std::string> RunFolderDialog(const ui::FolderDialogRequest& request, QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setWindowTitle(DisplayText(request.title));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // An empty directory starts the dialog in the current one.
    dialog.setDirectory(NativeDirectory(request.initialDirectory.empty() ? "." : request.initialDirectory));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray bytes = QFile::encodeName(QDir::toNativeSeparators(chosen.first()));
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace platform::ui::qt
