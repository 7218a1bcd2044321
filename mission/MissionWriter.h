#pragma once

// Writing a mission file as the editor's Save does, with a safe replace of the previous file.

#include <cstdint>
#include <string>

#include "mission/MissionValues.h"

class TypedIniFile;

namespace mission {

// Why a Save stopped. status is the status to report (CheckOrExit's exit status): the operating system's
// code of a failed create, write, flush or replace (DiskFull, AccessDenied, SharingViolation when another
// process holds the file, NotARegularFile, ...); 0 for a write that moved nothing and left no code; or the
// status with which what was written failed to read back (a damaged header line, a container whose check
// word is wrong). what names the step and ends with the path given to SaveMissionFile (for example
// "write Slot3Type for missions/a.mpk", "put the new file in place of missions/a.mpk"); the editor's Save
// passes no text to CheckOrExit.
struct SaveFailure {
    uint32_t status = 0;
    std::string what;
    std::string statusName;  // StatusName(status)
};

// Writes the mission text of input into file, which the caller has created (TypedIniFile::Create): the
// blocks General, Multiplayer, ResourcePoints, MPQuickStart, HammerDown1 or HammerDown0, Side0Units and
// Side1Units with their keys, in Save's order. Every write must transfer its whole line; at the first one
// that does not, fills failure (status: the code that write left in LastFileError, which is cleared first;
// 0 when it left none) and returns false. bytesWritten, when given, receives the bytes
// the writes transferred. The caller closes the file, which adds the footer line. The slot table is written
// as given: the pilot draw is the caller's step (DrawPilots).
bool WriteMissionText(TypedIniFile& file, const MissionSaveInput& input, SaveFailure& failure,
                      uint32_t* bytesWritten = nullptr);

// Save: replaces the file at targetPath through the safe writer (platform/files/ReplacementFile.h) with a
// container of exactly two packets of type 0: packet 0 the mission text as the typed ini writer writes it
// (header line, the blocks of WriteMissionText, footer line), packet 1 the description and its zero byte.
// The text and the container are written in the writer's private new file in targetPath's folder, the text
// read back into memory before the container takes its place; no other file is made. The container is read
// back and compared with what was meant before it replaces the target (following a symbolic link to the
// file it names, keeping the target's permissions). Returns true when the new file is in place. On any
// failure fills failure and returns false; the file at targetPath is then byte for byte as before and
// nothing of the Save is left behind. A target that another process holds (a writer, an exclusive lock)
// fails with SharingViolation; one that is no regular file or that its user may not write is refused.
//
// The editor's Save: DrawPilots(slotTable, pilot records, ProcessPilotGenerator()), resolve the profiles of
// the drawn table, then, in two statements (failure is filled by the call):
//     const bool saved = SaveMissionFile(filePath, input, failure);
//     CheckOrExit(saved, failure.status);
[[nodiscard]] bool SaveMissionFile(const std::string& targetPath, const MissionSaveInput& input,
                                   SaveFailure& failure);

}  // namespace mission
