// Loading and releasing the three catalogues, and filling a list from one.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/tarsoqDlg.h"
#include "mission/CheckOrExit.h"

namespace app {

void MissionUtilityDialog::WarnMissingCatalogue(const char* path) const {
    // The editor still starts with empty lists; the line says which file and where to look instead.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    const std::string line =
        mission::ProgramName() + ": catalogue " + path + " cannot be read in " +
        (error ? std::string(".") : folder.string()) +
        "; its lists stay empty (choose the game folder with --game DIR, or open a mission "
        "file below it)\n";
    std::fputs(line.c_str(), stderr);
}

void MissionUtilityDialog::LoadMechCatalogue() {
    if (!mechCatalogue.Load(catalogue::kMechCataloguePath)) {
        WarnMissingCatalogue(catalogue::kMechCataloguePath);
    }
}

void MissionUtilityDialog::LoadVehicleCatalogue() {
    if (!vehicleCatalogue.Load(catalogue::kVehicleCataloguePath)) {
        WarnMissingCatalogue(catalogue::kVehicleCataloguePath);
    }
}

void MissionUtilityDialog::LoadPilotCatalogue() {
    // A file that cannot be opened leaves the pilot lists as they were: empty at start-up.
    if (!pilotCatalogue.Load(catalogue::kPilotCataloguePath)) {
        WarnMissingCatalogue(catalogue::kPilotCataloguePath);
        return;
    }
    FillPilotLists();
}

void MissionUtilityDialog::LoadCatalogues() {
    LoadMechCatalogue();
    LoadVehicleCatalogue();
    LoadPilotCatalogue();
}

void MissionUtilityDialog::FillPilotLists() {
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

void MissionUtilityDialog::FillList(platform::ui::DropDownList& list, const catalogue::Catalogue& catalogue) {
    // The names were sorted once when the catalogue was read; the list shares them without a copy or a
    // check of their order.
    list.SetSortedContents(catalogue.sharedListNames());
}

}  // namespace app
