// The Check command (F7, the system menu): what `mpk verify --catalogues` reports for the mission as it
// stands, slot by slot, through the same code (mission/SlotChecks.h): slot values the roster cannot show,
// and stored profiles that differ from what the catalogues give. The stored profiles are those of the file
// the mission was opened from or last saved to; a slot edited since then is compared with what the next
// Save will write for it, since its old profile no longer says anything about it.

#include <string>

#include "app/TextDialog.h"
#include "app/tarsoqDlg.h"
#include "mission/StoredProfiles.h"
#include "platform/files/NativePathString.h"

namespace app {
namespace {

constexpr const char* kCheckCaption = "Check";
constexpr const char* kAllIsWell =
    "All is well: every slot's type, unit and pilot lie within the catalogues, and every profile the file "
    "stores is the one the catalogues give.";

}  // namespace

std::vector<mission::SlotProblem> MissionUtilityDialog::CheckFindings() const {
    const mission::CatalogueSet catalogues{mechCatalogue, vehicleCatalogue, pilotCatalogue};
    if (!storedProfiles_) {
        return mission::CheckMission(slotTable, nullptr, catalogues);
    }
    mission::ProfileTable stored = *storedProfiles_;
    const mission::ProfileTable next = catalogues.ProfilesOf(slotTable);
    for (int side = 0; side < mission::kSideCount; ++side) {
        for (int slot = 0; slot < mission::kSlotsPerSide; ++slot) {
            if (slotTable[side][slot] != storedSlots_[side][slot]) {
                stored[side][slot] = next[side][slot];
            }
        }
    }
    return mission::CheckMission(slotTable, &stored, catalogues);
}

std::string MissionUtilityDialog::CheckReport() const {
    const std::vector<mission::SlotProblem> findings = CheckFindings();
    if (findings.empty()) {
        return kAllIsWell;
    }
    std::string report;
    for (const mission::SlotProblem& finding : findings) {
        report += mission::DescribeSlotProblem(finding);
        report += '\n';
    }
    return report;
}

void MissionUtilityDialog::OnCheck() {
    const std::size_t count = CheckFindings().size();
    const std::string name =
        filePath ? platform::files::NativePathString(std::filesystem::path(*filePath).filename())
                 : "the new mission";
    const std::string intro = count == 0 ? "Check found nothing to report in " + name + "."
                                         : "Check found " + std::to_string(count) +
                                               (count == 1 ? " thing" : " things") + " to look at in " +
                                               name + ", slot by slot:";
    TextDialog report(kCheckCaption, intro, CheckReport());
    Services().RunModal(report);
}

void MissionUtilityDialog::KeepStoredProfiles(const std::string& path, const mission::MissionRecord& record) {
    storedSlots_ = record.slotTable;
    mission::ProfileTable stored{};
    // Without force blocks every slot is empty, so there is no profile to look for.
    if (record.hasQuickStart && mission::ReadStoredProfiles(path, stored)) {
        storedProfiles_ = stored;
    } else {
        storedProfiles_.reset();
    }
}

void MissionUtilityDialog::KeepSavedProfiles(const mission::MissionSaveInput& written) {
    storedSlots_ = written.slotTable;
    storedProfiles_ = written.profiles;
}

void MissionUtilityDialog::ForgetStoredProfiles() {
    storedSlots_ = mission::SlotTable{};
    storedProfiles_.reset();
}

}  // namespace app
