#include "fuzz/ScratchFile.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fuzz {

ScratchFile::ScratchFile(const char* fileName) {
    // A file system in memory where there is one and TMPDIR names no other place: every input rewrites the
    // file, and on a disk that truncate and rewrite cost more than the target's own work.
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        base = "/tmp";
    }
    if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", error) &&
        access("/dev/shm", W_OK) == 0) {
        base = "/dev/shm";
    }
    std::string pattern = (base / "mpmu-fuzz-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    directory_ = buffer.data();
    path_ = directory_ + "/" + fileName;
}

ScratchFile::~ScratchFile() {
    std::error_code error;
    std::filesystem::remove_all(directory_, error);
}

bool ScratchFile::Write(const uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool whole = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && whole;
}

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

}  // namespace fuzz
