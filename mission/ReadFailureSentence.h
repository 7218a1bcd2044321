#pragma once

// The plain sentence for a failed Open: where the read of a mission file stopped, said as a designer
// understands it ("its mission text has no Multiplayer section", "the file has no description packet").
// Built on the one status table (mission/StatusSentence.h), which it refines with what the failure records.

#include <cstdint>
#include <string>

#include "mission/MissionReader.h"

namespace mission {

// The reason a read of the file at `path` stopped with `failure`, as a clause that follows "a.mpk could not
// be opened: ". `reason` is the status that says most: the file services' error behind a container that did
// not open (FileNotFound says nothing more), else failure.status.
std::string ReadFailureSentence(const ReadFailure& failure, uint32_t reason, const std::string& path);

}  // namespace mission
