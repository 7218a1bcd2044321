#include "tools/mpk/StandardOutput.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/files/FileErrors.h"
#include "platform/files/FileServices.h"
#include "tools/mpk/Diagnostics.h"
#include "tools/mpk/UnnamedFile.h"

namespace mpk {

namespace {

namespace files = platform::files;

// The services in use, except that a replacement of kStandardOutputName gets an unnamed file
// (UnnamedFile.h) as its new file, and its commit keeps that file open here instead of naming it: the
// writer runs its steps and checks as for any target, and nothing has a name that a kill could leave.
class UnnamedOutputServices : public files::FileServices {
  public:
    explicit UnnamedOutputServices(files::FileServices& inner) : inner_(inner) {}
    ~UnnamedOutputServices() override {
        if (output_ != files::InvalidFileHandle) {
            (void)inner_.CloseHandle(output_);  // read only by now: nothing is lost
        }
    }

    // The committed output, open for reading through Inner(); InvalidFileHandle before a commit.
    files::FileHandle Output() const { return output_; }
    files::FileServices& Inner() const { return inner_; }
    const std::string& Error() const { return error_; }

    files::FileHandle CreateFile(std::string_view path, files::FileAccess access,
                                 files::FileDisposition disposition) override {
        return inner_.CreateFile(path, access, disposition);
    }
    bool ReadFile(files::FileHandle handle, void* buffer, uint32_t count, uint32_t* bytesRead) override {
        return inner_.ReadFile(handle, buffer, count, bytesRead);
    }
    bool WriteFile(files::FileHandle handle, const void* buffer, uint32_t count,
                   uint32_t* bytesWritten) override {
        return inner_.WriteFile(handle, buffer, count, bytesWritten);
    }
    uint32_t SetFilePointer(files::FileHandle handle, int32_t distance, files::MoveMethod method) override {
        return inner_.SetFilePointer(handle, distance, method);
    }
    uint32_t GetFileSize(files::FileHandle handle) override { return inner_.GetFileSize(handle); }
    bool CloseHandle(files::FileHandle handle) override { return inner_.CloseHandle(handle); }
    uint32_t GetLastError() override { return ownError_ != 0 ? ownError_ : inner_.GetLastError(); }
    uint32_t GetFileAttributes(std::string_view path) override { return inner_.GetFileAttributes(path); }
    bool CopyFile(std::string_view from, std::string_view to) override { return inner_.CopyFile(from, to); }
    bool DeleteFile(std::string_view path) override { return inner_.DeleteFile(path); }
    bool FlushFileBuffers(files::FileHandle handle) override { return inner_.FlushFileBuffers(handle); }
    void StartFlushFileBuffers(files::FileHandle handle) override { inner_.StartFlushFileBuffers(handle); }

    std::unique_ptr<files::PendingReplacement> BeginReplacement(std::string_view target,
                                                                files::FileHandle heldTarget,
                                                                files::FileAccess heldAccess) override {
        ownError_ = 0;
        if (target != kStandardOutputName) {
            return inner_.BeginReplacement(target, heldTarget, heldAccess);
        }
        auto pending = std::make_unique<files::PendingReplacement>();
        pending->newFile = MakeUnnamedFile(pending->newFilePath, error_, ownError_);
        if (pending->newFile == files::InvalidFileHandle) {
            return nullptr;
        }
        pending->target = kStandardOutputName;
        return pending;
    }
    bool CommitReplacement(files::PendingReplacement& replacement) override {
        if (replacement.target != kStandardOutputName) {
            return inner_.CommitReplacement(replacement);
        }
        // The checked file is the output: it is kept open, and EndReplacement leaves it so.
        output_ = replacement.newFile;
        replacement.newFile = files::InvalidFileHandle;
        return true;
    }
    bool EndReplacement(files::PendingReplacement& replacement) override {
        if (replacement.target != kStandardOutputName) {
            return inner_.EndReplacement(replacement);
        }
        if (replacement.newFile != files::InvalidFileHandle) {
            // Not committed: the file goes with its handle.
            (void)inner_.CloseHandle(replacement.newFile);
            replacement.newFile = files::InvalidFileHandle;
        }
        return true;
    }

  private:
    files::FileServices& inner_;
    files::FileHandle output_ = files::InvalidFileHandle;
    uint32_t ownError_ = 0;
    std::string error_;
};

// Copies the file of `handle` from its start to `out` in pieces, so that a container of any size is never
// held whole. A reader that closes the pipe ends mpk by SIGPIPE as it ends any program of a pipeline,
// quietly, and the unnamed file goes with the process.
bool CopyToOutput(files::FileServices& services, files::FileHandle handle, std::ostream& out,
                  std::string& error) {
    constexpr uint32_t Piece = uint32_t{1} << 20;
    error = "cannot read the container back for standard output";
    const uint32_t size = services.GetFileSize(handle);
    if (size == files::InvalidFileSize && services.GetLastError() != files::ErrorSuccess) {
        return false;
    }
    if (services.SetFilePointer(handle, 0, files::MoveMethod::Begin) == files::InvalidSetFilePointer) {
        return false;
    }
    std::vector<char> piece(std::min(Piece, size));
    for (uint32_t at = 0; at < size;) {
        const uint32_t count = std::min(Piece, size - at);
        uint32_t got = 0;
        if (!services.ReadFile(handle, piece.data(), count, &got) || got != count) {
            return false;
        }
        out.write(piece.data(), got);
        at += got;
    }
    out.flush();
    if (!out) {
        error = "cannot write to standard output";
        return false;
    }
    error.clear();
    return true;
}

}  // namespace

std::string StandardOutputRefusal() {
    return isatty(STDOUT_FILENO)
               ? "standard output is a terminal: send it into a pipe or a file, or give -o FILE"
               : "";
}

bool WriteThroughTemporaryFile(const FileWrite& write, std::ostream& out, std::string& error) {
    UnnamedOutputServices services(files::Files());
    {
        files::ScopedFileServices scoped(services);
        if (!write(kStandardOutputName, error)) {
            if (!services.Error().empty()) {
                error = services.Error();
            }
            return false;
        }
    }
    if (services.Output() == files::InvalidFileHandle) {
        error = "the container for standard output was not written";
        return false;
    }
    return CopyToOutput(services.Inner(), services.Output(), out, error);
}

int WriteOutputAndReport(const std::string& target, const FileWrite& write, const std::string& report,
                         std::ostream& out, std::ostream& err) {
    std::string error;
    if (target == kStandardOutputName) {
        // The file goes to standard output, so the report goes to the error stream.
        if (std::string refusal = StandardOutputRefusal(); !refusal.empty()) {
            ReportError(err, refusal);
            return kExitUsage;
        }
        if (!WriteThroughTemporaryFile(write, out, error)) {
            ReportFileError(err, target, error);
            return kExitProblems;
        }
        ReportError(err, report);
        return kExitGood;
    }
    if (!write(target, error)) {
        ReportFileError(err, target, error);
        return kExitProblems;
    }
    out << report << '\n';
    return kExitGood;
}

}  // namespace mpk
