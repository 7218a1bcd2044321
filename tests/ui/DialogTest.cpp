#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "tests/ui/TestDialogs.h"

namespace ui_tests {

using namespace platform::ui;

namespace {

struct KeyCase {
    const char* name;
    int32_t focusId;  // IdStatic: leave the focus where Start put it
    std::function<bool(Dialog&)> act;
    int cancelCalls;
    int okCalls;
    std::optional<int32_t> result;
    std::vector<Event> events;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

const KeyCase kKeyCases[] = {
    {"EscapeCancels", IdStatic, [](Dialog& d) { return d.PressEscape(); }, 1, 0, IdCancel, {}},
    {"CloseBoxCancels", IdStatic, [](Dialog& d) { return d.CloseBox(); }, 1, 0, IdCancel, {}},
    {"ClickOnIdTwoCancels",
     IdStatic,
     [](Dialog& d) { return d.Item<PushButton>(ExitId)->UserClick(); },
     1,
     0,
     IdCancel,
     {}},
    {"EnterOnFieldAccepts", DigitsId, [](Dialog& d) { return d.PressEnter(); }, 0, 1, IdOk, {}},
    {"EnterOnRadioAccepts", SideAId, [](Dialog& d) { return d.PressEnter(); }, 0, 1, IdOk, {}},
    {"EnterOnPushButtonClicksIt",
     NewId,
     [](Dialog& d) { return d.PressEnter(); },
     0,
     0,
     std::nullopt,
     {{NewId, Notification::Clicked}}},
    {"EnterOnExitCancels", ExitId, [](Dialog& d) { return d.PressEnter(); }, 1, 0, IdCancel, {}},
    {"PlatformCloseCommandCancels",
     IdStatic,
     [](Dialog& d) { return d.ChooseSystemCommand(SysCommandClose); },
     1,
     0,
     IdCancel,
     {}},
    {"OtherSystemCommandDoesNothing",
     IdStatic,
     [](Dialog& d) { return d.ChooseSystemCommand(SysCommandMinimize); },
     0,
     0,
     std::nullopt,
     {}},
};

class DialogKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(DialogKeys, RouteToTheAcceptAndCancelHooks) {
    const KeyCase& c = GetParam();
    RecordingDialog dialog;
    dialog.Start();
    if (c.focusId != IdStatic) {
        ASSERT_TRUE(dialog.UserFocus(dialog.GetDlgItem(c.focusId)));
    }
    EXPECT_TRUE(c.act(dialog));
    EXPECT_EQ(dialog.cancelCalls, c.cancelCalls);
    EXPECT_EQ(dialog.okCalls, c.okCalls);
    EXPECT_EQ(dialog.Result(), c.result);
    EXPECT_EQ(dialog.events, c.events);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogKeys, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(DialogKeys, EnterClicksTheDefaultButtonWhenNoPushButtonHasTheFocus) {
    DialogTemplate source = EditorLikeTemplate();
    source.controls.push_back(
        MakeControl(OkId, ControlKind::PushButton, "OK", 0, 0, 50, 14, ControlStyle::DefaultButton));
    RecordingDialog dialog(source);
    dialog.Start();
    ASSERT_EQ(dialog.Focus()->Id(), DigitsId);
    dialog.PressEnter();
    EXPECT_EQ(dialog.okCalls, 1);  // id 1 unrouted: its click runs OnOK
    EXPECT_EQ(dialog.Result(), IdOk);
}

TEST(DialogKeys, CommandTableEntryForIdTwoReplacesTheCancelHook) {
    RecordingDialog dialog;
    int routed = 0;
    // RecordingDialog leaves id 2 unrouted; route it here.
    dialog.Commands().On(ExitId, Notification::Clicked, [&](int32_t) { ++routed; });
    dialog.Item<PushButton>(ExitId)->UserClick();
    EXPECT_EQ(routed, 1);
    EXPECT_EQ(dialog.cancelCalls, 0);
    EXPECT_FALSE(dialog.HasEnded());
    dialog.PressEscape();  // Escape still cancels
    EXPECT_EQ(dialog.cancelCalls, 1);
}

TEST(DialogEnd, EndedDialogRefusesUserInputAndKeepsItsFirstResult) {
    RecordingDialog dialog;
    dialog.Start();
    dialog.EndDialog(IdCancel);
    dialog.EndDialog(IdOk);
    EXPECT_EQ(dialog.Result(), IdCancel);

    EXPECT_FALSE(dialog.PressEnter());
    EXPECT_FALSE(dialog.PressEscape());
    EXPECT_FALSE(dialog.CloseBox());
    EXPECT_FALSE(dialog.Item<PushButton>(NewId)->UserClick());
    EXPECT_FALSE(dialog.Item<TextField>(FieldId)->UserTypeCharacter('a'));
    EXPECT_EQ(dialog.cancelCalls, 0);
    EXPECT_TRUE(dialog.events.empty());
    // The program may still update the window.
    dialog.Item<TextField>(FieldId)->SetWindowText("x");
    EXPECT_EQ(dialog.events, (std::vector<Event>{{FieldId, Notification::TextChanged}}));
}

TEST(DialogAccelerators, SendTheirCommandAsAClickUnlessAFocusedTextFieldKeepsTheKey) {
    RecordingDialog dialog;
    dialog.SetAccelerators({Accelerator{KeyModifier::Ctrl, 'N', NewId},
                            Accelerator{KeyModifier::Ctrl, 'Z', 1300, true},
                            Accelerator{KeyModifier::None, Key::F1, IdCancel}});
    dialog.Start();
    ASSERT_TRUE(dialog.UserFocus(dialog.GetDlgItem(SideAId)));
    EXPECT_TRUE(dialog.PressAccelerator(KeyModifier::Ctrl, 'N'));
    EXPECT_TRUE(dialog.PressAccelerator(KeyModifier::Ctrl, 'Z'));
    EXPECT_FALSE(dialog.PressAccelerator(KeyModifier::Ctrl | KeyModifier::Shift, 'N'));
    EXPECT_EQ(dialog.events,
              (std::vector<Event>{{NewId, Notification::Clicked}, {1300, Notification::Clicked}}));

    ASSERT_TRUE(dialog.UserFocus(dialog.GetDlgItem(FieldId)));
    EXPECT_FALSE(dialog.PressAccelerator(KeyModifier::Ctrl, 'Z'));  // the field's own undo
    EXPECT_TRUE(dialog.PressAccelerator(KeyModifier::Ctrl, 'N'));
    EXPECT_EQ(dialog.events.size(), 3u);

    // The cancel id falls back to the cancel hook as its button would; after the end nothing is sent.
    EXPECT_TRUE(dialog.PressAccelerator(KeyModifier::None, Key::F1));
    EXPECT_EQ(dialog.cancelCalls, 1);
    EXPECT_FALSE(dialog.PressAccelerator(KeyModifier::Ctrl, 'N'));
    EXPECT_EQ(dialog.events.size(), 3u);
}

// Records the files dropped on it.
class DropTarget : public RecordingDialog {
  public:
    using RecordingDialog::RecordingDialog;
    void OnDropFiles(const std::vector<std::string>& paths) override { dropped.push_back(paths); }
    std::vector<std::vector<std::string>> dropped;
};

TEST(DialogDrops, ReachTheHookOnlyWhenTheTemplateTakesFiles) {
    DialogTemplate taking = EditorLikeTemplate();
    taking.style |= WindowStyle::AcceptFiles;
    DropTarget target(taking);
    target.Start();
    EXPECT_TRUE(target.DropFiles({"a.mpk", "b.txt"}));
    EXPECT_EQ(target.dropped, (std::vector<std::vector<std::string>>{{"a.mpk", "b.txt"}}));

    DropTarget plain;
    plain.Start();
    EXPECT_FALSE(plain.DropFiles({"a.mpk"}));
    EXPECT_TRUE(plain.dropped.empty());

    target.EndDialog(IdCancel);
    EXPECT_FALSE(target.DropFiles({"c.mpk"}));
    EXPECT_EQ(target.dropped.size(), 1u);
}

TEST(DialogCommands, RangeEntriesPassTheIdAndUnroutedNotificationsDoNothing) {
    Dialog dialog(EditorLikeTemplate());
    std::vector<int32_t> typeClicks;
    int sideClicks = 0;
    dialog.Commands()
        .OnRange(TypeAId, TypeAId + 3, Notification::Clicked, [&](int32_t id) { typeClicks.push_back(id); })
        .On(SideAId, Notification::Clicked, [&](int32_t) { ++sideClicks; })
        .On(SideAId, Notification::Clicked, [&](int32_t) { sideClicks += 100; });  // shadowed by the first
    dialog.Item<RadioButton>(TypeAId + 3)->UserClick();
    dialog.Item<RadioButton>(TypeAId)->UserClick();
    dialog.Item<RadioButton>(SideAId)->UserClick();
    dialog.Item<RadioButton>(SideBId)->UserClick();  // no entry
    dialog.Item<PushButton>(NewId)->UserClick();     // no entry, not an accept or cancel id
    dialog.Item<TextField>(FieldId)->SetWindowText("no entry for text changes");
    EXPECT_EQ(typeClicks, (std::vector<int32_t>{TypeAId + 3, TypeAId}));
    EXPECT_EQ(sideClicks, 1);
    EXPECT_FALSE(dialog.HasEnded());
}

// The hook of the first show runs once, only after the init hook and never after the end.
class ShownCounter : public RecordingDialog {
  public:
    void OnShown() override { ++shownCalls; }
    int shownCalls = 0;
};

TEST(DialogShown, RunsItsHookOnceAfterStartAndNeverAfterTheEnd) {
    ShownCounter dialog;
    EXPECT_FALSE(dialog.Shown());
    EXPECT_EQ(dialog.shownCalls, 0);
    dialog.Start();
    EXPECT_TRUE(dialog.Shown());
    EXPECT_FALSE(dialog.Shown());
    EXPECT_EQ(dialog.shownCalls, 1);

    ShownCounter ended;
    ended.Start();
    ended.EndDialog(IdCancel);
    EXPECT_FALSE(ended.Shown());
    EXPECT_EQ(ended.shownCalls, 0);
}

TEST(DialogFocus, StartFocusesTheFirstUsableTabStopOnce) {
    DialogTemplate source = EditorLikeTemplate();
    source.controls[2].style |= ControlStyle::Disabled;  // the digits field
    int inits = 0;
    struct Counting : Dialog {
        Counting(DialogTemplate t, int& n) : Dialog(std::move(t)), count(n) {}
        bool OnInitDialog() override {
            ++count;
            return true;
        }
        int& count;
    } dialog(source, inits);
    EXPECT_EQ(dialog.Focus(), nullptr);
    EXPECT_TRUE(dialog.Start());
    EXPECT_FALSE(dialog.Start());
    EXPECT_EQ(inits, 1);
    ASSERT_NE(dialog.Focus(), nullptr);
    EXPECT_EQ(dialog.Focus()->Id(), SideAId);
}

TEST(DialogFocus, InitHookReturningFalseKeepsItsOwnFocus) {
    struct OwnFocus : Dialog {
        OwnFocus() : Dialog(EditorLikeTemplate()) {}
        bool OnInitDialog() override {
            SetFocus(GetDlgItem(NewId));
            return false;
        }
    } dialog;
    dialog.Start();
    EXPECT_EQ(dialog.Focus()->Id(), NewId);
}

TEST(DialogFocus, TabVisitsTabStopsInKeyboardOrderAndWraps) {
    Dialog dialog(EditorLikeTemplate());
    dialog.Start();
    std::vector<int32_t> visited{dialog.Focus()->Id()};
    for (int i = 0; i < 7; ++i) {
        dialog.PressTab();
        visited.push_back(dialog.Focus()->Id());
    }
    EXPECT_EQ(visited,
              (std::vector<int32_t>{DigitsId, SideAId, ListId, TypeAId, NewId, ExitId, CheckId, DigitsId}));
    EXPECT_FALSE(dialog.UserFocus(dialog.GetDlgItem(GroupId)));  // a group box takes no focus
}

TEST(DialogSystemMenu, AddedItemsSendTheirIdAndTheMenuNeedsTheStyle) {
    RecordingDialog dialog;
    SystemMenu* menu = dialog.GetSystemMenu();
    ASSERT_NE(menu, nullptr);
    menu->AppendSeparator();
    menu->AppendItem(16, "&About tarsoq...");
    ASSERT_EQ(menu->Items().size(), 2u);
    EXPECT_TRUE(menu->Items()[0].separator);
    EXPECT_EQ(menu->FindByText("About tarsoq..."), &menu->Items()[1]);
    EXPECT_EQ(menu->FindByText("&About tarsoq..."), &menu->Items()[1]);
    EXPECT_EQ(menu->FindByText("About"), nullptr);

    dialog.ChooseSystemCommand(16);
    EXPECT_EQ(dialog.SysCommandIds(), (std::vector<uint32_t>{16}));
    EXPECT_FALSE(dialog.HasEnded());

    DialogTemplate plain = EditorLikeTemplate();
    plain.style = WindowStyle::Popup | WindowStyle::Caption;
    RecordingDialog noMenu(plain);
    EXPECT_EQ(noMenu.GetSystemMenu(), nullptr);
    EXPECT_FALSE(noMenu.CloseBox());
    EXPECT_TRUE(noMenu.sysCommands.empty());
}

TEST(DialogSystemMenu, MnemonicMarkersAreRemovedForDisplay) {
    EXPECT_EQ(WithoutMnemonics("&About tarsoq..."), "About tarsoq...");
    EXPECT_EQ(WithoutMnemonics("Save && Exit"), "Save & Exit");
    EXPECT_EQ(WithoutMnemonics("Trailing&"), "Trailing&");
}

TEST(DialogWindow, CaptionIconsAndClientArea) {
    Dialog dialog(EditorLikeTemplate());
    EXPECT_EQ(dialog.WindowText(), "Test Dialog");
    dialog.SetWindowText("Multiplayer Mission Utility - a.mpk");
    EXPECT_EQ(dialog.WindowText(), "Multiplayer Mission Utility - a.mpk");

    EXPECT_EQ(dialog.OnQueryDragIcon(), nullptr);
    Icon big{32, 32, std::vector<uint32_t>(32 * 32, 0xFF0000FFu)};
    Icon small{16, 16, std::vector<uint32_t>(16 * 16, 0xFF00FF00u)};
    dialog.SetIcon(big, IconSize::Big);
    dialog.SetIcon(small, IconSize::Small);
    EXPECT_EQ(dialog.GetIcon(IconSize::Big), big);
    EXPECT_EQ(dialog.GetIcon(IconSize::Small), small);
    ASSERT_NE(dialog.OnQueryDragIcon(), nullptr);
    EXPECT_EQ(*dialog.OnQueryDragIcon(), big);

    dialog.SetClientSize(Size{30, 40});
    EXPECT_EQ(dialog.GetClientRect(), (Rect{0, 0, 30, 40}));
    EXPECT_EQ(Dialog::SystemIconSize(), (Size{32, 32}));
    EXPECT_FALSE(dialog.IsIconic());
    dialog.SetIconic(true);
    EXPECT_TRUE(dialog.IsIconic());
}

TEST(DialogWindow, ControlsComeFromTheTemplateInOrderWithTheirKinds) {
    Dialog dialog(EditorLikeTemplate());
    const DialogTemplate& source = dialog.Template();
    ASSERT_EQ(dialog.Controls().size(), source.controls.size());
    for (std::size_t i = 0; i < source.controls.size(); ++i) {
        EXPECT_EQ(dialog.Controls()[i]->Kind(), source.controls[i].kind) << i;
        EXPECT_EQ(dialog.Controls()[i]->Id(), source.controls[i].id) << i;
        EXPECT_EQ(dialog.Controls()[i]->WindowText(), source.controls[i].caption) << i;
    }
    EXPECT_NE(dialog.Item<DropDownList>(ListId), nullptr);
    EXPECT_EQ(dialog.Item<TextField>(ListId), nullptr);
    EXPECT_EQ(dialog.GetDlgItem(4242), nullptr);
    dialog.GetDlgItem(GroupId)->SetWindowText(" Force Group 1 - Side A ");
    EXPECT_EQ(dialog.GetDlgItem(GroupId)->WindowText(), " Force Group 1 - Side A ");
}

}  // namespace

}  // namespace ui_tests
