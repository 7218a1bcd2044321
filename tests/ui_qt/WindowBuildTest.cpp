// The window a DialogWindow builds from a template, and how it mirrors what the program does to the control
// objects.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "tests/ui_qt/QtTestDialogs.h"

namespace ui_qt_tests {

using namespace platform::ui;
namespace {

// The Qt class that stands for each kind of control.
bool IsWidgetOfKind(QWidget* widget, ControlKind kind) {
    // Every cast gives null for a null widget or another class, so a wrong widget yields false
    // instead of a crash.
    switch (kind) {
        case ControlKind::Label:
        case ControlKind::Icon:
            return qobject_cast<QLabel*>(widget) != nullptr;
        case ControlKind::TextField:
            return qobject_cast<QLineEdit*>(widget) != nullptr;
        case ControlKind::CheckBox:
            return qobject_cast<QCheckBox*>(widget) != nullptr;
        // Radio buttons and push buttons are both QPushButton here; being checkable is what tells
        // them apart.
        case ControlKind::RadioButton: {
            auto* button = qobject_cast<QPushButton*>(widget);
            return button && button->isCheckable();
        }
        case ControlKind::PushButton: {
            auto* button = qobject_cast<QPushButton*>(widget);
            return button && !button->isCheckable();
        }
        case ControlKind::GroupBox:
            return qobject_cast<QGroupBox*>(widget) != nullptr;
        // An editable combo box would let the user type a text that is not in the list, so it does
        // not count as this kind.
        case ControlKind::DropDownList: {
            auto* combo = qobject_cast<QComboBox*>(widget);
            return combo && !combo->isEditable();
        }
    }
    // Reached only by a value that is none of the listed kinds.
    return false;
}

QString CaptionShown(QWidget* widget) {
    // Tries the widget classes in turn, as Qt has no common caption for them. QAbstractButton
    // covers check boxes and both sorts of push button.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->text();
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        return group->title();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    // Combo boxes end here, so a drop-down list passes the caption check only if its control
    // object has an empty window text.
    return {};
}

using WindowBuild = QtDialogTest;

// Walks the dialog's own controls and looks up the widget of each, so a control without a widget
// is noticed. The place is worked out from the template's dialog units, converted to pixels by the
// window.
TEST_F(WindowBuild, EveryControlHasAWidgetOfItsKindWithIdCaptionAndPlace) {
    const qt::DialogUnits& units = window->Units();
    for (const auto& control : dialog.Controls()) {
        // Names the control in every failure message of this round, since the checks are the same
        // for all.
        SCOPED_TRACE(testing::Message() << "control " << control->Id() << " " << control->WindowText());
        QWidget* widget = window->WidgetOf(*control);
        ASSERT_NE(widget, nullptr);
        // Framed controls are children of the window too, not of their group box, so template
        // coordinates apply to them without an offset.
        EXPECT_EQ(widget->parentWidget(), window.get());
        EXPECT_EQ(qt::ControlIdOf(widget), control->Id());
        EXPECT_EQ(widget->objectName(), QStringLiteral("control%1").arg(control->Id()));
        EXPECT_TRUE(IsWidgetOfKind(widget, control->Kind()));
        EXPECT_EQ(CaptionShown(widget), QString::fromStdString(control->WindowText()));
        const ControlTemplate& t = control->Template();
        const QRect expected = units.Rect(t.x, t.y, t.width, t.height);
        if (control->Kind() == ControlKind::Icon) {
            EXPECT_EQ(widget->geometry(), QRect(expected.topLeft(), QSize(32, 32)));  // the image's size
        } else if (control->Kind() == ControlKind::DropDownList) {
            // The closed field: the template's place and width; the open list is sized apart.
            EXPECT_EQ(widget->geometry().topLeft(), expected.topLeft());
            EXPECT_EQ(widget->width(), expected.width());
            // The template's height includes the open list, so it is only an upper bound for the
            // closed field.
            EXPECT_LE(widget->height(), expected.height());
        } else {
            EXPECT_EQ(widget->geometry(), expected);
        }
    }
}

// The template's 320 by 180 dialog units are converted for each axis on its own, and the dialog
// has to report the resulting pixel size as its client area.
TEST_F(WindowBuild, WindowTakesTheTemplateSizeCaptionAndFont) {
    const qt::DialogUnits& units = window->Units();
    EXPECT_EQ(window->size(), QSize(units.X(320), units.Y(180)));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());  // a dialog frame: not resizable
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sample Dialog"));
    // The template's 8 points stand for the desktop's default size.
    EXPECT_EQ(window->font().pointSize(), QApplication::font().pointSize());
    EXPECT_EQ(dialog.GetClientRect().Width(), window->width());
    EXPECT_EQ(dialog.GetClientRect().Height(), window->height());
}

// Alignment, tab stops and default buttons are read back from the widgets. The alignment is masked
// because it also holds vertical flags.
TEST_F(WindowBuild, StylesOfTheTemplateReachTheWidgets) {
    EXPECT_EQ(Widget<QLineEdit>(PointsId)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(Widget<QLineEdit>(NoteId)->alignment() & Qt::AlignHCenter, 0);
    EXPECT_EQ(Widget<QLineEdit>(NameId)->focusPolicy(), Qt::ClickFocus);  // no tab stop: the mouse only
    EXPECT_EQ(Widget<QLineEdit>(NoteId)->focusPolicy(), Qt::StrongFocus);
    // In a QDialog, Enter can press an automatic default button, which would compete with
    // accepting the dialog from a field.
    for (int32_t id : {ResetId, QuitId}) {
        EXPECT_FALSE(Widget<QPushButton>(id)->autoDefault());
        EXPECT_FALSE(Widget<QPushButton>(id)->isDefault());
    }
    auto* combo = Widget<QComboBox>(UnitListId);
    combo->showPopup();  // the open list is set up when it first opens
    EXPECT_EQ(combo->view()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    combo->hidePopup();
    // The open list is about the template's drop-down height below the field.
    const int listPixels = window->Units().Y(80) - combo->sizeHint().height();
    EXPECT_EQ(combo->maxVisibleItems(), listPixels / combo->fontMetrics().height());
}

TEST_F(WindowBuild, FramesLieBeneathTheControlsTheyEnclose) {
    // A click inside the frame on a type button reaches the button, not the group box.
    QWidget* button = window->WidgetOf(TypeId);
    // The button's geometry is relative to its parent, the window, so its centre can be passed to
    // childAt unchanged. childAt gives the topmost child there, which would be the frame if that
    // lay above.
    const QPoint centre = button->geometry().center();
    EXPECT_EQ(window->childAt(centre), button);
}

// Every change is made on the control objects or the dialog and read back from the widgets, with
// no event processing in between: the mirroring has to happen at once.
TEST_F(WindowBuild, ProgramChangesAreShown) {
    dialog.Item<TextField>(NoteId)->SetWindowText("Desert \"Storm\"");
    dialog.Item<GroupBox>(FrameId)->SetWindowText(" Frame - Right ");
    dialog.Item<CheckBox>(CheatId)->SetCheck(true);
    // Checks the third of the four type buttons; the loop below expects that one down and the
    // other three up.
    dialog.CheckRadioButton(TypeId, TypeId + 3, TypeId + 2);
    dialog.Item<Control>(ResetId)->Enable(false);
    dialog.Item<Control>(RightId)->Show(false);
    dialog.SetWindowText("Sample Dialog - /tmp/a.mpk");

    EXPECT_EQ(Widget<QLineEdit>(NoteId)->text(),
              QStringLiteral("Desert \"Storm\""));  // the program's text is not filtered
    EXPECT_EQ(Widget<QGroupBox>(FrameId)->title(), QStringLiteral(" Frame - Right "));
    EXPECT_TRUE(Widget<QCheckBox>(CheatId)->isChecked());
    for (int type = 0; type < 4; ++type) {
        EXPECT_EQ(Widget<QPushButton>(TypeId + type)->isChecked(), type == 2) << type;
    }
    EXPECT_FALSE(window->WidgetOf(ResetId)->isEnabled());
    EXPECT_FALSE(window->WidgetOf(RightId)->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sample Dialog - /tmp/a.mpk"));
}

// With Cougar chosen at index 1, "badger" sorts in at index 1 regardless of case. Cougar moves to
// index 2, and the selection has to follow it there.
TEST_F(WindowBuild, ListContentsAndSelectionFollowTheObject) {
    auto* list = dialog.Item<DropDownList>(UnitListId);
    auto* combo = Widget<QComboBox>(UnitListId);
    list->SetContents({"Atlas", "Cougar", "Zeus"});
    list->SetCurSel(1);
    list->AddString("badger");  // sorted in before the selection, which moves with its entry
    // Stops the test on a wrong count, as the checks below rely on the entries' positions.
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Atlas"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("badger"));
    EXPECT_EQ(combo->itemText(3), QStringLiteral("Zeus"));
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Cougar"));

    list->SetCurSel(99);  // outside the list: no selection
    EXPECT_EQ(combo->currentIndex(), -1);
    list->ResetContent();
    EXPECT_EQ(combo->count(), 0);
    // Filling an empty combo box selects its first entry on its own; the object says none.
    list->SetContents({"One", "Two"});
    EXPECT_EQ(combo->currentIndex(), -1);
}

// Only the user's actions count as clicks and choices. A handler that sets controls itself would
// otherwise be called back for its own changes.
TEST_F(WindowBuild, ProgramSelectionsAndChecksSendNothing) {
    auto* list = dialog.Item<DropDownList>(UnitListId);
    list->SetContents({"Atlas", "Cougar"});
    list->SetCurSel(1);
    dialog.CheckRadioButton(LeftId, RightId, RightId);
    dialog.Item<CheckBox>(CheatId)->SetCheck(true);
    dialog.Item<RadioButton>(TypeId + 3)->SetCheck(true);
    // Gives queued notifications the chance to arrive, so the empty list also rules out late ones.
    QApplication::processEvents();
    EXPECT_TRUE(dialog.events.empty());
    // A text set by the program notifies at once, as text changes always do.
    dialog.Item<TextField>(NameId)->SetWindowText("x");
    EXPECT_EQ(dialog.events, (std::vector<Event>{{NameId, Notification::TextChanged}}));
}

// The two icons have different colours, so the pixel read at each size tells whether that very
// image was used or the other one scaled.
TEST_F(WindowBuild, WindowIconHoldsTheDialogsIcons) {
    dialog.SetIcon(SolidIcon(32, 0xFF112233u), IconSize::Big);
    dialog.SetIcon(SolidIcon(16, 0xFF445566u), IconSize::Small);
    const QIcon icon = window->windowIcon();
    EXPECT_EQ(icon.pixmap(32, 32).toImage().pixel(4, 4), 0xFF112233u);
    EXPECT_EQ(icon.pixmap(16, 16).toImage().pixel(4, 4), 0xFF445566u);
}

// The first half checks that a paint request reaches OnPaint and that the drawing ends up in the
// window, the second that the minimised state is passed on in both directions.
TEST_F(WindowBuild, MinimisedStateIsReportedAndPaintReachesTheDialog) {
    // Counts its paints and notes the state it saw. The flag starts as true, so finding it false
    // proves that OnPaint ran and wrote it.
    struct PaintingDialog : RecordingDialog {
        void OnPaint(Painter& painter) override {
            ++paints;
            iconicWhilePainting = IsIconic();
            // An icon of size 4 drawn at 2, 3 covers columns 2 to 5 and rows 3 to 6, so the pixel
            // at 3, 4 checked below lies inside it.
            painter.DrawIcon(2, 3, SolidIcon(4, 0xFFFF00FFu));
        }
        int paints = 0;
        bool iconicWhilePainting = true;
    } painting;
    // The window is declared after the dialog it works on and is therefore destroyed before it.
    qt::DialogWindow paintingWindow(painting);
    paintingWindow.Begin();
    paintingWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&paintingWindow));
    // grab renders the window into a pixmap, which runs the paint code whatever the screen has
    // shown so far.
    const QImage shown = paintingWindow.grab().toImage();
    EXPECT_GT(painting.paints, 0);
    EXPECT_FALSE(painting.iconicWhilePainting);
    EXPECT_EQ(shown.pixel(3, 4), 0xFFFF00FFu);  // what OnPaint drew is on the window

    // The dialog has to know the new state as soon as the call returns, since no events are
    // processed before the check.
    paintingWindow.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(painting.IsIconic());
    paintingWindow.setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(painting.IsIconic());
}

}  // namespace
}  // namespace ui_qt_tests
