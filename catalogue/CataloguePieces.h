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

// The plain reading, one character at a time, which the fast path below is tested against. Reads `file`
// from its current position to its end and returns its pieces in file order, each as it was
// read (line feed included). A carriage return directly before a line feed is dropped first, as text-mode
// reading does; any other byte, NUL included, is kept.
std::vector<std::string> ReadPieces(std::FILE* file);

// The fast path of ReadPieces and StoredLine together, on the whole file in memory: turns `bytes` in place
// into the stored texts of its pieces, each followed by a NUL, and returns where each begins (the stored
// texts never take more room than their pieces, so the text shrinks or stays as long). Where a line that
// ends in a carriage return and a line feed is left where it lay, the carriage return is its NUL and the
// line feed stays after it, so a text ends at the first NUL after its start and may be followed by one more
// byte. Gives exactly the lines that ReadPieces and StoredLine give for the same bytes.
std::vector<uint32_t> SplitStoredLines(std::string& bytes);
// The same on the `size` bytes at `bytes`; `size` becomes the length of the stored texts.
std::vector<uint32_t> SplitStoredLines(char* bytes, std::size_t& size);

// The stored text of a piece: the piece up to its first NUL (where a C string would end), less its last
// character. For a short line that character is the line feed; for the last line of a file without a line
// end it is a character of the text. An empty text stays empty.
std::string StoredLine(const std::string& piece);

}  // namespace catalogue
