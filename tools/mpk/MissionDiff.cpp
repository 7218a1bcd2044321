/*
 * Compares two missions value by value and collects an entry for each value that differs, in a
 * fixed order. DiffMissions drives one Differ, whose methods compare a pair, render both values as
 * text and as JSON, and append to a shared list through Add; Take hands that list over at the end.
 * Units and pilots are rendered by ChoiceText and ChoiceToJson, and their names are looked up only
 * when catalogues are given.
 */
#include "tools/mpk/MissionDiff.h"

#include <algorithm>
#include <cstdio>

#include "mission/SlotChecks.h"
#include "tools/mpk/Latin1.h"
#include "tools/mpk/MissionJson.h"

namespace mpk {

namespace {

using nlohmann::ordered_json;

// Cuts at the first zero byte, so bytes behind it never count as a difference; a block without a
// zero is taken whole.
std::string Description(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), uint8_t{0}));
}

// Gathers the differences of one comparison. An equal pair adds nothing. The catalogue pointer may
// be null and is not owned, so the catalogues must outlive this object.
class Differ {
  public:
    explicit Differ(const CatalogueSet* catalogues) : catalogues_(catalogues) {}

    // The bytes themselves are compared. The text form keeps them as 8-bit text, while the JSON
    // form goes through BytesToUtf8, because JSON strings are UTF-8.
    void Text(const char* field, const char* label, const std::string& a, const std::string& b) {
        if (a != b) {
            Add(field, label, -1, -1, QuotedLine(a), QuotedLine(b), BytesToUtf8(a), BytesToUtf8(b));
        }
    }

    // Equality is tested on the 32 stored bits, and both forms show them as signed: 4294967295
    // appears as -1.
    void Points(uint32_t a, uint32_t b) {
        if (a != b) {
            int32_t signedA = static_cast<int32_t>(a);
            int32_t signedB = static_cast<int32_t>(b);
            Add("resourcePoints", "resource points", -1, -1, std::to_string(signedA), std::to_string(signedB),
                signedA, signedB);
        }
    }

    void Flag(const char* field, const char* label, bool a, bool b) {
        if (a != b) {
            Add(field, label, -1, -1, a ? "yes" : "no", b ? "yes" : "no", a, b);
        }
    }

    // Adds up to three entries, one each for type, unit and pilot. A changed type can bring a unit
    // entry along even at the same position, because UnitSeen takes the list and the profile into
    // account.
    void Slot(int side, int slot, const mission::SlotEntry& a, const mission::SlotEntry& b) {
        if (a.unitType != b.unitType) {
            Add("type", "type", side, slot, TypeLetter(a.unitType), TypeLetter(b.unitType),
                TypeJson(a.unitType), TypeJson(b.unitType));
        }
        if (UnitSeen(a) != UnitSeen(b)) {
            Add("unit", "unit", side, slot, UnitText(a), UnitText(b), UnitJson(a), UnitJson(b));
        }
        // The position alone decides here: both missions use the same catalogues and no type picks
        // another pilot list, so equal positions have equal names and profiles.
        if (a.pilotPosition != b.pilotPosition) {
            Add("pilot", "pilot", side, slot, PilotText(a), PilotText(b), PilotJson(a), PilotJson(b));
        }
    }

    // A profile key the file stores for a slot, or none: quoted, or "none"; null in the JSON form.
    void StoredProfile(const char* field, const char* label, int side, int slot,
                       const std::optional<std::string>& a, const std::optional<std::string>& b) {
        // A missing key differs from an empty one: the first prints as none, the second as a pair
        // of double quotes.
        if (a != b) {
            Add(field, label, side, slot, a ? QuotedLine(*a) : "none", b ? QuotedLine(*b) : "none",
                a ? ordered_json(BytesToUtf8(*a)) : ordered_json(nullptr),
                b ? ordered_json(BytesToUtf8(*b)) : ordered_json(nullptr));
        }
    }

    // Moves the list out, so call it once, after the last comparison.
    std::vector<MissionDifference> Take() { return std::move(found_); }

  private:
    // A negative side marks a value of the whole mission and leaves the label as given. Otherwise
    // the side's name and the slot number, counted from 0, go in front of it.
    void Add(const char* field, const std::string& label, int side, int slot, std::string a, std::string b,
             ordered_json aJson, ordered_json bJson) {
        MissionDifference difference;
        difference.field = field;
        difference.label =
            side < 0 ? label
                     : std::string(mission::SideName(side)) + " slot " + std::to_string(slot) + " " + label;
        difference.side = side;
        difference.slot = slot;
        difference.a = std::move(a);
        difference.b = std::move(b);
        difference.aJson = std::move(aJson);
        difference.bJson = std::move(bJson);
        found_.push_back(std::move(difference));
    }

    // TypeLetter would return a type such as 7 as the text "7"; the range test keeps it a JSON
    // number.
    static ordered_json TypeJson(uint32_t type) {
        return type <= mission::kUnitTypeVehicle ? ordered_json(TypeLetter(type)) : ordered_json(type);
    }

    // Must hold before UnitName or UnitProfile is called: it rules out a null catalogue pointer
    // and types above the last one with a list.
    bool Named(const mission::SlotEntry& entry) const {
        return catalogues_ != nullptr && entry.unitType <= mission::kUnitTypeVehicle;
    }

    // What the editor shows of a slot's unit: the position in its list, and which list (mech or vehicle);
    // with catalogues the name and the profile Save writes, which also follows the type.
    std::vector<std::string> UnitSeen(const mission::SlotEntry& entry) const {
        // This list is only compared, never printed. Position 0 yields just "0", so a changed type
        // on a slot without a unit adds no unit entry.
        std::vector<std::string> seen{std::to_string(entry.unitPosition)};
        if (entry.unitPosition == 0) {
            return seen;
        }
        seen.push_back(UnitListName(entry.unitType));
        if (Named(entry)) {
            // A missing name or profile is compared as an empty text.
            seen.push_back(catalogues_->UnitName(entry.unitType, entry.unitPosition).value_or(""));
            seen.push_back(catalogues_->UnitProfile(entry.unitType, entry.unitPosition).value_or(""));
        }
        return seen;
    }

    // "none" for position 0; else the position, with catalogues its name and the profile Save writes, or
    // that it lies outside its list.
    static std::string ChoiceText(int32_t position, bool named, const std::optional<std::string>& name,
                                  const std::optional<std::string>& profile, const char* listName) {
        if (position == 0) {
            return "none";
        }
        std::string text = std::to_string(position);
        if (!named) {
            return text;
        }
        // A missing name is taken to mean that the position is not in the list: position 40 then
        // reads "40 (outside the mech list)". A name without a profile is kept and shows "-" in
        // the parentheses.
        if (!name) {
            return text + " (outside the " + std::string(listName) + " list)";
        }
        return text + " " + *name + " (" + profile.value_or("-") + ")";
    }

    // Without catalogues a unit is named by its list, which the type chooses: "mech 2", "vehicle 1".
    std::string UnitText(const mission::SlotEntry& entry) const {
        bool named = Named(entry);
        std::string text =
            ChoiceText(entry.unitPosition, named,
                       named ? catalogues_->UnitName(entry.unitType, entry.unitPosition) : std::nullopt,
                       named ? catalogues_->UnitProfile(entry.unitType, entry.unitPosition) : std::nullopt,
                       UnitListName(entry.unitType));
        // The list name goes in front only when no name was looked up, which includes a type above
        // 3 even with catalogues. Position 0 stays a plain "none".
        return named || entry.unitPosition == 0 ? text
                                                : std::string(UnitListName(entry.unitType)) + " " + text;
    }

    // Pilots do not depend on the slot's type, so the presence of catalogues alone decides whether
    // names are looked up.
    std::string PilotText(const mission::SlotEntry& entry) const {
        bool named = catalogues_ != nullptr;
        return ChoiceText(entry.pilotPosition, named,
                          named ? catalogues_->PilotName(entry.pilotPosition) : std::nullopt,
                          named ? catalogues_->PilotProfile(entry.pilotPosition) : std::nullopt, "pilot");
    }

    ordered_json UnitJson(const mission::SlotEntry& entry) const {
        bool named = Named(entry);
        ordered_json json =
            ChoiceToJson(entry.unitPosition, named,
                         named ? catalogues_->UnitName(entry.unitType, entry.unitPosition) : std::nullopt,
                         named ? catalogues_->UnitProfile(entry.unitType, entry.unitPosition) : std::nullopt,
                         std::nullopt);
        // ChoiceToJson always writes this key. The null passed above would read as "the file
        // stores no profile", which this entry does not know; StoredProfile reports stored
        // profiles as fields of their own.
        json.erase("storedProfile");
        return json;
    }

    ordered_json PilotJson(const mission::SlotEntry& entry) const {
        bool named = catalogues_ != nullptr;
        ordered_json json = ChoiceToJson(
            entry.pilotPosition, named, named ? catalogues_->PilotName(entry.pilotPosition) : std::nullopt,
            named ? catalogues_->PilotProfile(entry.pilotPosition) : std::nullopt, std::nullopt);
        json.erase("storedProfile");
        return json;
    }

    const CatalogueSet* catalogues_;
    std::vector<MissionDifference> found_;
};

}  // namespace

// Works byte by byte and copies bytes from 0x80 up unchanged, so the result is still 8-bit text
// and not UTF-8.
std::string QuotedLine(const std::string& bytes) {
    std::string text = "\"";
    for (char c : bytes) {
        unsigned char byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                text += "\\\"";
                break;
            case '\\':
                text += "\\\\";
                break;
            case '\r':
                text += "\\r";
                break;
            case '\n':
                text += "\\n";
                break;
            case '\t':
                text += "\\t";
                break;
            default:
                // The test uses the unsigned byte: where char is signed, 0xE9 in `c` is negative
                // and would pass as a control byte.
                if (byte < 0x20 || byte == 0x7F) {
                    // Room for four characters and the closing zero: byte 0x01 becomes \x01.
                    char escaped[5];
                    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
                    text += escaped;
                } else {
                    text += c;
                }
        }
    }
    return text + "\"";
}

std::vector<MissionDifference> DiffMissions(const DiffedMission& missionA, const DiffedMission& missionB,
                                            const CatalogueSet* catalogues) {
    // The calls below fix the order of the result. Both missions are rendered with the same
    // catalogues, so a name can differ only through a type or a position.
    const mission::MissionRecord& a = missionA.record;
    const mission::MissionRecord& b = missionB.record;
    Differ differ(catalogues);
    differ.Text("missionName", "mission file", a.missionName, b.missionName);
    differ.Text("mapFileName", "map file", a.mapFileName, b.mapFileName);
    differ.Text("purchaseFile", "purchase file", a.purchaseFile, b.purchaseFile);
    differ.Text("longMissionName", "mission name", a.longMissionName, b.longMissionName);
    differ.Text("longMapName", "long map name", a.longMapName, b.longMapName);
    differ.Points(a.numPoints, b.numPoints);
    differ.Flag("dropCheat", "drop cheat", a.hasDropCheat, b.hasDropCheat);
    // Save always writes one of the two drop cheat blocks, so a file that had neither (or both) differs from
    // what Save makes of it in the off block; where the drop cheat itself flipped, that says it all.
    bool flipExplainsOffBlock = a.hasDropCheat != b.hasDropCheat && a.hasDropCheat != a.hasDropCheatOff &&
                                b.hasDropCheat != b.hasDropCheatOff;
    // A with only the on block against B with only the off block reports just the flip. A with
    // both blocks against B with neither reports both flags, since the flip does not account for
    // the off block there.
    if (!flipExplainsOffBlock) {
        differ.Flag("dropCheatOffBlock", "drop cheat off block", a.hasDropCheatOff, b.hasDropCheatOff);
    }
    differ.Flag("quickStart", "quick start", a.hasQuickStart, b.hasQuickStart);
    for (int side = 0; side < mission::kSideCount; ++side) {
        for (int slot = 0; slot < mission::kSlotsPerSide; ++slot) {
            differ.Slot(side, slot, a.slotTable[side][slot], b.slotTable[side][slot]);
            // Stored profiles are compared apart from the positions, so a key that only one file
            // holds shows even when type, unit and pilot are equal.
            const mission::SlotProfiles& storedA = missionA.storedProfiles[side][slot];
            const mission::SlotProfiles& storedB = missionB.storedProfiles[side][slot];
            differ.StoredProfile("storedUnitProfile", "stored unit profile", side, slot, storedA.unitProfile,
                                 storedB.unitProfile);
            differ.StoredProfile("storedPilotProfile", "stored pilot profile", side, slot,
                                 storedA.pilotProfile, storedB.pilotProfile);
        }
    }
    differ.Text("description", "description", Description(a.description), Description(b.description));
    return differ.Take();
}

}  // namespace mpk
