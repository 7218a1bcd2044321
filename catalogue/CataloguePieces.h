#pragma once

// The reading rules of a catalogue file. A catalogue is read as text in pieces of at most 24 characters, the
// way a line-oriented C reader with a 25-byte buffer reads it: a piece ends after a line feed or after 24
// characters, whichever comes first, so a line longer than 23 characters becomes several pieces. A carriage
// return directly before a line feed is dropped first, as text-mode reading does; any other byte, NUL
// included, is kept. The line a piece stores is the piece up to its first NUL (where a C string would end),
// less its last character: for a short line the line feed, for the last line of a file without a line end a
// character of the text. tests/support/CatalogueOracles.h holds these rules once more, one character at a
// time, for the tests to check the split against.

#include <cstdint>
#include <string>
#include <vector>

namespace catalogue {

// The longest piece, in characters; the line feed that ends a short line is one of them.
inline constexpr uint32_t kPieceLength = 24;

// Turns the whole file `bytes` in place into the stored lines of its pieces, each followed by a NUL, and
// returns where each begins. The stored lines never take more room than their pieces, so `bytes` shrinks or
// stays as long.
std::vector<uint32_t> SplitStoredLines(std::string& bytes);

}  // namespace catalogue
