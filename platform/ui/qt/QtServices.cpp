/*
 * Answers the dialog library's requests for boxes, dialogs and recent documents with Qt widgets.
 * The state shared between calls is a stack of running dialog windows: RunModal pushes its window
 * for the length of the run, and ParentWidget reads the top, so what opens meanwhile gets that
 * window as its parent. Message boxes take one of two paths: custom choices are answered by their
 * index, standard buttons by the library's ids.
 */
#include "platform/ui/qt/QtServices.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "platform/ui/Ids.h"
#include "platform/ui/qt/DialogWindow.h"
#include "platform/ui/qt/FileDialogs.h"
#include "platform/ui/qt/QtText.h"
#include "platform/ui/qt/RecentDocuments.h"

namespace platform::ui::qt {

QWidget* QtServices::ParentWidget() const {
    // A window shown without a modal run (a test's, a benchmark's) still owns what it opens.
    return ActiveWindow() ? ActiveWindow() : QApplication::activeWindow();
}

namespace {

QMessageBox::Icon IconOf(ui::MessageIcon icon) {
    switch (icon) {
        case ui::MessageIcon::Question:
            return QMessageBox::Question;
        case ui::MessageIcon::Warning:
            return QMessageBox::Warning;
        default:
            return QMessageBox::NoIcon;
    }
}

// A box whose buttons are the request's choices; the answer is the index of the one chosen.
int32_t RunChoiceBox(const ui::MessageBoxRequest& request, QWidget* parent) {
    QMessageBox box(IconOf(request.icon), DisplayText(request.caption), DisplayText(request.text),
                    QMessageBox::NoButton, parent);
    // The box owns the buttons; these pointers only map a click back to its index, so they must
    // stay in the order of the choices.
    std::vector<QPushButton*> buttons;
    for (std::size_t i = 0; i < request.choices.size(); ++i) {
        // The escape choice closes the box as a rejection; the others accept it.
        const QMessageBox::ButtonRole role =
            i == request.escapeChoice ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        buttons.push_back(box.addButton(DisplayText(request.choices[i]), role));
    }
    // An index outside the choices is skipped: with two choices, a defaultChoice of 2 leaves the
    // default button to Qt.
    if (request.defaultChoice < buttons.size()) {
        box.setDefaultButton(buttons[request.defaultChoice]);
    }
    if (request.escapeChoice < buttons.size()) {
        box.setEscapeButton(buttons[request.escapeChoice]);  // Escape and the close box
    }
    if (!request.details.empty()) {
        box.setDetailedText(DisplayText(request.details));
    }
    box.exec();
    // With custom buttons the result of exec is not an index, so the clicked button is looked up
    // by its pointer.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i]) {
            return static_cast<int32_t>(i);
        }
    }
    return static_cast<int32_t>(request.escapeChoice);
}

}  // namespace

int32_t QtServices::MessageBox(const ui::MessageBoxRequest& request) {
    if (request.buttons == ui::MessageButtons::Choices) {
        return RunChoiceBox(request, ParentWidget());
    }
    const QMessageBox::Icon icon = IconOf(request.icon);
    const bool question = request.buttons == ui::MessageButtons::YesNoCancel;
    const QMessageBox::StandardButtons buttons =
        question ? (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) : QMessageBox::Ok;
    QMessageBox box(icon, DisplayText(request.caption), DisplayText(request.text), buttons, ParentWidget());
    if (!request.details.empty()) {
        box.setDetailedText(DisplayText(request.details));
    }
    if (question) {
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);  // Escape and the close box answer Cancel
    }
    switch (box.exec()) {
        case QMessageBox::Yes:
            return ui::IdYes;
        case QMessageBox::No:
            return ui::IdNo;
        case QMessageBox::Ok:
            return ui::IdOk;
        default:
            // Whatever is neither Yes, No nor Ok counts as Cancel for a question, and as Ok for a
            // plain box, which has no other answer to give.
            return question ? ui::IdCancel : ui::IdOk;
    }
}

std::optional<std::string> QtServices::RunFileDialog(const ui::FileDialogRequest& request) {
    // The qualified name is needed: inside the class, the plain one would find this method instead
    // of the free function.
    return ui::qt::RunFileDialog(request, ParentWidget());
}

std::optional<std::string> QtServices::RunFolderDialog(const ui::FolderDialogRequest& request) {
    return ui::qt::RunFolderDialog(request, ParentWidget());
}

int32_t QtServices::RunModal(ui::Dialog& dialog) {
    DialogWindow window(dialog, ParentWidget());
    // The stack holds a plain pointer to a local window, so the window is pushed before its run
    // and popped before it is destroyed. Runs nest: with a second dialog over the first the stack
    // holds two, and the pop makes the first one the parent again.
    running_.push_back(&window);
    const int32_t result = window.RunModal();
    running_.pop_back();
    return result;
}

void QtServices::AddRecentDocument(const std::string& path, const std::string& mimeType) {
    if (std::optional<std::string> file = RecentDocumentsFile()) {
        (void)ui::qt::AddRecentDocument(*file, path, mimeType);  // best effort: the desktop's list only
    }
}

}  // namespace platform::ui::qt
