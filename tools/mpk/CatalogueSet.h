#pragma once

// The three catalogues of a game folder (DIR/data/ostrel/mech.dat, vehicle.dat and pilot.dat), loaded once
// per run. Their lookups from a slot's stored positions to names and to the profiles Save writes are the
// mission layer's (mission/CatalogueSet.h), the same that the editor's Save uses.

#include <optional>
#include <ostream>
#include <string>

#include "catalogue/Catalogue.h"
#include "mission/CatalogueSet.h"

namespace mpk {

// The catalogue files a CatalogueSet holds; a base of it so that they exist before the set refers to them.
struct CatalogueFiles {
    catalogue::Catalogue mechFile{catalogue::CatalogueKind::Mech};
    catalogue::Catalogue vehicleFile{catalogue::CatalogueKind::Vehicle};
    catalogue::Catalogue pilotFile{catalogue::CatalogueKind::Pilot};
};

// The catalogues of one game folder with mission::CatalogueSet's lookups (mechs, vehicles, pilots,
// UnitName, UnitProfile, ProfilesOf, ...). It refers to its own files, so it is neither copied nor moved.
class CatalogueSet : private CatalogueFiles, public mission::CatalogueSet {
  public:
    CatalogueSet() : mission::CatalogueSet{mechFile, vehicleFile, pilotFile} {}
    CatalogueSet(const CatalogueSet&) = delete;
    CatalogueSet& operator=(const CatalogueSet&) = delete;

  private:
    friend bool LoadCatalogues(const std::string& gameDir, CatalogueSet& catalogues, std::string& error);
};

// Loads the three catalogues below `gameDir`. The editor leaves a missing catalogue empty; a tool asked to
// check against the catalogues rather says so: returns false with the missing file in `error`.
[[nodiscard]] bool LoadCatalogues(const std::string& gameDir, CatalogueSet& catalogues, std::string& error);

// The catalogues of show, verify and diff, which check against them only when --catalogues gave a game
// folder: loads them when `gameDir` holds one (else leaves them empty) and returns true; on a failure
// reports it on `err` and returns false, and the command ends with its own exit status for wrong usage.
[[nodiscard]] bool LoadOptionalCatalogues(const std::optional<std::string>& gameDir, CatalogueSet& catalogues,
                                          std::ostream& err);

using mission::UnitListName;

}  // namespace mpk
