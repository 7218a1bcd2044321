#pragma once

// Scratch folders for tests that touch the disk: a fresh directory removed with everything in it at the
// end, a scoped change of the current directory, and the two together for code that works relative to the
// current directory (the editor's catalogues, mpk's output).

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace test_support {

// A new, empty directory below the system's temporary directory, removed at destruction with everything
// in it, read-only entries a test made included. Throws std::runtime_error when it cannot be made.
class ScratchDirectory {
  public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The path of `name` (slashes between directories) inside the directory, as a string for the file
    // layer.
    std::string File(const std::filesystem::path& name) const;
    // Writes `bytes` to `name` inside the directory, making the directories on the way; returns its path.
    // Throws std::runtime_error when the file cannot be written.
    std::string WriteFile(const std::filesystem::path& name, std::string_view bytes) const;

  private:
    std::filesystem::path path_;
};

// Makes `directory` the current directory and restores the previous one at destruction.
class ScopedCurrentDirectory {
  public:
    explicit ScopedCurrentDirectory(const std::filesystem::path& directory);
    ~ScopedCurrentDirectory();
    ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
    ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

  private:
    std::filesystem::path previous_;
};

// A scratch directory that is the current directory while it lives.
class CurrentScratchDirectory : public ScratchDirectory {
  public:
    CurrentScratchDirectory() : inside_(Path()) {}

  private:
    ScopedCurrentDirectory inside_;
};

// A test that works in a CurrentScratchDirectory, made in SetUp and left and removed in TearDown; a
// fixture that overrides SetUp calls this one first.
class ScratchDirectoryTest : public ::testing::Test {
  protected:
    void SetUp() override { scratch_.emplace(); }
    void TearDown() override { scratch_.reset(); }

    const std::filesystem::path& Directory() const { return scratch_->Path(); }
    const ScratchDirectory& Scratch() const { return *scratch_; }

  private:
    std::optional<CurrentScratchDirectory> scratch_;
};

}  // namespace test_support
