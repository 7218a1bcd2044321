// The Qt services: modal runs of dialogs (nested ones too), the question box and the file dialogs.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "platform/ui/qt/FileDialogs.h"
#include "platform/ui/qt/QtServices.h"
#include "tests/ui_qt/QtTestDialogs.h"

namespace ui_qt_tests {

using namespace platform::ui;
namespace {

// Runs `act` on the modal window that the next modal run shows, once it is on the screen.
void WhenModal(std::function<void(QWidget*)> act) {
    // The zero timer fires only once an event loop runs, so this has to be queued before the
    // blocking modal call. `act` then runs inside that modal loop and has to end the window, or
    // the run never returns. The callback is moved into the lambda because this function has
    // returned by then.
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        // A failed assertion leaves just this lambda, so `act` is not run without a window to work
        // on.
        ASSERT_NE(modal, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(modal));
        act(modal);
    });
}

// A key pressed in `window`: it goes to the control that has the window's focus.
void PressIn(QWidget* window, Qt::Key key) {
    // QTest sends the key straight to the given widget, so the focused child is looked up here; a
    // window without a focused child takes the key itself.
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key);
}

// Escape goes through the dialog's cancel path once and its IdCancel becomes the result of the
// run. Afterwards neither the dialog nor the services may still refer to the window.
TEST(QtRunModal, ReturnsTheResultOfEndDialogAndLetsTheDialogGo) {
    qt::QtServices services;
    RecordingDialog dialog;
    bool wasShown = false;
    // Capturing locals by reference is fine here, because RunModal returns only after this
    // callback has ended the dialog.
    WhenModal([&](QWidget* modal) {
        wasShown = modal->isVisible();
        PressIn(modal, Qt::Key_Escape);
    });
    EXPECT_EQ(services.RunModal(dialog), IdCancel);
    EXPECT_TRUE(wasShown);
    EXPECT_EQ(dialog.initCalls, 1);
    EXPECT_EQ(dialog.cancelCalls, 1);
    EXPECT_EQ(dialog.Peer(), nullptr);
    EXPECT_EQ(services.ActiveWindow(), nullptr);
    dialog.Item<TextField>(NoteId)->SetWindowText("after the run");  // no window left to mirror into
}

// No WhenModal is queued here, so a run that showed the window in spite of EndDialog would wait
// for input that never comes. The result 42 has to come straight from the init hook.
TEST(QtRunModal, DialogThatEndsInItsInitHookIsNeverShown) {
    struct EndingDialog : RecordingDialog {
        bool OnInitDialog() override {
            EndDialog(42);
            return true;
        }
    } dialog;
    qt::QtServices services;
    EXPECT_EQ(services.RunModal(dialog), 42);
}

// The outer callback clicks ResetId, whose handler queues a second callback and starts the nested
// run. That callback accepts the box, the nested run returns IdOk, the click returns, and only
// then does Escape cancel the outer dialog.
TEST(QtRunModal, NestedRunIsModalOverTheRunningWindow) {
    qt::QtServices services;
    RecordingDialog main;
    DialogTemplate boxTemplate = SampleTemplate();
    boxTemplate.caption = "Nested";
    RecordingDialog box(boxTemplate);
    int32_t nestedResult = 0;
    QWidget* nestedParent = nullptr;
    bool nestedModal = false;
    main.alsoDo = [&](Event e) {
        // Other notifications of the main dialog must not open the box as well.
        if (e.id != ResetId) {
            return;
        }
        // Queued from inside the handler so that it fires in the nested loop, when the box is the
        // active modal window and no longer the main dialog.
        WhenModal([&](QWidget* modal) {
            nestedParent = modal->parentWidget();
            nestedModal = modal->isModal();
            EXPECT_EQ(modal->windowTitle(), QStringLiteral("Nested"));
            PressIn(modal, Qt::Key_Return);  // the focus is in a field: accept
        });
        nestedResult = services.RunModal(box);
    };
    WhenModal([&](QWidget* modal) {
        // This click returns only after the nested run is over, because the handler runs it
        // synchronously. The Escape that follows therefore reaches the main dialog and not the
        // box.
        QTest::mouseClick(dynamic_cast<qt::DialogWindow*>(modal)->WidgetOf(ResetId), Qt::LeftButton);
        PressIn(modal, Qt::Key_Escape);
    });
    EXPECT_EQ(services.RunModal(main), IdCancel);
    EXPECT_EQ(nestedResult, IdOk);
    EXPECT_EQ(box.okCalls, 1);
    // The parent pointer was taken while the box was open and is only compared with null here,
    // never followed.
    EXPECT_NE(nestedParent, nullptr);
    EXPECT_TRUE(nestedModal);
    EXPECT_EQ(main.cancelCalls, 1);
}

// One way for the user to end the question box and the id the service has to return for it. The
// name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct AnswerCase {
    const char* name;
    std::function<void(QMessageBox*)> answer;
    int32_t expected;
};

// GoogleTest finds this overload by argument lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

// QMessageBox::button gives null for a button the box does not have, so the first three cases rely
// on the request for Yes, No and Cancel. Escape and the close box both count as Cancel, and Enter
// takes Yes, the default answer.
const AnswerCase kAnswerCases[] = {
    {"Yes", [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, IdYes},
    {"No", [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, IdNo},
    {"Cancel", [](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); }, IdCancel},
    {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, IdCancel},
    {"CloseBox", [](QMessageBox* box) { box->close(); }, IdCancel},
    {"EnterTakesYes", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, IdYes},
};

class QtQuestion : public testing::TestWithParam<AnswerCase> {};

// The box exists only during the blocking call, so its properties are copied out while it is open
// and compared after the call has returned.
TEST_P(QtQuestion, ShowsTheQuestionAndReturnsTheAnswer) {
    qt::QtServices services;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        // The answer comes last, since it closes the box whose properties were just read.
        GetParam().answer(box);
    });
    const int32_t answer =
        services.MessageBox(MessageBoxRequest{"Changes have not been saved. Save this file now?", "tarsoq",
                                              MessageButtons::YesNoCancel, MessageIcon::Question});
    EXPECT_EQ(answer, GetParam().expected);
    EXPECT_EQ(title, QStringLiteral("tarsoq"));
    EXPECT_EQ(text, QStringLiteral("Changes have not been saved. Save this file now?"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

// The case names give test names such as
// Answers/QtQuestion.ShowsTheQuestionAndReturnsTheAnswer/Escape, so a failure tells which answer
// went wrong.
INSTANTIATE_TEST_SUITE_P(Answers, QtQuestion, testing::ValuesIn(kAnswerCases),
                         [](const testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// A working directory of its own with data/savegame/alpha.mpk, left again at the end.
class FileDialogTest : public testing::Test {
  protected:
    // The old directory is noted before the change, and the save directory is kept as an absolute
    // path for comparison with what the dialogs report. alpha.mpk is created empty, as the tests
    // need only its name.
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir(scratch.path()).mkpath(QStringLiteral("data/savegame")));
        QFile existing(scratch.filePath(QStringLiteral("data/savegame/alpha.mpk")));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        ASSERT_TRUE(QDir::setCurrent(scratch.path()));
        saveGames = QDir(scratch.path()).absoluteFilePath(QStringLiteral("data/savegame"));
    }
    // The scratch directory is removed when the fixture is destroyed, which is after this, so the
    // process is no longer inside it by then.
    void TearDown() override { QDir::setCurrent(previous); }

    // Builds the request for either mode. Opening demands an existing file, saving asks before it
    // replaces one; the other options are the same for both.
    static FileDialogRequest MissionRequest(FileDialogMode mode) {
        FileDialogRequest request;
        request.mode = mode;
        request.title = mode == FileDialogMode::Open ? "Open Velkora Multiplayer Data File"
                                                     : "Save Velkora Multiplayer Data File";
        request.filters = {FileFilter{"Velkora Multiplayer Data Files (*.mpk)", "*.mpk"}};
        // A relative path with backslashes: it has to be converted and resolved against the
        // current directory, which SetUp points at the scratch directory.
        request.initialDirectory = ".\\data\\savegame";
        request.defaultExtension = "mpk";
        request.options = FileDialogOption::HideReadOnly | FileDialogOption::NoChangeDir |
                          (mode == FileDialogMode::Open ? FileDialogOption::FileMustExist
                                                        : FileDialogOption::OverwritePrompt);
        request.maxPathLength = 253;
        return request;
    }

    QTemporaryDir scratch;
    QString previous;
    QString saveGames;
};

// The dialog is configured but not run, so its settings can be read back without any user input.
TEST_F(FileDialogTest, OpenDialogIsSetUpAsAsked) {
    QFileDialog dialog;
    qt::ConfigureFileDialog(dialog, MissionRequest(FileDialogMode::Open));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Open Velkora Multiplayer Data File"));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("Velkora Multiplayer Data Files (*.mpk)")});
    EXPECT_EQ(dialog.selectedNameFilter(), QStringLiteral("Velkora Multiplayer Data Files (*.mpk)"));
    EXPECT_EQ(dialog.directory().absolutePath(), saveGames);
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("mpk"));
}

TEST_F(FileDialogTest, SaveDialogAsksBeforeReplacingOnlyWhenAsked) {
    QFileDialog asking;
    qt::ConfigureFileDialog(asking, MissionRequest(FileDialogMode::Save));
    EXPECT_EQ(asking.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(asking.fileMode(), QFileDialog::AnyFile);
    EXPECT_FALSE(asking.testOption(QFileDialog::DontConfirmOverwrite));

    FileDialogRequest quiet = MissionRequest(FileDialogMode::Save);
    // Clears the one bit and leaves the other options as they were; Qt states the choice the other
    // way round, as DontConfirmOverwrite.
    quiet.options &= ~FileDialogOption::OverwritePrompt;
    QFileDialog notAsking;
    qt::ConfigureFileDialog(notAsking, quiet);
    EXPECT_TRUE(notAsking.testOption(QFileDialog::DontConfirmOverwrite));
}

// Backslashes, a leading dot and a trailing slash all come down to the same absolute path. A
// filter text that already carries its pattern stays as it is, while "Maps" with "*.map;*.mpk"
// gets the patterns added in brackets, separated by spaces.
TEST_F(FileDialogTest, DirectoriesAndFiltersInQtsForm) {
    EXPECT_EQ(qt::NativeDirectory(".\\data\\savegame"), saveGames);
    EXPECT_EQ(qt::NativeDirectory("data/savegame/"), saveGames);
    EXPECT_EQ(qt::NativeDirectory(scratch.path().toStdString()), QDir(scratch.path()).absolutePath());
    EXPECT_EQ(qt::QtFilterText(FileFilter{"Maps (*.map)", "*.map"}), QStringLiteral("Maps (*.map)"));
    EXPECT_EQ(qt::QtFilterText(FileFilter{"Maps", "*.map;*.mpk"}), QStringLiteral("Maps (*.map *.mpk)"));
}

// The limit is inclusive: "/tmp/abcde" has exactly 10 characters and is returned, "/tmp/abcdef"
// has 11 and gives no path.
TEST_F(FileDialogTest, PathLongerThanTheRoomFailsTheDialog) {
    FileDialogRequest request = MissionRequest(FileDialogMode::Open);
    request.maxPathLength = 10;
    EXPECT_EQ(qt::ChosenPath(QStringLiteral("/tmp/abcde"), request),
              std::optional<std::string>("/tmp/abcde"));
    EXPECT_EQ(qt::ChosenPath(QStringLiteral("/tmp/abcdef"), request), std::nullopt);
}

// Chooses `name` in the file dialog the next run shows, or cancels it for an empty name.
void ChooseInFileDialog(const QString& name) {
    // The name is captured by value because the callback runs after this function has returned,
    // when the caller's temporary string is gone.
    WhenModal([name](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        // The user types the name into the file name box, which has the focus, and presses Enter.
        QWidget* nameBox = dialog->focusWidget();
        // The cast also gives null for a null pointer, so this catches both a missing focus and a
        // focus on some other widget.
        ASSERT_NE(qobject_cast<QLineEdit*>(nameBox), nullptr);
        QTest::keyClicks(nameBox, name);
        QTest::keyClick(nameBox, Qt::Key_Return);
        // A dialog that is still open did not accept the name. Rejecting it lets the modal run
        // end, so the test fails instead of hanging.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the file dialog did not take " << name.toStdString();
            dialog->reject();
        }
    });
}

// Both names are typed without an extension. "alpha" can be opened because SetUp made alpha.mpk;
// "beta" names no existing file, so saving raises no question about replacing it.
TEST_F(FileDialogTest, ChosenFileComesBackWithTheDefaultExtension) {
    qt::QtServices services;
    ChooseInFileDialog(QStringLiteral("alpha"));
    EXPECT_EQ(services.RunFileDialog(MissionRequest(FileDialogMode::Open)),
              std::optional<std::string>((saveGames + QStringLiteral("/alpha.mpk")).toStdString()));
    ChooseInFileDialog(QStringLiteral("beta"));
    EXPECT_EQ(services.RunFileDialog(MissionRequest(FileDialogMode::Save)),
              std::optional<std::string>((saveGames + QStringLiteral("/beta.mpk")).toStdString()));
    EXPECT_EQ(QDir::currentPath(), scratch.path());  // the dialog leaves the current directory alone
}

// The empty name makes the helper reject the dialog, which has to come back as no path and not as
// an empty one.
TEST_F(FileDialogTest, CancelledDialogGivesNoPath) {
    qt::QtServices services;
    ChooseInFileDialog(QString());
    EXPECT_EQ(services.RunFileDialog(MissionRequest(FileDialogMode::Open)), std::nullopt);
}

}  // namespace
}  // namespace ui_qt_tests
