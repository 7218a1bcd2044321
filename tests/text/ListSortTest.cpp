#include "platform/text/ListSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/ListCollation.h"

namespace text_tests {
namespace {

// The plain path: a stable sort with Compare, and neighbours tested with EqualIgnoringCase.
platform::text::ListSort PlainSort(const std::vector<std::string>& texts) {
    platform::text::ListSort plain;
    plain.order.resize(texts.size());
    std::iota(plain.order.begin(), plain.order.end(), uint32_t{0});
    std::stable_sort(plain.order.begin(), plain.order.end(), [&texts](uint32_t x, uint32_t y) {
        return platform::text::Compare(texts[x], texts[y]) < 0;
    });
    plain.equalsPrevious.assign(texts.size(), 0);
    for (std::size_t p = 1; p < texts.size(); ++p) {
        plain.equalsPrevious[p] =
            platform::text::EqualIgnoringCase(texts[plain.order[p - 1]], texts[plain.order[p]]) ? 1 : 0;
    }
    return plain;
}

void ExpectSortsAsThePlainPath(const std::vector<std::string>& texts, const std::string& label) {
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    const platform::text::ListSort fast = platform::text::SortForList(views);
    const platform::text::ListSort plain = PlainSort(texts);
    ASSERT_EQ(fast.order, plain.order) << label;
    ASSERT_EQ(fast.equalsPrevious, plain.equalsPrevious) << label;
}

// Texts from `alphabet`, of 0 to `longest` bytes; `shared` is put in front of every other one, so that
// many texts agree on their first ten, twenty or thirty characters.
std::vector<std::string> RandomTexts(std::mt19937& random, std::size_t count, const std::string& alphabet,
                                     std::size_t longest, const std::string& shared) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < count; ++i) {
        std::string text = i % 2 == 0 ? shared : std::string();
        const std::size_t length = random() % (longest + 1);
        for (std::size_t k = 0; k < length; ++k) {
            text.push_back(alphabet[random() % alphabet.size()]);
        }
        texts.push_back(text);
    }
    return texts;
}

// The radix path against the plain stable sort, on sets made to meet each of its rules: equal texts and
// case variants (kept in index order, marked equal), hyphen and apostrophe (passed over, then deciding
// among otherwise equal texts), characters that share a class code (control bytes, rare punctuation,
// bytes above 0x7F), texts that agree on one, two or three words of ten characters, empty texts, runs
// longer than sixteen, and inputs already sorted, reversed and shuffled.
TEST(ListSortFastPath, GivesThePlainStableSortsOrderAndEqualRuns) {
    const std::vector<std::string> tricky = {"",
                                             "",
                                             "a",
                                             "A",
                                             "a-",
                                             "-a",
                                             "'a",
                                             "a'",
                                             "co-op",
                                             "Co-op",
                                             "coop",
                                             "COOP",
                                             "co'op",
                                             "(none)",
                                             "(NONE)",
                                             "\t",
                                             "\x01",
                                             "\x1F",
                                             "\x7F",
                                             "\x80",
                                             "\xE9t\xE9",
                                             "\xC9T\xC9",
                                             "\xFF",
                                             "<=>",
                                             "<",
                                             "=",
                                             ">",
                                             "{|}~",
                                             "`",
                                             "\\",
                                             "^",
                                             "ten chars!",
                                             "ten chars!x",
                                             "ten chars!X",
                                             "ten chars-!",
                                             "ten-chars!",
                                             "twenty characters ok",
                                             "twenty characters ok2",
                                             "twenty characters oK",
                                             "twenty characters ok\x01z",
                                             "twenty characters ok\x01Z",
                                             "twenty characters ok\x02",
                                             "thirty characters in the name a",
                                             "thirty characters in the name b",
                                             "Thirty characters in the name A",
                                             "thirty characters in the name",
                                             "thirty characters in the name-a",
                                             "abc\x01"
                                             "def",
                                             "abc\x01"
                                             "abc",
                                             "abc\x02",
                                             "abc\x01",
                                             "abc",
                                             "0",
                                             "9",
                                             "10",
                                             "Zed",
                                             "zed",
                                             "ZED"};
    ExpectSortsAsThePlainPath(tricky, "tricky");
    std::vector<std::string> reversed = tricky;
    std::reverse(reversed.begin(), reversed.end());
    ExpectSortsAsThePlainPath(reversed, "tricky, reversed");
    std::vector<std::string> sorted = tricky;
    std::stable_sort(sorted.begin(), sorted.end(), platform::text::ListLess());
    ExpectSortsAsThePlainPath(sorted, "tricky, sorted");
    // Short lists have their words compared, long ones radix sorted: the same texts again past that length.
    std::vector<std::string> repeated;
    for (int copy = 0; copy < 6; ++copy) {
        repeated.insert(repeated.end(), reversed.begin(), reversed.end());
    }
    ExpectSortsAsThePlainPath(repeated, "tricky, six times");

    std::mt19937 random(12);
    const std::string names = "abcABC -'019()";
    const std::string anyByte = "aA-'\x01\x7F\x80\xFF <_~z9";
    for (const std::string& shared :
         {std::string(), std::string("Commander "), std::string("a-b'c d-e'f g-h'i j")}) {
        for (std::size_t longest : {3, 12, 25, 40}) {
            std::vector<std::string> texts = RandomTexts(random, 300, names, longest, shared);
            ExpectSortsAsThePlainPath(texts, "names '" + shared + "' " + std::to_string(longest));
            texts = RandomTexts(random, 300, anyByte, longest, shared);
            ExpectSortsAsThePlainPath(texts, "bytes '" + shared + "' " + std::to_string(longest));
        }
    }
    // Many equal texts and many near-equal ones: runs far longer than sixteen.
    std::vector<std::string> crowd;
    for (int i = 0; i < 500; ++i) {
        crowd.push_back(i % 3 == 0   ? "Same Name"
                        : i % 3 == 1 ? "SAME NAME"
                                     : "same name " + std::to_string(i % 7));
        crowd.push_back("a long shared beginning, then " + std::to_string(499 - i));
    }
    ExpectSortsAsThePlainPath(crowd, "crowd");
    std::shuffle(crowd.begin(), crowd.end(), random);
    ExpectSortsAsThePlainPath(crowd, "crowd, shuffled");
    ExpectSortsAsThePlainPath(RandomTexts(random, 20000, names, 16, "Unit "), "catalogue-sized");
    ExpectSortsAsThePlainPath({}, "none");
    ExpectSortsAsThePlainPath({"only"}, "one");
}

// The layouts that change which passes the radix sort makes and how its keys are laid out: texts that all
// share their first ten characters (the first digit is the same everywhere, so only the characters after
// it decide), with a hyphen, an apostrophe or a character of a shared class right at the eleventh or
// twelfth place; an odd number of texts (one key is left in the middle of each pass), short ones whose
// second words all are empty and longer ones; and more texts than 16 bits can count (the index takes
// more of each key).
TEST(ListSortFastPath, GivesThePlainOrderWhateverPassesTheRadixSortTakes) {
    std::mt19937 random(21);
    const std::string afterTen = "aA-'\x01\x7F\x80 09(";
    for (const std::string& shared : {std::string("0123456789"), std::string("abcdefghi-j"),
                                      std::string("Same begin"), std::string("abcdefghij\x01")}) {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < 777; ++i) {
            std::string text = shared;
            const std::size_t length = random() % 4;
            for (std::size_t k = 0; k < length; ++k) {
                text.push_back(afterTen[random() % afterTen.size()]);
            }
            texts.push_back(text);
        }
        ExpectSortsAsThePlainPath(texts, "all share '" + shared + "'");
    }
    const std::string names = "abcABC -'019()";
    ExpectSortsAsThePlainPath(RandomTexts(random, 2001, names, 9, ""), "an odd count of short texts");
    ExpectSortsAsThePlainPath(RandomTexts(random, 70001, names, 16, "Commander "), "past 16 bits of index");
}

}  // namespace
}  // namespace text_tests
