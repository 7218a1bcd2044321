#pragma once

// What a Save tells of the pilots it drew: Save gives a random pilot to every mech slot that has a unit and
// no pilot, which changes the roster, so the status line names each slot and the pilot it got.

#include <string>

#include "mission/CatalogueSet.h"
#include "mission/SlotEntry.h"

namespace app {

// "Saved; drawn pilots: Side A slot 2 Nim Caraway, Side B slot 0 Ash." for the slots whose pilot position
// was 0 `before` the Save and is not `after` it, side A first, slot by slot; empty when none was drawn (the
// status line then keeps naming the game folder).
// A position outside the pilot list is named by its number.
std::string PilotDrawReport(const mission::SlotTable& before, const mission::SlotTable& after,
                            const mission::CatalogueSet& catalogues);

}  // namespace app
