/*
 * Compares the roster before and after, slot by slot, and gathers each pilot position that went
 * from zero to non-zero into one comma-separated sentence.
 */
#include "app/PilotDrawReport.h"

#include "mission/SlotChecks.h"

namespace app {

std::string PilotDrawReport(const mission::SlotTable& before, const mission::SlotTable& after,
                            const mission::CatalogueSet& catalogues) {
    std::string drawn;
    for (int side = 0; side < mission::kSideCount; ++side) {
        for (int slot = 0; slot < mission::kSlotsPerSide; ++slot) {
            const int32_t position = after[side][slot].pilotPosition;
            // A slot that had a pilot before is passed over even if its position changed, and so
            // is one still at 0.
            if (before[side][slot].pilotPosition != 0 || position == 0) {
                continue;
            }
            // Without a catalogue name, position 250 reads "pilot 250".
            const std::optional<std::string> name = catalogues.PilotName(position);
            drawn += drawn.empty() ? "" : ", ";
            drawn += std::string(mission::SideName(side)) + " slot " + std::to_string(slot) + " " +
                     name.value_or("pilot " + std::to_string(position));
        }
    }
    return drawn.empty() ? std::string() : "Saved; drawn pilots: " + drawn + ".";
}

}  // namespace app
