#pragma once

// Reading a mission file for a report: the editor's Open (mission/MissionReader.h) on a mission input,
// with what Open itself does not say: an input refused before it was opened, and the operating system's
// reason when the container does not open (Open reports FileNotFound for every such failure, also for a
// file that another process holds locked for writing).

#include <cstdint>
#include <string>

#include "mission/MissionReader.h"
#include "tools/mpk/InputFiles.h"

namespace mpk {

struct MissionFailure {
    // Why the input was not even opened (a folder, a named pipe, ...); empty when Open ran.
    std::string refusal;
    mission::ReadFailure read;
    // The file services' error behind a container that did not open, when it says more than FileNotFound
    // (ErrorSharingViolation, ErrorAccessDenied, ...); 0 otherwise.
    uint32_t systemError = 0;
    // What is wrong, in words (FailureReason.h); empty for a refusal, which says it itself.
    std::string reason;
};

// Reads `input` as the editor's Open does. Returns false with `failure` filled when it would fail.
bool ReadMission(const MissionInput& input, mission::MissionRecord& record, MissionFailure& failure);

// Whether the failure is the open of the container (Open names it packet 0 with no block and no key).
bool IsContainerFailure(const mission::ReadFailure& failure);

// "the mission text has no key LongMapName in block Multiplayer: status 0xFADA0009 (IniKeyNotFound)": the
// reason in words, then the status and its name for scripts, with the system's status after a container
// that did not open; or the refusal. The editor's diagnostic text is not part of it (DescribeReadFailure).
std::string DescribeMissionFailure(const MissionFailure& failure);

// Where Open stopped, the status and the editor's own diagnostic text, as Open's checks word them:
// "packet 0, block Multiplayer, key LongMapName: status 0xFADA0009 (IniKeyNotFound): " Couldn't read ... "".
std::string DescribeReadFailure(const mission::ReadFailure& failure);

}  // namespace mpk
