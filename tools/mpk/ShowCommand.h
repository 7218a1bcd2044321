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

// Prints `record` as text: a line with `name` (none when it is empty), the five texts, the long map name, the
// resource points, the flags, both sides slot by slot (type, unit and pilot positions and the stored
// profiles; with `catalogues` the names, and a mark where a stored profile differs from the catalogues') and
// the description.
void PrintMission(std::ostream& out, const std::string& name, const mission::MissionRecord& record,
                  const mission::ProfileTable& stored, const CatalogueSet* catalogues);

// The forms of `mpk show`: the text with the file's name as its first line, JSON, or the text for git's
// textconv (no name line; git gives the diff its own headers).
enum class ShowForm { Text, Json, TextConversion };

// Reads `file` ("-": standard input) as the editor's Open does and prints it; a file that Open refuses is
// reported on `err` with where and why. Returns an exit status. For git's textconv a file that Open refuses
// also prints its reason as its text and returns kExitGood, so that the diff still shows what changed.
int RunShow(const std::string& file, const std::optional<std::string>& catalogueDir, ShowForm form,
            std::ostream& out, std::ostream& err);

}  // namespace mpk
