#pragma once

// Whether a text file's bytes are UTF-8: the decision by which the editor shows a catalogue's names decoded
// as UTF-8 (a file saved by a Linux text editor) or byte for byte (the single-byte files of the game).

#include <string_view>

namespace platform::text {

// True when `bytes` hold at least one byte above 0x7F and are well-formed UTF-8 throughout: every sequence
// of the shortest form, no UTF-16 surrogate halves, nothing above U+10FFFF. Plain ASCII gives false: it
// reads the same either way.
bool IsNonAsciiUtf8(std::string_view bytes);

}  // namespace platform::text
