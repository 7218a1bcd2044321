/*
 * Exercises DropDownList as a control inside a Dialog built from EditorLikeTemplate: sorted
 * insertion, selection, exact search, user choice and bulk filling. Selections made by the program
 * through SetCurSel are set against UserSelect, whose SelectionChanged notification reaches
 * handlers registered through Commands(). The bulk fills SetContents and SetSortedContents are
 * judged by a reference list in a second dialog, filled one text at a time with AddString. Texts
 * equal but for letter case keep the order they were added in, and several expected positions rest
 * on that rule.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text/ListCollation.h"
#include "platform/ui/Dialog.h"
#include "tests/ui/TestDialogs.h"

namespace ui_tests {

using namespace platform::ui;

namespace {

class DropDownListTest : public testing::Test {
  protected:
    DropDownListTest() : dialog(EditorLikeTemplate()), list(*dialog.Item<DropDownList>(ListId)) {
        dialog.Commands().On(ListId, Notification::SelectionChanged, [this](int32_t) { ++selectionChanges; });
    }
    Dialog dialog;
    // Refers to a control taken out of `dialog`, so `dialog` has to be declared first: members are
    // initialised in declaration order.
    DropDownList& list;
    int selectionChanges = 0;
};

// Each result is the position at the moment of insertion, and later texts can shift it: "Zed"
// reports 0 but ends at 6 once the six others have gone in before it.
TEST_F(DropDownListTest, AddStringInsertsAtTheSortedPlaceAfterEqualTexts) {
    EXPECT_EQ(list.AddString("Zed"), 0);
    EXPECT_EQ(list.AddString("Alpha"), 0);
    EXPECT_EQ(list.AddString("Mike"), 1);
    EXPECT_EQ(list.AddString("MIKE"), 2);  // equal to "Mike": goes after it
    EXPECT_EQ(list.AddString("mike"), 3);
    EXPECT_EQ(list.AddString("12 Bravo"), 0);
    EXPECT_EQ(list.AddString(""), 0);
    EXPECT_EQ(list.Texts(),
              (std::vector<std::string>{"", "12 Bravo", "Alpha", "Mike", "MIKE", "mike", "Zed"}));
    EXPECT_EQ(list.Count(), 7);
}

TEST_F(DropDownListTest, SelectionStaysOnItsEntryWhenTextsGoInBeforeIt) {
    list.AddString("Mike");
    list.AddString("Zed");
    ASSERT_EQ(list.SetCurSel(1), 1);
    // "Alpha" goes in at 0 and pushes "Zed" from 1 to 2, so the selection has to move by one to
    // stay on the same entry.
    list.AddString("Alpha");
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(list.Text(list.GetCurSel()), "Zed");
    list.AddString("Zulu");  // after the selection: no move
    EXPECT_EQ(list.GetCurSel(), 2);
    list.ResetContent();
    EXPECT_EQ(list.GetCurSel(), ListError);
    EXPECT_EQ(list.Count(), 0);
}

struct FindCase {
    const char* name;
    // The search begins at the position after this one and comes back to it last; a value outside
    // the list still searches every entry.
    int32_t start;
    std::string text;
    int32_t expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the object's raw bytes.
void PrintTo(const FindCase& c, std::ostream* os) {
    *os << c.name;
}

// The list: 0 Atlas, 1 Hunter, 2 HUNTER, 3 Zeus.
const FindCase kFindCases[] = {
    {"FromMinusOneSearchesFromZero", -1, "atlas", 0},
    {"BeginsAfterStart", 0, "hunter", 1},
    {"SkipsStartItself", 1, "hunter", 2},
    {"WrapsRoundToEarlierMatch", 2, "HUNTER", 1},
    {"StartItselfExaminedLast", 0, "ATLAS", 0},
    {"WrapsFromLastPosition", 3, "atlas", 0},
    {"StartAtLastFindsLast", 2, "zeus", 3},
    {"PrefixIsNoMatch", -1, "Hunt", ListError},
    {"LongerIsNoMatch", -1, "Zeus ", ListError},
    {"StartBeyondEndSearchesAll", 99, "zeus", 3},
    {"NegativeStartSearchesAll", -7, "Atlas", 0},
};

class DropDownListFind : public DropDownListTest, public testing::WithParamInterface<FindCase> {};

// With start 2 and "HUNTER" the entries are examined in the order 3, 0, 1. Position 1, "Hunter",
// already matches, so position 2 is not reached although it is spelled exactly alike.
TEST_P(DropDownListFind, ExactCaseInsensitiveWrappingRound) {
    const FindCase& c = GetParam();
    // "Hunter" goes in before "HUNTER", which fixes them at 1 and 2; the positions in kFindCases
    // depend on that.
    for (const char* text : {"Zeus", "Hunter", "Atlas", "HUNTER"}) {
        list.AddString(text);
    }
    ASSERT_EQ(list.Texts(), (std::vector<std::string>{"Atlas", "Hunter", "HUNTER", "Zeus"}));
    EXPECT_EQ(list.FindStringExact(c.start, c.text), c.expected);
}

// The case names become part of the test names, so they must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DropDownListFind, testing::ValuesIn(kFindCases),
                         [](const testing::TestParamInfo<FindCase>& info) { return info.param.name; });

TEST_F(DropDownListTest, FindInEmptyListFindsNothing) {
    EXPECT_EQ(list.FindStringExact(-1, ""), ListError);
    EXPECT_EQ(list.FindStringExact(0, "a"), ListError);
}

TEST_F(DropDownListTest, OutOfRangeSelectLeavesNoSelection) {
    for (const char* text : {"a", "b", "c"}) {
        list.AddString(text);
    }
    for (int32_t position : {3, 100, -1, -2}) {
        // Selects an entry anew in each round, so that the ListError read back shows the refused
        // call clearing a selection that was there.
        list.SetCurSel(1);
        EXPECT_EQ(list.SetCurSel(position), ListError) << position;
        EXPECT_EQ(list.GetCurSel(), ListError) << position;
        EXPECT_EQ(list.Text(position), "") << position;
    }
    EXPECT_EQ(list.SetCurSel(2), 2);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(selectionChanges, 0);  // the program's selections send nothing
}

TEST_F(DropDownListTest, UserChoiceNotifiesEvenWhenAlreadySelectedAndRefusesOutOfRange) {
    list.AddString("a");
    list.AddString("b");
    EXPECT_TRUE(list.UserSelect(1));
    EXPECT_TRUE(list.UserSelect(1));
    EXPECT_EQ(selectionChanges, 2);
    EXPECT_FALSE(list.UserSelect(2));
    EXPECT_FALSE(list.UserSelect(-1));
    // Unlike SetCurSel, a refused UserSelect keeps the earlier selection.
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(selectionChanges, 2);
}

TEST(DropDownListChoice, HandlerSeesTheNewSelection) {
    Dialog dialog(EditorLikeTemplate());
    DropDownList& list = *dialog.Item<DropDownList>(ListId);
    list.AddString("a");
    list.AddString("b");
    // Starts at a value that is no position. Reading 1 afterwards shows that UserSelect stores the
    // selection before it notifies, and that the handler has run by the time it returns.
    int32_t seen = -5;
    dialog.Commands().On(ListId, Notification::SelectionChanged, [&](int32_t) { seen = list.GetCurSel(); });
    list.UserSelect(1);
    EXPECT_EQ(seen, 1);
}

// Catalogue-like texts: case variants, hyphens, apostrophes, duplicates, digits, an empty name.
std::vector<std::string> MixedTexts() {
    const char* stems[] = {"Hunter", "hunter", "co-op", "Coop", "O'Neil", "oneil", "12th", "", "Zed", "a b"};
    std::vector<std::string> texts;
    unsigned state = 12345;
    for (int i = 0; i < 200; ++i) {
        // Unsigned arithmetic wraps, so the fixed seed gives the same texts on each run. With a
        // 32-bit unsigned the first state is 3554416254: (state >> 16) % 10 is 6, "12th"; (state
        // >> 8) % 3 is 0, so a letter follows; (state >> 20) % 26 is 9, 'J'. The first text is
        // "12thJ".
        state = state * 1103515245u + 12345u;
        std::string text = stems[(state >> 16) % 10];
        if ((state >> 8) % 3 == 0) {
            text += static_cast<char>('A' + (state >> 20) % 26);
        }
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> ByAddString(Dialog& dialog, const std::vector<std::string>& texts) {
    DropDownList& list = *dialog.Item<DropDownList>(ListId);
    // Emptying the list first lets one reference dialog serve several calls.
    list.ResetContent();
    for (const std::string& text : texts) {
        list.AddString(text);
    }
    return list.Texts();
}

// `texts` in the list order.
std::vector<std::string> InListOrder(const std::vector<std::string>& texts) {
    std::vector<std::string> sorted;
    // The order comes back as indexes into `texts`. Equal texts must keep their original order in
    // it, or "Hunter" and "hunter" could stand the other way round from how AddString leaves them.
    for (uint32_t index : platform::text::SortedOrderOf(
             texts.size(), [&texts](std::size_t i) { return std::string_view(texts[i]); })) {
        sorted.push_back(texts[index]);
    }
    return sorted;
}

TEST_F(DropDownListTest, BulkFillEqualsRepeatedAddString) {
    const std::vector<std::string> texts = MixedTexts();
    Dialog reference(EditorLikeTemplate());
    const std::vector<std::string> expected = ByAddString(reference, texts);

    // Texts in list order, as a catalogue sorted once hands them over.
    const std::vector<std::string> sorted = InListOrder(texts);
    // Leaves an entry and a selection behind, both of which the fill has to drop.
    list.AddString("left over");
    list.SetCurSel(0);
    list.SetContents(sorted);
    EXPECT_EQ(list.Texts(), expected);
    EXPECT_EQ(list.GetCurSel(), ListError);

    // Texts in any other order give what adding them in that order gives.
    list.SetContents(texts);
    EXPECT_EQ(list.Texts(), expected);
    // Reversing swaps texts that differ only in letter case, so this order needs a reference of
    // its own instead of `expected`.
    std::vector<std::string> reversed(texts.rbegin(), texts.rend());
    list.SetContents(reversed);
    EXPECT_EQ(list.Texts(), ByAddString(reference, reversed));
}

// The fill path of the catalogue lists: sorted texts shared rather than copied show what SetContents of the
// same texts shows, and a list that changes afterwards takes a copy, leaving the shared texts to the others.
TEST_F(DropDownListTest, SharedSortedFillEqualsTheCopyingFill) {
    const std::vector<std::string> texts = MixedTexts();
    Dialog reference(EditorLikeTemplate());
    const std::vector<std::string> expected = ByAddString(reference, texts);
    const std::vector<std::string> sorted = InListOrder(texts);
    const auto shared = std::make_shared<const std::vector<std::string>>(sorted);

    list.AddString("left over");
    list.SetCurSel(0);
    list.SetSortedContents(shared);
    EXPECT_EQ(list.Texts(), expected);
    EXPECT_EQ(list.Count(), static_cast<int32_t>(expected.size()));
    EXPECT_EQ(list.GetCurSel(), ListError);
    // Compares pointers, not texts: the list holds the very vector it was given.
    EXPECT_EQ(list.SharedContents(), shared);
    for (std::size_t p = 0; p < expected.size(); ++p) {
        EXPECT_EQ(list.Text(static_cast<int32_t>(p)), expected[p]);
        // For a text that occurs several times, both lists must report the same one of the equal
        // entries.
        EXPECT_EQ(list.FindStringExact(-1, expected[p]),
                  reference.Item<DropDownList>(ListId)->FindStringExact(-1, expected[p]));
    }

    const int32_t at = list.AddString("Mike");
    std::vector<std::string> withMike = expected;
    withMike.insert(withMike.begin() + at, "Mike");
    EXPECT_EQ(list.Texts(), withMike);
    EXPECT_EQ(list.SharedContents(), nullptr);
    EXPECT_EQ(*shared, sorted);  // untouched for every other list

    // ResetContent and SetContents each have to let go of the shared vector, so the list is filled
    // from it again before each of them.
    list.SetSortedContents(shared);
    list.ResetContent();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.SharedContents(), nullptr);
    list.SetSortedContents(shared);
    list.SetContents({"b", "a"});
    EXPECT_EQ(list.Texts(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list.SharedContents(), nullptr);
}

}  // namespace

}  // namespace ui_tests
