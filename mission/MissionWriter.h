#pragma once

// Writing a mission file as the editor's Save does, with a safe replace of the previous file.

#include <cstdint>
#include <string>

#include "mission/MissionValues.h"

class TypedIniFile;

namespace mission {

// Name of the temporary mission text, in the current directory, that every Save writes and removes.
inline constexpr const char* kMissionTextTempName = "tmp.dat";

// Why a Save stopped. status is the exit status that CheckOrExit is to use: the status of a failed create,
// flush or replace; 0 for a write or read that did not transfer everything; or the status with which what
// was written failed to read back (a damaged header line, a container whose check word is wrong). what names
// the step (for example "write Slot3Type", "create tmp.dat"); the editor's Save passes no text to
// CheckOrExit.
struct SaveFailure {
    uint32_t status = 0;
    std::string what;
    std::string statusName;  // StatusName(status)
};

// Writes the mission text of input into file, which the caller has created (TypedIniFile::Create): the
// blocks General, Multiplayer, ResourcePoints, MPQuickStart, HammerDown1 or HammerDown0, Side0Units and
// Side1Units with their keys, in Save's order. Every write must transfer its whole line; at the first one
// that does not, fills failure (status 0) and returns false. bytesWritten, when given, receives the bytes
// the writes transferred. The caller closes the file, which adds the footer line. The slot table is written
// as given: the pilot draw is the caller's step (DrawPilots).
[[nodiscard]] bool WriteMissionText(TypedIniFile& file, const MissionSaveInput& input, SaveFailure& failure,
                                    uint32_t* bytesWritten = nullptr);

// Save: writes the mission text to "tmp.dat" in the current directory, then a container of exactly two
// packets of type 0 (packet 0 the bytes of "tmp.dat", packet 1 the description and its zero byte) into a new
// file in the directory of targetPath, flushes it to disk and atomically puts it in place of targetPath
// (following a symbolic link to the file it names, keeping the target's permissions), then removes
// "tmp.dat". Returns true on success. On any failure fills failure and returns false; the file at
// targetPath is then byte for byte as before, and neither "tmp.dat" nor the new container is left behind.
//
// The editor's Save: PrepareSaveInput(input, its catalogues, ProcessPilotGenerator()) for the pilot draw and
// the profiles (CatalogueSet.h), then, in two statements (failure is filled by the call):
//     const bool saved = SaveMissionFile(filePath, input, failure);
//     CheckOrExit(saved, failure.status);
[[nodiscard]] bool SaveMissionFile(const std::string& targetPath, const MissionSaveInput& input,
                                   SaveFailure& failure);

}  // namespace mission
