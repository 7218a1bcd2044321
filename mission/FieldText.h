#pragma once

// How Save turns the texts of the editor's fields into values of the mission text.

#include <cstdint>
#include <string>
#include <string_view>

namespace mission {

// Longest file-name part that FileNamePart gives.
inline constexpr std::size_t kMaxFileNamePartLength = 255;

// The file-name part of a path: drops the first two characters when the second one is ":", then everything
// up to and including the last "\" or "/", then the last "." and what follows it, if a "." remains; the rest,
// cut to at most kMaxFileNamePartLength characters. "D:\maps\desert.map" gives "desert", "x.y.z" gives "x.y".
std::string FileNamePart(std::string_view text);

// A text read as a number: leading white space skipped, an optional "+" or "-", then decimal digits up to
// the first other character, accumulated modulo 2^32 (a "-" negates the result modulo 2^32). No digits give
// 0. "3000000000" gives 3000000000, "-1" gives 4294967295.
uint32_t TextToNumber(std::string_view text);

}  // namespace mission
