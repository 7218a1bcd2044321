// The editor's window as assistive technology and a small screen meet it: every control's accessible name
// and description as QAccessible reports them, the Details dialog's field of several lines, and a window
// that fits the screen's available area.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <string>

#include "app/DetailsDialog.h"
#include "app/Resource.h"
#include "app/tarsoq.h"
#include "app/tarsoqDlg.h"
#include "app/tarsoqResources.h"
#include "platform/ui/qt/DialogWindow.h"
#include "platform/ui/qt/FocusRing.h"
#include "platform/ui/qt/QtServices.h"
#include "platform/ui/qt/WindowScroller.h"
#include "tests/ui_qt/QtTestDialogs.h"

namespace ui_qt_tests {
namespace {

namespace id = app::id;

QString AccessibleText(QWidget* widget, QAccessible::Text kind) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(kind) : QString();
}

class EditorReach : public testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<qt::DialogWindow>(editor);
        window->Begin();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QWidget* W(int32_t control) const { return window->WidgetOf(control); }

    qt::QtServices services;
    app::MissionUtilityApp application{"tarsoq", services};
    app::MissionUtilityDialog editor{application};
    std::unique_ptr<qt::DialogWindow> window;
};

struct NameCase {
    int32_t id;
    const char* name;
};

TEST_F(EditorReach, ScreenReadersHearTheWindowsOwnWordsForEveryControl) {
    const NameCase cases[] = {
        {id::UnitList(4), "Side A, slot 4, unit"},
        {id::TypeButton(4, 1), "Side A, slot 4, type: W"},
        {id::PilotList(4), "Side A, slot 4, pilot"},
        {id::TypeButton(11, 3), "Side A, slot 11, type: V"},
        {id::SideAButton, "Side A"},
        {id::SideBButton, "Side B"},
        {id::MissionFileField, "Mission File"},
        {id::MapFileField, "Map File"},
        {id::PurchaseFileField, "Purchase File"},
        {id::MissionNameField, "Mission Name"},
        {id::ResourcePointsField, "RP's"},
        {id::DropCheatBox, "Drop Cheat"},
        {id::NewButton, "New"},
        {id::OpenButton, "Open"},
        {id::SaveButton, "Save"},
        {id::SaveAsButton, "Save As"},
        {id::AboutButton, "About"},
        {id::ExitButton, "Exit"},
        {id::GroupBox(1), "Force Group 1 - Side A"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(AccessibleText(W(c.id), QAccessible::Name).toStdString(), c.name) << c.id;
    }
    // Every control that takes input says what it is for.
    for (const auto& control : editor.Controls()) {
        const ControlKind kind = control->Kind();
        if (kind == ControlKind::Label || kind == ControlKind::GroupBox || kind == ControlKind::Icon) {
            continue;
        }
        EXPECT_FALSE(AccessibleText(W(control->Id()), QAccessible::Name).isEmpty()) << control->Id();
        EXPECT_FALSE(AccessibleText(W(control->Id()), QAccessible::Description).isEmpty()) << control->Id();
    }
    EXPECT_EQ(AccessibleText(W(id::TypeButton(4, 3)), QAccessible::Description).toStdString(),
              "A vehicle, which takes no pilot; the arrow keys choose among A, W, J and V");
    // Side B renames the roster.
    QTest::mouseClick(W(id::SideBButton), Qt::LeftButton);
    EXPECT_EQ(AccessibleText(W(id::PilotList(0)), QAccessible::Name).toStdString(), "Side B, slot 0, pilot");
}

TEST_F(EditorReach, TheLabelsAreTheirFieldsBuddies) {
    for (const auto& control : editor.Controls()) {
        if (control->Kind() != ControlKind::Label || control->Template().buddy < 0) {
            continue;  // the status line is a label of its own
        }
        auto* label = qobject_cast<QLabel*>(window->WidgetOf(*control));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->buddy(), W(control->Template().buddy)) << control->WindowText();
    }
}

TEST_F(EditorReach, TheDescriptionFieldTakesLinesAndKeepsItsRules) {
    app::DetailsDialog details("Ashfall Ridge", "First line\nsecond");
    qt::DialogWindow detailsWindow(details);
    detailsWindow.Begin();
    detailsWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&detailsWindow));
    auto* text = qobject_cast<QPlainTextEdit*>(detailsWindow.WidgetOf(app::DetailsDialog::kDescriptionField));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("First line\nsecond"));
    text->setFocus();
    text->moveCursor(QTextCursor::End);
    QTest::keyClick(text, Qt::Key_Return);  // a line break, not OK
    QTest::keyClicks(text, QStringLiteral("third"));
    EXPECT_FALSE(details.HasEnded());
    EXPECT_EQ(details.Description(), "First line\nsecond\nthird");
    // Tab leaves the field for OK; Enter there ends the dialog with OK.
    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_EQ(qt::ControlIdOf(QApplication::focusWidget()), IdOk);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(details.Result(), IdOk);
}

// Run at QT_SCALE_FACTOR=2 on a 1280 x 800 screen (the ctest ui_qt_window_fits_at_scale_factor_2), where the
// window at the desktop's font would be wider and taller than the screen.
TEST_F(EditorReach, TheWindowFitsTheScreensAvailableArea) {
    const QRect available = window->screen()->availableGeometry();
    EXPECT_LE(window->width() + qt::DialogWindow::FrameAllowance().width(), available.width());
    EXPECT_LE(window->height() + qt::DialogWindow::FrameAllowance().height(), available.height());
    // Every control lies within the window, unless the window scrolls (the case of the next test).
    for (const auto& control : editor.Controls()) {
        if (window->Scroller() != nullptr) {
            break;
        }
        EXPECT_TRUE(window->rect().contains(W(control->Id())->geometry().topLeft())) << control->Id();
    }
    // A screen big enough keeps the desktop's size; one too small gets the largest size that fits.
    const DialogTemplate editorTemplate = app::MissionEditorTemplate();
    EXPECT_EQ(qt::DialogWindow::FittingPointSize(editorTemplate, 9, QSize(4000, 3000), QSize(16, 48)), 9);
    const int small = qt::DialogWindow::FittingPointSize(editorTemplate, 9, QSize(640, 400), QSize(16, 48));
    EXPECT_LT(small, 9);
    const qt::DialogUnits units(qt::DialogFont(small));
    EXPECT_LE(units.X(512) + 16, 640);
    EXPECT_LE(units.Y(258) + 48, 400);
}

// Run on a 480 x 320 screen (the ctest ui_qt_window_scrolls_on_a_tiny_screen), where even the smallest font
// leaves the window too large: it takes the screen's room, scrolls, and brings the focused control into view.
TEST_F(EditorReach, AWindowTooLargeForTheScreenScrollsToTheFocusedControl) {
    const QSize room = window->screen()->availableGeometry().size() - qt::DialogWindow::FrameAllowance();
    EXPECT_LE(window->width(), room.width());
    EXPECT_LE(window->height(), room.height());
    const qt::DialogUnits& units = window->Units();
    const bool tooLarge = units.X(512) > room.width() || units.Y(258) > room.height();
    ASSERT_EQ(window->Scroller() != nullptr, tooLarge);
    // The tiny screen of the ctest: no font lays 512 dialog units out in fewer than 480 pixels.
    ASSERT_TRUE(tooLarge || room.width() >= 480);
    if (!tooLarge) {
        return;  // a screen with room: nothing to scroll
    }
    // The last row's push button and the status line below it come into view when they take the focus.
    QWidget* exit = W(id::ExitButton);
    exit->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(QRect(QPoint(0, 0), window->size()).contains(exit->geometry())) << exit->geometry().y();
    EXPECT_GT(window->Scroller()->Offset().y(), 0);
    // Back at the top, the first field again.
    W(id::MissionFileField)->setFocus();
    QApplication::processEvents();
    EXPECT_GE(W(id::MissionFileField)->geometry().top(), 0);
    EXPECT_EQ(window->Ring().geometry(), W(id::MissionFileField)
                                             ->geometry()
                                             .adjusted(-qt::FocusRing::kReach, -qt::FocusRing::kReach,
                                                       qt::FocusRing::kReach, qt::FocusRing::kReach));
}

}  // namespace
}  // namespace ui_qt_tests
