// The editor's window built directly with Qt: the same template's controls as plain widgets at the same
// pixel places, in the same font, the drop-down lists filled with the same catalogue names the editor
// shows at start (mechs in the unit lists, pilots in the pilot lists), then shown. The start-up benchmark
// compares the editor with it; with --empty it shows an empty QDialog instead, for scale.
//
// Usage: startup_plain_widgets [--empty]     (run in a game folder, as the editor is)

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QStringListModel>
#include <cstring>
#include <string>
#include <vector>

#include "app/Resource.h"
#include "app/tarsoqResources.h"
#include "catalogue/Catalogue.h"
#include "platform/ui/qt/DialogUnits.h"

namespace {

QStringList NamesOf(catalogue::CatalogueKind kind, const char* path) {
    catalogue::Catalogue catalogue(kind);
    catalogue.Load(path);
    QStringList names;
    names.reserve(static_cast<qsizetype>(catalogue.listNames().size()));
    for (const std::string& name : catalogue.listNames()) {
        names.append(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    return names;
}

QWidget* MakeWidget(const ui::ControlTemplate& control, QWidget* parent, const QStringList& units,
                    const QStringList& pilots) {
    const QString caption =
        QString::fromLatin1(control.caption.data(), static_cast<qsizetype>(control.caption.size()));
    switch (control.kind) {
        case ui::ControlKind::TextField:
            return new QLineEdit(caption, parent);
        case ui::ControlKind::CheckBox:
            return new QCheckBox(caption, parent);
        case ui::ControlKind::RadioButton: {
            auto* button = new QPushButton(caption, parent);
            button->setCheckable(true);
            return button;
        }
        case ui::ControlKind::PushButton:
            return new QPushButton(caption, parent);
        case ui::ControlKind::GroupBox:
            return new QGroupBox(caption, parent);
        case ui::ControlKind::DropDownList: {
            auto* combo = new QComboBox(parent);
            auto* model = new QStringListModel(combo);
            combo->setModel(model);
            const bool pilot = control.id >= app::id::FirstPilotList && control.id <= app::id::LastPilotList;
            model->setStringList(pilot ? pilots : units);
            return combo;
        }
        case ui::ControlKind::Label:
        case ui::ControlKind::Icon:
            break;
    }
    return new QLabel(caption, parent);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog dialog;
    if (argc > 1 && std::strcmp(argv[1], "--empty") == 0) {
        dialog.show();
        return application.exec();
    }
    const ui::DialogTemplate form = app::MissionEditorTemplate();
    const QStringList units = NamesOf(catalogue::CatalogueKind::Mech, catalogue::kMechCataloguePath);
    NamesOf(catalogue::CatalogueKind::Vehicle, catalogue::kVehicleCataloguePath);
    const QStringList pilots = NamesOf(catalogue::CatalogueKind::Pilot, catalogue::kPilotCataloguePath);
    dialog.setFont(ui::qt::DialogFont(form.pointSize));
    dialog.setWindowTitle(
        QString::fromLatin1(form.caption.data(), static_cast<qsizetype>(form.caption.size())));
    const ui::qt::DialogUnits du(dialog.font());
    dialog.setFixedSize(du.X(form.width), du.Y(form.height));
    for (const ui::ControlTemplate& control : form.controls) {
        QWidget* widget = MakeWidget(control, &dialog, units, pilots);
        widget->setGeometry(du.Rect(control.x, control.y, control.width, control.height));
    }
    dialog.show();
    return application.exec();
}
