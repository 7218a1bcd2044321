// The staging file on Windows, which has no memory files: a hidden temporary file in the user's temporary
// folder. Written through the C runtime in binary mode and closed before the file layer opens it (an open
// for reading shares with no writer), and removed when mpk ends. Verify's worker processes find its path in
// the environment variable MPK_STAGED_STANDARD_INPUT, as their own standard input is the NUL device.

#include "platform/windows/WindowsApi.h"
#include "tools/mpk/StagingFile.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace mpk {

namespace {

constexpr const char* kStagedVariable = "MPK_STAGED_STANDARD_INPUT";

// The staged file of this run, removed at its end (a killed mpk leaves it to the temporary folder's
// cleaning).
struct Removal {
    std::string path;
    ~Removal() {
        if (!path.empty()) {
            ::DeleteFileA(path.c_str());
        }
    }
};

Removal& StagedOfThisRun() {
    static Removal removal;
    return removal;
}

}  // namespace

bool OpenStagingFile(StagingFile& file, std::string& error) {
    char folder[MAX_PATH + 1] = {};
    char path[MAX_PATH + 1] = {};
    if (::GetTempPathA(sizeof folder, folder) == 0 || ::GetTempFileNameA(folder, "mpk", 0, path) == 0) {
        error = "cannot keep standard input in a temporary file: Windows error " +
                std::to_string(::GetLastError());
        return false;
    }
    ::SetFileAttributesA(path, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY);
    StagedOfThisRun().path = path;
    file.fd = _open(path, _O_WRONLY | _O_TRUNC | _O_BINARY);
    if (file.fd < 0) {
        error = std::string("cannot keep standard input in a temporary file: ") + std::strerror(errno);
        return false;
    }
    file.path = path;
    return true;
}

bool FinishStagingFile(StagingFile& file, std::string& error) {
    const bool closed = _close(file.fd) == 0;
    file.fd = -1;
    if (!closed) {
        error = std::string("cannot keep standard input in a temporary file: ") + std::strerror(errno);
        return false;
    }
    ::SetEnvironmentVariableA(kStagedVariable, file.path.c_str());
    return true;
}

void DropStagingFile(StagingFile& file) {
    if (file.fd >= 0) {
        _close(file.fd);
    }
    file = StagingFile{};
}

bool TakeStagedFile(StagingFile& file) {
    const char* staged = std::getenv(kStagedVariable);
    if (staged == nullptr || std::getenv("MPK_VERIFY_SHARE") == nullptr) {
        return false;
    }
    file.path = staged;
    return true;
}

}  // namespace mpk
