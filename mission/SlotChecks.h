#pragma once

// What `mpk verify --catalogues` and the editor's Check find in a mission's slots: values the roster would
// not show (a type above 3, a unit or pilot position outside its list, a pilot on a vehicle slot; Open takes
// them as read) and stored profiles that differ from what the catalogues give. One code for both, so that
// the window and the tool report the same findings in the same words.

#include <optional>
#include <string>
#include <vector>

#include "mission/CatalogueSet.h"
#include "mission/MissionValues.h"
#include "mission/SlotEntry.h"

namespace mission {

struct SlotProblem {
    int side = 0;  // 0 Side A, 1 Side B
    int slot = 0;  // 0 to 11
    std::string text;
    // For a stored profile that is missing or differs: the key, what the file stores (none: the key is not
    // there) and what the catalogues give. `key` is empty for every other problem.
    std::string key;
    std::optional<std::string> stored;
    std::optional<std::string> expected;
};

// The problems of every slot of both sides, side 0 first, slot by slot. A slot whose type is above 3 reports
// only that: it has no list to check its positions against. Position 0 (no unit, no pilot) is never outside.
std::vector<SlotProblem> CheckSlots(const SlotTable& slotTable, const CatalogueSet& catalogues);

// Whether a stored profile shows a difference: the catalogues give `expected` and the file stores something
// else (or nothing). Where the catalogues give none there is nothing to compare with.
bool ProfileDiffers(const std::optional<std::string>& stored, const std::optional<std::string>& expected);

// The manned slots (unit position not 0) whose stored UnitProfile or PilotProfile is missing or differs from
// the profile the catalogues give for its position: the sign of a file saved with other or no catalogues.
std::vector<SlotProblem> CheckProfiles(const SlotTable& slotTable, const ProfileTable& stored,
                                       const CatalogueSet& catalogues);

// Every finding of a mission, slot by slot (side 0 first): CheckSlots, and where `stored` is given (the
// profiles the file holds, StoredProfiles.h) CheckProfiles beside them, the slot problems of a slot first.
std::vector<SlotProblem> CheckMission(const SlotTable& slotTable, const ProfileTable* stored,
                                      const CatalogueSet& catalogues);

// "Side A" or "Side B".
const char* SideName(int side);

// "Side A slot 3: <text>".
std::string DescribeSlotProblem(const SlotProblem& problem);

}  // namespace mission
