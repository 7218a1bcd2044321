/*
 * Words a failed read from the most exact detail down: a missing packet, an empty one, a missing
 * section, a missing value, then the general status sentence.
 */
#include "mission/ReadFailureSentence.h"

#include "mission/StatusSentence.h"
#include "typedini/IniStatus.h"

namespace mission {

std::string ReadFailureSentence(const ReadFailure& failure, uint32_t reason, const std::string& path) {
    if (failure.packetMissing) {
        return failure.packet == 1 ? "the file has no description packet, so it is damaged"
                                   : "the file has no mission text packet, so it is damaged";
    }
    // No call failed here, so there is no error code that could explain the stop.
    if (failure.packet == 1 && failure.status == 0) {
        return "its description packet is empty, so the file is damaged";
    }
    // A failure without a recorded name falls through, since the sentence would have a gap.
    if (failure.status == typedini::IniBlockNotFound && !failure.block.empty()) {
        return "its mission text has no " + failure.block + " section, so the file is damaged";
    }
    if (failure.status == typedini::IniKeyNotFound && !failure.key.empty()) {
        std::string where = failure.block.empty() ? "" : " in its " + failure.block + " section";
        return "its mission text lacks the value " + failure.key + where + ", so the file is damaged";
    }
    return FileStatusSentence(reason, path, FileAction::Read);
}

}  // namespace mission
