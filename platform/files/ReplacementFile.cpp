#include "platform/files/ReplacementFile.h"

#include "platform/files/FileErrors.h"

#include <iterator>

namespace platform::files {

ReplacementFile::~ReplacementFile() {
    Discard();
}

uint32_t ReplacementFile::Open(std::string_view target) {
    return Open(target, InvalidFileHandle, FileAccess::None);
}

uint32_t ReplacementFile::Open(std::string_view target, FileHandle heldTarget, FileAccess heldAccess) {
    Discard();
    services_ = &Files();
    heldLockLost_ = false;
    pending_ = services_->BeginReplacement(target, heldTarget, heldAccess);
    if (pending_ == nullptr) {
        return Fail(ReplacementStep::Open, LastError());
    }
    open_ = true;
    failedStep_ = ReplacementStep::None;
    return ErrorSuccess;
}

uint32_t ReplacementFile::Commit(const Check& check) {
    if (!open_) {
        return Fail(ReplacementStep::Open, ErrorInvalidHandle);
    }
    // The disk writes the new file while the check reads it back from memory; the rename still waits for
    // both.
    services_->StartFlushFileBuffers(pending_->newFile);
    if (check) {
        if (const uint32_t status = check(pending_->newFilePath); status != ErrorSuccess) {
            return Fail(ReplacementStep::Check, status);
        }
    }
    if (!services_->FlushFileBuffers(pending_->newFile)) {
        return Fail(ReplacementStep::Flush, LastError());
    }
    if (!services_->CommitReplacement(*pending_)) {
        return Fail(ReplacementStep::Install, LastError());
    }
    // The new file is in place: what follows only releases the lock and the handle.
    Discard();
    failedStep_ = ReplacementStep::None;
    return ErrorSuccess;
}

void ReplacementFile::Discard() {
    if (!open_) {
        return;
    }
    if (!services_->EndReplacement(*pending_)) {
        heldLockLost_ = true;
    }
    pending_.reset();
    open_ = false;
}

uint32_t ReplacementFile::Fail(ReplacementStep step, uint32_t status) {
    failedStep_ = step;
    Discard();
    // A failure is never reported as 0.
    return status != ErrorSuccess ? status : ErrorGeneralFailure;
}

uint32_t ReplacementFile::LastError() const {
    const uint32_t error = services_->GetLastError();
    return error != ErrorSuccess ? error : ErrorGeneralFailure;
}

namespace {

// What each step was doing, in the order of the steps: the words before and after the writer's word.
struct StepText {
    ReplacementStep step;
    const char* before;
    const char* after;
};
constexpr StepText kStepTexts[] = {
    {ReplacementStep::None, "replace the ", ""},
    {ReplacementStep::Open, "open a new ", ""},
    {ReplacementStep::Flush, "flush the new ", ""},
    {ReplacementStep::Check, "read the new ", " back as written"},
    {ReplacementStep::Install, "put the new ", " in place"},
};
static_assert(std::size(kStepTexts) == static_cast<std::size_t>(ReplacementStep::Install) + 1,
              "one text for every step; Install is the last");
static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(kStepTexts); ++i) {
            if (kStepTexts[i].step != static_cast<ReplacementStep>(i)) {
                return false;
            }
        }
        return true;
    }(),
    "the texts stand in the order of the steps");

}  // namespace

std::string ReplacementStepText(ReplacementStep step, std::string_view what) {
    const StepText& text = kStepTexts[static_cast<std::size_t>(step)];
    return text.before + std::string(what) + text.after;
}

}  // namespace platform::files
