#pragma once

// The exit statuses of mpk and the form of its messages on the error stream.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace mpk {

// 0: every file was good; 1: a file failed or a check found problems; 2: the command line was wrong.
inline constexpr int kExitGood = 0;
inline constexpr int kExitProblems = 1;
inline constexpr int kExitUsage = 2;

// Writes "mpk: <file>: <message>" and a line end to `err`.
void ReportFileError(std::ostream& err, std::string_view file, std::string_view message);

// Writes "mpk: <message>" and a line end to `err`.
void ReportError(std::ostream& err, std::string_view message);

// "0x" and eight upper-case hex digits.
std::string Hex32(uint32_t value);

// A failure's status as every mpk error line ends: its plain sentence (mission/StatusSentence.h), then the
// code and name for scripts: "the disk is full: status 0x00000070 (DiskFull)".
std::string StatusInWords(uint32_t status);

// The file being read or written, for the last line of defence: an error that escapes every check is still
// reported with the file it happened on. Set for its lifetime; nests.
class ScopedFileContext {
  public:
    explicit ScopedFileContext(std::string_view file);
    ~ScopedFileContext();
    ScopedFileContext(const ScopedFileContext&) = delete;
    ScopedFileContext& operator=(const ScopedFileContext&) = delete;

  private:
    std::string previous_;
};

// The innermost file of a live ScopedFileContext, or "" outside every one.
const std::string& CurrentFileContext();

// The worse of two exit statuses.
inline int WorseExit(int a, int b) {
    return a > b ? a : b;
}

}  // namespace mpk
