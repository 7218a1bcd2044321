#pragma once

// The file a fuzz target hands to a reader: one file in a temporary directory made for this process, written
// anew with every input, so that the readers open real files by name. The directory and the file are removed
// when the process ends normally.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

class ScratchFile {
  public:
    // Makes the directory (under TMPDIR, else /dev/shm where it can be written, else /tmp); `fileName` is the
    // file's name inside it. Stops the
    // process when no directory can be made, since no input could then be tried.
    explicit ScratchFile(const char* fileName);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Replaces the file's contents with `size` bytes of `data`; false when it could not be written whole.
    bool Write(const uint8_t* data, std::size_t size);

    const std::string& path() const { return path_; }
    const std::string& directory() const { return directory_; }

  private:
    std::string directory_;
    std::string path_;
};

// Stops the process with `what` on stderr when `condition` is false: a broken promise of a reader, which
// libFuzzer records as a crash with the input that caused it.
void Require(bool condition, const char* what);

}  // namespace fuzz
