#include "mission/MissionSchema.h"

namespace mission {

namespace {

std::string SlotKey(int slot, const char* field) {
    return "Slot" + std::to_string(slot) + field;
}

}  // namespace

std::string ForceBlockName(int side) {
    return "Side" + std::to_string(side) + "Units";
}

std::string SlotTypeKey(int slot) {
    return SlotKey(slot, "Type");
}
std::string SlotUnitDataKey(int slot) {
    return SlotKey(slot, "UnitData");
}
std::string SlotPilotDataKey(int slot) {
    return SlotKey(slot, "PilotData");
}
std::string SlotUnitProfileKey(int slot) {
    return SlotKey(slot, "UnitProfile");
}
std::string SlotPilotProfileKey(int slot) {
    return SlotKey(slot, "PilotProfile");
}

}  // namespace mission
