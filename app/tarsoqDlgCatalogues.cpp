// Loading and releasing the three catalogues, and filling a list from one.

#include "app/tarsoqDlg.h"

namespace app {

void MissionUtilityDialog::LoadMechCatalogue() {
    mechCatalogue.Load(catalogue::kMechCataloguePath);
}

void MissionUtilityDialog::LoadVehicleCatalogue() {
    vehicleCatalogue.Load(catalogue::kVehicleCataloguePath);
}

void MissionUtilityDialog::LoadPilotCatalogue() {
    // A file that cannot be opened leaves the pilot lists as they were: empty at start-up.
    if (!pilotCatalogue.Load(catalogue::kPilotCataloguePath)) {
        return;
    }
    for (int32_t slot = 0; slot < mission::kSlotsPerSide; ++slot) {
        FillList(PilotList(slot), pilotCatalogue);
    }
}

void MissionUtilityDialog::FreeMechCatalogue() {
    mechCatalogue.Free();
}

void MissionUtilityDialog::FreeVehicleCatalogue() {
    vehicleCatalogue.Free();
}

void MissionUtilityDialog::FreePilotCatalogue() {
    pilotCatalogue.Free();
}

void MissionUtilityDialog::FillList(ui::DropDownList& list, const catalogue::Catalogue& catalogue) {
    // The names were sorted once when the catalogue was read; the list shares them without a copy or a
    // check of their order.
    list.SetSortedContents(catalogue.sharedListNames());
}

}  // namespace app
