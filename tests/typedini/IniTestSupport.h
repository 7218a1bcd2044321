#pragma once

// Helpers of the typed ini tests: a scratch directory, and typed ini texts opened the way mission files
// are read (a memory-backed window on a parent file) or by name.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fileio/DataFile.h"
#include "typedini/TypedIniFile.h"

namespace typedini_test {

// A fresh directory below the system's temporary directory, removed with its contents at destruction.
class ScratchDirectory {
  public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // The path of `name` inside the directory.
    std::string PathOf(std::string_view name) const;
    // Writes `bytes` to the file `name` and returns its path.
    std::string WriteFile(std::string_view name, std::string_view bytes) const;
    // The whole content of the file at `path`.
    static std::string ReadFile(const std::string& path);

  private:
    std::filesystem::path path_;
};

// `text` opened as a memory-backed window of a parent file. The parent holds guard bytes before and after
// the text, so the window starts inside its parent and any read beyond the window would see them.
class WindowedIni {
  public:
    explicit WindowedIni(std::string_view text);

    TypedIniFile& File() { return ini_; }
    // The result of TypedIniFile::OpenChild.
    uint32_t OpenStatus() const { return openStatus_; }

    static constexpr std::string_view GuardBefore = "GUARD[Guard]\r\nl Guard=1\r\n";
    static constexpr std::string_view GuardAfter = "\r\n[After]\r\nl After=1\r\nl[1] After=1,\r\n";

  private:
    ScratchDirectory directory_;
    DataFile parent_;
    TypedIniFile ini_;  // after parent_, so the window closes before its parent
    uint32_t openStatus_ = 0;
};

// The text of a typed ini file: the header line, `body`, and the footer line.
std::string WithFrame(std::string_view body);

}  // namespace typedini_test
