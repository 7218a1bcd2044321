/*
 * Makes a uniquely named folder below the temporary directory, hands out paths and files inside
 * it, and removes the tree at the end; a second class switches the current directory and back. In
 * CurrentScratchDirectory the member that switches is destroyed before the base, so the folder is
 * left before it is removed.
 */
#include "tests/support/ScratchDirectory.h"

#include <atomic>
#include <fstream>
#include <random>
#include <stdexcept>

namespace test_support {

ScratchDirectory::ScratchDirectory() {
    // A name no other test process can take: making a directory fails when it exists.
    static std::atomic<unsigned> made{0};
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            base / ("mpmu-test-" + std::to_string(random()) + "-" + std::to_string(made++));
        std::error_code error;
        // Returns false when the name is taken as well as on an error; either way the next attempt
        // draws a new name.
        if (std::filesystem::create_directory(candidate, error)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a scratch directory in " + base.string());
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    // Read-only entries made by a test must not keep the directory alive.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
        // A directory gets its rights before the loop steps into it, so one made unreadable can
        // still be entered. With nofollow a symbolic link does not pass the change on to its
        // target.
        std::filesystem::permissions(
            entry.path(), std::filesystem::perms::owner_all,
            std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}

// `name` must be relative: joining an absolute path would replace `path_`.
std::string ScratchDirectory::File(const std::filesystem::path& name) const {
    return (path_ / name).string();
}

std::string ScratchDirectory::WriteFile(const std::filesystem::path& name, std::string_view bytes) const {
    const std::filesystem::path full = path_ / name;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Catches a failed open as well, which leaves the stream in a failed state.
    if (!out) {
        throw std::runtime_error("cannot write " + full.string());
    }
    return full.string();
}

// The old directory is read in the initialiser, before the body changes it.
ScopedCurrentDirectory::ScopedCurrentDirectory(const std::filesystem::path& directory)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

}  // namespace test_support
