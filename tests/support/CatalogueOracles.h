#pragma once

// The plain forms of what a catalogue load does, for the tests and fuzz targets to check the load against:
// the pieces read one character at a time, the text each piece stores, a list filled one name at a time, and
// a name's list position found by walking the list. Nothing here is fast; each is the definition the load
// must agree with.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// Reads `file` from its current position to its end as a line-oriented C reader with a 25-byte buffer
// does and returns its pieces in file order, each as it was read (line feed included): a piece ends after
// a line feed or after catalogue::kPieceLength characters. A carriage return directly before a line feed is
// dropped first, as text-mode reading does; any other byte, NUL included, is kept.
std::vector<std::string> ReadPieces(std::FILE* file);

// The stored text of a piece: the piece up to its first NUL (where a C string would end), less its last
// character. For a short line that character is the line feed; for the last line of a file without a line
// end it is a character of the text. An empty text stays empty.
std::string StoredLine(const std::string& piece);

// The fill of a sorted list one text at a time: inserts every name of `recordNames` (in record order) at
// its place in `list` (InsertPosition), then searches each record's name from position 1, wrapping round to
// 0, without regard to case, and stores the record there. Returns that listMap.
std::vector<int32_t> FillOneByOne(const std::vector<std::string>& recordNames,
                                  std::vector<std::string>& list);

// The list position of `name` in `names` (a list order): the first position whose text equals `name` byte
// for byte, or else the first whose text equals it without regard to letter case; none when neither exists.
std::optional<int32_t> PositionOfName(std::span<const std::string> names, std::string_view name);

}  // namespace test_support
