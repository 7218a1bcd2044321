#pragma once

// Walks the lines of one block range of a typed ini file, reading through DataFile's ReadLine with the
// reader's line limit.
//
// A line belongs to the range when it begins before the range's end and ends before it; the line that
// ends at the range's end is the next block's header line (or the footer) and is passed over. A line that
// reaches the end of the data is examined as well, so a key or array line that ends a file without its
// footer line is still found. Every step advances the position, so a walk over any bytes ends.

#include <cstdint>
#include <string_view>

#include "typedini/IniLineFormat.h"

class DataFile;

namespace typedini {

class IniBlockLines {
  public:
    // Seeks `file` to `start`; the range ends at `end` (at most the file's length).
    IniBlockLines(DataFile& file, uint32_t start, uint32_t end);
    IniBlockLines(const IniBlockLines&) = delete;
    IniBlockLines& operator=(const IniBlockLines&) = delete;

    // Reads the next line of the range; false (and so on for every later call) once the range holds none.
    bool Next();

    // The line last read, without its ending; valid until the next call of Next. Text after a NUL byte in
    // the line is not part of it.
    std::string_view Line() const { return line_; }

    // The walk ended because its start could not be reached or a read made no progress (a closed file, a
    // failed read), not because the range ran out.
    bool Failed() const { return failed_; }

  private:
    DataFile& file_;
    uint32_t end_;
    uint32_t dataLength_;
    bool finished_ = false;
    bool failed_ = false;
    char buffer_[MaxLineLength + 1];  // filled by each read before Line() refers to it
    std::string_view line_;
};

// Reads one line at the file's position with DataFile::ReadLine and `limit` into `buffer` (limit + 1 bytes)
// and sets `line` to its text up to the first NUL. A memory-backed window's line is not copied: `line` then
// views the window's bytes (ReadLineInPlace) and stays valid while the window is open. False when the read
// made no progress (a closed file, a failed read), so that no loop over lines can stand still.
bool ReadIniLine(DataFile& file, char* buffer, std::string_view& line, int32_t limit = MaxLineLength);

}  // namespace typedini
