#pragma once

// Why a mission file did not read, in words: what `mpk` says first on every failure line, before the
// status and its name ("the checksum does not match (stored 0x0002B53F, computed 0x0002B51F)", "no such
// file", "not a mission file: too short for a packet table", "packet 0 is missing"). Inside the file the
// sentence is the editor's own (mission/ReadFailureSentence.h, on the one status table); where the status
// alone says too little about the container (the file layer reports BadPacketFile for a failed checksum,
// for a missing packet and for a file that is no container at all), the container's layout as it stands on
// disk (ContainerLayout.h) says which it is and gives the figures.

#include <cstdint>
#include <string>

#include "mission/MissionReader.h"

namespace mpk {

// The reason Open of the file at `path` failed with `failure`; `systemError` is the file services' error
// behind a container that did not open (0 when there is none worth naming). Looks at the file again where
// the status needs it; never fails.
std::string ExplainReadFailure(const std::string& path, const mission::ReadFailure& failure,
                               uint32_t systemError);

}  // namespace mpk
