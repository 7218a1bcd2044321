#pragma once

// A fresh temporary directory that a test works in: the constructor makes it the current directory, the
// destructor restores the previous one and removes the directory with everything written into it.

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

class ScratchDirectory {
  public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `bytes` to `relativePath` (slashes between directories), creating the directories on the way.
    void WriteFile(const std::filesystem::path& relativePath, std::string_view bytes) const;

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace testing_support
