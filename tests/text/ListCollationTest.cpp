#include "platform/text/ListCollation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

struct OrderCase {
    const char* name;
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

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class CollationOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(CollationOrder, SortsBeforeAndIsAntisymmetric) {
    const OrderCase& c = GetParam();
    EXPECT_LT(collation::Compare(c.before, c.after), 0);
    EXPECT_GT(collation::Compare(c.after, c.before), 0);
    EXPECT_FALSE(collation::EqualIgnoringCase(c.before, c.after));
}

INSTANTIATE_TEST_SUITE_P(Cases, CollationOrder, testing::ValuesIn(kOrderCases),
                         [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

struct EqualCase {
    const char* name;
    std::string a;
    std::string b;
};

const EqualCase kEqualCases[] = {
    {"Identical", "Warhawk", "Warhawk"},  {"CaseFolded", "WARHAWK", "warhawk"},
    {"MixedCase", "Mad Cat", "mAD cAT"},  {"BothEmpty", "", ""},
    {"CaseWithHyphen", "Co-Op", "co-op"},
};

void PrintTo(const EqualCase& c, std::ostream* os) {
    *os << c.name;
}

class CollationEqual : public testing::TestWithParam<EqualCase> {};

TEST_P(CollationEqual, ComparesEqualAndMatchesExactSearch) {
    const EqualCase& c = GetParam();
    EXPECT_EQ(collation::Compare(c.a, c.b), 0);
    EXPECT_EQ(collation::Compare(c.b, c.a), 0);
    EXPECT_TRUE(collation::EqualIgnoringCase(c.a, c.b));
}

INSTANTIATE_TEST_SUITE_P(Cases, CollationEqual, testing::ValuesIn(kEqualCases),
                         [](const testing::TestParamInfo<EqualCase>& info) { return info.param.name; });

TEST(CollationExactMatch, FoldsOnlyAsciiLetters) {
    // 0xC9 and 0xE9 are a capital and small letter in some code pages; we assume none, so they differ.
    EXPECT_FALSE(collation::EqualIgnoringCase("\xC9", "\xE9"));
    // '@' and '`' sit 0x20 below 'A' and 'a'; a fold by bit flipping would confuse '[' with '{'.
    EXPECT_FALSE(collation::EqualIgnoringCase("[", "{"));
    EXPECT_FALSE(collation::EqualIgnoringCase("@", "`"));
    EXPECT_FALSE(collation::EqualIgnoringCase("abc", "abcd"));
    EXPECT_FALSE(collation::EqualIgnoringCase("co-op", "coop"));
}

TEST(CollationInsert, EqualTextGoesAfterEveryEqualEntry) {
    const std::vector<std::string> sorted = {"alpha", "Bravo", "bravo", "BRAVO", "charlie"};
    EXPECT_EQ(collation::InsertPosition(sorted, "bravo"), 4u);
    EXPECT_EQ(collation::InsertPosition(sorted, "b"), 1u);
    EXPECT_EQ(collation::InsertPosition(sorted, ""), 0u);
    EXPECT_EQ(collation::InsertPosition(sorted, "zulu"), 5u);
    EXPECT_EQ(collation::InsertPosition({}, "any"), 0u);
}

TEST(CollationInsert, SortedOrderMatchesOneByOneInsertion) {
    const std::vector<std::string> texts = {"Vulture", "",      "owens", "Owens",   "12",
                                            "co-op",   "coop",  "Co-op", "a b",     "ab",
                                            "-",       "\xE9t", "OWENS", "mad cat", "Mad-Cat"};
    std::vector<std::string> inserted;
    std::vector<std::size_t> expected;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::size_t at = collation::InsertPosition(inserted, texts[i]);
        inserted.insert(inserted.begin() + static_cast<std::ptrdiff_t>(at), texts[i]);
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), i);
    }
    EXPECT_EQ(collation::SortedOrder(texts), expected);

    const std::vector<std::string> listed = {"",      "-",     "12",    "a b",     "ab",
                                             "co-op", "Co-op", "coop",  "mad cat", "Mad-Cat",
                                             "owens", "Owens", "OWENS", "Vulture", "\xE9t"};
    EXPECT_EQ(inserted, listed);
}

}  // namespace

// The fast paths against the plain comparison: sort keys order every pair of texts as Compare does, and
// SortedOrder (which sorts by keys) gives what a stable sort with Compare gives.
TEST(CollationSortKey, OrdersEveryPairAsCompareDoes) {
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
    std::mt19937 random(7);
    const std::string alphabet = "aAbB-' 0z~\x01\xE9";
    for (int i = 0; i < 400; ++i) {
        std::string text;
        const std::size_t length = random() % 22;
        for (std::size_t k = 0; k < length; ++k) {
            text.push_back(alphabet[random() % alphabet.size()]);
        }
        texts.push_back(text);
    }
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    for (const std::string& a : texts) {
        const std::string keyA = collation::SortKey(a);
        for (const std::string& b : texts) {
            ASSERT_EQ(sign(keyA.compare(collation::SortKey(b))), sign(collation::Compare(a, b)))
                << "'" << a << "' against '" << b << "'";
        }
    }
    std::vector<std::size_t> plain(texts.size());
    std::iota(plain.begin(), plain.end(), std::size_t{0});
    std::stable_sort(plain.begin(), plain.end(), [&texts](std::size_t x, std::size_t y) {
        return collation::Compare(texts[x], texts[y]) < 0;
    });
    EXPECT_EQ(collation::SortedOrder(texts), plain);
    // Without room for keys the order comes from Compare alone, and is the same.
    const auto textOf = [&texts](std::size_t i) { return std::string_view(texts[i]); };
    const std::vector<uint32_t> byCompare = collation::SortedOrderOf(texts.size(), textOf, 0);
    EXPECT_EQ(std::vector<std::size_t>(byCompare.begin(), byCompare.end()), plain);
}
