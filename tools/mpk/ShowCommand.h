#pragma once

// `mpk show [--catalogues DIR] [--json] FILE`: the mission a file holds, as text or as one JSON document
// (MissionJson.h).

#include <optional>
#include <ostream>
#include <string>

#include "mission/MissionValues.h"
#include "tools/mpk/CatalogueSet.h"

namespace mpk {

// Prints `record` as text: the five texts, the long map name, the resource points, the flags, both sides slot
// by slot (type, unit and pilot positions; with `catalogues` their names and profiles) and the description.
void PrintMission(std::ostream& out, const std::string& name, const mission::MissionRecord& record,
                  const CatalogueSet* catalogues);

// Reads `file` as the editor's Open does and prints it; a file that Open refuses is reported on `err` with
// where and why. Returns an exit status.
int RunShow(const std::string& file, const std::optional<std::string>& catalogueDir, bool asJson,
            std::ostream& out, std::ostream& err);

}  // namespace mpk
