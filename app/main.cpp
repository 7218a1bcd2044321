// The editor's executable: the mission editor on the Qt backend. The process holds one application object;
// its InitInstance runs the editor dialog modally, and that modal loop is the program's only main loop.
// The editor takes no command-line arguments (Qt's own platform options still work).

#include <QApplication>

#include "app/tarsoq.h"
#include "app/tarsoqResources.h"
#include "platform/ui/qt/IconImages.h"
#include "platform/ui/qt/QtServices.h"
#include "platform/ui/qt/QtText.h"

int main(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    ui::qt::QtServices services;
    // The application's name is the executable's file name without directory and extension.
    app::MissionUtilityApp application(argc > 0 && argv[0] ? argv[0] : "tarsoq", services);
    QApplication::setApplicationName(ui::qt::DisplayText(application.Name()));
    // Every window of the process (the About box, the question box, the file dialogs) shows icon 128.
    const app::AppIconImages& icon = app::LoadAppIcon();
    QApplication::setWindowIcon(ui::qt::ToWindowIcon(icon.large, icon.small));
    application.InitInstance();
    return 0;
}
