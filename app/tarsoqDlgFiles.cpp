// The mission file commands Open, Save and Save As of the mission editor.
//
// Placeholders: these commands are built on the mission layer (mission/MissionReader.h,
// mission/MissionWriter.h) and do nothing until they are. NewMission and Open's question call OnSave.

#include "app/tarsoqDlg.h"

namespace app {

void MissionUtilityDialog::OnOpen() {}

void MissionUtilityDialog::OnSave() {}

void MissionUtilityDialog::OnSaveAs() {}

}  // namespace app
