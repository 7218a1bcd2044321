/*
 * Checks that four functions agree on one list order: Compare, EqualIgnoringCase, InsertPosition
 * and SortedOrderOf. Two tables drive the parameterised tests, one of strictly ordered pairs and
 * one of equal pairs; both call Compare in both directions and hold its answer against
 * EqualIgnoringCase. The insertion tests then build an order twice, by inserting text after text
 * and by one sort, and require the same indices, which also means that equal texts must stay in
 * input order.
 */
#include "platform/text/ListCollation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace text_tests {

using namespace platform::text;

namespace {

// A pair in strict order. Several cases show that hyphens and apostrophes are passed over at
// first: "a" sorts before "-z" because a is compared with z, while a hyphen counted as punctuation
// would come first. Only when the rest is equal do they decide, which puts "co-op" before "coop".
struct OrderCase {
    const char* name;
    // A std::string, so that a text can hold a NUL byte; NulFirst builds one by length, since a
    // literal would end at the NUL.
    std::string before;
    std::string after;
};

// Each case: `before` sorts strictly before `after`.
const OrderCase kOrderCases[] = {
    {"EmptyBeforeSpace", "", " "},
    {"EmptyBeforeLetter", "", "a"},
    {"PrefixFirst", "atlas", "atlas2"},
    {"ControlBeforeSpace", "\t", " "},
    {"SpaceBeforePunctuation", " ", "!"},
    {"PunctuationBeforeDigit", "~", "0"},
    {"UnderscoreBeforeDigit", "_", "9"},
    {"DigitBeforeLetter", "9", "A"},
    {"DigitsInCharacterOrder", "10", "9"},
    {"PunctuationInAsciiOrder", "(", ")"},
    {"BracketBeforeUnderscore", "[", "_"},
    {"UpperFoldedBeforeLater", "Apple", "banana"},
    {"LowerBeforeLaterUpper", "apple", "BANANA"},
    {"SpaceBeforeLetterInWord", "mad cat", "madcat"},
    {"LetterBeforeHighByte", "z", "\x80"},
    {"HighBytesInByteOrder", "\xC9", "\xE9"},
    {"NulFirst", std::string(1, '\0'), "\x01"},
    {"HyphenPassedOverFirst", "co-op", "copper"},
    {"ApostrophePassedOverFirst", "o'brien", "obvious"},
    {"HyphenPassedOverAtStart", "a", "-z"},
    {"OnlyHyphenAfterEmpty", "", "-"},
    {"HyphenTieBreakAsPunctuation", "co-op", "coop"},
    {"ApostropheBeforeHyphenOnTie", "a'b", "a-b"},
    {"HyphenAloneSortsLikeEmpty", "-", " "},
    {"PassedOverDoesNotHideLength", "ab-", "abc"},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes, some of which are not printable.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class CollationOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(CollationOrder, SortsBeforeAndIsAntisymmetric) {
    const OrderCase& c = GetParam();
    EXPECT_LT(platform::text::Compare(c.before, c.after), 0);
    // The swapped call catches a comparison that answers "less" whichever way round it is asked.
    EXPECT_GT(platform::text::Compare(c.after, c.before), 0);
    // Texts that differ in order must not match either, even where only a hyphen separates them,
    // as in "co-op" and "coop".
    EXPECT_FALSE(platform::text::EqualIgnoringCase(c.before, c.after));
}

// The case name becomes part of the test name, so a new case needs a name that is unique in its
// table and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, CollationOrder, testing::ValuesIn(kOrderCases),
                         [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

struct EqualCase {
    const char* name;
    std::string a;
    std::string b;
};

// Pairs that differ in ASCII case at most. A hyphen has to stand in both texts, as in "Co-Op" and
// "co-op", for them to be equal.
const EqualCase kEqualCases[] = {
    {"Identical", "Warhawk", "Warhawk"},  {"CaseFolded", "WARHAWK", "warhawk"},
    {"MixedCase", "Mad Cat", "mAD cAT"},  {"BothEmpty", "", ""},
    {"CaseWithHyphen", "Co-Op", "co-op"},
};

void PrintTo(const EqualCase& c, std::ostream* os) {
    *os << c.name;
}

class CollationEqual : public testing::TestWithParam<EqualCase> {};

// Zero from Compare and a match from EqualIgnoringCase must go together, or a sorted list and a
// search in it would disagree about which entries are the same.
TEST_P(CollationEqual, ComparesEqualAndMatchesExactSearch) {
    const EqualCase& c = GetParam();
    EXPECT_EQ(platform::text::Compare(c.a, c.b), 0);
    EXPECT_EQ(platform::text::Compare(c.b, c.a), 0);
    EXPECT_TRUE(platform::text::EqualIgnoringCase(c.a, c.b));
}

INSTANTIATE_TEST_SUITE_P(Cases, CollationEqual, testing::ValuesIn(kEqualCases),
                         [](const testing::TestParamInfo<EqualCase>& info) { return info.param.name; });

TEST(CollationExactMatch, FoldsOnlyAsciiLetters) {
    // 0xC9 and 0xE9 are a capital and small letter in some code pages; we assume none, so they differ.
    EXPECT_FALSE(platform::text::EqualIgnoringCase("\xC9", "\xE9"));
    // '@' and '`' sit 0x20 below 'A' and 'a'; a fold by bit flipping would confuse '[' with '{'.
    EXPECT_FALSE(platform::text::EqualIgnoringCase("[", "{"));
    EXPECT_FALSE(platform::text::EqualIgnoringCase("@", "`"));
    // A text does not match a longer one that it begins.
    EXPECT_FALSE(platform::text::EqualIgnoringCase("abc", "abcd"));
    // The hyphen that ordering passes over at first still counts for a match.
    EXPECT_FALSE(platform::text::EqualIgnoringCase("co-op", "coop"));
}

TEST(CollationInsert, EqualTextGoesAfterEveryEqualEntry) {
    const std::vector<std::string> sorted = {"alpha", "Bravo", "bravo", "BRAVO", "charlie"};
    // Entries 1 to 3 all equal "bravo" but for case, so the new one goes behind them, at 4.
    EXPECT_EQ(platform::text::InsertPosition(sorted, "bravo"), 4u);
    // "b" begins "Bravo" and so sorts before it, right after "alpha".
    EXPECT_EQ(platform::text::InsertPosition(sorted, "b"), 1u);
    EXPECT_EQ(platform::text::InsertPosition(sorted, ""), 0u);
    // Past the last entry the position is the list's size, which means append.
    EXPECT_EQ(platform::text::InsertPosition(sorted, "zulu"), 5u);
    EXPECT_EQ(platform::text::InsertPosition({}, "any"), 0u);
}

// The two ways a list order is made, each checked against the other: a list inserts one text at a time
// (InsertPosition), a catalogue sorts all its names at once (SortedOrderOf).
std::vector<uint32_t> InsertedOneByOne(const std::vector<std::string>& texts,
                                       std::vector<std::string>& inserted) {
    // Both vectors get their new element at the same position, so `order[k]` stays the index in
    // `texts` of `inserted[k]`. For "b" then "a" the order goes from {0} to {1, 0}. `inserted`
    // must come in empty and leaves holding the sorted texts.
    std::vector<uint32_t> order;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::size_t at = platform::text::InsertPosition(inserted, texts[i]);
        inserted.insert(inserted.begin() + static_cast<std::ptrdiff_t>(at), texts[i]);
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint32_t>(i));
    }
    return order;
}

// The callback returns views into `texts`, which outlives the call, so no text is copied.
std::vector<uint32_t> SortedAtOnce(const std::vector<std::string>& texts) {
    return platform::text::SortedOrderOf(texts.size(),
                                         [&texts](std::size_t i) { return std::string_view(texts[i]); });
}

TEST(CollationInsert, SortedOrderMatchesOneByOneInsertion) {
    const std::vector<std::string> texts = {"Vulture", "",      "owens", "Owens",   "12",
                                            "co-op",   "coop",  "Co-op", "a b",     "ab",
                                            "-",       "\xE9t", "OWENS", "mad cat", "Mad-Cat"};
    std::vector<std::string> inserted;
    EXPECT_EQ(SortedAtOnce(texts), InsertedOneByOne(texts, inserted));

    // The order is also written out, because two methods that agree could still share a mistake.
    // The three spellings of "owens" stand in input order (indices 2, 3 and 12), and both
    // spellings of "co-op" come before "coop", although "coop" was given between them.
    const std::vector<std::string> listed = {"",      "-",     "12",    "a b",     "ab",
                                             "co-op", "Co-op", "coop",  "mad cat", "Mad-Cat",
                                             "owens", "Owens", "OWENS", "Vulture", "\xE9t"};
    EXPECT_EQ(inserted, listed);
}

}  // namespace

// Many texts that share beginnings, differ in case, hyphens and apostrophes or only in bytes past the
// printable ones: sorting them at once gives the order of inserting them one by one.
TEST(CollationInsert, SortingManyTextsAtOnceGivesTheOrderOfInsertingThemOneByOne) {
    std::vector<std::string> texts = {"",
                                      " ",
                                      "-",
                                      "'",
                                      "a",
                                      "A",
                                      "a-b",
                                      "ab",
                                      "a'b",
                                      "A-B",
                                      "abc",
                                      "ab-",
                                      "-ab",
                                      "0",
                                      "9",
                                      "~",
                                      "_",
                                      "\t",
                                      "\x7F",
                                      "\x80",
                                      "\xFF",
                                      "Zed",
                                      "zed",
                                      "(none)",
                                      "longer than sixteen bytes a",
                                      "longer than sixteen bytes b",
                                      "longer than sixteen-bytes a",
                                      "LONGER THAN SIXTEEN BYTES A"};
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    // Just twelve characters, so that random texts often share beginnings or differ only in case,
    // a hyphen or an apostrophe.
    const std::string alphabet = "aAbB-' 0z~\x01\xE9";
    for (int i = 0; i < 400; ++i) {
        std::string text;
        // Lengths run from 0 to 21, which gives empty texts as well as some longer than sixteen
        // bytes.
        const std::size_t length = random() % 22;
        for (std::size_t k = 0; k < length; ++k) {
            text.push_back(alphabet[random() % alphabet.size()]);
        }
        texts.push_back(text);
    }
    // Only working storage here: the comparison is between the two index orders.
    std::vector<std::string> inserted;
    EXPECT_EQ(SortedAtOnce(texts), InsertedOneByOne(texts, inserted));
}

}  // namespace text_tests
