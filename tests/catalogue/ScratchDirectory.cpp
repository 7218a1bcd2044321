/*
 * Makes a uniquely named directory under the system's temporary one and ties the process-wide
 * current directory to the object's lifetime.
 */
#include "tests/catalogue/ScratchDirectory.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace testing_support {

ScratchDirectory::ScratchDirectory() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "mpmu-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, zero-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch directory");
    }
    path_ = buffer.data();
    std::filesystem::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
    // The error_code overloads report failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void ScratchDirectory::WriteFile(const std::filesystem::path& relativePath, std::string_view bytes) const {
    std::filesystem::path full = path_ / relativePath;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream failed, so this check covers it too.
    if (!out) {
        throw std::runtime_error("cannot write " + full.string());
    }
}

}  // namespace testing_support
