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

namespace startup_benchmarks {

namespace {

QStringList NamesOf(catalogue::CatalogueKind kind, const char* path) {
    catalogue::Catalogue catalogue(kind);
    // A catalogue that cannot be read gives an empty list, as in the editor: the floor then shows no names.
    (void)catalogue.Load(path);
    QStringList names;
    names.reserve(static_cast<qsizetype>(catalogue.listNames().size()));
    for (const std::string& name : catalogue.listNames()) {
        names.append(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    return names;
}

QWidget* MakeWidget(const platform::ui::ControlTemplate& control, QWidget* parent, const QStringList& units,
                    const QStringList& pilots) {
    const QString caption =
        QString::fromLatin1(control.caption.data(), static_cast<qsizetype>(control.caption.size()));
    switch (control.kind) {
        case platform::ui::ControlKind::TextField:
            return new QLineEdit(caption, parent);
        case platform::ui::ControlKind::CheckBox:
            return new QCheckBox(caption, parent);
        case platform::ui::ControlKind::RadioButton: {
            auto* button = new QPushButton(caption, parent);
            button->setCheckable(true);
            return button;
        }
        case platform::ui::ControlKind::PushButton:
            return new QPushButton(caption, parent);
        case platform::ui::ControlKind::GroupBox:
            return new QGroupBox(caption, parent);
        case platform::ui::ControlKind::DropDownList: {
            auto* combo = new QComboBox(parent);
            auto* model = new QStringListModel(combo);
            combo->setModel(model);
            const bool pilot = control.id >= app::id::FirstPilotList && control.id <= app::id::LastPilotList;
            model->setStringList(pilot ? pilots : units);
            return combo;
        }
        case platform::ui::ControlKind::Label:
        case platform::ui::ControlKind::Icon:
            break;
    }
    return new QLabel(caption, parent);
}

}  // namespace

}  // namespace startup_benchmarks

using namespace startup_benchmarks;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog dialog;
    if (argc > 1 && std::strcmp(argv[1], "--empty") == 0) {
        dialog.show();
        return application.exec();
    }
    const platform::ui::DialogTemplate form = app::MissionEditorTemplate();
    const QStringList units = NamesOf(catalogue::CatalogueKind::Mech,
                                      catalogue::CataloguePath(catalogue::CatalogueKind::Mech).c_str());
    NamesOf(catalogue::CatalogueKind::Vehicle,
            catalogue::CataloguePath(catalogue::CatalogueKind::Vehicle).c_str());
    const QStringList pilots = NamesOf(catalogue::CatalogueKind::Pilot,
                                       catalogue::CataloguePath(catalogue::CatalogueKind::Pilot).c_str());
    dialog.setFont(platform::ui::qt::DialogFont(form.pointSize));
    dialog.setWindowTitle(
        QString::fromLatin1(form.caption.data(), static_cast<qsizetype>(form.caption.size())));
    const platform::ui::qt::DialogUnits du(dialog.font());
    dialog.setFixedSize(du.X(form.width), du.Y(form.height));
    for (const platform::ui::ControlTemplate& control : form.controls) {
        QWidget* widget = MakeWidget(control, &dialog, units, pilots);
        widget->setGeometry(du.Rect(control.x, control.y, control.width, control.height));
    }
    dialog.show();
    return application.exec();
}
