#include "tools/mpk/StandardOutput.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "tools/mpk/Diagnostics.h"
#include "tools/mpk/InputFiles.h"

namespace mpk {

namespace {

namespace fs = std::filesystem;

// The private folder, removed with what it holds when it goes.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::error_code ignored;
        std::string pattern = (fs::temp_directory_path(ignored) / "mpk-output-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TemporaryFolder() {
        if (!path_.empty()) {
            std::error_code ignored;
            fs::remove_all(path_, ignored);
        }
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); !from.empty() && at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string StandardOutputRefusal() {
    return isatty(STDOUT_FILENO)
               ? "standard output is a terminal: send it into a pipe or a file, or give -o FILE"
               : "";
}

bool WriteThroughTemporaryFile(const FileWrite& write, std::ostream& out, std::string& error) {
    TemporaryFolder folder;
    if (folder.path().empty()) {
        error = "cannot make a temporary folder for standard output";
        return false;
    }
    std::string path = (fs::path(folder.path()) / "output.mpk").string();
    if (!write(path, error)) {
        ReplaceAll(error, path, kStandardOutputName);
        return false;
    }
    std::string bytes;
    // A container of the file layer stays below 4 GiB; what was just written is read back whole.
    if (!ReadWholeInput(path, UINT32_MAX, "a container can have", bytes, error)) {
        ReplaceAll(error, path, kStandardOutputName);
        return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
        error = "cannot write to standard output";
        return false;
    }
    return true;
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
