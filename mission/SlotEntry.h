#pragma once

// One slot of a side's starting force, and the table of both sides' slots, as the editor holds them and as
// the force blocks of a mission file store them.

#include <array>
#include <cstdint>

namespace mission {

// Number of sides in a mission (side 0 is Side A, side 1 is Side B) and of slots per side.
inline constexpr int kSideCount = 2;
inline constexpr int kSlotsPerSide = 12;

// Unit types of a slot: the three variants of a mech, and a vehicle. Files may hold other values; they are
// kept as read, and any type of kUnitTypeVehicle or more (unsigned) counts as a vehicle when saving.
inline constexpr uint32_t kUnitTypeA = 0;
inline constexpr uint32_t kUnitTypeW = 1;
inline constexpr uint32_t kUnitTypeJ = 2;
inline constexpr uint32_t kUnitTypeVehicle = 3;

// Three 32-bit values per slot, in this order. The positions are positions in the slot's sorted lists (the
// mech or vehicle list for the unit, the pilot list for the pilot), not record numbers; 0 stands for no unit
// or no pilot.
struct SlotEntry {
    int32_t unitPosition;
    uint32_t unitType;
    int32_t pilotPosition;

    friend bool operator==(const SlotEntry&, const SlotEntry&) = default;
};

// A slot holds a mech (one of the types "A", "W", "J") when its type is below kUnitTypeVehicle.
inline constexpr bool IsMechType(uint32_t unitType) {
    return unitType < kUnitTypeVehicle;
}

// Both sides' slots, side-major: slotTable[side][slot], side 0 slots 0-11 first. A value-initialised table
// (SlotTable{}) is all zero.
using SideSlots = std::array<SlotEntry, kSlotsPerSide>;
using SlotTable = std::array<SideSlots, kSideCount>;

}  // namespace mission
