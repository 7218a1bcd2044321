#pragma once

// The profile keys a mission file stores in its force blocks ("Slot%dUnitProfile", "Slot%dPilotProfile").
// Save writes them from the catalogues and Open never reads them, so a file saved with other catalogues, or
// none, holds other profiles, or none, than the catalogues give for its positions.

#include <string>

#include "mission/MissionValues.h"

namespace mission {

// Reads the stored profiles of every slot of both force blocks of the mission file at `path` (a key that is
// not there gives none). Returns false when the file, its mission text or a force block cannot be read; the
// profiles are then all none. Meant for a file that ReadMissionFile read with its force blocks.
bool ReadStoredProfiles(const std::string& path, ProfileTable& profiles);

}  // namespace mission
