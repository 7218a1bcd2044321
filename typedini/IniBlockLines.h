#pragma once

// Walks the lines of one block range of a typed ini file, reading through DataFile's ReadLine with the
// reader's line limit.
//
// A line belongs to the range when it begins before the range's end and ends before it; the line that
// ends at the range's end is the next block's header line (or the footer) and is passed over. A line that
// reaches the end of the data is examined as well, so a key or array line that ends a file without its
// footer line is still found. Every step advances the position, so a walk over any bytes ends.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "typedini/IniLineFormat.h"

namespace fileio {
class DataFile;
}  // namespace fileio

namespace typedini {

class IniBlockLines {
  public:
    // Seeks `file` to `start`; the range ends at `end` (at most the file's length).
    IniBlockLines(fileio::DataFile& file, uint32_t start, uint32_t end);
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
    fileio::DataFile& file_;
    uint32_t end_;
    uint32_t dataLength_;
    bool finished_ = false;
    bool failed_ = false;
    char buffer_[MaxLineLength + 1];  // filled by each read before Line() refers to it
    std::string_view line_;
};

// The line that begins at `start` (below bytes.size()) of a typed ini text held in memory, read as
// DataFile::ReadLine with the reader's line limit reads it: the text up to the first CR within
// MaxLineLength bytes; or, without one, MaxLineLength bytes, the byte after them being taken as the ending;
// or the rest of the data. An LF right after the ending belongs to it. Sets `next` to where the next line
// begins: one past the end of the data after a last line without its ending. The text is not cut at a NUL.
inline std::string_view NextWindowLine(std::string_view bytes, uint32_t start, uint32_t& next) {
    const char* const at = bytes.data() + start;
    const std::size_t examined = std::min<std::size_t>(MaxLineLength, bytes.size() - start);
    const void* const carriageReturn = std::memchr(at, '\r', examined);
    const std::size_t length = carriageReturn != nullptr
                                   ? static_cast<std::size_t>(static_cast<const char*>(carriageReturn) - at)
                                   : examined;
    std::size_t after = start + length + 1;
    if (after < bytes.size() && bytes[after] == '\n') {
        ++after;
    }
    next = static_cast<uint32_t>(after);
    return std::string_view(at, length);
}

// Reads one line at the file's position with DataFile::ReadLine and `limit` into `buffer` (limit + 1 bytes)
// and sets `line` to its text up to the first NUL. A memory-backed window's line is not copied: `line` then
// views the window's bytes (ReadLineInPlace) and stays valid while the window is open. False when the read
// made no progress (a closed file, a failed read), so that no loop over lines can stand still.
bool ReadIniLine(fileio::DataFile& file, char* buffer, std::string_view& line, int32_t limit = MaxLineLength);

}  // namespace typedini
