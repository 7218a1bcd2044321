#include "tools/mpk/InputFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/Paths.h"
#include "tools/mpk/Diagnostics.h"
#include "tools/mpk/InputOpen.h"
#include "tools/mpk/StandardInput.h"

namespace mpk {

namespace {

// Why an entry of this mode is no input file, or "" for a regular file.
// A named pipe is refused with a hint where "-" can take its place.
std::string RefusalOfMode(mode_t mode, bool standardInputHint) {
    if (S_ISREG(mode)) {
        return "";
    }
    if (S_ISDIR(mode)) {
        return "is a folder, not a file";
    }
    if (S_ISFIFO(mode)) {
        return standardInputHint ? "is a named pipe, not a regular file (give - to read standard input)"
                                 : "is a named pipe, not a regular file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "is a device, not a regular file";
    }
    if (IsSocketMode(mode)) {
        return "is a socket, not a regular file";
    }
    return "is not a regular file";
}

std::string SystemText() {
    return std::strerror(errno);
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// Opens `path` for reading without waiting (a named pipe put there after the check would otherwise block
// the open) and checks that it is a regular file; `status` gets its status.
int OpenRegular(const std::string& path, struct stat& status, std::string& error) {
    int fd = open(path.c_str(), kInputOpenFlags);
    if (fd < 0) {
        // Windows' C runtime cannot open a folder at all: it is still refused as what it is.
        const std::string reason = "cannot read: " + SystemText();
        const std::string refusal = RefusalOf(path, true);
        error = refusal.empty() ? reason : refusal;
        return -1;
    }
    if (fstat(fd, &status) != 0) {
        error = "cannot read: " + SystemText();
        close(fd);
        return -1;
    }
    if (std::string refusal = RefusalOfMode(status.st_mode, true); !refusal.empty()) {
        error = refusal;
        close(fd);
        return -1;
    }
    return fd;
}

std::string TooLarge(uint64_t size, uint64_t limit, const std::string& limitText) {
    return "holds " + std::to_string(size) + " bytes, more than " + limitText + " (" + std::to_string(limit) +
           " bytes)";
}

// The status of the entry the file layer would open for `path`; false when there is none.
bool StatusOf(const std::string& path, struct stat& status) {
    if (const unsigned deviceMode = DeviceModeOf(path); deviceMode != 0) {
        status = {};
        status.st_mode = static_cast<decltype(status.st_mode)>(deviceMode);
        return true;
    }
    if (stat(path.c_str(), &status) == 0) {
        return true;
    }
    // The file layer finds a file whose name differs in letter case only; the check must see that one.
    std::string resolved = platform::files::ResolveExistingPath(path);
    return resolved != path && stat(resolved.c_str(), &status) == 0;
}

}  // namespace

std::string RefusalOf(const std::string& path, bool standardInputHint) {
    struct stat status;
    return StatusOf(path, status) ? RefusalOfMode(status.st_mode, standardInputHint) : "";
}

MissionInput ResolveMissionArgument(const std::string& argument, bool& isFolder) {
    isFolder = false;
    if (argument == kStandardInputName) {
        return ResolveMissionInput(argument);
    }
    MissionInput input{argument, argument, ""};
    struct stat status;
    if (StatusOf(argument, status)) {
        isFolder = S_ISDIR(status.st_mode);
        input.refusal = RefusalOfMode(status.st_mode, true);
    }
    return input;
}

MissionInput ResolveMissionInput(const std::string& argument) {
    MissionInput input{argument, argument, ""};
    if (argument == kStandardInputName) {
        StageStandardInput(input.path, input.refusal);
    } else {
        input.refusal = RefusalOf(argument, true);
    }
    return input;
}

bool InputSize(const std::string& path, uint64_t& size, std::string& error) {
    struct stat status;
    int fd = OpenRegular(path, status, error);
    if (fd < 0) {
        return false;
    }
    close(fd);
    size = static_cast<uint64_t>(status.st_size);
    return true;
}

bool ReadWholeInput(const std::string& path, uint64_t limit, const std::string& limitText, std::string& bytes,
                    std::string& error) {
    ScopedFileContext context(path);
    if (path == kStandardInputName) {
        return ReadStandardInput(bytes, limit, limitText, error);
    }
    struct stat status;
    Descriptor fd(OpenRegular(path, status, error));
    if (fd.get() < 0) {
        return false;
    }
    uint64_t size = static_cast<uint64_t>(status.st_size);
    if (size > limit) {
        error = TooLarge(size, limit, limitText);
        return false;
    }
    bytes.clear();
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = "cannot read: " + SystemText();
            return false;
        }
        if (got == 0) {
            break;  // the file shrank meanwhile: what is there is what counts
        }
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    // A file that grew meanwhile must still keep within the limit.
    char extra;
    ssize_t more = read(fd.get(), &extra, 1);
    if (more > 0) {
        error = "changed while it was read";
        return false;
    }
    return true;
}

}  // namespace mpk
