#pragma once

// The three catalogues of a game folder (DIR/data/ostrel/mech.dat, vehicle.dat and pilot.dat), loaded once
// per run, and the lookups from a slot's stored positions to names and to the profiles Save writes.

#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/Catalogue.h"

namespace mpk {

struct CatalogueSet {
    catalogue::Catalogue mechs{catalogue::CatalogueKind::Mech};
    catalogue::Catalogue vehicles{catalogue::CatalogueKind::Vehicle};
    catalogue::Catalogue pilots{catalogue::CatalogueKind::Pilot};

    // The list a slot of `unitType` takes its unit from: mechs below type 3, vehicles from 3 on (as Save
    // treats every type of 3 or more).
    const catalogue::Catalogue& UnitList(uint32_t unitType) const;

    // The name shown at `position` of the unit list of `unitType`, or of the pilot list; none outside the
    // list.
    std::optional<std::string> UnitName(uint32_t unitType, int32_t position) const;
    std::optional<std::string> PilotName(int32_t position) const;

    // The profile Save writes for a unit at `position` of a slot of `unitType` (the mech record's profile for
    // "A", "W" or "J", the vehicle record's profile), or for a pilot at `position`; none outside the list.
    std::optional<std::string> UnitProfile(uint32_t unitType, int32_t position) const;
    std::optional<std::string> PilotProfile(int32_t position) const;
};

// Loads the three catalogues below `gameDir`. The editor leaves a missing catalogue empty; a tool asked to
// check against the catalogues rather says so: returns false with the missing file in `error`.
bool LoadCatalogues(const std::string& gameDir, CatalogueSet& catalogues, std::string& error);

// The name of the list a slot of `unitType` takes its unit from: "mech" or "vehicle".
const char* UnitListName(uint32_t unitType);

}  // namespace mpk
