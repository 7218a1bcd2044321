/*
 * Checks a text field's two ways in: text set by the program is stored as it is, while the user's
 * typing and whole edits must pass the refused characters, the limit and the digits-only style. A
 * change from either side calls the TextChanged handler before the call returns, and a refused
 * edit leaves the text alone and calls nothing. The tests count those calls, so a test that sets a
 * starting text does it before it registers its counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "tests/ui/TestDialogs.h"

namespace ui_tests {

using namespace platform::ui;

namespace {

// The handler must see the new text already in the field: the editor reads fields inside its handlers.
TEST(TextFieldNotification, ProgramAndUserChangesNotifyInsideTheCallWithTheNewText) {
    Dialog dialog(EditorLikeTemplate());
    std::vector<std::string> seen;
    dialog.Commands().On(FieldId, Notification::TextChanged,
                         [&](int32_t id) { seen.push_back(dialog.Item<TextField>(id)->Text()); });
    TextField& field = *dialog.Item<TextField>(FieldId);

    field.SetWindowText("mission.mpk");
    EXPECT_EQ(seen, std::vector<std::string>{"mission.mpk"});
    field.SetWindowText("mission.mpk");  // the same text notifies again
    field.SetWindowText("");
    EXPECT_TRUE(field.UserTypeCharacter('x'));
    EXPECT_TRUE(field.UserBackspace());
    EXPECT_FALSE(field.UserBackspace());  // nothing left to delete: no change, no notification
    EXPECT_EQ(seen, (std::vector<std::string>{"mission.mpk", "mission.mpk", "", "x", ""}));
}

TEST(TextFieldNotification, ProgramTextIsNotFiltered) {
    Dialog dialog(EditorLikeTemplate());
    TextField& digits = *dialog.Item<TextField>(DigitsId);
    // The field is digits-only by its template, refuses quotes and line breaks here and takes
    // three characters; the program's text breaks all three rules and still comes back whole.
    digits.SetRefusedCharacters("\"\r\n");
    digits.SetLimit(3);
    digits.SetWindowText("a \"quoted\"\nline");
    EXPECT_EQ(digits.Text(), "a \"quoted\"\nline");
}

// One row of typing. Each accepted character notifies once, so "12a3-4 " in a digits-only field
// gives "1234" and four notifications for seven keys.
struct InputCase {
    const char* name;
    bool digitsOnly;
    std::size_t limit;
    std::string start;  // set by the program, unfiltered
    std::string typed;  // typed one character at a time
    std::string expected;
    int notifications;
};

// googletest finds this by the argument's type and prints the case's name instead of the struct's
// bytes.
void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.name;
}

const InputCase kInputCases[] = {
    {"PlainTyping", false, TextField::NoLimit, "", "Ridge Run", "Ridge Run", 9},
    {"QuoteRefused", false, TextField::NoLimit, "", "a\"b", "ab", 2},
    {"LineBreaksRefused", false, TextField::NoLimit, "x", "\r\n", "x", 0},
    {"LimitStopsAtMaximum", false, 4, "", "abcdef", "abcd", 4},
    {"LimitCountsProgramText", false, 4, "abc", "de", "abcd", 1},
    {"OverLongProgramTextTakesNoMore", false, 2, "abcd", "e", "abcd", 0},
    {"DigitsOnlyTakesDigits", true, TextField::NoLimit, "", "12a3-4 ", "1234", 4},
    {"DigitsOnlyRefusesSign", true, TextField::NoLimit, "", "-5", "5", 1},
    {"ZeroLimitTakesNothing", false, 0, "", "a", "", 0},
};

class TextFieldInput : public testing::TestWithParam<InputCase> {};

TEST_P(TextFieldInput, RefusedCharactersChangeNothingAndNotifyNothing) {
    const InputCase& c = GetParam();
    DialogTemplate source = EditorLikeTemplate();
    // Index 1 is the FieldId control in the template's list, after the "Mission File" label; this
    // line has to follow if that order changes.
    source.controls[1].style = c.digitsOnly ? ControlStyle::DigitsOnly : ControlStyle::None;
    Dialog dialog(source);
    TextField& field = *dialog.Item<TextField>(FieldId);
    field.SetRefusedCharacters("\"\r\n");
    field.SetLimit(c.limit);
    // Set before the handler is registered, so the starting text is not counted. In
    // LimitCountsProgramText "abc" leaves room for one of four characters: 'd' is taken, 'e' is
    // refused, one notification.
    field.SetWindowText(c.start);

    int notifications = 0;
    dialog.Commands().On(FieldId, Notification::TextChanged, [&](int32_t) { ++notifications; });
    for (char ch : c.typed) {
        field.UserTypeCharacter(ch);
    }
    EXPECT_EQ(field.Text(), c.expected);
    EXPECT_EQ(notifications, c.notifications);
}

// The generated name becomes part of the test's name, so case names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TextFieldInput, testing::ValuesIn(kInputCases),
                         [](const testing::TestParamInfo<InputCase>& info) { return info.param.name; });

TEST(TextFieldInput, WholeEditIsRefusedIfAnyPartBreaksTheRules) {
    Dialog dialog(EditorLikeTemplate());
    TextField& field = *dialog.Item<TextField>(FieldId);
    field.SetRefusedCharacters("\"\r\n");
    field.SetLimit(8);
    int notifications = 0;
    dialog.Commands().On(FieldId, Notification::TextChanged, [&](int32_t) { ++notifications; });

    EXPECT_FALSE(field.UserSetText("two\nlines"));
    // Nine characters against a limit of eight: the edit is refused whole, not cut to the first
    // eight.
    EXPECT_FALSE(field.UserSetText("123456789"));
    EXPECT_EQ(field.Text(), "");
    EXPECT_EQ(notifications, 0);
    EXPECT_TRUE(field.UserSetText("12345678"));
    EXPECT_EQ(field.Text(), "12345678");
    EXPECT_EQ(notifications, 1);
}

// A text the program set may break the rules (a file's value); the user can clean it up but not add to it.
TEST(TextFieldInput, ProgramTextThatBreaksTheRulesCanOnlyBeCleanedUp) {
    Dialog dialog(EditorLikeTemplate());
    TextField& field = *dialog.Item<TextField>(FieldId);
    field.SetRefusedCharacters("\"\r\n");
    field.SetLimit(4);
    // Six characters against a limit of four, one of them refused: both rules are broken before
    // the user starts.
    field.SetWindowText("a\"bcde");

    EXPECT_FALSE(field.UserTypeCharacter('f'));   // grows past the limit
    // As long as the present text, six characters, but with two quotes instead of one.
    EXPECT_FALSE(field.UserSetText("a\"\"bcd"));  // one more refused character
    EXPECT_TRUE(field.UserBackspace());           // shorter, same quote
    EXPECT_EQ(field.Text(), "a\"bcd");
    // Five characters, still over the limit of four, but no longer than the five in the field.
    // "abcdef" below would grow it to six and is refused; from "abc" on, the plain limit holds
    // again.
    EXPECT_TRUE(field.UserSetText("abcde"));  // the quote removed, no longer than before
    EXPECT_FALSE(field.UserSetText("abcdef"));
    EXPECT_TRUE(field.UserSetText("abc"));
    EXPECT_TRUE(field.UserTypeCharacter('d'));
    EXPECT_FALSE(field.UserTypeCharacter('e'));
    EXPECT_EQ(field.Text(), "abcd");
}

TEST(TextFieldInput, DisabledOrHiddenFieldRefusesTheUser) {
    Dialog dialog(EditorLikeTemplate());
    TextField& field = *dialog.Item<TextField>(FieldId);
    field.Enable(false);
    EXPECT_FALSE(field.UserTypeCharacter('a'));
    EXPECT_FALSE(field.UserSetText("abc"));
    field.Enable(true);
    // Enabled but hidden: either state alone is enough to refuse the user.
    field.Show(false);
    EXPECT_FALSE(field.UserTypeCharacter('a'));
    field.Show(true);
    EXPECT_TRUE(field.UserTypeCharacter('a'));
    EXPECT_EQ(field.Text(), "a");
}

}  // namespace

}  // namespace ui_tests
