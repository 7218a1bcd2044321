/*
 * Passes file calls on to a wrapped services object and fails those that a registered fault
 * selects. An overridden call that can fail first goes through CountCall, which numbers it and
 * looks for a fault. On a hit the method records the error with Injected and returns its failure
 * value; otherwise the wrapped object does the work. GetLastError chooses between the recorded
 * error and the wrapped object's own by a flag that these calls keep up to date.
 */
#include "tests/support/FaultInjectingFileServices.h"

#include <algorithm>

namespace platform::files {

// Files() is evaluated here, once. The double must therefore be made before it is installed as the
// services in use, so that it wraps the earlier ones and not itself.
FaultInjectingFileServices::FaultInjectingFileServices() : FaultInjectingFileServices(Files()) {}

FaultInjectingFileServices::FaultInjectingFileServices(FileServices& inner) : inner_(inner) {}

// Faults add up, and `nth` counts from the making of this object, not from this call: after three
// writes, the next write is number 4.
void FaultInjectingFileServices::FailCall(FileCall call, int nth, uint32_t error) {
    faults_.push_back(Fault{call, nth, false, error, false, 0});
}

void FaultInjectingFileServices::FailCallsFrom(FileCall call, int nth, uint32_t error) {
    faults_.push_back(Fault{call, nth, true, error, false, 0});
}

void FaultInjectingFileServices::ShortWrite(int nth, uint32_t keepBytes, uint32_t error) {
    // An error of 0 is kept as it is and tells WriteFile to report success with the short count.
    faults_.push_back(Fault{FileCall::Write, nth, false, error, true, keepBytes});
}

void FaultInjectingFileServices::ClearFaults() {
    // The counts are left alone, so faults added afterwards must still be numbered from the first
    // call ever seen. An error already injected also stays readable through GetLastError.
    faults_.clear();
}

int FaultInjectingFileServices::CallCount(FileCall call) const {
    return counts_[static_cast<std::size_t>(call)];
}

// Every call is counted, hit or not. The returned pointer points into faults_ and holds only until
// a fault is added or the list is cleared.
const FaultInjectingFileServices::Fault* FaultInjectingFileServices::CountCall(FileCall call) {
    const int number = ++counts_[static_cast<std::size_t>(call)];
    const auto hits = [&](const Fault& fault) {
        // A single fault on call 2 hits only call 2; with andLater it hits 2, 3 and so on.
        return fault.call == call && (number == fault.first || (fault.andLater && number > fault.first));
    };
    // When several faults match, the one added first wins.
    const auto found = std::find_if(faults_.begin(), faults_.end(), hits);
    if (found == faults_.end()) {
        // The call now goes to the wrapped services, so an older injected error must no longer
        // hide theirs. On a hit the flag is left for the caller to set through Injected.
        lastErrorInjected_ = false;
        return nullptr;
    }
    ++faultsHit_;
    return &*found;
}

void FaultInjectingFileServices::Injected(uint32_t error) {
    lastErrorInjected_ = true;
    injectedError_ = error;
}

FileHandle FaultInjectingFileServices::CreateFile(std::string_view path, FileAccess access,
                                                  FileDisposition disposition) {
    // Creating and opening share one method but are counted apart, so a fault on Create number 1
    // is not used up by an earlier open.
    const FileCall call = disposition == FileDisposition::CreateAlways ? FileCall::Create : FileCall::Open;
    if (const Fault* fault = CountCall(call)) {
        Injected(fault->error);
        return InvalidFileHandle;
    }
    return inner_.CreateFile(path, access, disposition);
}

bool FaultInjectingFileServices::ReadFile(FileHandle handle, void* buffer, uint32_t count,
                                          uint32_t* bytesRead) {
    if (const Fault* fault = CountCall(FileCall::Read)) {
        *bytesRead = 0;
        Injected(fault->error);
        return false;
    }
    return inner_.ReadFile(handle, buffer, count, bytesRead);
}

bool FaultInjectingFileServices::WriteFile(FileHandle handle, const void* buffer, uint32_t count,
                                           uint32_t* bytesWritten) {
    const Fault* fault = CountCall(FileCall::Write);
    if (fault == nullptr) {
        return inner_.WriteFile(handle, buffer, count, bytesWritten);
    }
    if (!fault->shortWrite) {
        *bytesWritten = 0;
        Injected(fault->error);
        return false;
    }
    const uint32_t error = fault->error;
    // The smaller value is taken so that no more than the caller's buffer is read: with keepBytes
    // 40, a write of 100 passes on 40 and a write of 10 passes on 10.
    const bool written = inner_.WriteFile(handle, buffer, std::min(count, fault->keepBytes), bytesWritten);
    // A real failure of the wrapped write is returned as such, and the fault's own error is not
    // recorded.
    if (!written) {
        return false;
    }
    // The bytes are already written at this point, and bytesWritten keeps the count from the
    // wrapped services even though the call reports failure.
    if (error != 0) {
        Injected(error);
        return false;
    }
    return true;
}

uint32_t FaultInjectingFileServices::SetFilePointer(FileHandle handle, int32_t distance, MoveMethod method) {
    if (const Fault* fault = CountCall(FileCall::Seek)) {
        Injected(fault->error);
        return InvalidSetFilePointer;
    }
    return inner_.SetFilePointer(handle, distance, method);
}

uint32_t FaultInjectingFileServices::GetFileSize(FileHandle handle) {
    if (const Fault* fault = CountCall(FileCall::Size)) {
        Injected(fault->error);
        // The failure value of a size query, which a caller can tell from an empty file's 0.
        return 0xFFFFFFFF;
    }
    return inner_.GetFileSize(handle);
}

bool FaultInjectingFileServices::CloseHandle(FileHandle handle) {
    if (const Fault* fault = CountCall(FileCall::Close)) {
        // The handle is released all the same, as a failed close still gives up the descriptor.
        inner_.CloseHandle(handle);
        Injected(fault->error);
        return false;
    }
    return inner_.CloseHandle(handle);
}

uint32_t FaultInjectingFileServices::GetLastError() {
    // The wrapped services know nothing of an injected failure, so their last error would belong
    // to some earlier call.
    return lastErrorInjected_ ? injectedError_ : inner_.GetLastError();
}

uint32_t FaultInjectingFileServices::GetFileAttributes(std::string_view path) {
    // Attribute queries have no FileCall kind: they are neither counted nor failed. The flag is
    // still cleared, so that a failed query is explained by the wrapped services' error.
    lastErrorInjected_ = false;
    return inner_.GetFileAttributes(path);
}

bool FaultInjectingFileServices::CopyFile(std::string_view from, std::string_view to) {
    // The fault hits before anything is copied, so the target stays as it was.
    if (const Fault* fault = CountCall(FileCall::Copy)) {
        Injected(fault->error);
        return false;
    }
    return inner_.CopyFile(from, to);
}

bool FaultInjectingFileServices::DeleteFile(std::string_view path) {
    if (const Fault* fault = CountCall(FileCall::Delete)) {
        Injected(fault->error);
        return false;
    }
    return inner_.DeleteFile(path);
}

bool FaultInjectingFileServices::FlushFileBuffers(FileHandle handle) {
    if (const Fault* fault = CountCall(FileCall::Flush)) {
        Injected(fault->error);
        return false;
    }
    return inner_.FlushFileBuffers(handle);
}

std::unique_ptr<PendingReplacement> FaultInjectingFileServices::BeginReplacement(std::string_view target,
                                                                                 FileHandle heldTarget,
                                                                                 FileAccess heldAccess) {
    if (const Fault* fault = CountCall(FileCall::BeginReplace)) {
        Injected(fault->error);
        // The wrapped services have started nothing at this point, so there is no replacement to
        // end.
        return nullptr;
    }
    return inner_.BeginReplacement(target, heldTarget, heldAccess);
}

bool FaultInjectingFileServices::CommitReplacement(PendingReplacement& replacement) {
    // `replacement` does not reach the wrapped services here, so it stays as BeginReplacement left
    // it and is still to be released with EndReplacement.
    if (const Fault* fault = CountCall(FileCall::Replace)) {
        Injected(fault->error);
        return false;
    }
    return inner_.CommitReplacement(replacement);
}

bool FaultInjectingFileServices::EndReplacement(PendingReplacement& replacement) {
    // Neither counted nor failed, and the flag is left alone: after an injected commit failure,
    // GetLastError still gives that error once the replacement has been ended.
    return inner_.EndReplacement(replacement);
}

}  // namespace platform::files
