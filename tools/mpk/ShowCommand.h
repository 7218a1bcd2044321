#pragma once

// `mpk show [--catalogues DIR] [--json] FILE`: the mission a file holds, as text or as one JSON document
// (MissionJson.h), with the profiles the file stores; with catalogues also the names of the positions, and
// where a stored profile differs from the one the catalogues give.

#include <optional>
#include <ostream>
#include <string>

#include "mission/MissionValues.h"
#include "tools/mpk/CatalogueSet.h"

namespace mpk {

// Prints `record` as text: the five texts, the long map name, the resource points, the flags, both sides slot
// by slot (type, unit and pilot positions and the stored profiles; with `catalogues` the names, and a mark
// where a stored profile differs from the catalogues') and the description.
void PrintMission(std::ostream& out, const std::string& name, const mission::MissionRecord& record,
                  const mission::ProfileTable& stored, const CatalogueSet* catalogues);

// Reads `file` ("-": standard input) as the editor's Open does and prints it; a file that Open refuses is
// reported on `err` with where and why. Returns an exit status.
int RunShow(const std::string& file, const std::optional<std::string>& catalogueDir, bool asJson,
            std::ostream& out, std::ostream& err);

}  // namespace mpk
