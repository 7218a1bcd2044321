#pragma once

// The random pilot that Save gives to every mech slot with a unit and no pilot.

#include <cstdint>

#include "mission/SlotEntry.h"

namespace mission {

// A 32-bit linear congruential generator: each value sets state := state * 214013 + 2531011 (modulo 2^32)
// and yields (state >> 16) & 0x7FFF. A new generator has state 1, so its first values are 41, 18467, 6334.
class PilotGenerator {
  public:
    PilotGenerator() = default;
    explicit PilotGenerator(uint32_t state) : state_(state) {}

    // The next value, 0 to 32767.
    uint32_t Next();
    uint32_t State() const { return state_; }

  private:
    uint32_t state_ = 1;
};

// The one generator of the process: state 1 at start, never seeded, so every run draws the same sequence.
PilotGenerator& ProcessPilotGenerator();

// For side 0 then side 1, slot 0 to 11: a slot whose unitType is a mech type (below 3, unsigned), whose
// unitPosition is not 0 and whose pilotPosition is 0 gets pilotPosition r mod (n - 1) + 1, with n =
// pilotRecordCount and r the generator's next value, one value per such slot. With fewer than two pilot
// records no slot gets a pilot and no value is taken. Returns the number of slots that got a pilot.
int DrawPilots(SlotTable& slotTable, uint32_t pilotRecordCount, PilotGenerator& generator);

}  // namespace mission
