#pragma once

// Reading a mission file with the checks of the editor's Open, in their order.

#include <cstdint>
#include <optional>
#include <string>

#include "mission/MissionValues.h"

namespace mission {

// Where and why a read stopped. status is the exit status that CheckOrExit is to use: the failing
// operation's status, or 0 when the description read transferred no bytes. text is the diagnostic text of
// that check exactly as the editor has it, leading and trailing blanks included; the force block reads
// carry none.
struct ReadFailure {
    uint32_t status = 0;
    std::optional<std::string> text;
    int packet = 0;          // 0 the mission text, 1 the description
    std::string block;       // the block being selected or read in; empty outside packet 0's blocks
    std::string key;         // the key being read; empty for an open, a seek or a block selection
    std::string statusName;  // StatusName(status)
    // The container opened but has no packet `packet` (its seek failed); false for every other step.
    bool packetMissing = false;
};

// Opens the container at path for reading and reads packet 0 and packet 1 into record, in the order and
// with the checks of Open: container, packet 0, the mission text, Multiplayer (LongMissionName,
// LongMapName, MapFileName, MissionName), ResourcePoints (numPoints), General (PurchaseFile), the force
// blocks when MPQuickStart is present, packet 1 and its bytes. Stops at the first failing check, fills
// failure and returns false; record then holds what was read before it. Returns true when everything was
// read. Values are taken as read, without range checks. The file is never written.
//
// The editor's Open, in two statements (the failure is filled by the call, so it must not be an argument
// evaluated beside it):
//     const bool read = ReadMissionFile(filePath, record, failure);
//     CheckOrExit(read, failure.status, failure.text);
[[nodiscard]] bool ReadMissionFile(const std::string& path, MissionRecord& record, ReadFailure& failure);

}  // namespace mission
