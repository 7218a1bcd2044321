#pragma once

// ReplacementFile: the one way a file is replaced. A writer opens one for its target, writes the new contents
// into the private file it provides (through the file layer, by Path(), or through the services, by
// Handle()), and commits with a check of its own; destroying it without a successful commit discards the new
// file. The target's name then stands for the old contents or for the complete, checked new ones, never for
// a mixture, a half-written file or another writer's result.
//
// Open takes an exclusive lock on an existing target (another writer, or any exclusive lock, makes it fail
// with ErrorSharingViolation, 32) and checks that the locked file is still the file the path names. It
// refuses a target that is not a regular file (a folder, FIFO or device: ErrorNotRegularFile), a symbolic
// link loop (ErrorCantResolveFileName) and a file its user may not write (the rule of opening it for
// writing: ErrorAccessDenied, or ErrorWriteProtect on a read-only file system), changing nothing. The new
// file lives in the target's folder: unnamed where the file system allows it, so that a killed writer leaves
// nothing, else under a hidden name that holds its owner's process id, so that the next writer of the target
// removes it once that process is gone.
//
// Commit starts writing the new file to disk, runs the caller's check on it meanwhile (for a container: read
// it back, compare the check word with the checksum and the packets with what was meant), waits until the
// file is on the disk, and only then renames it over the target, keeping the target's permissions and
// following a symbolic link to the file it names (the link stays). It reports success exactly when the new
// file is in place.
//
//     platform::files::ReplacementFile replacement;
//     if (const uint32_t status = replacement.Open(target); status != 0) { ... nothing changed ... }
//     ... write the new contents into replacement.Path() ...
//     const uint32_t status =
//         replacement.Commit([&](const std::string& path) { return CheckWritten(path); });

#include "platform/files/FileServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::files {

// The step at which a replacement stopped.
enum class ReplacementStep {
    None,     // no failure
    Open,     // lock, checks of the target or the new file's creation: nothing was made
    Flush,    // the new file could not be made durable
    Check,    // the caller's check refused the new file
    Install,  // it could not be put in place of the target (the last step: ReplacementStepText's table
              // has one text for each)
};

class ReplacementFile {
  public:
    // The caller's check of the complete new file, given the path it is reached by: 0 to go ahead, else the
    // status to report.
    using Check = std::function<uint32_t(const std::string& newFilePath)>;

    ReplacementFile() = default;
    // Discards the new file unless it was committed.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Starts replacing `target` (created when it does not exist). Returns 0, or the reason (see above) with
    // nothing changed. Uses the services in use now (Files()) until it is committed or discarded; they must
    // outlive this object's use of them.
    [[nodiscard]] uint32_t Open(std::string_view target);
    // The same for a target the caller already holds open as `heldTarget` with `heldAccess` (so that the
    // caller's own shared lock does not stand in its way): that handle's lock becomes the exclusive one, and
    // the path must still name the file the handle reads (else ErrorSharingViolation: a writer replaced it
    // since it was read). After a failure the handle holds its shared lock again, or none when the exclusive
    // lock was refused; after a commit it holds the lock of a file that is no longer the target, and the
    // caller closes it.
    [[nodiscard]] uint32_t Open(std::string_view target, FileHandle heldTarget, FileAccess heldAccess);

    bool IsOpen() const { return open_; }
    // The path by which the file layer opens the new file (DataFile::Open, Create) while this is open.
    const std::string& Path() const { return open_ ? pending_->newFilePath : none_; }
    // The new file's own handle, read and write, kept open until the end.
    FileHandle Handle() const { return open_ ? pending_->newFile : InvalidFileHandle; }
    // The file the target path finally names, which is replaced.
    const std::string& Target() const { return open_ ? pending_->target : none_; }

    // Starts the new file's writing to disk, runs `check` (when given) meanwhile, waits until the file is on
    // the disk (a failure there is the Flush step) and puts the new file in place of the target. Returns 0
    // once it is in place; otherwise the status of the failed step (FailedStep() says which), with the target
    // as it was and the new file removed. Either way this object is closed afterwards. Every file the caller
    // opened on Path() must be closed before.
    [[nodiscard]] uint32_t Commit(const Check& check);

    // Removes the new file and releases the target; the target stays as it was. Does nothing when closed.
    void Discard();

    // The step of the last failure of Open or Commit; ReplacementStep::None after a success.
    ReplacementStep FailedStep() const { return failedStep_; }

    // Whether the caller's held handle came back without its shared lock when this closed: flock(2) turns
    // the exclusive lock back into a shared one by dropping it first, and another process may take the file
    // in between. The handle stays open and the target as the replacement left it, but the handle no
    // longer keeps writers out, so the caller must not take what it reads next for the target's contents.
    bool HeldLockLost() const { return heldLockLost_; }

  private:
    uint32_t Fail(ReplacementStep step, uint32_t status);
    uint32_t LastError() const;

    inline static const std::string none_;
    std::unique_ptr<PendingReplacement> pending_;
    FileServices* services_ = nullptr;
    bool open_ = false;
    bool heldLockLost_ = false;
    ReplacementStep failedStep_ = ReplacementStep::None;
};

// What the replacement was doing at `step`, said of `what` (the writer's word for its new file: "file",
// "container"): "open a new file", "flush the new file", "read the new file back as written", "put the new
// file in place"; "replace the file" for None. The one table of these texts, for every writer's messages.
std::string ReplacementStepText(ReplacementStep step, std::string_view what);

}  // namespace platform::files
