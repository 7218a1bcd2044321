#pragma once

// The reading rules of a catalogue file. A catalogue is read as text in pieces of at most 24 characters, the
// way a line-oriented C reader with a 25-byte buffer reads it: a piece ends after a line feed or after 24
// characters, whichever comes first, so a line longer than 23 characters becomes several pieces.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace catalogue {

// The longest piece, in characters; the line feed that ends a short line is one of them.
inline constexpr uint32_t kPieceLength = 24;

// ReadPieces and StoredLine of tests/support/CatalogueOracles.h together, fast, on the whole file in memory:
// turns `bytes` in place into the stored texts of its pieces, each followed by a NUL, and returns where each
// begins (the stored texts never take more room than their pieces, so the text shrinks or stays as long).
// Where a line that ends in a carriage return and a line feed is left where it lay, the carriage return is
// its NUL and the line feed stays after it, so a text ends at the first NUL after its start and may be
// followed by one more byte. Gives exactly the lines that those plain forms give for the same bytes.
std::vector<uint32_t> SplitStoredLines(std::string& bytes);
// The same on the `size` bytes at `bytes`; `size` becomes the length of the stored texts.
std::vector<uint32_t> SplitStoredLines(char* bytes, std::size_t& size);

}  // namespace catalogue
