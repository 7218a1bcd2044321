// The closest known word to a mistyped one: what "did you mean ...?" offers, and when it offers nothing.

#include "tools/mpk/Suggestions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mpk {
namespace {

// A swap of two neighbouring letters costs 1, so "vreify" is one edit away where inserts, deletes
// and replaces alone would need two. An empty word costs the whole length of the other, 4 for
// "info". The 9 for "frobnicate" comes from keeping only its r and i: "f" to "ve" costs 2,
// dropping "obn" 3 and "cate" to "fy" 4.
TEST(Suggestions, EditDistanceCountsInsertsDeletesReplacesAndSwaps) {
    struct Case {
        const char* a;
        const char* b;
        std::size_t distance;
    };
    for (const Case& c : std::vector<Case>{{"verify", "verify", 0},
                                           {"verfy", "verify", 1},    // a letter left out
                                           {"veriffy", "verify", 1},  // one too many
                                           {"vrefiy", "verify", 2},   // two swaps
                                           {"vreify", "verify", 1},   // one swap
                                           {"varify", "verify", 1},   // one replaced
                                           {"", "info", 4},
                                           {"show", "", 4},
                                           {"frobnicate", "verify", 9}}) {
        EXPECT_EQ(EditDistance(c.a, c.b), c.distance) << c.a << " -> " << c.b;
    }
}

// An empty optional means no offer, so a wrong word and an unwanted word both fail. "check" gets
// none although "pack" is three edits away: drop c, turn h into p and e into a.
TEST(Suggestions, ClosestWordOffersOnlyWhatWasLikelyMeant) {
    const std::vector<std::string> commands = {"info",  "verify", "show", "diff",
                                               "build", "unpack", "pack", "replace"};
    struct Case {
        const char* typed;
        std::optional<std::string> offered;
    };
    for (const Case& c : std::vector<Case>{{"verfy", "verify"},
                                           {"vreify", "verify"},
                                           {"shwo", "show"},
                                           {"inof", "info"},
                                           {"unpakc", "unpack"},
                                           {"replcae", "replace"},
                                           {"dif", "diff"},
                                           // Closest first: "pak" is one edit from pack, two from unpack.
                                           {"pak", "pack"},
                                           {"frobnicate", std::nullopt},
                                           {"xy", std::nullopt},
                                           {"check", std::nullopt}}) {
        EXPECT_EQ(ClosestWord(c.typed, commands), c.offered) << c.typed;
    }
    // Options are compared with their dashes. "--jsn" is one insert from "--json" and three edits
    // from "--jobs", so the nearer one wins. "--bogus" is also three edits from "--jobs", its
    // nearest option, and gets no offer.
    const std::vector<std::string> options = {"--catalogues", "--jobs", "-j", "--json", "--help", "-h"};
    EXPECT_EQ(ClosestWord("--catalogue", options), "--catalogues");
    EXPECT_EQ(ClosestWord("--jsn", options), "--json");
    EXPECT_EQ(ClosestWord("--bogus", options), std::nullopt);
}

}  // namespace
}  // namespace mpk
