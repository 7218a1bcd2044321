#pragma once

// The differences of two missions: every value the editor shows and every value Save writes, so that what
// a Save changed in a file shows here. The five texts and the long map name, the resource points, the drop
// cheat and its off block, the quick-start block, every slot of both sides (type, unit and pilot; with
// catalogues their names and the profiles Save writes), the unit and pilot profiles the file stores (which
// Open never reads, so a Save without catalogues drops them unseen), and the description. Each difference
// is one field of the mission, or one field of one slot.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "mission/MissionValues.h"
#include "tools/mpk/CatalogueSet.h"

namespace mpk {

struct MissionDifference {
    std::string field;  // the JSON form's name: "longMissionName", "resourcePoints", "unit", ...
    std::string label;  // the text form's name: "mission name", "Side A slot 3 unit", ...
    int side = -1;      // 0 or 1 for a slot's field, else -1
    int slot = -1;
    std::string a;  // the values as the text form prints them
    std::string b;
    nlohmann::ordered_json aJson;  // and as the JSON form has them
    nlohmann::ordered_json bJson;
};

// One side of a diff: what Open reads and the profiles the file stores (StoredProfiles.h).
struct DiffedMission {
    mission::MissionRecord record;
    mission::ProfileTable storedProfiles{};
};

// The differences from `a` to `b`, in the order of the fields above, side A before side B, slot by slot.
// Empty when both files hold the same values.
std::vector<MissionDifference> DiffMissions(const DiffedMission& a, const DiffedMission& b,
                                            const CatalogueSet* catalogues);

// A text for one line: in double quotes, with a backslash before a double quote or a backslash, and line
// breaks, tabs and other control bytes as \r, \n, \t and \xNN.
std::string QuotedLine(const std::string& bytes);

}  // namespace mpk
