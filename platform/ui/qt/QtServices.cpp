#include "platform/ui/qt/QtServices.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/ui/Ids.h"
#include "platform/ui/qt/DialogWindow.h"
#include "platform/ui/qt/FileDialogs.h"
#include "platform/ui/qt/QtText.h"

namespace ui::qt {

QWidget* QtServices::ParentWidget() const {
    // A window shown without a modal run (a test's, a benchmark's) still owns what it opens.
    return ActiveWindow() ? ActiveWindow() : QApplication::activeWindow();
}

int32_t QtServices::MessageBox(const ui::MessageBoxRequest& request) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    if (request.icon == ui::MessageIcon::Question) {
        icon = QMessageBox::Question;
    } else if (request.icon == ui::MessageIcon::Warning) {
        icon = QMessageBox::Warning;
    }
    const bool question = request.buttons == ui::MessageButtons::YesNoCancel;
    const QMessageBox::StandardButtons buttons =
        question ? (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) : QMessageBox::Ok;
    QMessageBox box(icon, DisplayText(request.caption), DisplayText(request.text), buttons, ParentWidget());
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
            return question ? ui::IdCancel : ui::IdOk;
    }
}

std::optional<std::string> QtServices::RunFileDialog(const ui::FileDialogRequest& request) {
    return ui::qt::RunFileDialog(request, ParentWidget());
}

int32_t QtServices::RunModal(ui::Dialog& dialog) {
    DialogWindow window(dialog, ParentWidget());
    running_.push_back(&window);
    const int32_t result = window.RunModal();
    running_.pop_back();
    return result;
}

}  // namespace ui::qt
