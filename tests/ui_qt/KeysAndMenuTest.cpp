// Keyboard and window routing of a DialogWindow: Enter, Escape and the close box, the system menu, the
// focus at start and the keyboard order.

#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "tests/ui_qt/QtTestDialogs.h"

namespace ui_qt_tests {

using namespace platform::ui;
namespace {

// One row of the routing table: which control gets the focus, what is then done to the window, and
// what the dialog must have recorded afterwards. A `result` of nullopt means that the dialog must
// still be running; any other value is also the code the window itself has to report. KeyRouting
// runs a row against a fresh dialog and window, so counts start from zero.
struct KeyCase {
    const char* name;
    int32_t focusId;
    std::function<void(qt::DialogWindow&, QWidget* focused)> act;
    int okCalls;
    int cancelCalls;
    std::optional<int32_t> result;
    std::vector<Event> events;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

// The key goes to whatever holds the application's focus, not to a named control, so the focus
// must be settled before the call.
void Press(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
}

// Enter has three outcomes here: on a field, radio button or list it accepts, on Reset it clicks
// that button and the dialog stays open, and on Quit it cancels. QuitId equals IdCancel, which is
// why the Quit rows expect one cancel call and no Clicked event.
const KeyCase kKeyCases[] = {
    {"EnterInFieldAccepts", PointsId, [](auto&, auto*) { Press(Qt::Key_Return); }, 1, 0, IdOk, {}},
    {"KeypadEnterAccepts", NoteId, [](auto&, auto*) { Press(Qt::Key_Enter); }, 1, 0, IdOk, {}},
    {"EnterOnRadioAccepts", LeftId, [](auto&, auto*) { Press(Qt::Key_Return); }, 1, 0, IdOk, {}},
    {"EnterOnListAccepts", UnitListId, [](auto&, auto*) { Press(Qt::Key_Return); }, 1, 0, IdOk, {}},
    {"EnterOnPushButtonClicksIt",
     ResetId,
     [](auto&, auto*) { Press(Qt::Key_Return); },
     0,
     0,
     std::nullopt,
     {{ResetId, Notification::Clicked}}},
    {"EnterOnCancelIdCancels", QuitId, [](auto&, auto*) { Press(Qt::Key_Return); }, 0, 1, IdCancel, {}},
    {"EscapeCancels", NoteId, [](auto&, auto*) { Press(Qt::Key_Escape); }, 0, 1, IdCancel, {}},
    {"CloseBoxCancels", PointsId, [](auto& w, auto*) { w.close(); }, 0, 1, IdCancel, {}},
    {"RejectCancels", PointsId, [](auto& w, auto*) { w.reject(); }, 0, 1, IdCancel, {}},
    {"ClickOnCancelIdCancels",
     PointsId,
     [](auto& w, auto*) { QTest::mouseClick(w.WidgetOf(QuitId), Qt::LeftButton); },
     0,
     1,
     IdCancel,
     {}},
};

class KeyRouting : public QtDialogTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyRouting, ReachesTheRightHook) {
    const KeyCase& c = GetParam();
    QWidget* focused = window->WidgetOf(c.focusId);
    focused->setFocus();
    QApplication::processEvents();
    // Stops the case here if the focus did not arrive, since Press would otherwise send its key to
    // another widget.
    ASSERT_EQ(QApplication::focusWidget(), focused);
    ASSERT_EQ(dialog.Focus(), dialog.GetDlgItem(c.focusId));  // the dialog knows where the focus is
    c.act(*window, focused);
    EXPECT_EQ(dialog.okCalls, c.okCalls);
    EXPECT_EQ(dialog.cancelCalls, c.cancelCalls);
    EXPECT_EQ(dialog.Result(), c.result);
    EXPECT_EQ(dialog.events, c.events);
    EXPECT_EQ(window->isVisible(), !c.result.has_value());  // the window goes exactly when the dialog ends
    if (c.result) {
        EXPECT_EQ(window->result(), *c.result);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyRouting, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// Builds its own dialog instead of using the fixture, because the style has to be in the template
// before the dialog and window are made from it. In the sample template Enter in PointsId gives
// one OK call; with Reset as the default button the same key gives a Clicked event and none.
TEST(KeyRoutingDefaultButton, EnterOutsideAPushButtonClicksTheDefaultButton) {
    DialogTemplate t = SampleTemplate();
    for (ControlTemplate& control : t.controls) {
        if (control.id == ResetId) {
            control.style |= ControlStyle::DefaultButton;
        }
    }
    RecordingDialog dialog(t);
    qt::DialogWindow window(dialog);
    window.Begin();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(qobject_cast<QPushButton*>(window.WidgetOf(ResetId))->isDefault());
    QTest::keyClick(window.WidgetOf(PointsId), Qt::Key_Return);
    EXPECT_EQ(dialog.events, (std::vector<Event>{{ResetId, Notification::Clicked}}));
    EXPECT_EQ(dialog.okCalls, 0);
}

// What a popup menu that opens during `open` shows; `choose` picks an item by its text (empty: Escape).
struct MenuSeen {
    // Stays false when no popup was active at the time the timer fired, which is how the
    // right-click test tells that a control kept the click.
    bool opened = false;
    QStringList items;  // separators as ""
};

// The timer is queued before `open` runs, because a menu may hold `open` in an event loop of its
// own until it closes; the timer then fires inside that loop and works the menu from there.
MenuSeen OpenMenu(const std::function<void()>& open, const QString& choose) {
    MenuSeen seen;
    QTimer::singleShot(0, [&seen, choose] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            return;
        }
        seen.opened = true;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            seen.items.append(action->isSeparator() ? QString() : action->text());
            // Separators are left out of the match, so an empty `choose` cannot pick one and falls
            // through to Escape.
            if (!action->isSeparator() && action->text() == choose) {
                chosen = action;
            }
        }
        if (chosen) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        } else {
            // Also reached when no item has the wanted text, so the menu closes and `open` can
            // return.
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    open();
    // Fires the timer if `open` returned without running an event loop. It must happen before the
    // return, as the lambda writes to the local `seen` by reference.
    QApplication::processEvents();
    return seen;
}

using SystemMenu = QtDialogTest;

// The separator and the Info item come from RecordingDialog::OnInitDialog, which appends them to
// the system menu behind Close.
TEST_F(SystemMenu, AltSpaceShowsCloseAndTheAddedItems) {
    const MenuSeen seen =
        OpenMenu([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::AltModifier); },
                 QStringLiteral("&Info sample..."));
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.items,
              (QStringList{QStringLiteral("&Close"), QString(), QStringLiteral("&Info sample...")}));
    EXPECT_EQ(dialog.sysCommands, (std::vector<std::pair<uint32_t, int32_t>>{{InfoCommand, 0}}));
    EXPECT_FALSE(dialog.HasEnded());
    EXPECT_TRUE(dialog.events.empty());  // Alt+Space did not press the focused control
}

TEST_F(SystemMenu, CloseItemRunsTheCancelHook) {
    OpenMenu([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::AltModifier); },
             QStringLiteral("&Close"));
    EXPECT_EQ(dialog.sysCommands, (std::vector<std::pair<uint32_t, int32_t>>{{SysCommandClose, 0}}));
    EXPECT_EQ(dialog.cancelCalls, 1);
    EXPECT_EQ(dialog.Result(), IdCancel);
}

TEST_F(SystemMenu, EscapeInTheMenuChoosesNothing) {
    const MenuSeen seen = OpenMenu(
        [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::AltModifier); }, QString());
    EXPECT_TRUE(seen.opened);
    EXPECT_TRUE(dialog.sysCommands.empty());
    EXPECT_FALSE(dialog.HasEnded());
}

TEST_F(SystemMenu, RightClickOpensItOnTheFreeAreaOnly) {
    // A right click arrives as a context menu event on the widget under the mouse, which passes it on to its
    // parent when it has no menu of its own.
    const auto rightClickAt = [](QWidget* target, QPoint at) {
        // The empty text makes OpenMenu dismiss with Escape whatever opens, so the test can expect
        // no system command at its end.
        return OpenMenu(
            [target, at] {
                QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
                QApplication::sendEvent(target, &event);
            },
            QString());
    };
    // Free area: the window itself, a label, the inside of a frame.
    EXPECT_TRUE(rightClickAt(window.get(), QPoint(window->width() - 3, window->height() - 3)).opened);
    QWidget* label = window->findChild<QWidget*>(QStringLiteral("control-1"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(rightClickAt(label, QPoint(2, 2)).opened);
    QWidget* frame = window->WidgetOf(FrameId);
    // The bottom right corner is clear of the controls inside the frame: in template units the
    // frame reaches to 205, 100, while its last radio button ends at 158, 82.
    EXPECT_TRUE(rightClickAt(frame, QPoint(frame->width() - 4, frame->height() - 4)).opened);
    // Controls that take input keep the click.
    EXPECT_FALSE(rightClickAt(window->WidgetOf(ResetId), QPoint(3, 3)).opened);
    EXPECT_FALSE(rightClickAt(window->WidgetOf(TypeId), QPoint(3, 3)).opened);
    EXPECT_TRUE(dialog.sysCommands.empty());
}

using Focus = QtDialogTest;

// PointsId is the first control in the template with a tab stop; NameId stands further left in the
// window but has none.
TEST_F(Focus, StartsOnTheFirstTabStop) {
    EXPECT_EQ(QApplication::focusWidget(), window->WidgetOf(PointsId));
    EXPECT_EQ(dialog.Focus(), dialog.GetDlgItem(PointsId));
}

TEST_F(Focus, InitHookThatSetsTheFocusKeepsIt) {
    struct ChoosingDialog : RecordingDialog {
        bool OnInitDialog() override {
            RecordingDialog::OnInitDialog();
            SetFocus(GetDlgItem(CheatId));
            // False goes with a focus set by the hook itself. Without that choice the focus would
            // start on PointsId, so CheatId shows that it was kept.
            return false;
        }
    } choosing;
    qt::DialogWindow choosingWindow(choosing);
    choosingWindow.Begin();
    choosingWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&choosingWindow));
    // The fixture's window is open too, and the application has a single focus widget, so this
    // window has to be the active one before the check.
    choosingWindow.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), choosingWindow.WidgetOf(CheatId));
}

TEST_F(Focus, TabFollowsTheTemplateOverTabStopsOnly) {
    std::vector<int32_t> visited;
    // The template has eight tab stops. Starting on PointsId, the eighth Tab comes back to it and
    // the ninth reaches LeftId again, which proves the wrap. RightId, the other three type buttons
    // and NameId are passed over.
    for (int step = 0; step < 9; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(qt::ControlIdOf(QApplication::focusWidget()));
        EXPECT_EQ(dialog.Focus(), dialog.GetDlgItem(visited.back()));
    }
    EXPECT_EQ(visited, (std::vector<int32_t>{LeftId, UnitListId, TypeId, NoteId, ResetId, QuitId, CheatId,
                                             PointsId, LeftId}));
}

// Lacking a tab stop takes a field out of the Tab order but not out of reach of the mouse, and
// Enter accepts from there as well.
TEST_F(Focus, ClickIntoAFieldWithoutTabStopFocusesIt) {
    QTest::mouseClick(window->WidgetOf(NameId), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), window->WidgetOf(NameId));
    EXPECT_EQ(dialog.Focus(), dialog.GetDlgItem(NameId));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.okCalls, 1);
}

// The opposite direction to the other focus tests: the dialog sets the focus and the widget
// follows. No events are processed in between, so the change has to take effect within the call.
TEST_F(Focus, ProgramFocusIsShown) {
    dialog.SetFocus(dialog.GetDlgItem(ResetId));
    EXPECT_EQ(QApplication::focusWidget(), window->WidgetOf(ResetId));
}

}  // namespace
}  // namespace ui_qt_tests
