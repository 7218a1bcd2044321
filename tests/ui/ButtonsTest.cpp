#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Dialog.h"
#include "tests/ui/TestDialogs.h"

namespace ui_tests {

using namespace platform::ui;

namespace {

std::vector<bool> TypeButtons(const Dialog& dialog) {
    std::vector<bool> checks;
    for (int32_t id = TypeAId; id <= TypeAId + 3; ++id) {
        checks.push_back(dialog.IsDlgButtonChecked(id));
    }
    return checks;
}

TEST(RadioButtons, UserClickChecksItClearsItsGroupOnlyAndNotifiesEvenIfChecked) {
    RecordingDialog dialog;
    dialog.CheckRadioButton(SideAId, SideBId, SideAId);
    dialog.CheckRadioButton(TypeAId, TypeAId + 3, TypeAId);

    ASSERT_TRUE(dialog.Item<RadioButton>(TypeAId + 2)->UserClick());
    EXPECT_EQ(TypeButtons(dialog), (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(dialog.IsDlgButtonChecked(SideAId));  // another group
    ASSERT_TRUE(dialog.Item<RadioButton>(TypeAId + 2)->UserClick());
    EXPECT_EQ(TypeButtons(dialog), (std::vector<bool>{false, false, true, false}));

    ASSERT_TRUE(dialog.Item<RadioButton>(SideBId)->UserClick());
    EXPECT_FALSE(dialog.IsDlgButtonChecked(SideAId));
    EXPECT_TRUE(dialog.IsDlgButtonChecked(SideBId));
    EXPECT_EQ(TypeButtons(dialog), (std::vector<bool>{false, false, true, false}));

    EXPECT_EQ(dialog.events, (std::vector<Event>{{TypeAId + 2, Notification::Clicked},
                                                 {TypeAId + 2, Notification::Clicked},
                                                 {SideBId, Notification::Clicked}}));
}

TEST(RadioButtons, HandlerSeesTheGroupAlreadyUpdated) {
    Dialog dialog(EditorLikeTemplate());
    std::vector<bool> seen;
    dialog.Commands().OnRange(TypeAId, TypeAId + 3, Notification::Clicked,
                              [&](int32_t) { seen = TypeButtons(dialog); });
    dialog.CheckRadioButton(TypeAId, TypeAId + 3, TypeAId);
    dialog.Item<RadioButton>(TypeAId + 3)->UserClick();
    EXPECT_EQ(seen, (std::vector<bool>{false, false, false, true}));
}

struct CheckRangeCase {
    const char* name;
    int32_t first;
    int32_t last;
    int32_t check;
    std::vector<bool> expected;  // type buttons A, W, J, V after the call, starting with all four checked
};

void PrintTo(const CheckRangeCase& c, std::ostream* os) {
    *os << c.name;
}

const CheckRangeCase kCheckRangeCases[] = {
    {"ChecksOneClearsRest", TypeAId, TypeAId + 3, TypeAId + 1, {false, true, false, false}},
    {"CheckOutsideClearsAll", TypeAId, TypeAId + 3, TypeAId + 4, {false, false, false, false}},
    {"CheckBelowClearsAll", TypeAId, TypeAId + 3, TypeAId - 1, {false, false, false, false}},
    {"TouchesOnlyTheRange", TypeAId + 1, TypeAId + 2, TypeAId + 2, {true, false, true, true}},
    {"EmptyRangeTouchesNothing", TypeAId + 3, TypeAId, TypeAId, {true, true, true, true}},
};

class CheckRadioButtonRange : public testing::TestWithParam<CheckRangeCase> {};

TEST_P(CheckRadioButtonRange, SetsExactlyTheRangeAndSendsNothing) {
    const CheckRangeCase& c = GetParam();
    RecordingDialog dialog;
    for (int32_t id = TypeAId; id <= TypeAId + 3; ++id) {
        dialog.Item<RadioButton>(id)->SetCheck(true);
    }
    dialog.CheckRadioButton(c.first, c.last, c.check);
    EXPECT_EQ(TypeButtons(dialog), c.expected);
    EXPECT_TRUE(dialog.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckRadioButtonRange, testing::ValuesIn(kCheckRangeCases),
                         [](const testing::TestParamInfo<CheckRangeCase>& info) { return info.param.name; });

TEST(CheckBox, UserClickTogglesAndNotifiesProgramCheckSendsNothing) {
    RecordingDialog dialog;
    CheckBox& box = *dialog.Item<CheckBox>(CheckId);
    box.SetCheck(true);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(CheckId));
    EXPECT_TRUE(dialog.events.empty());
    box.UserClick();
    EXPECT_FALSE(box.IsChecked());
    box.UserClick();
    EXPECT_TRUE(box.IsChecked());
    EXPECT_EQ(dialog.events,
              (std::vector<Event>{{CheckId, Notification::Clicked}, {CheckId, Notification::Clicked}}));
}

TEST(Buttons, DisabledButtonsRefuseClicks) {
    RecordingDialog dialog;
    for (int32_t id : {NewId, SideAId, CheckId}) {
        dialog.GetDlgItem(id)->Enable(false);
    }
    EXPECT_FALSE(dialog.Item<PushButton>(NewId)->UserClick());
    EXPECT_FALSE(dialog.Item<RadioButton>(SideAId)->UserClick());
    EXPECT_FALSE(dialog.Item<CheckBox>(CheckId)->UserClick());
    EXPECT_FALSE(dialog.IsDlgButtonChecked(SideAId));
    EXPECT_FALSE(dialog.IsDlgButtonChecked(CheckId));
    EXPECT_TRUE(dialog.events.empty());
}

TEST(Buttons, IsDlgButtonCheckedIsFalseForOtherControls) {
    Dialog dialog(EditorLikeTemplate());
    EXPECT_FALSE(dialog.IsDlgButtonChecked(FieldId));
    EXPECT_FALSE(dialog.IsDlgButtonChecked(4242));
}

}  // namespace

}  // namespace ui_tests
