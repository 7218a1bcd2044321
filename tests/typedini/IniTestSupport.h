#pragma once

// Helpers of the typed ini tests: typed ini texts opened the way mission files are read (a memory-backed
// window on a parent file) or by name.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fileio/DataFile.h"
#include "tests/support/ScratchDirectory.h"
#include "typedini/TypedIniFile.h"

namespace typedini_tests {

using namespace typedini;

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
    test_support::ScratchDirectory directory_;
    fileio::DataFile parent_;
    TypedIniFile ini_;  // after parent_, so the window closes before its parent
    uint32_t openStatus_ = 0;
};

// The text of a typed ini file: the header line, `body`, and the footer line.
std::string WithFrame(std::string_view body);

}  // namespace typedini_tests
