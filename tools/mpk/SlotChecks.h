#pragma once

// The slot values of a mission that the editor would not show: a type above 3, a unit or pilot position
// outside its list, a pilot on a vehicle slot. Open takes such values as read; the roster cannot show them.

#include <string>
#include <vector>

#include "mission/SlotEntry.h"
#include "tools/mpk/CatalogueSet.h"

namespace mpk {

struct SlotProblem {
    int side = 0;  // 0 Side A, 1 Side B
    int slot = 0;  // 0 to 11
    std::string text;
};

// The problems of every slot of both sides, side 0 first, slot by slot. A slot whose type is above 3 reports
// only that: it has no list to check its positions against. Position 0 (no unit, no pilot) is never outside.
std::vector<SlotProblem> CheckSlots(const mission::SlotTable& slotTable, const CatalogueSet& catalogues);

// "Side A" or "Side B".
const char* SideName(int side);

// "Side A slot 3: <text>".
std::string DescribeSlotProblem(const SlotProblem& problem);

}  // namespace mpk
