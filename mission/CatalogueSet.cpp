/*
 * Turns the positions stored in a mission's slots into catalogue names and profile texts. Names
 * are looked up by list position directly, while profiles go from position to record number and
 * then to that record's line. Both paths give nullopt when a position leads nowhere, so one bad
 * slot value does not stop the others.
 */
#include "mission/CatalogueSet.h"

namespace mission {

namespace {

std::optional<std::string> NameAt(const catalogue::Catalogue& list, int32_t position) {
    // The sign is tested before the cast, so the unsigned comparison sees only real positions;
    // with a list size of 5, positions 0 to 4 pass.
    if (position < 0 || static_cast<uint32_t>(position) >= list.listSize()) {
        return std::nullopt;
    }
    return std::string(list.ListName(static_cast<uint32_t>(position)));
}

// A catalogue line as a profile: a line that lies outside the lines read gives none.
std::optional<std::string> Text(const char* line) {
    // Building a std::string from a null pointer is undefined, so null has to become nullopt
    // first.
    if (line == nullptr) {
        return std::nullopt;
    }
    return std::string(line);
}

}  // namespace

const catalogue::Catalogue& CatalogueSet::UnitList(uint32_t unitType) const {
    return IsMechType(unitType) ? mechs : vehicles;
}

std::optional<std::string> CatalogueSet::UnitName(uint32_t unitType, int32_t position) const {
    return NameAt(UnitList(unitType), position);
}

std::optional<std::string> CatalogueSet::PilotName(int32_t position) const {
    return NameAt(pilots, position);
}

std::optional<std::string> CatalogueSet::UnitProfile(uint32_t unitType, int32_t position) const {
    std::optional<int32_t> record = UnitList(unitType).RecordAtPosition(position);
    if (!record) {
        return std::nullopt;
    }
    return IsMechType(unitType) ? Text(mechs.MechProfile(*record, unitType))
                                : Text(vehicles.VehicleProfile(*record));
}

std::optional<std::string> CatalogueSet::PilotProfile(int32_t position) const {
    std::optional<int32_t> record = pilots.RecordAtPosition(position);
    if (!record) {
        return std::nullopt;
    }
    return Text(pilots.PilotProfile(*record));
}

SlotProfiles CatalogueSet::ProfilesOf(const SlotEntry& entry) const {
    SlotProfiles profiles;
    // Position 0 means no unit, so the slot's pilot position is ignored as well.
    if (entry.unitPosition == 0) {
        return profiles;
    }
    profiles.unitProfile = UnitProfile(entry.unitType, entry.unitPosition);
    if (IsMechType(entry.unitType)) {
        profiles.pilotProfile = PilotProfile(entry.pilotPosition);
    }
    return profiles;
}

const char* UnitListName(uint32_t unitType) {
    return IsMechType(unitType) ? "mech" : "vehicle";
}

ProfileTable CatalogueSet::ProfilesOf(const SlotTable& slotTable) const {
    ProfileTable profiles{};
    for (int side = 0; side < kSideCount; ++side) {
        for (int slot = 0; slot < kSlotsPerSide; ++slot) {
            profiles[side][slot] = ProfilesOf(slotTable[side][slot]);
        }
    }
    return profiles;
}

int PrepareSaveInput(MissionSaveInput& input, const CatalogueSet& catalogues, PilotGenerator& generator) {
    // The draw works on the slot table in place and must come first: the profiles are looked up
    // from the pilot positions it leaves there.
    const int drawn = DrawPilots(input.slotTable, catalogues.pilots.RecordCount(), generator);
    input.profiles = catalogues.ProfilesOf(input.slotTable);
    return drawn;
}

}  // namespace mission
