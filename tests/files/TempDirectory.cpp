/*
 * Gives tests a scratch directory of their own, a temporary change of the current directory and
 * whole-file byte access. Both classes acquire in the constructor and undo in the destructor,
 * where the clean-up functions get an error_code so that their failures are dropped.
 */
#include "tests/files/TempDirectory.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_files {

TempDirectory::TempDirectory() {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string,
    // and path_ can take the name only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "mpmu-files-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    // Read-only entries made by a test must not keep the directory alive.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
        // nofollow keeps the change off the target of a symbolic link, which may lie outside the
        // directory.
        std::filesystem::permissions(
            entry.path(), std::filesystem::perms::owner_all,
            std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::filesystem::path& directory)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

// A file that cannot be opened gives the same empty result as an empty file.
Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

}  // namespace testing_files
