#pragma once

// The three catalogues a mission's slots point into, and the rules that lead from a slot's stored list
// positions to the names its lists show and to the profiles Save writes. The editor's Save and `mpk build`
// both prepare Save's input here (PrepareSaveInput), so that they write the same bytes for the same
// mission; `mpk show` and `mpk verify` look names and profiles up through the same set.

#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/Catalogue.h"
#include "mission/MissionValues.h"
#include "mission/PilotDraw.h"
#include "mission/SlotEntry.h"

namespace mission {

// The catalogues by reference: the editor holds its own three (mechCatalogue, vehicleCatalogue,
// pilotCatalogue), mpk those of a game folder (mpk::CatalogueSet). The set must not outlive them.
struct CatalogueSet {
    const catalogue::Catalogue& mechs;
    const catalogue::Catalogue& vehicles;
    const catalogue::Catalogue& pilots;

    // The list a slot of `unitType` takes its unit from: mechs below type 3, vehicles from 3 on (as Save
    // treats every type of 3 or more).
    const catalogue::Catalogue& UnitList(uint32_t unitType) const;

    // The name shown at `position` of the unit list of `unitType`, or of the pilot list; none outside the
    // list.
    std::optional<std::string> UnitName(uint32_t unitType, int32_t position) const;
    std::optional<std::string> PilotName(int32_t position) const;

    // The profile of the unit at `position` of a slot of `unitType` (the mech record's profile for "A",
    // "W" or "J", the vehicle record's profile), or of the pilot at `position`; none when the position
    // leads to no record.
    std::optional<std::string> UnitProfile(uint32_t unitType, int32_t position) const;
    std::optional<std::string> PilotProfile(int32_t position) const;

    // The profiles Save writes for the slot `entry`: none for a slot without a unit; the unit's profile for
    // the slot's type; for a mech slot also its pilot's. A position that leads to no record (slot values
    // come from a file unchecked) gives no profile, and so no key.
    SlotProfiles ProfilesOf(const SlotEntry& entry) const;
    // ProfilesOf for every slot of both sides.
    ProfileTable ProfilesOf(const SlotTable& slotTable) const;
};

// The name of the list a slot of `unitType` takes its unit from: "mech" or "vehicle".
const char* UnitListName(uint32_t unitType);

// Save's steps between the mission as edited and the writer: the pilot draw over input.slotTable
// (DrawPilots with the pilot catalogue's record count and `generator`), then input.profiles for the drawn
// table. The texts, numbers and description of `input` are left as they are. Returns the number of
// pilots drawn.
int PrepareSaveInput(MissionSaveInput& input, const CatalogueSet& catalogues, PilotGenerator& generator);

}  // namespace mission
