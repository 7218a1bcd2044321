#pragma once

// Sorting many texts into the list order at once, for the catalogues: the order a sorted list gives after
// the texts were added one by one, together with where the runs of texts that compare equal begin. Gives
// exactly what a stable sort with Compare gives, in a few passes over the texts instead of some fifteen
// comparisons per text.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform::text {

struct ListSort {
    // Element p is the index in the texts of the text shown at list position p (as SortedOrderOf).
    std::vector<uint32_t> order;
    // Element p is 1 when the text at position p compares equal to the one at p - 1 (EqualIgnoringCase),
    // else 0; element 0 is 0.
    std::vector<uint8_t> equalsPrevious;
};

// The list order of `texts`: a radix sort on the first twelve characters of each text (as 6-bit codes in
// weight order), then texts that agree on them by their ten characters after the first ten, and so on;
// only texts that agree to their end, or up to a rare character, are compared in full. Memory: about 40
// bytes per text.
ListSort SortForList(std::span<const std::string_view> texts);

}  // namespace platform::text
