#include "mission/ReadFailureSentence.h"

#include "fileio/FileStatus.h"
#include "mission/StatusSentence.h"
#include "typedini/IniStatus.h"

namespace mission {

namespace {

// Open's diagnostics of the two packet seeks: a container whose table holds too few packets.
constexpr const char* kFindPacket0 = " Couldn't find packet 0 in .MPK file ";
constexpr const char* kFindPacket1 = " Couldn't find packet 1 in .MPK file ";

}  // namespace

std::string ReadFailureSentence(const ReadFailure& failure, uint32_t reason, const std::string& path) {
    if (failure.status == fileio::BadPacketFile &&
        (failure.text == kFindPacket0 || failure.text == kFindPacket1)) {
        return failure.packet == 1 ? "the file has no description packet, so it is damaged"
                                   : "the file has no mission text packet, so it is damaged";
    }
    if (failure.packet == 1 && failure.status == 0) {
        return "its description packet is empty, so the file is damaged";
    }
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
