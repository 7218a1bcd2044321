#pragma once

// The closest known word to one a user mistyped, for "did you mean verify?" after an unknown command or
// option. A word is close when few single-character edits (insert, delete, replace, or swap two
// neighbours) turn it into a known one, measured against the length of the known word, so that "verfy"
// finds verify while "frobnicate" finds nothing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mpk {

// The number of edits from `a` to `b`, each an insert, a delete, a replaced character or two neighbours
// swapped.
std::size_t EditDistance(std::string_view a, std::string_view b);

// The known word closest to `word`, if one is close enough to be what was meant: at most one edit for a
// word of up to four characters, else at most a third of the known word's length. Of two equally close
// words the first in `known` wins.
std::optional<std::string> ClosestWord(std::string_view word, const std::vector<std::string>& known);

}  // namespace mpk
