#pragma once

// `mpk build --catalogues DIR [-o FILE] MISSION.json`: the mission file that the editor's first Save in a
// fresh run writes for the mission a JSON document describes (MissionJson.h).

#include <optional>
#include <ostream>
#include <string>

#include "mission/MissionValues.h"
#include "mission/PilotDraw.h"
#include "tools/mpk/CatalogueSet.h"
#include "tools/mpk/MissionJson.h"

namespace mpk {

// Turns `document` into what Save writes: names resolved to list positions (a position and a name given
// together must agree), the pilot draw of mech slots that have a unit and no pilot with `generator`, and
// the profiles from the catalogues. Refuses, with the slot and the reason in `error`, a name that no list
// holds and every slot value that `mpk verify --catalogues` reports. Returns the number of pilots drawn, or
// -1 on failure.
int PrepareSave(const MissionDocument& document, const CatalogueSet& catalogues,
                mission::PilotGenerator& generator, mission::MissionSaveInput& input, std::string& error);

// Reads the document at `jsonFile`, prepares it with the process's pilot generator and saves it as the
// editor's Save does (SaveMissionFile, through the safe writer) to `outputFile`, or without one to
// "<missionName>.mpk" in the current directory. Returns an exit status: 0 exactly when the new file is in
// place.
int RunBuild(const std::string& jsonFile, const std::string& catalogueDir,
             const std::optional<std::string>& outputFile, std::ostream& out, std::ostream& err);

}  // namespace mpk
