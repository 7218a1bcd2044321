// The staging file on POSIX: a memory file, reached through the descriptor's entry under /proc; it goes
// when mpk ends. Verify's workers are forks and inherit the staged bytes.

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/mpk/StagingFile.h"

namespace mpk {

bool OpenStagingFile(StagingFile& file, std::string& error) {
    file.fd = memfd_create("mpk-standard-input", MFD_CLOEXEC);
    if (file.fd < 0) {
        error = std::string("cannot keep standard input in memory: ") + std::strerror(errno);
        return false;
    }
    file.path = "/proc/self/fd/" + std::to_string(file.fd);
    return true;
}

bool FinishStagingFile(StagingFile&, std::string&) {
    // The descriptor stays open for the run: the path lives as long as it does.
    return true;
}

void DropStagingFile(StagingFile& file) {
    if (file.fd >= 0) {
        close(file.fd);
    }
    file = StagingFile{};
}

bool TakeStagedFile(StagingFile&) {
    return false;
}

}  // namespace mpk
