/*
 * Turns a mission record into its JSON document, and a JSON document into the MissionDocument that
 * build takes. On the way out, MissionToJson makes each slot through SlotToJson and ChoiceToJson,
 * and texts pass through BytesToUtf8. On the way in, MissionFromJson resets its target, checks the
 * top-level keys and runs the methods of one Reader in a chain that stops at the first failure. An
 * absent key counts as success and leaves the default in place; a failure puts its place and
 * reason into the caller's error string.
 */
#include "tools/mpk/MissionJson.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "tools/mpk/Latin1.h"

namespace mpk {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// ---- From a mission to JSON ----

ordered_json OptionalText(const std::optional<std::string>& text) {
    // No text becomes null and an empty text becomes "", so the two stay apart in the JSON.
    return text ? ordered_json(BytesToUtf8(*text)) : ordered_json(nullptr);
}

ordered_json SlotToJson(int slot, const mission::SlotEntry& entry, const mission::SlotProfiles& stored,
                        const CatalogueSet* catalogues) {
    ordered_json json;
    json["slot"] = slot;
    if (entry.unitType <= mission::kUnitTypeVehicle) {
        json["type"] = TypeLetter(entry.unitType);
    } else {
        // Written as a number because Reader::Type takes one back; the text "7" that TypeLetter
        // gives would be refused there.
        json["type"] = entry.unitType;
    }
    // A type above 3 has no list of its own, so its unit has no name; its pilot is still a pilot position.
    bool unitNamed = catalogues != nullptr && entry.unitType <= mission::kUnitTypeVehicle;
    json["unit"] =
        ChoiceToJson(entry.unitPosition, unitNamed,
                     unitNamed ? catalogues->UnitName(entry.unitType, entry.unitPosition) : std::nullopt,
                     unitNamed ? catalogues->UnitProfile(entry.unitType, entry.unitPosition) : std::nullopt,
                     stored.unitProfile);
    bool pilotNamed = catalogues != nullptr;
    json["pilot"] = ChoiceToJson(entry.pilotPosition, pilotNamed,
                                 pilotNamed ? catalogues->PilotName(entry.pilotPosition) : std::nullopt,
                                 pilotNamed ? catalogues->PilotProfile(entry.pilotPosition) : std::nullopt,
                                 stored.pilotProfile);
    return json;
}

std::string DescriptionText(const std::vector<uint8_t>& bytes) {
    // Without a zero byte the search ends at end(), and the whole block is the text.
    auto zero = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    return std::string(bytes.begin(), zero);
}

// ---- From JSON to a mission document ----

// Reads one document; keeps the first error with its place ("sides[0].slots[3].type: ...").
class Reader {
  public:
    // Keeps a reference, so the caller's string must outlive the Reader. Only Fail writes to it:
    // after a success it still holds whatever it held before.
    explicit Reader(std::string& error) : error_(error) {}

    // Always returns false, so a check can end with `return Fail(...)`. An empty place stands for
    // the document itself and leaves out the colon.
    bool Fail(const std::string& place, const std::string& why) {
        error_ = place.empty() ? why : place + ": " + why;
        return false;
    }

    // A misspelled key would otherwise go unnoticed and leave its value at the default. Callers
    // make sure first that `object` is a JSON object.
    bool OnlyKeys(const json& object, const std::string& place, std::initializer_list<const char*> keys) {
        for (const auto& item : object.items()) {
            bool known =
                std::any_of(keys.begin(), keys.end(), [&](const char* key) { return item.key() == key; });
            if (!known) {
                return Fail(place, "unknown key \"" + item.key() + "\"");
            }
        }
        return true;
    }

    // Later checks work on the converted bytes, so U+00E9 counts as one character and not as its
    // two UTF-8 bytes. After a failure `bytes` may hold part of the text.
    bool Bytes(const json& value, const std::string& place, std::string& bytes) {
        if (!value.is_string()) {
            return Fail(place, "must be a text");
        }
        if (!Utf8ToBytes(value.get_ref<const std::string&>(), bytes)) {
            return Fail(place, "holds a character above U+00FF, which an 8-bit text cannot carry");
        }
        return true;
    }

    // A text value of the mission text, written on one key line between double quotes: `iniKey` is the key
    // whose line must stay within the reader's line limit.
    bool MissionText(const json& document, const char* place, const char* iniKey, std::string& bytes,
                     bool fileName = false) {
        // This test has to come before document[place]: operator[] on a const json cannot insert a
        // missing key and requires it to exist. The other methods that read optional keys depend
        // on the same order.
        if (!document.contains(place)) {
            return true;
        }
        if (!Bytes(document[place], place, bytes)) {
            return false;
        }
        // The length 4 is spelled out because the set itself holds a zero byte. Built from the
        // bare literal, the view would end before it, and zero bytes would pass.
        if (bytes.find_first_of(std::string_view("\"\r\n\0", 4)) != std::string::npos) {
            return Fail(
                place,
                "holds a double quote, a line break or a zero byte, which a mission text cannot carry");
        }
        // A file name is stored as its file-name part, which holds no folder: no Save writes a separator.
        if (fileName && bytes.find_first_of("/\\") != std::string::npos) {
            return Fail(place, "holds a \"/\" or \"\\\", which a stored file name never does");
        }
        // Key and value share one limit, so a longer key leaves less room: with a limit of 100,
        // the 11 characters of MapFileName would leave 89. The subtraction is unsigned and would
        // wrap for a key longer than the limit.
        std::size_t room = mission::kMaxKeyAndValueLength - std::strlen(iniKey);
        if (bytes.size() > room) {
            return Fail(place, "has " + std::to_string(bytes.size()) + " characters; its key line holds " +
                                   std::to_string(room));
        }
        return true;
    }

    // Takes JSON integers only; 5.0 is a floating-point number and is refused. `low` must not be
    // above 0 and `high` must not be negative, because the unsigned branch below checks only the
    // upper bound, after a cast to unsigned.
    bool Integer(const json& value, const std::string& place, int64_t low, int64_t high, int64_t& number) {
        if (!value.is_number_integer()) {
            return Fail(place, "must be an integer");
        }
        // The parser keeps non-negative integers as unsigned 64-bit values, so these are compared
        // as unsigned. Read as int64_t, 18446744073709551615 would turn into -1 and pass a lower
        // bound of INT32_MIN.
        bool inRange = value.is_number_unsigned()
                           ? value.get<uint64_t>() <= static_cast<uint64_t>(high)
                           : value.get<int64_t>() >= low && value.get<int64_t>() <= high;
        if (!inRange) {
            return Fail(place, "must lie from " + std::to_string(low) + " to " + std::to_string(high));
        }
        // The cast to int64_t cannot change the value, which is at most `high` by now.
        number =
            value.is_number_unsigned() ? static_cast<int64_t>(value.get<uint64_t>()) : value.get<int64_t>();
        return true;
    }

    bool ResourcePoints(const json& document, uint32_t& numPoints) {
        if (!document.contains("resourcePoints")) {
            return true;
        }
        int64_t points = 0;
        // The bounds join the signed and the unsigned 32-bit range, so the signed number
        // MissionToJson writes is accepted as well as its unsigned spelling.
        if (!Integer(document["resourcePoints"], "resourcePoints", INT32_MIN, UINT32_MAX, points)) {
            return false;
        }
        // Stored as 32 bits and written as signed decimal, so -1 and 4294967295 are the same value.
        numPoints = static_cast<uint32_t>(points);
        return true;
    }

    // A document of another form or another version of this one is refused rather than half understood.
    bool Format(const json& document) {
        if (!document.contains("format")) {
            return true;
        }
        const json& format = document["format"];
        // The message shows the refused value through dump(), as JSON, so the number 1 and the
        // text "1" look different in it.
        if (!format.is_string() || format != kMissionFormat) {
            return Fail("format", std::string("must be \"") + kMissionFormat +
                                      "\", the form build reads, not " + format.dump());
        }
        return true;
    }

    // Only JSON booleans pass; 0, 1 and "true" are refused.
    bool Flag(const json& document, const char* place, bool& flag) {
        if (!document.contains(place)) {
            return true;
        }
        if (!document[place].is_boolean()) {
            return Fail(place, "must be true or false");
        }
        flag = document[place].get<bool>();
        return true;
    }

    // Brings three forms down to one request: null leaves both fields unset, a text sets the name,
    // and an object sets a position, a name, both or neither. Whether a position and a name given
    // together agree is not checked here.
    bool Choice(const json& value, const std::string& place, ChoiceRequest& choice) {
        if (value.is_null()) {
            return true;
        }
        if (value.is_string()) {
            // The string must exist before Bytes can write into it. An empty text therefore counts
            // as a name that was given, not as no name.
            choice.name.emplace();
            return Bytes(value, place, *choice.name);
        }
        if (!value.is_object()) {
            return Fail(place, "must be null, a name or an object");
        }
        // The two profile keys are allowed so that what MissionToJson writes passes this check;
        // their values are not looked at.
        if (!OnlyKeys(value, place, {"position", "name", "profile", "storedProfile"})) {
            return false;
        }
        if (value.contains("position")) {
            int64_t position = 0;
            if (!Integer(value["position"], place + ".position", INT32_MIN, UINT32_MAX, position)) {
                return false;
            }
            // A position is a 32-bit value: 4294967295 and -1 are the same stored bits.
            choice.position = static_cast<int32_t>(static_cast<uint32_t>(position));
        }
        // MissionToJson writes a null name for a position outside its list, so null counts as no
        // name. A null position, in contrast, is refused by Integer.
        if (value.contains("name") && !value["name"].is_null()) {
            choice.name.emplace();
            if (!Bytes(value["name"], place + ".name", *choice.name)) {
                return false;
            }
        }
        return true;
    }

    bool Type(const json& value, const std::string& place, uint32_t& type) {
        // The index of a letter is its type number, so "J" gives 2. The order must match the table
        // in TypeLetter, or types would change between writing and reading.
        static constexpr std::string_view kLetters = "AWJV";
        if (value.is_string()) {
            const std::string& letter = value.get_ref<const std::string&>();
            // The length test keeps a text such as "AW" from being taken for its first letter.
            if (letter.size() != 1 || kLetters.find(letter[0]) == std::string_view::npos) {
                return Fail(place, "must be \"A\", \"W\", \"J\", \"V\" or a number");
            }
            type = static_cast<uint32_t>(kLetters.find(letter[0]));
            return true;
        }
        int64_t number = 0;
        // The second Fail replaces the message Integer left, so that the error also names the
        // letters.
        if (!Integer(value, place, 0, UINT32_MAX, number)) {
            return Fail(place, "must be \"A\", \"W\", \"J\", \"V\" or a number");
        }
        type = static_cast<uint32_t>(number);
        return true;
    }

    bool Slot(const json& value, const std::string& place, int index, SlotRequest& slot) {
        if (value.is_null()) {
            // A null slot keeps the defaults of SlotRequest: type 0, no unit and no pilot.
            return true;
        }
        if (!value.is_object()) {
            return Fail(place, "must be null or an object");
        }
        if (!OnlyKeys(value, place, {"slot", "type", "unit", "pilot"})) {
            return false;
        }
        // The comparison covers the kind of value too: the text "3" is not equal to the number 3
        // and gets the same message.
        if (value.contains("slot") && value["slot"] != index) {
            return Fail(place + ".slot", "must be " + std::to_string(index) + ", its place in the list");
        }
        // An absent key passes without touching its default. The chain stops at the first failure,
        // so no later check can overwrite the message.
        return (!value.contains("type") || Type(value["type"], place + ".type", slot.unitType)) &&
               (!value.contains("unit") || Choice(value["unit"], place + ".unit", slot.unit)) &&
               (!value.contains("pilot") || Choice(value["pilot"], place + ".pilot", slot.pilot));
    }

    // The place in the list decides which side is filled; a "side" key is only compared with it.
    bool Side(const json& value, int side, MissionDocument& document) {
        std::string place = "sides[" + std::to_string(side) + "]";
        if (!value.is_object()) {
            return Fail(place, "must be an object");
        }
        if (!OnlyKeys(value, place, {"side", "slots"})) {
            return false;
        }
        const char* letter = side == 0 ? "A" : "B";
        if (value.contains("side") && value["side"] != letter) {
            return Fail(place + ".side", std::string("must be \"") + letter + "\", its place in the list");
        }
        if (!value.contains("slots")) {
            return true;
        }
        const json& slots = value["slots"];
        // The exact count matters because the loop below indexes the list directly, and a const
        // JSON array must not be indexed past its end.
        if (!slots.is_array() || slots.size() != mission::kSlotsPerSide) {
            return Fail(place + ".slots", "must be a list of 12 slots");
        }
        for (int slot = 0; slot < mission::kSlotsPerSide; ++slot) {
            std::string slotPlace = place + ".slots[" + std::to_string(slot) + "]";
            if (!Slot(slots[slot], slotPlace, slot, document.slots[side][slot])) {
                return false;
            }
        }
        return true;
    }

    bool Sides(const json& document, MissionDocument& mission) {
        if (!document.contains("sides")) {
            return true;
        }
        const json& sides = document["sides"];
        if (!sides.is_array() || sides.size() != mission::kSideCount) {
            return Fail("sides", "must be a list of the 2 sides");
        }
        // The size test above ensures that both elements exist. Side B is not read once side A has
        // failed.
        return Side(sides[0], 0, mission) && Side(sides[1], 1, mission);
    }

    bool Description(const json& document, std::optional<std::string>& description) {
        // An absent key and null both mean no description, while an empty text gives one that is
        // present but empty. Quotes and line breaks are allowed here, unlike in MissionText.
        if (!document.contains("description") || document["description"].is_null()) {
            return true;
        }
        description.emplace();
        if (!Bytes(document["description"], "description", *description)) {
            return false;
        }
        // Packet 1 ends at its first zero byte; bytes after one would not come back.
        if (description->find('\0') != std::string::npos) {
            return Fail("description", "holds a zero byte, where the description ends");
        }
        return true;
    }

  private:
    std::string& error_;
};

}  // namespace

ordered_json ChoiceToJson(int32_t position, bool named, const std::optional<std::string>& name,
                          const std::optional<std::string>& profile,
                          const std::optional<std::string>& storedProfile) {
    ordered_json choice;
    choice["position"] = position;
    // A left-out name means that none was looked up, a null name that the lookup found nothing.
    // Position 2 without catalogues thus has only "position" and "storedProfile".
    if (named && position != 0) {
        choice["name"] = OptionalText(name);
        choice["profile"] = OptionalText(profile);
    }
    choice["storedProfile"] = OptionalText(storedProfile);
    return choice;
}

std::string TypeLetter(uint32_t unitType) {
    static constexpr const char* kLetters[] = {"A", "W", "J", "V"};
    // The bound keeps the index inside the table, so the table needs an entry for each type up to
    // kUnitTypeVehicle.
    return unitType <= mission::kUnitTypeVehicle ? kLetters[unitType] : std::to_string(unitType);
}

ordered_json MissionToJson(const mission::MissionRecord& record, const mission::ProfileTable& stored,
                           const CatalogueSet* catalogues) {
    ordered_json document;
    document["format"] = kMissionFormat;
    document["missionName"] = BytesToUtf8(record.missionName);
    document["mapFileName"] = BytesToUtf8(record.mapFileName);
    document["purchaseFile"] = BytesToUtf8(record.purchaseFile);
    document["longMissionName"] = BytesToUtf8(record.longMissionName);
    document["longMapName"] = BytesToUtf8(record.longMapName);
    // 4294967295 is written as -1, which ResourcePoints turns back into the same 32 bits.
    document["resourcePoints"] = static_cast<int32_t>(record.numPoints);
    // Only the on block is written; hasDropCheatOff has no key in this form.
    document["dropCheat"] = record.hasDropCheat;
    document["quickStart"] = record.hasQuickStart;
    ordered_json sides = ordered_json::array();
    for (int side = 0; side < mission::kSideCount; ++side) {
        ordered_json slots = ordered_json::array();
        for (int slot = 0; slot < mission::kSlotsPerSide; ++slot) {
            // The record and the stored profiles are parallel tables, read with the same side and
            // slot.
            slots.push_back(SlotToJson(slot, record.slotTable[side][slot], stored[side][slot], catalogues));
        }
        ordered_json entry;
        entry["side"] = side == 0 ? "A" : "B";
        entry["slots"] = std::move(slots);
        sides.push_back(std::move(entry));
    }
    document["sides"] = std::move(sides);
    document["description"] = BytesToUtf8(DescriptionText(record.description));
    return document;
}

bool MissionFromJson(const json& json, MissionDocument& document, std::string& error) {
    // The reset keeps values of an earlier read from showing through where a key is absent. After
    // a failure the document may be partly filled.
    document = MissionDocument{};
    Reader reader(error);
    // Comes before OnlyKeys, which expects an object to walk through.
    if (!json.is_object()) {
        return reader.Fail("", "the document must be a JSON object");
    }
    // Keys are checked before values, so an unknown key is reported even when a value is wrong as
    // well.
    if (!reader.OnlyKeys(
            json, "",
            {"format", "missionName", "mapFileName", "purchaseFile", "longMissionName", "longMapName",
             "resourcePoints", "dropCheat", "quickStart", "sides", "description"})) {
        return false;
    }
    bool quickStart = true;  // read for its form only: build always writes the force blocks
    // The order of the chain decides which of several errors is reported. Format comes first, so a
    // document of another form is refused before its other values are read.
    return reader.Format(json) &&
           reader.MissionText(json, "missionName", "MissionName", document.missionName, true) &&
           reader.MissionText(json, "mapFileName", "MapFileName", document.mapFileName, true) &&
           reader.MissionText(json, "purchaseFile", "PurchaseFile", document.purchaseFile, true) &&
           reader.MissionText(json, "longMissionName", "LongMissionName", document.longMissionName) &&
           reader.MissionText(json, "longMapName", "LongMapName", document.longMapName) &&
           reader.ResourcePoints(json, document.numPoints) &&
           reader.Flag(json, "dropCheat", document.dropCheat) &&
           reader.Flag(json, "quickStart", quickStart) && reader.Sides(json, document) &&
           reader.Description(json, document.description);
}

}  // namespace mpk
