#include "tools/mpk/FailureReason.h"

#include <sys/stat.h>

#include <cerrno>

#include "fileio/FileStatus.h"
#include "fileio/PacketedFile.h"
#include "mission/ReadFailureSentence.h"
#include "mission/StatusSentence.h"
#include "tools/mpk/ContainerLayout.h"
#include "tools/mpk/Diagnostics.h"

namespace mpk {

namespace {

// Where in Open the failure came, read from the failure's packet, block and key: the editor's failure
// names packet 0 for the container's own open as well, so its diagnostic tells the two apart.
enum class Stage { Container, FindPacket, InsideTheFile };

Stage StageOf(const mission::ReadFailure& failure) {
    if (!failure.key.empty() || !failure.block.empty()) {
        return Stage::InsideTheFile;
    }
    const std::string text = failure.text.value_or("");
    if (failure.packet == 0 && text == " Couldn't open .MPK file ") {
        return Stage::Container;
    }
    return text.rfind(" Couldn't find packet", 0) == 0 ? Stage::FindPacket : Stage::InsideTheFile;
}

// A header that no writer of containers makes: the data start lies outside the file, inside the header,
// or between two table entries. Such a file is no damaged mission but no mission at all.
bool HeaderIsNoContainer(const ContainerLayout& layout) {
    return !layout.dataStart || *layout.dataStart > layout.fileSize ||
           *layout.dataStart < fileio::TableOffset || *layout.dataStart % 4 != 0;
}

// Why the container did not open, from the file as it stands.
std::string ContainerReason(const std::string& path, const mission::ReadFailure& failure,
                            uint32_t systemError) {
    if (systemError != 0) {
        return mission::StatusSentence(systemError);
    }
    if (failure.status == fileio::FileNotFound) {
        struct stat status;
        if (stat(path.c_str(), &status) != 0) {
            return errno == ENOENT ? "no such file" : mission::StatusSentence(failure.status);
        }
        return "the file could not be opened";
    }
    ContainerLayout layout;
    std::string error;
    if (failure.status != fileio::BadPacketFile || !ReadContainerLayout(path, layout, error, 0)) {
        return mission::StatusSentence(failure.status);
    }
    if (layout.checkState == CheckWordState::Fails) {
        if (HeaderIsNoContainer(layout)) {
            return "not a mission file: its first bytes hold no packet table";
        }
        return "the checksum does not match (stored " + Hex32(layout.checkWord) + ", computed " +
               Hex32(layout.checksum) + "), so the file is damaged";
    }
    if (!layout.problems.empty()) {
        return "the packet table is damaged: " + layout.problems.front();
    }
    return mission::StatusSentence(failure.status);
}

// Why a packet was not found: the file is too short to hold a table, the table has no such entry, or the
// entry points where no packet can be.
std::string FindPacketReason(const std::string& path, const mission::ReadFailure& failure) {
    const std::string packet = failure.packet == 1 ? "packet 1, the description," : "packet 0";
    if (failure.status == fileio::BadPacketType) {
        return packet + " is of a kind no mission holds, so the file is damaged";
    }
    ContainerLayout layout;
    std::string error;
    if (!ReadContainerLayout(path, layout, error, 0)) {
        return packet + " is missing";
    }
    if (layout.fileSize < fileio::MinimumTableFileLength) {
        return "not a mission file: too short for a packet table (" + std::to_string(layout.fileSize) +
               " bytes)";
    }
    if (layout.declaredCount <= failure.packet) {
        int64_t entries = layout.declaredCount < 0 ? 0 : layout.declaredCount;
        return packet + " is missing: the packet table has " + std::to_string(entries) +
               (entries == 1 ? " entry" : " entries");
    }
    if (!layout.problems.empty()) {
        return packet + " is missing: " + layout.problems.front();
    }
    return packet + " is missing";
}

}  // namespace

std::string ExplainReadFailure(const std::string& path, const mission::ReadFailure& failure,
                               uint32_t systemError) {
    switch (StageOf(failure)) {
        case Stage::Container:
            return ContainerReason(path, failure, systemError);
        case Stage::FindPacket:
            return FindPacketReason(path, failure);
        default:
            break;
    }
    // Inside the file: the editor's own sentence, with the place where it does not name it, so that a
    // script and a reader find the line.
    std::string sentence = mission::ReadFailureSentence(failure, failure.status, path);
    if (!failure.key.empty() && sentence.find(failure.key) == std::string::npos) {
        sentence += " (block " + failure.block + ", key " + failure.key + ")";
    } else if (!failure.block.empty() && sentence.find(failure.block) == std::string::npos) {
        sentence += " (block " + failure.block + ")";
    }
    return sentence;
}

}  // namespace mpk
