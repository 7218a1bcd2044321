/*
 * Compares a mission's slots with the catalogues and turns each mismatch into a SlotProblem,
 * changing neither. CheckMission is the full pass: CheckSlots tests types and positions,
 * CheckProfiles tests stored texts when there are any, and the two lists are merged by slot.
 * DescribeSlotProblem then puts the side and slot in front of a finding's text.
 */
#include "mission/SlotChecks.h"

#include <algorithm>

#include "mission/MissionSchema.h"

namespace mission {

namespace {

// The sign is tested before the cast, because a negative position cast to size_t would become a
// huge number. With a list of 5, positions 0 to 4 pass while 5 and -1 are outside; with an empty
// list only 0 passes.
bool OutsideList(int32_t position, std::size_t listSize) {
    return position != 0 && (position < 0 || static_cast<std::size_t>(position) >= listSize);
}

std::string ListSize(std::size_t size) {
    return std::to_string(size) + (size == 1 ? " name" : " names");
}

// Appends bare texts without side or slot, which CheckSlots adds. One slot can yield two, for its
// unit and for its pilot.
void CheckSlot(const SlotEntry& entry, const CatalogueSet& catalogues, std::vector<std::string>& problems) {
    if (entry.unitType > kUnitTypeVehicle) {
        problems.push_back("type " + std::to_string(entry.unitType) + " is none of A, W, J and V");
        return;
    }
    std::size_t units = catalogues.UnitList(entry.unitType).listSize();
    if (OutsideList(entry.unitPosition, units)) {
        problems.push_back("unit position " + std::to_string(entry.unitPosition) + " lies outside the " +
                           UnitListName(entry.unitType) + " list (" + ListSize(units) + ")");
    }
    // A vehicle slot must hold pilot position 0, so any other value is reported without consulting
    // the pilot list, even one that lies inside it.
    if (entry.unitType == kUnitTypeVehicle) {
        if (entry.pilotPosition != 0) {
            problems.push_back("the vehicle slot holds pilot position " +
                               std::to_string(entry.pilotPosition));
        }
        return;
    }
    std::size_t pilots = catalogues.pilots.listSize();
    if (OutsideList(entry.pilotPosition, pilots)) {
        problems.push_back("pilot position " + std::to_string(entry.pilotPosition) +
                           " lies outside the pilot list (" + ListSize(pilots) + ")");
    }
}

}  // namespace

std::vector<SlotProblem> CheckSlots(const SlotTable& slotTable, const CatalogueSet& catalogues) {
    std::vector<SlotProblem> found;
    for (int side = 0; side < kSideCount; ++side) {
        for (int slot = 0; slot < kSlotsPerSide; ++slot) {
            std::vector<std::string> problems;
            CheckSlot(slotTable[side][slot], catalogues, problems);
            for (std::string& text : problems) {
                found.push_back({side, slot, std::move(text), "", std::nullopt, std::nullopt});
            }
        }
    }
    return found;
}

// Comparing two optionals makes an absent stored value unequal to a present expected one, so a
// missing key counts as a difference. An expected empty text is still a value and is compared.
bool ProfileDiffers(const std::optional<std::string>& stored, const std::optional<std::string>& expected) {
    return expected && stored != expected;
}

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

void CheckProfile(int side, int slot, const std::string& key, const std::optional<std::string>& stored,
                  const std::optional<std::string>& expected, const std::string& position,
                  std::vector<SlotProblem>& found) {
    if (!ProfileDiffers(stored, expected)) {
        return;
    }
    // Reads, for example, "K is "a", but the catalogues give "b" for pilot position 4", or "K is
    // missing; the catalogues give ..." when nothing is stored. Dereferencing `expected` is valid
    // because ProfileDiffers is true only when it holds a value.
    std::string text = key + (stored ? " is " + Quoted(*stored) + ", but" : " is missing;") +
                       " the catalogues give " + Quoted(*expected) + " for " + position;
    found.push_back({side, slot, text, key, stored, expected});
}

}  // namespace

std::vector<SlotProblem> CheckProfiles(const SlotTable& slotTable, const ProfileTable& stored,
                                       const CatalogueSet& catalogues) {
    std::vector<SlotProblem> found;
    // Computed once for the whole table, then indexed by the same side and slot as `stored`.
    const ProfileTable expected = catalogues.ProfilesOf(slotTable);
    for (int side = 0; side < kSideCount; ++side) {
        for (int slot = 0; slot < kSlotsPerSide; ++slot) {
            const SlotEntry& entry = slotTable[side][slot];
            if (entry.unitPosition == 0) {
                continue;
            }
            CheckProfile(
                side, slot, SlotUnitProfileKey(slot), stored[side][slot].unitProfile,
                expected[side][slot].unitProfile,
                std::string(UnitListName(entry.unitType)) + " position " + std::to_string(entry.unitPosition),
                found);
            CheckProfile(side, slot, SlotPilotProfileKey(slot), stored[side][slot].pilotProfile,
                         expected[side][slot].pilotProfile,
                         "pilot position " + std::to_string(entry.pilotPosition), found);
        }
    }
    return found;
}

std::vector<SlotProblem> CheckMission(const SlotTable& slotTable, const ProfileTable* stored,
                                      const CatalogueSet& catalogues) {
    std::vector<SlotProblem> findings = CheckSlots(slotTable, catalogues);
    if (stored != nullptr) {
        std::vector<SlotProblem> profiles = CheckProfiles(slotTable, *stored, catalogues);
        findings.insert(findings.end(), profiles.begin(), profiles.end());
        // Side by side with the slot problems, slot by slot.
        std::stable_sort(findings.begin(), findings.end(), [](const SlotProblem& a, const SlotProblem& b) {
            // Findings of one slot compare as equal, so the stable sort keeps their insertion
            // order: slot problems, then the unit profile, then the pilot profile. A plain sort
            // could mix them.
            return a.side != b.side ? a.side < b.side : a.slot < b.slot;
        });
    }
    return findings;
}

const char* SideName(int side) {
    return side == 0 ? "Side A" : "Side B";
}

std::string DescribeSlotProblem(const SlotProblem& problem) {
    return std::string(SideName(problem.side)) + " slot " + std::to_string(problem.slot) + ": " +
           problem.text;
}

}  // namespace mission
