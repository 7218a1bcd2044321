#include "platform/files/ReplacementFile.h"

#include "platform/files/FileErrors.h"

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

const char* ReplacementStepText(ReplacementStep step) {
    switch (step) {
        case ReplacementStep::None:
            return "done";
        case ReplacementStep::Open:
            return "open";
        case ReplacementStep::Flush:
            return "flush";
        case ReplacementStep::Check:
            return "check";
        case ReplacementStep::Install:
            return "put in place";
    }
    return "replace";
}

}  // namespace platform::files
