#include "tools/mpk/CatalogueSet.h"

#include "mission/SlotEntry.h"
#include "tools/mpk/InputFiles.h"

namespace mpk {

namespace {

std::optional<std::string> NameAt(const catalogue::Catalogue& list, int32_t position) {
    if (position < 0 || static_cast<uint32_t>(position) >= list.listSize()) {
        return std::nullopt;
    }
    return std::string(list.ListName(static_cast<uint32_t>(position)));
}

std::optional<std::string> Text(const char* line) {
    if (line == nullptr) {
        return std::nullopt;
    }
    return std::string(line);
}

}  // namespace

const catalogue::Catalogue& CatalogueSet::UnitList(uint32_t unitType) const {
    return mission::IsMechType(unitType) ? mechs : vehicles;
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
    return mission::IsMechType(unitType) ? Text(mechs.MechProfile(*record, unitType))
                                         : Text(vehicles.VehicleProfile(*record));
}

std::optional<std::string> CatalogueSet::PilotProfile(int32_t position) const {
    std::optional<int32_t> record = pilots.RecordAtPosition(position);
    if (!record) {
        return std::nullopt;
    }
    return Text(pilots.PilotProfile(*record));
}

bool LoadCatalogues(const std::string& gameDir, CatalogueSet& catalogues, std::string& error) {
    struct Entry {
        catalogue::Catalogue& catalogue;
        const char* file;
    };
    for (const Entry& entry : {Entry{catalogues.mechs, "mech.dat"}, Entry{catalogues.vehicles, "vehicle.dat"},
                               Entry{catalogues.pilots, "pilot.dat"}}) {
        std::string path = gameDir + "/data/ostrel/" + entry.file;
        // The catalogue reader would wait for ever on a named pipe.
        if (std::string refusal = RefusalOf(path); !refusal.empty()) {
            error = path + ": " + refusal;
            return false;
        }
        if (!entry.catalogue.Load(path)) {
            error = path + ": cannot read the catalogue";
            return false;
        }
    }
    return true;
}

const char* UnitListName(uint32_t unitType) {
    return mission::IsMechType(unitType) ? "mech" : "vehicle";
}

}  // namespace mpk
