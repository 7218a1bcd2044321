#include "tools/mpk/MissionRead.h"

#include "fileio/FileStatus.h"
#include "mission/CheckOrExit.h"
#include "platform/files/FileServices.h"
#include "tools/mpk/Diagnostics.h"
#include "tools/mpk/FailureReason.h"

namespace mpk {

namespace {

// The diagnostic of Open's first check, the open of the container.
constexpr const char* kContainerOpenText = " Couldn't open .MPK file ";

}  // namespace

bool IsContainerFailure(const mission::ReadFailure& failure) {
    return failure.packet == 0 && failure.block.empty() && failure.key.empty() &&
           failure.text == kContainerOpenText;
}

bool ReadMission(const MissionInput& input, mission::MissionRecord& record, MissionFailure& failure) {
    failure = MissionFailure{};
    if (!input.refusal.empty()) {
        failure.refusal = input.refusal;
        return false;
    }
    ScopedFileContext context(input.name);
    if (mission::ReadMissionFile(input.path, record, failure.read)) {
        return true;
    }
    // The failed open is the last call Open made to the file services, so their error is still its reason.
    if (IsContainerFailure(failure.read) && failure.read.status == fileio::FileNotFound) {
        uint32_t error = platform::files::Files().GetLastError();
        if (error != platform::files::ErrorSuccess && error != platform::files::ErrorFileNotFound &&
            error != platform::files::ErrorPathNotFound) {
            failure.systemError = error;
        }
    }
    failure.reason = ExplainReadFailure(input.path, failure.read, failure.systemError);
    return false;
}

std::string DescribeReadFailure(const mission::ReadFailure& failure) {
    // The failure names packet 0 also when the container itself did not open; its diagnostic tells them
    // apart.
    std::string text = IsContainerFailure(failure) ? "container" : "packet " + std::to_string(failure.packet);
    if (!failure.block.empty()) {
        text += ", block " + failure.block;
    }
    if (!failure.key.empty()) {
        text += ", key " + failure.key;
    }
    text += ": status " + Hex32(failure.status) + " (" + failure.statusName + ")";
    if (failure.text) {
        text += ": \"" + *failure.text + "\"";
    }
    return text;
}

std::string DescribeMissionFailure(const MissionFailure& failure) {
    if (!failure.refusal.empty()) {
        return failure.refusal;
    }
    const mission::ReadFailure& read = failure.read;
    std::string text = failure.reason + ": status " + Hex32(read.status) + " (" + read.statusName + ")";
    if (failure.systemError != 0) {
        text += "; the open failed with status " + Hex32(failure.systemError) + " (" +
                mission::StatusName(failure.systemError) + ")";
    }
    return text;
}

}  // namespace mpk
