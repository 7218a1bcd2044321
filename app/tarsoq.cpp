#include "app/tarsoq.h"

#include "app/tarsoqDlg.h"
#include "app/tarsoqResources.h"

namespace app {

bool MissionUtilityApp::InitInstance() {
    MissionUtilityDialog dialog(*this);
    GetServices().RunModal(dialog);
    return false;
}

AboutDialog::AboutDialog() : ui::Dialog(AboutBoxTemplate()) {}

}  // namespace app
