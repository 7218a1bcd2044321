#include "mission/PilotDraw.h"

namespace mission {

uint32_t PilotGenerator::Next() {
    state_ = state_ * 214013u + 2531011u;
    return (state_ >> 16) & 0x7FFFu;
}

PilotGenerator& ProcessPilotGenerator() {
    static PilotGenerator generator;
    return generator;
}

int DrawPilots(SlotTable& slotTable, uint32_t pilotRecordCount, PilotGenerator& generator) {
    // r mod (n - 1) needs n - 1 >= 1; with a single pilot record the only position would be none at all.
    if (pilotRecordCount < 2) {
        return 0;
    }
    int drawn = 0;
    for (SideSlots& side : slotTable) {
        for (SlotEntry& slot : side) {
            if (IsMechType(slot.unitType) && slot.unitPosition != 0 && slot.pilotPosition == 0) {
                slot.pilotPosition = static_cast<int32_t>(generator.Next() % (pilotRecordCount - 1) + 1);
                ++drawn;
            }
        }
    }
    return drawn;
}

}  // namespace mission
