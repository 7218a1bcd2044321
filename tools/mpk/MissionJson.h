#pragma once

// The JSON form of a mission: what `mpk show --json` prints and `mpk build` reads. The values are those the
// file stores (the file names as already cut to their file-name part, numbers as the editor shows them);
// README.md (the mpk section) and the man page describe the schema:
//
//   {
//     "format": "mpk.mission/1",
//     "missionName": text, "mapFileName": text, "purchaseFile": text,
//     "longMissionName": text, "longMapName": text,
//     "resourcePoints": integer,          -2147483648 to 4294967295; show prints the signed value
//     "dropCheat": true | false,          the HammerDown1 block
//     "quickStart": true | false,         show only: the MPQuickStart block was there
//     "sides": [ { "side": "A", "slots": [ 12 slots ] }, { "side": "B", "slots": [ 12 slots ] } ],
//     "description": text | null          packet 1 up to its first zero byte; null: none
//   }
//   slot: { "slot": 0 to 11, "type": "A" | "W" | "J" | "V" | integer,
//           "unit": { "position": integer, "name": text | null, "profile": text | null,
//                     "storedProfile": text | null },
//           "pilot": { "position": integer, "name": text | null, "profile": text | null,
//                      "storedProfile": text | null } }
//
// Texts carry one character per byte (Latin1.h). Names and profiles appear only when show has catalogues,
// and only for positions other than 0; null marks a position outside its list. "profile" is the one the
// catalogues give (what Save writes); "storedProfile" is what the file holds (null: no such key), always
// there.
//
// For build, every key may be left out (texts default to "", numbers to 0, flags to false, the description
// to none, slots to empty); a slot may be null; a unit or pilot may be null, a name alone (a text), or an
// object holding a position, a name or both. "quickStart", "slot", "side" and the profiles are not read
// back (build takes the profiles from the catalogues), but "slot" and "side" must match their place.
// "format" may be left out; when given it must be "mpk.mission/1".

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "mission/MissionValues.h"
#include "tools/mpk/CatalogueSet.h"

namespace mpk {

inline constexpr const char* kMissionFormat = "mpk.mission/1";

// The JSON document of `record` with the profiles the file stores, its keys in the order above; with
// `catalogues`, the names and profiles of the slots' positions.
nlohmann::ordered_json MissionToJson(const mission::MissionRecord& record,
                                     const mission::ProfileTable& stored, const CatalogueSet* catalogues);

// One unit or pilot of a slot as the JSON form has it: the position, with catalogues (`named`) the name and
// profile for a position other than 0, and the stored profile.
nlohmann::ordered_json ChoiceToJson(int32_t position, bool named, const std::optional<std::string>& name,
                                    const std::optional<std::string>& profile,
                                    const std::optional<std::string>& storedProfile);

// A unit or pilot as a document asks for it: by list position, by name, by both, or not at all (no unit, no
// pilot).
struct ChoiceRequest {
    std::optional<int32_t> position;
    std::optional<std::string> name;  // 8-bit text
};

struct SlotRequest {
    uint32_t unitType = 0;
    ChoiceRequest unit;
    ChoiceRequest pilot;
};

// A mission as a document for build gives it, texts already turned back into 8-bit bytes.
struct MissionDocument {
    std::string missionName;
    std::string mapFileName;
    std::string purchaseFile;
    std::string longMissionName;
    std::string longMapName;
    uint32_t numPoints = 0;
    bool dropCheat = false;
    std::optional<std::string> description;
    std::array<std::array<SlotRequest, mission::kSlotsPerSide>, mission::kSideCount> slots{};
};

// Reads `json` into `document`. Returns false with the place and the reason in `error` ("sides[0].slots[3]
// .type: ...") when the document does not follow the schema, names an unknown key, or holds a text that a
// mission file cannot carry (a double quote, a line break or a zero byte in a mission text, a key line
// longer than the reader takes, a zero byte in the description).
bool MissionFromJson(const nlohmann::json& json, MissionDocument& document, std::string& error);

// "A", "W", "J", "V" for the types 0 to 3; the number for any other type.
std::string TypeLetter(uint32_t unitType);

}  // namespace mpk
