#include "tools/mpk/StandardInput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "tools/mpk/InputFiles.h"
#include "tools/mpk/StagingFile.h"
#include "tools/mpk/WriteAll.h"

namespace mpk {

namespace {

constexpr std::size_t kChunk = 1 << 16;

// Standard input can be read once; what the first reader made of it is kept for the rest of the run.
struct Staged {
    bool consumed = false;
    bool good = false;
    std::string path;
    std::string error;
};

Staged& State() {
    static Staged staged;
    return staged;
}

std::string TooMuch(unsigned long long limit, const std::string& limitText) {
    return "standard input holds more than " + std::to_string(limit) + " bytes, more than " + limitText +
           "; name the file instead";
}

// The refusals that come before a byte is read: a terminal, or a file on standard input that is too big.
bool CheckBeforeReading(unsigned long long limit, const std::string& limitText, std::string& error) {
    if (isatty(STDIN_FILENO)) {
        error = "standard input is a terminal: pipe a file into mpk, or name the file";
        return false;
    }
    struct stat status;
    if (fstat(STDIN_FILENO, &status) != 0) {
        error = std::string("cannot read standard input: ") + std::strerror(errno);
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        error = "standard input is a folder, not a file";
        return false;
    }
    if (S_ISREG(status.st_mode) && static_cast<unsigned long long>(status.st_size) > limit) {
        error = TooMuch(limit, limitText);
        return false;
    }
    return true;
}

// Reads standard input to its end in chunks, handing each to `take`; stops with an error beyond `limit`.
template <typename Take>
bool ReadChunks(unsigned long long limit, const std::string& limitText, std::string& error, Take take) {
    std::vector<char> chunk(kChunk);
    unsigned long long total = 0;
    for (;;) {
        ssize_t got = read(STDIN_FILENO, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = std::string("cannot read standard input: ") + std::strerror(errno);
            return false;
        }
        if (got == 0) {
            return true;
        }
        total += static_cast<unsigned long long>(got);
        if (total > limit) {
            error = TooMuch(limit, limitText);
            return false;
        }
        if (!take(chunk.data(), static_cast<std::size_t>(got))) {
            error = std::string("cannot keep standard input in memory: ") + std::strerror(errno);
            return false;
        }
    }
}

constexpr const char* kMissionLimitText = "a mission file of mpk can come from standard input";

}  // namespace

bool StageStandardInput(std::string& path, std::string& error) {
    Staged& staged = State();
    if (!staged.consumed) {
        staged.consumed = true;
        // A file of the run (StagingFile.h): the file layer opens it by a path like any other file, and it
        // goes when mpk ends.
        StagingFile file;
        if (TakeStagedFile(file)) {
            staged.good = true;  // a worker of verify: its parent read standard input already
            staged.path = file.path;
        } else if (!OpenStagingFile(file, staged.error)) {
            // the reason is in staged.error
        } else if (CheckBeforeReading(kMaxWholeInput, kMissionLimitText, staged.error) &&
                   ReadChunks(kMaxWholeInput, kMissionLimitText, staged.error,
                              [&file](const char* data, std::size_t size) {
                                  return WriteAll(file.fd, data, size);
                              })) {
            staged.good = FinishStagingFile(file, staged.error);
            staged.path = file.path;
        }
        if (!staged.good) {
            DropStagingFile(file);
        }
    } else if (!staged.good && staged.error.empty()) {
        staged.error = "standard input was read already";
    }
    path = staged.path;
    error = staged.error;
    return staged.good;
}

bool ReadStandardInput(std::string& bytes, unsigned long long limit, const std::string& limitText,
                       std::string& error) {
    Staged& staged = State();
    if (staged.consumed) {
        error = "standard input was read already";
        return false;
    }
    staged.consumed = true;
    bytes.clear();
    return CheckBeforeReading(limit, limitText, error) &&
           ReadChunks(limit, limitText, error, [&bytes](const char* data, std::size_t size) {
               bytes.append(data, size);
               return true;
           });
}

}  // namespace mpk
