#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/headless/HeadlessServices.h"
#include "platform/ui/headless/Scenario.h"
#include "tests/ui/TestDialogs.h"

namespace ui_tests {

using namespace platform::ui;

namespace {

using headless::HeadlessServices;
using headless::PaintCall;
using headless::Scenario;

FileDialogRequest OpenRequest() {
    FileDialogRequest request;
    request.mode = FileDialogMode::Open;
    request.title = "Open Velkora Multiplayer Data File";
    request.filters = {{"Velkora Multiplayer Data Files (*.mpk)", "*.mpk"}};
    request.initialDirectory = ".\\data\\savegame";
    request.defaultExtension = "mpk";
    request.options =
        FileDialogOption::FileMustExist | FileDialogOption::HideReadOnly | FileDialogOption::NoChangeDir;
    // The longest path accepted: a queued choice of 253 characters is returned, one of 254 comes
    // back as no choice.
    request.maxPathLength = 253;
    return request;
}

TEST(HeadlessServices, AnswersQuestionsInOrderAndRecordsThem) {
    HeadlessServices services(FailTest());
    Application app("/usr/bin/tarsoq", services);
    services.QueueAnswer(IdNo);
    services.QueueAnswer(IdYes);
    EXPECT_EQ(app.AskQuestion("Save?", MessageButtons::YesNoCancel, MessageIcon::Question), IdNo);
    EXPECT_EQ(app.AskQuestion("Again?", MessageButtons::YesNoCancel, MessageIcon::Question), IdYes);
    ASSERT_EQ(services.Questions().size(), 2u);
    EXPECT_EQ(services.Questions()[0].text, "Save?");
    // AskQuestion is given no caption; the one recorded equals the last part of the path passed to
    // Application.
    EXPECT_EQ(services.Questions()[0].caption, "tarsoq");
    EXPECT_EQ(services.Questions()[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(services.Questions()[0].icon, MessageIcon::Question);
    EXPECT_EQ(services.Questions()[1].text, "Again?");
    EXPECT_EQ(services.PendingAnswers(), 0u);
}

// With nothing queued, a question is answered with IdCancel and a file dialog with nullopt, so the
// calling code takes its cancel path instead of waiting. Each failure carries the question's text
// or the dialog's title, which tells which request was not foreseen.
TEST(HeadlessServices, UnexpectedRequestsAreFailuresAnsweredByCancel) {
    HeadlessServices services;  // failures recorded, not sent to the test
    EXPECT_EQ(services.MessageBox(MessageBoxRequest{"Changes?", "tarsoq", MessageButtons::YesNoCancel,
                                                    MessageIcon::Question}),
              IdCancel);
    EXPECT_EQ(services.RunFileDialog(OpenRequest()), std::nullopt);
    ASSERT_EQ(services.Failures().size(), 2u);
    EXPECT_NE(services.Failures()[0].find("Changes?"), std::string::npos);
    EXPECT_NE(services.Failures()[1].find("Open Velkora Multiplayer Data File"), std::string::npos);
    // The requests are recorded all the same.
    EXPECT_EQ(services.Questions().size(), 1u);
    EXPECT_EQ(services.FileDialogs().size(), 1u);
}

TEST(HeadlessServices, FileDialogsReturnQueuedChoicesAndRecordTheRequest) {
    HeadlessServices services(FailTest());
    services.QueueFileChoice("data/savegame/one.mpk");
    services.QueueFileChoice(std::nullopt);
    services.QueueFileChoice(std::string(254, 'p'));  // longer than the room given
    services.QueueFileChoice(std::string(253, 'p'));

    EXPECT_EQ(services.RunFileDialog(OpenRequest()), "data/savegame/one.mpk");
    EXPECT_EQ(services.RunFileDialog(OpenRequest()), std::nullopt);
    // Takes the 254-character choice. It is used up although it is refused, so the next call gets
    // the one of 253.
    EXPECT_EQ(services.RunFileDialog(OpenRequest()), std::nullopt);
    EXPECT_EQ(services.RunFileDialog(OpenRequest()), std::string(253, 'p'));

    // The first recorded request, checked field by field to show that it was kept as it was passed
    // in.
    const FileDialogRequest& seen = services.FileDialogs().front();
    EXPECT_EQ(seen.mode, FileDialogMode::Open);
    EXPECT_EQ(seen.title, "Open Velkora Multiplayer Data File");
    ASSERT_EQ(seen.filters.size(), 1u);
    EXPECT_EQ(seen.filters[0].description, "Velkora Multiplayer Data Files (*.mpk)");
    EXPECT_EQ(seen.filters[0].pattern, "*.mpk");
    EXPECT_EQ(seen.initialDirectory, ".\\data\\savegame");
    EXPECT_EQ(seen.defaultExtension, "mpk");
    EXPECT_EQ(seen.options, FileDialogOption::FileMustExist | FileDialogOption::HideReadOnly |
                                FileDialogOption::NoChangeDir);
}

// The smallest dialog the nested runs need. The icon and the label share IdStatic, so they can't
// be told apart by id, and the OK button carries DefaultButton, which is what ends a run that has
// no script.
DialogTemplate AboutTemplate() {
    DialogTemplate t;
    t.id = 100;
    t.caption = "About";
    t.style = WindowStyle::Popup | WindowStyle::Caption | WindowStyle::SystemMenu | WindowStyle::ModalFrame;
    ControlTemplate icon = MakeControl(IdStatic, ControlKind::Icon, "", 0, 0, 50, 14, ControlStyle::None);
    icon.iconResource = 128;
    t.controls = {
        icon, MakeControl(IdStatic, ControlKind::Label, "Version 1.0", 0, 0, 50, 14, ControlStyle::None),
        MakeControl(IdOk, ControlKind::PushButton, "OK", 0, 0, 50, 14,
                    ControlStyle::DefaultButton | ControlStyle::TabStop | ControlStyle::StartsGroup)};
    return t;
}

// A main dialog whose "New" button runs an About box modally from inside its command, as the editor does.
class RunsAbout : public Dialog {
  public:
    // The handler keeps a reference to `services` and uses it at each click, so the services must
    // outlive this dialog.
    explicit RunsAbout(Services& services) : Dialog(EditorLikeTemplate()) {
        Commands().On(NewId, Notification::Clicked, [this, &services](int32_t) {
            Dialog about(AboutTemplate());
            // Doesn't return until the nested run has ended, so `about` can live on the handler's
            // stack.
            aboutResults.push_back(services.RunModal(about));
        });
    }
    std::vector<int32_t> aboutResults;
};

TEST(HeadlessModal, NestedRunIsRecordedAndEndsWithItsDefaultButton) {
    HeadlessServices services(FailTest());
    RunsAbout dialog(services);
    Scenario scenario(services, dialog);
    scenario.Start();
    // No dialog script is queued here, so the About box is ended by its default button and yields
    // IdOk.
    ASSERT_TRUE(scenario.Click(NewId));

    // Serves the next nested run, so it has to be queued before the click that opens the box.
    // Escape then makes the second result IdCancel.
    services.QueueDialogScript([](Scenario& about) {
        EXPECT_EQ(about.Caption(), "About");
        about.PressEscape();
    });
    ASSERT_TRUE(scenario.Click(NewId));

    EXPECT_EQ(dialog.aboutResults, (std::vector<int32_t>{IdOk, IdCancel}));
    ASSERT_EQ(services.ModalRuns().size(), 2u);
    EXPECT_EQ(services.ModalRuns()[0].templateId, 100);
    EXPECT_EQ(services.ModalRuns()[0].caption, "About");
    // The texts follow the order of the template's controls; the icon contributes an empty one.
    EXPECT_EQ(services.ModalRuns()[0].controlTexts, (std::vector<std::string>{"", "Version 1.0", "OK"}));
    EXPECT_EQ(services.ModalRuns()[1].result, IdCancel);
    // The main dialog is untouched and still live.
    EXPECT_FALSE(scenario.Ended());
    // After a nested run, the main dialog is the live one again.
    EXPECT_EQ(services.LiveDialog(), &dialog);
}

TEST(HeadlessModal, MainRunStartsTheDialogRunsTheScriptAndReturnsTheResult) {
    HeadlessServices services(FailTest());
    RecordingDialog dialog;
    bool scriptRan = false;
    // The script runs inside RunModal, after the dialog has started and the focus has been set. It
    // serves one run: the second RunModal below would otherwise end in IdCancel too.
    services.SetMainScript([&](Scenario& s) {
        scriptRan = true;
        EXPECT_TRUE(s.TheDialog().IsStarted());
        EXPECT_EQ(s.FocusId(), DigitsId);
        s.Type(DigitsId, "12");
        s.CloseBox();
    });
    EXPECT_EQ(services.RunModal(dialog), IdCancel);
    EXPECT_TRUE(scriptRan);
    EXPECT_EQ(dialog.cancelCalls, 1);
    EXPECT_TRUE(services.ModalRuns().empty());  // the main run is not a nested one
    // Once the main run has ended, no dialog is live.
    EXPECT_EQ(services.LiveDialog(), nullptr);

    RecordingDialog open;
    EXPECT_EQ(services.RunModal(open), -1);  // no script ended it
    EXPECT_TRUE(open.IsStarted());
}

class ScenarioTest : public testing::Test {
  protected:
    ScenarioTest() : services(FailTest()), scenario(services, dialog) { scenario.Start(); }
    // `scenario` is built from the two members before it, so it has to stay last; it is also
    // destroyed first, while both still exist.
    HeadlessServices services;
    RecordingDialog dialog;
    Scenario scenario;
};

TEST_F(ScenarioTest, ActsThroughTheUserSideAndReadsTheWindow) {
    // False reports that some character was refused, not that nothing was typed: '4' and '2' still
    // go in.
    EXPECT_FALSE(scenario.Type(DigitsId, "4x2"));  // the x is dropped
    EXPECT_EQ(scenario.Text(DigitsId), "42");
    EXPECT_TRUE(scenario.Replace(FieldId, "mission.mpk"));
    EXPECT_TRUE(scenario.Backspace(FieldId));
    EXPECT_EQ(scenario.Text(FieldId), "mission.mp");
    EXPECT_EQ(scenario.FocusId(), FieldId);

    DropDownList& list = *dialog.Item<DropDownList>(ListId);
    list.AddString("Hunter");
    list.AddString("Atlas");
    // The text is matched without regard to letter case. "Atlas" has sorted in before "Hunter",
    // which therefore stands at 1.
    EXPECT_TRUE(scenario.Choose(ListId, "HUNTER"));
    EXPECT_EQ(scenario.Selection(ListId), 1);
    EXPECT_EQ(scenario.SelectedText(ListId), "Hunter");
    EXPECT_TRUE(scenario.Choose(ListId, 0));
    EXPECT_EQ(scenario.ListTexts(ListId), (std::vector<std::string>{"Atlas", "Hunter"}));

    EXPECT_TRUE(scenario.Click(TypeAId + 1));
    EXPECT_TRUE(scenario.IsChecked(TypeAId + 1));
    // Typing notifies once for each accepted character, hence two events for "4x2", while Replace
    // and Backspace notify once each. The AddString calls leave no event, because they are the
    // program's doing and not the user's.
    EXPECT_EQ(dialog.events, (std::vector<Event>{{DigitsId, Notification::TextChanged},
                                                 {DigitsId, Notification::TextChanged},
                                                 {FieldId, Notification::TextChanged},
                                                 {FieldId, Notification::TextChanged},
                                                 {ListId, Notification::SelectionChanged},
                                                 {ListId, Notification::SelectionChanged},
                                                 {TypeAId + 1, Notification::Clicked}}));
}

TEST_F(ScenarioTest, ClickingAPushButtonFocusesItSoEnterClicksItAgain) {
    ASSERT_TRUE(scenario.Click(NewId));
    // Enter goes to the focused push button, so the second event carries NewId again and the
    // dialog stays open.
    ASSERT_TRUE(scenario.PressEnter());
    EXPECT_EQ(dialog.events,
              (std::vector<Event>{{NewId, Notification::Clicked}, {NewId, Notification::Clicked}}));
    EXPECT_FALSE(scenario.Ended());
}

TEST_F(ScenarioTest, SystemMenuItemsAreChosenByTextOrId) {
    dialog.GetSystemMenu()->AppendSeparator();
    dialog.GetSystemMenu()->AppendItem(16, "&About tarsoq...");
    std::vector<SystemMenuItem> items = scenario.OpenSystemMenu();
    // The separator counts as an item, which puts the About entry at index 1.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].text, "&About tarsoq...");
    // The text is given without the '&' that marks the mnemonic in the item's own text.
    EXPECT_TRUE(scenario.ChooseSystemMenuItem("About tarsoq..."));
    // The number is the item's id, not its position. Both ways of choosing send the same command
    // id, 16.
    EXPECT_TRUE(scenario.ChooseSystemMenuItem(16u));
    EXPECT_EQ(dialog.SysCommandIds(), (std::vector<uint32_t>{16, 16}));
}

TEST_F(ScenarioTest, QueuedAnswersReachTheServices) {
    scenario.AnswerNextQuestion(IdYes);
    scenario.ChooseInNextFileDialog("a.mpk");
    scenario.CancelNextFileDialog();
    // Questions and file dialogs draw on separate queues, and each queue is served in the order it
    // was filled.
    EXPECT_EQ(services.MessageBox({}), IdYes);
    EXPECT_EQ(services.RunFileDialog(OpenRequest()), "a.mpk");
    EXPECT_EQ(services.RunFileDialog(OpenRequest()), std::nullopt);
}

// The services are made without FailTest(), because these failures are the expected outcome. The
// five are an id that isn't there, typing into a list, clicking a text field, choosing a text the
// list lacks and a menu item that doesn't exist. None of them may reach the dialog as an event.
TEST(ScenarioFailures, MissingOrWrongControlsAreReported) {
    HeadlessServices services;
    RecordingDialog dialog;
    Scenario scenario(services, dialog);
    scenario.Start();
    EXPECT_FALSE(scenario.Click(4242));
    EXPECT_FALSE(scenario.Type(ListId, "x"));
    EXPECT_FALSE(scenario.Click(FieldId));
    dialog.Item<DropDownList>(ListId)->AddString("Atlas");
    EXPECT_FALSE(scenario.Choose(ListId, "Zeus"));
    EXPECT_FALSE(scenario.ChooseSystemMenuItem("Nothing"));
    EXPECT_EQ(services.Failures().size(), 5u);
    EXPECT_TRUE(dialog.events.empty());
}

// The paint rule the editor uses for its minimised window, to show what the headless painter records.
class CentresIcon : public Dialog {
  public:
    CentresIcon() : Dialog(EditorLikeTemplate()) {}
    void OnPaint(Painter& painter) override {
        if (!IsIconic()) {
            return;
        }
        // Has to come before DrawIcon, or the background would cover the icon.
        painter.EraseIconBackground();
        Rect client = GetClientRect();
        Size icon = SystemIconSize();
        // The + 1 rounds an odd remainder up: a client 35 high with a 32-high icon gives (35 - 32
        // + 1) / 2 = 2, the same as a height of 36, where 5 / 2 is cut to 2.
        painter.DrawIcon((client.Width() - icon.width + 1) / 2, (client.Height() - icon.height + 1) / 2,
                         GetIcon(IconSize::Big));
    }
};

TEST(ScenarioPaint, RecordsWhatOnPaintDraws) {
    HeadlessServices services(FailTest());
    CentresIcon dialog;
    Scenario scenario(services, dialog);
    scenario.Start();
    Icon big{32, 32, std::vector<uint32_t>(32 * 32, 0xFFFFFFFFu)};
    dialog.SetIcon(big, IconSize::Big);
    // The window isn't minimised yet, so OnPaint returns early and records nothing, even though
    // the big icon is already set.
    EXPECT_TRUE(scenario.Paint().empty());

    scenario.Minimise(true);
    // Narrower than the icon but higher, so that one paint covers both a negative and a positive
    // remainder.
    scenario.ResizeClient(Size{30, 36});
    std::vector<PaintCall> calls = scenario.Paint();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, PaintCall::Kind::EraseIconBackground);
    EXPECT_EQ(calls[1].kind, PaintCall::Kind::DrawIcon);
    EXPECT_EQ(calls[1].x, 0);  // (30 - 32 + 1) / 2 truncates towards zero
    EXPECT_EQ(calls[1].y, 2);
    EXPECT_EQ(calls[1].icon, big);
}

}  // namespace

}  // namespace ui_tests
