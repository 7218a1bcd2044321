#pragma once

// The fixed order of the sorted lists. Mission files store positions in sorted lists, so this order is part
// of the file format: it never depends on the machine's locale, and the catalogue code and the sorted list
// control both use these functions so that they agree on every position.
//
// The order, byte by byte (texts are 8-bit, compared as unsigned bytes):
//   1. control bytes 0x00-0x1F and 0x7F, in byte order;
//   2. the space;
//   3. punctuation and symbols (every other printable ASCII byte that is neither a digit nor a letter), in
//   ASCII
//      order: ! " # $ % & ' ( ) * + , - . / : ; < = > ? @ [ \ ] ^ _ ` { | } ~
//   4. the digits 0-9;
//   5. the letters, an upper-case letter weighing the same as its lower-case one (a = A < b = B < ...);
//   6. bytes 0x80-0xFF, in byte order, with no case folding (their meaning depends on a code page we do not
//      assume).
// Hyphen and apostrophe are passed over in a first comparison. Only when two texts are equal that way are
// they compared again with hyphen and apostrophe in their place among the punctuation. A shorter text that is
// a prefix of a longer one sorts first, so the empty text sorts before every other.
//
// Two texts therefore compare equal exactly when they are equal without regard to ASCII letter case; among
// equal texts a sorted list keeps the order of insertion (a new text goes after all texts equal to it).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

// Returns a negative value when `a` sorts before `b`, 0 when they are equal in the list order, a positive
// value when `a` sorts after `b`.
int Compare(std::string_view a, std::string_view b);

// The strict weak order of Compare, for std::stable_sort, std::upper_bound and the like.
struct ListLess {
    bool operator()(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }
};

// Whether `a` and `b` are equal without regard to ASCII letter case: the test of the exact, case-insensitive
// search in a sorted list. Equivalent to Compare(a, b) == 0.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// The position at which a sorted list inserts `text`: after every entry that sorts before it or compares
// equal to it. `sorted` must be in list order.
std::size_t InsertPosition(std::span<const std::string> sorted, std::string_view text);

// The list order of `count` texts that `textOf(i)` gives: element p of the result is the index of the text
// that a sorted list shows at position p after the texts were added one by one in index order (each after
// every text that compares equal to it). The one ordering of many texts, for the catalogues; a list that
// takes one text at a time places it with InsertPosition, which gives the same order (a test holds the two
// together).
template <typename TextOf>
std::vector<uint32_t> SortedOrderOf(std::size_t count, const TextOf& textOf) {
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), uint32_t{0});
    // Stable: equal texts keep their index order, as inserting each after its equals does.
    std::stable_sort(order.begin(), order.end(),
                     [&textOf](uint32_t x, uint32_t y) { return Compare(textOf(x), textOf(y)) < 0; });
    return order;
}

}  // namespace platform::text
