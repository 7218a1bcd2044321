// The mission editor in its Qt window: template 102 as the window shows it, the keyboard order, the focus at
// start, and the user's input reaching the editor's command table through the widgets.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/Resource.h"
#include "app/tarsoq.h"
#include "app/tarsoqDlg.h"
#include "app/tarsoqResources.h"
#include "platform/ui/qt/FocusRing.h"
#include "platform/ui/qt/IconImages.h"
#include "platform/ui/qt/QtServices.h"
#include "tests/ui_qt/QtTestDialogs.h"

namespace ui_qt_tests {

using namespace platform::ui;
namespace {

// One control as the window should show it, placed in dialog units. Static controls share the id
// -1, so they are told apart by kind and caption, and two of the same kind must not have the same
// caption here.
struct Expected {
    int32_t id;
    ControlKind kind;
    std::string caption;
    int32_t x, y, width, height;
};

// Names the failing row, by id and caption, in the trace the layout test sets for each control.
void PrintTo(const Expected& e, std::ostream* os) {
    *os << e.id << " \"" << e.caption << "\"";
}

// The layout of the mission editor, written out here from its description rather than from the template.
std::vector<Expected> EditorLayout() {
    using K = ControlKind;
    // The order of the rows does not matter: the test looks up each one and compares the number of
    // rows, 24 here and six for each of the twelve slots, 96 in all.
    std::vector<Expected> layout = {
        {-1, K::Label, "&Mission File", 7, 7, 37, 8},
        {1008, K::TextField, "", 7, 17, 104, 14},
        {-1, K::Label, "M&ap File", 119, 7, 28, 8},
        {1009, K::TextField, "", 119, 17, 104, 14},
        {-1, K::Label, "&Purchase File", 231, 7, 44, 8},
        {1010, K::TextField, "", 231, 17, 104, 14},
        {-1, K::Label, "Mission &Name", 343, 7, 45, 8},
        {1012, K::TextField, "", 343, 17, 104, 14},
        {-1, K::Label, "&RP's", 456, 7, 16, 8},
        {1011, K::TextField, "", 455, 17, 49, 14},
        {1200, K::CheckBox, "Drop Cheat", 7, 49, 52, 10},
        {1124, K::RadioButton, "Side A", 191, 49, 64, 14},
        {1125, K::RadioButton, "Side B", 255, 49, 64, 14},
        {1136, K::GroupBox, "Force Group 1 ", 7, 74, 498, 45},
        {1137, K::GroupBox, " Force Group 2 ", 7, 124, 498, 45},
        {1138, K::GroupBox, " Force Group 3  ", 7, 172, 498, 45},
        {-1, K::GroupBox, "", 100, 225, 311, 26},
        {1000, K::PushButton, "New", 105, 234, 50, 14},
        {57601, K::PushButton, "Open...", 155, 234, 50, 14},
        {57603, K::PushButton, "Save", 205, 234, 50, 14},
        {57604, K::PushButton, "Save As...", 255, 234, 50, 14},
        {1004, K::PushButton, "About...", 305, 234, 50, 14},
        {2, K::PushButton, "Exit", 355, 234, 50, 14},
        {1303, K::Label, "", 7, 256, 498, 9},
    };
    // Two slots share each row: an even slot is in the left column, the odd one after it in the
    // right.
    const int32_t rows[6] = {85, 101, 135, 151, 183, 199};
    const char* const types[4] = {"A", "W", "J", "V"};
    // Slot 5, for example, is at x 261, y 135: unit list 1057, type buttons 1096 to 1099 at x 353,
    // 367, 381 and 395, and pilot list 1069 at x 411. The three id ranges, from 1052, 1064 and
    // 1076, follow one another without overlapping.
    for (int32_t slot = 0; slot < 12; ++slot) {
        const int32_t x = slot % 2 == 0 ? 12 : 261;
        const int32_t y = rows[slot / 2];
        layout.push_back({1052 + slot, K::DropDownList, "", x, y, 90, 12});
        for (int32_t type = 0; type < 4; ++type) {
            layout.push_back(
                {1076 + 4 * slot + type, K::RadioButton, types[type], x + 92 + 14 * type, y, 14, 12});
        }
        layout.push_back({1064 + slot, K::DropDownList, "", x + 150, y, 90, 12});
    }
    return layout;
}

// The widget of an addressed control, or the static control of that kind showing `caption`.
QWidget* FindWidget(const qt::DialogWindow& window, const Expected& e) {
    // An id other than IdStatic names one control. The static ones need the search below, which
    // hands the control itself to WidgetOf because their shared id could not pick one.
    if (e.id != IdStatic) {
        return window.WidgetOf(e.id);
    }
    for (const auto& control : window.TheDialog().Controls()) {
        if (control->Id() == IdStatic && control->Kind() == e.kind && control->WindowText() == e.caption) {
            return window.WidgetOf(*control);
        }
    }
    // Null when no control matches; the caller must check before using the widget.
    return nullptr;
}

// Radio and push buttons are both QPushButtons here, and being checkable is what separates them.
// The default branch uses the widget without a null check, so callers make sure it exists first.
// It compares class names through inherits, which a derived class passes too.
bool HasKind(QWidget* widget, ControlKind kind) {
    switch (kind) {
        case ControlKind::TextField:
            return qobject_cast<QLineEdit*>(widget);
        case ControlKind::DropDownList:
            return qobject_cast<QComboBox*>(widget);
        case ControlKind::GroupBox:
            return qobject_cast<QGroupBox*>(widget);
        case ControlKind::RadioButton:
            return qobject_cast<QPushButton*>(widget) && qobject_cast<QPushButton*>(widget)->isCheckable();
        case ControlKind::PushButton:
            return qobject_cast<QPushButton*>(widget) && !qobject_cast<QPushButton*>(widget)->isCheckable();
        default:
            return widget->inherits(kind == ControlKind::CheckBox ? "QCheckBox" : "QLabel");
    }
}

TEST(EditorTemplate, EveryControlIsThereWithItsIdKindCaptionAndPlace) {
    Dialog dialog(app::MissionEditorTemplate());
    qt::DialogWindow window(dialog);
    const qt::DialogUnits& units = window.Units();
    EXPECT_EQ(window.size(), QSize(units.X(512), units.Y(268)));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Multiplayer Mission Utility"));
    const std::vector<Expected> layout = EditorLayout();
    // Catches a control the template has and the list has not; the loop below looks only for the
    // rows listed.
    EXPECT_EQ(dialog.Controls().size(), layout.size());
    for (const Expected& e : layout) {
        SCOPED_TRACE(testing::PrintToString(e));
        QWidget* widget = FindWidget(window, e);
        // Stops the test here, because the checks that follow use the widget.
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(HasKind(widget, e.kind));
        EXPECT_EQ(qt::ControlIdOf(widget), e.id);
        const QRect place = units.Rect(e.x, e.y, e.width, e.height);
        EXPECT_EQ(widget->pos(), place.topLeft());
        if (e.kind == ControlKind::Label) {
            // A label widens to its text rather than cut it.
            EXPECT_GE(widget->width(), place.width());
            EXPECT_GE(widget->width(), widget->sizeHint().width());
        } else {
            EXPECT_EQ(widget->width(), place.width());
        }
        if (e.kind == ControlKind::DropDownList) {
            // The closed field takes its height from the widget, so it may be lower than its place
            // in the template but must not be higher, or it would reach towards the row below.
            EXPECT_LE(widget->height(), place.height());
        } else {
            EXPECT_EQ(widget->height(), place.height());
        }
        if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            EXPECT_EQ(group->title().toStdString(), e.caption);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            EXPECT_EQ(button->text().toStdString(), e.caption);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // The alignment is a set of flags that may also hold a vertical one, so the horizontal
            // part is masked out before comparing.
            EXPECT_EQ(edit->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);  // all five fields centre
        }
    }
    // No push button is the default one.
    for (int32_t id : {1000, 57601, 57603, 57604, 1004, 2}) {
        auto* button = qobject_cast<QPushButton*>(window.WidgetOf(id));
        // Both properties matter: in a Qt dialog an autoDefault button becomes the default while
        // it has the focus, and Enter would then press it.
        EXPECT_FALSE(button->isDefault() || button->autoDefault()) << id;
    }
}

TEST(EditorTemplate, AboutBoxShowsItsIconAndDefaultButton) {
    app::AboutDialog about;
    qt::DialogWindow window(about);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(window.size(), QSize(window.Units().X(217), window.Units().Y(138)));
    auto* ok = qobject_cast<QPushButton*>(window.WidgetOf(IdOk));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    QLabel* icon = nullptr;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        // The icon's label is recognised by having a pixmap, whatever its id.
        if (!label->pixmap().isNull()) {
            icon = label;
        }
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pos(), QPoint(window.Units().X(98), window.Units().Y(7)));
    // QImage's comparison also takes the pixel format into account, and a pixmap may give its
    // image back in another one, so it is converted first.
    EXPECT_EQ(icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              qt::ToImage(app::LoadAppIcon().large));
}

// The editor started in its window in a directory of its own, with small catalogues of our own.
class EditorWindow : public testing::Test {
  protected:
    // Whether the editor's folder holds the catalogues.
    virtual bool WithCatalogues() const { return true; }

    void SetUp() override {
        // The order matters. The editor object is built with the fixture, before this runs, but
        // the catalogue files and the current folder must be in place before the window begins the
        // dialog, for the editor then shows this folder and its catalogues. The window is shown
        // and activated last, so that the tests can ask for the focus widget.
        ASSERT_TRUE(scratch.isValid());
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir(scratch.path()).mkpath(QStringLiteral("data/ostrel")));
        // A virtual call from SetUp, not from a constructor, so the override of a derived fixture
        // takes effect.
        if (WithCatalogues()) {
            // Each mech takes four lines, a name and three more; each vehicle and pilot takes two.
            // The names are out of alphabetical order on purpose of the tests, which expect
            // "Bracken" before "Harrow" and "Ambler" before "Towcart".
            Write("data/ostrel/mech.dat",
                  "(none)\nnone_a\nnone_w\nnone_j\nHarrow\nhar_a\nhar_w\nhar_j\n"
                  "Bracken\nbra_a\nbra_w\nbra_j\n");
            Write("data/ostrel/vehicle.dat", "(none)\nv_none\nTowcart\nv_tow\nAmbler\nv_amb\n");
            Write("data/ostrel/pilot.dat", "(none)\np_none\nWren Aske\np_wren\nOdo Finch\np_odo\n");
        }
        ASSERT_TRUE(QDir::setCurrent(scratch.path()));
        window = std::make_unique<qt::DialogWindow>(editor);
        window->Begin();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The window goes while the editor it shows still exists, and the current folder is
        // changed back before the temporary directory is destroyed and removes its folder.
        window.reset();
        QDir::setCurrent(previous);
    }
    void Write(const char* path, const char* text) {
        QFile file(scratch.filePath(QString::fromLatin1(path)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QWidget* W(int32_t id) const { return window->WidgetOf(id); }

    // Members are destroyed in reverse order, so the window goes before the editor, the editor
    // before the application and the application before the services each was given.
    QTemporaryDir scratch;
    QString previous;
    qt::QtServices services;
    app::MissionUtilityApp application{"tarsoq", services};
    app::MissionUtilityDialog editor{application};
    std::unique_ptr<qt::DialogWindow> window;
};

TEST_F(EditorWindow, StartsOnABlankSavedMissionWithTheFocusOnResourcePoints) {
    EXPECT_EQ(QApplication::focusWidget(), W(app::id::ResourcePointsField));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Multiplayer Mission Utility"));
    EXPECT_EQ(qobject_cast<QGroupBox*>(W(1136))->title(), QStringLiteral(" Force Group 1 - Side A "));
    EXPECT_EQ(qobject_cast<QGroupBox*>(W(1138))->title(), QStringLiteral(" Force Group 3 - Side A "));
    EXPECT_TRUE(qobject_cast<QPushButton*>(W(app::id::SideAButton))->isChecked());
    auto* unitList = qobject_cast<QComboBox*>(W(app::id::UnitList(0)));
    // "(none)", "Bracken" and "Harrow": the entry for no unit is one of the catalogue's own.
    EXPECT_EQ(unitList->count(), 3);
    EXPECT_EQ(unitList->itemText(1), QStringLiteral("Bracken"));  // sorted
    EXPECT_EQ(unitList->currentIndex(), 0);
    // Filling and selecting 24 lists and pressing 13 buttons from the program sent no user notification.
    EXPECT_TRUE(editor.isSaved);
    // The window's icon is the editor's own.
    EXPECT_EQ(window->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
              qt::ToImage(app::LoadAppIcon().large));
}

// Tab and Shift+Tab walk the dialog's own order: every text field, and each slot's four type buttons as
// one stop at the button pressed.
TEST_F(EditorWindow, KeyboardOrderIsTheEditorsOwn) {
    // A type other than the first on one slot shows that Tab stops at the button pressed, not at
    // the first of the four.
    QTest::mouseClick(W(app::id::TypeButton(2, 3)), Qt::LeftButton);  // slot 2 holds a vehicle now
    W(app::id::ResourcePointsField)->setFocus();
    // The two side buttons are a stop each, unlike the type buttons. In all there are 2 + 12 * 3 -
    // 1 + 12 = 49 stops, and the last is the field the walk starts from, so the walk is a full
    // round.
    std::vector<int32_t> expected = {app::id::SideAButton, app::id::SideBButton};
    for (int32_t slot = 0; slot < 12; ++slot) {
        expected.push_back(app::id::UnitList(slot));
        expected.push_back(app::id::TypeButton(slot, slot == 2 ? 3 : 0));
        if (slot != 2) {
            expected.push_back(app::id::PilotList(slot));  // a vehicle's pilot list is disabled
        }
    }
    for (int32_t id : {1000, 57601, 57603, 57604, 1004, 2, 1200, 1008, 1009, 1010, 1012, 1011}) {
        expected.push_back(id);
    }
    std::vector<int32_t> visited;
    for (std::size_t step = 0; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(qt::ControlIdOf(QApplication::focusWidget()));
        // Qt moves the focus here, and the dialog keeps its own record of it; the two must agree
        // after each key, not just at the end.
        ASSERT_EQ(editor.Focus(), editor.GetDlgItem(visited.back()));  // the dialog knows where it is
    }
    EXPECT_EQ(visited, expected);
    std::vector<int32_t> back;
    for (std::size_t step = 0; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        back.push_back(qt::ControlIdOf(QApplication::focusWidget()));
    }
    // The way back starts on the last stop, ResourcePointsField, so the first one visited is the
    // stop before it, hence rbegin() + 1. After SideAButton one more step wraps round to the
    // starting field, which is added at the end.
    std::vector<int32_t> reversed(expected.rbegin() + 1, expected.rend());
    reversed.push_back(app::id::ResourcePointsField);
    EXPECT_EQ(back, reversed);
}

TEST_F(EditorWindow, ArrowKeysChooseTheTypeAndAltLettersReachTheFields) {
    W(app::id::UnitList(4))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(qt::ControlIdOf(QApplication::focusWidget()), app::id::TypeButton(4, 0));
    // An arrow key moves the focus and presses the button it reaches in one step, so two of them
    // take slot 4 from "A" past "W" to "J".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(qt::ControlIdOf(QApplication::focusWidget()), app::id::TypeButton(4, 2));
    // The table is indexed by side, then slot; the type is the button's place in its row, 0 to 3
    // for "A", "W", "J" and "V".
    EXPECT_EQ(editor.slotTable[0][4].unitType, 2u);
    EXPECT_TRUE(qobject_cast<QPushButton*>(W(app::id::TypeButton(4, 2)))->isChecked());
    EXPECT_FALSE(editor.isSaved);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(editor.slotTable[0][4].unitType, 1u);

    // Each letter is the one after the ampersand in the label's caption, such as "M&ap File" for
    // Alt+A; the label passes the focus to its field.
    for (const auto& [letter, field] :
         std::vector<std::pair<Qt::Key, int32_t>>{{Qt::Key_M, app::id::MissionFileField},
                                                  {Qt::Key_A, app::id::MapFileField},
                                                  {Qt::Key_P, app::id::PurchaseFileField},
                                                  {Qt::Key_N, app::id::MissionNameField},
                                                  {Qt::Key_R, app::id::ResourcePointsField}}) {
        QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
        EXPECT_EQ(qt::ControlIdOf(QApplication::focusWidget()), field) << field;
        EXPECT_EQ(editor.Focus(), editor.GetDlgItem(field));
    }
    // Typed text goes into the field Alt+A reached.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("dunes"));
    EXPECT_EQ(editor.Field(app::id::MapFileField).Text(), "dunes");
}

// The ring around the focused control follows the focus and lies around the control, above its
// neighbours, also on a type button that is pressed.
TEST_F(EditorWindow, TheFocusedControlHasARingAroundIt) {
    QWidget* pressed = W(app::id::TypeButton(0, 0));
    pressed->setFocus();
    QApplication::processEvents();
    const qt::FocusRing& ring = window->Ring();
    ASSERT_TRUE(ring.isVisible());
    // The ring's rectangle is the button's, grown by kReach on all four sides, both in the
    // window's coordinates.
    EXPECT_EQ(ring.geometry(), pressed->geometry().adjusted(-qt::FocusRing::kReach, -qt::FocusRing::kReach,
                                                            qt::FocusRing::kReach, qt::FocusRing::kReach));
    const QImage shot = window->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const QPoint corner = ring.geometry().topLeft() + QPoint(1, 1);
    // The corner is in logical pixels, the grabbed image in device pixels. At a ratio of 2 the
    // point (10, 20) is the image's pixel (20, 40).
    EXPECT_EQ(shot.pixelColor(QPoint(int(corner.x() * ratio), int(corner.y() * ratio))).rgb(),
              qt::FocusRing::RingColour(window->palette()).rgb());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The next stop after slot 0's type buttons is its pilot list, and the same ring must now
    // follow that.
    EXPECT_EQ(ring.Target(), W(app::id::PilotList(0)));
}

TEST_F(EditorWindow, TypingReachesTheCommandTableWithinTheFieldsRules) {
    auto* missionFile = W(app::id::MissionFileField);
    QTest::mouseClick(missionFile, Qt::LeftButton);
    QTest::keyClicks(missionFile, QStringLiteral("dune\"sea"));
    // The quote is dropped and the letters on both sides of it are kept: a refused character does
    // not stop the typing.
    EXPECT_EQ(editor.Field(app::id::MissionFileField).Text(), "dunesea");
    EXPECT_FALSE(editor.isSaved);
    // Seven characters are in the field already, so 229 of the 300 are taken and the rest are
    // refused.
    QTest::keyClicks(missionFile, QString(300, QLatin1Char('x')));
    EXPECT_EQ(editor.Field(app::id::MissionFileField).Text().size(), 236u);  // the field's limit

    QTest::keyClicks(W(app::id::ResourcePointsField), QStringLiteral("3a0-0"));
    EXPECT_EQ(editor.Field(app::id::ResourcePointsField).Text(), "300");
}

TEST_F(EditorWindow, DropCheatAndATypeButtonAreEditsAndTheCaptionSaysSo) {
    QTest::mouseClick(W(app::id::DropCheatBox), Qt::LeftButton);
    EXPECT_TRUE(editor.DropCheatBox().IsChecked());
    EXPECT_FALSE(editor.isSaved);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Multiplayer Mission Utility*"));
    // Clears the unsaved state, and the star in the caption with it, so that the next click is
    // seen to set it anew.
    editor.MarkSaved();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Multiplayer Mission Utility"));
    // "A" is down already; a click on it still counts.
    QTest::mouseClick(W(app::id::TypeButton(0, 0)), Qt::LeftButton);
    EXPECT_FALSE(editor.isSaved);
}

TEST_F(EditorWindow, ChoosingVehicleTypeAndAUnitIsRecorded) {
    QTest::mouseClick(W(app::id::TypeButton(2, 3)), Qt::LeftButton);  // "V" on slot 2
    auto* unitList = qobject_cast<QComboBox*>(W(app::id::UnitList(2)));
    // The list now holds "(none)", "Ambler" and "Towcart", and the change of type has selected
    // position 1, the first real vehicle, rather than "(none)".
    EXPECT_EQ(unitList->itemText(1), QStringLiteral("Ambler"));  // now the vehicles
    EXPECT_EQ(unitList->currentIndex(), 1);
    EXPECT_EQ(editor.slotTable[0][2].unitType, 3u);
    unitList->setFocus();
    QTest::keyClick(unitList, Qt::Key_Down);
    // Down moves from 1 to 2, and the table must follow a choice made with the keyboard as it
    // would one made with the mouse.
    EXPECT_EQ(editor.slotTable[0][2].unitPosition, 2);
    EXPECT_EQ(unitList->currentText(), QStringLiteral("Towcart"));
    // A pilot picked for a vehicle snaps back to none, and the list shows it.
    auto* pilotList = qobject_cast<QComboBox*>(W(app::id::PilotList(2)));
    pilotList->setFocus();
    QTest::keyClick(pilotList, Qt::Key_Down);
    EXPECT_EQ(pilotList->currentIndex(), 0);
    EXPECT_EQ(editor.slotTable[0][2].pilotPosition, 0);
}

TEST_F(EditorWindow, SideButtonsSwitchTheRoster) {
    // Each side keeps its own types. Slot 0 becomes "W" on side A, must show "A" on side B, where
    // nothing was changed, and "W" again once side A is back.
    QTest::mouseClick(W(app::id::TypeButton(0, 1)), Qt::LeftButton);  // "W" on side A, slot 0
    QTest::mouseClick(W(app::id::SideBButton), Qt::LeftButton);
    EXPECT_EQ(editor.currentSide, 1);
    EXPECT_EQ(qobject_cast<QGroupBox*>(W(1137))->title(), QStringLiteral(" Force Group 2 - Side B "));
    EXPECT_TRUE(qobject_cast<QPushButton*>(W(app::id::SideBButton))->isChecked());
    EXPECT_FALSE(qobject_cast<QPushButton*>(W(app::id::SideAButton))->isChecked());
    EXPECT_TRUE(qobject_cast<QPushButton*>(W(app::id::TypeButton(0, 0)))->isChecked());
    QTest::mouseClick(W(app::id::SideAButton), Qt::LeftButton);
    EXPECT_TRUE(qobject_cast<QPushButton*>(W(app::id::TypeButton(0, 1)))->isChecked());
}

// Counts the paint events a widget receives.
class PaintCount : public QObject {
  public:
    // The filter sees the widget's events before the widget does; it does not own the widget.
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        // The event is passed on after counting, so the widget still paints as usual.
        return QObject::eventFilter(watched, event);
    }
};

// The lists and the group boxes repaint alone, painting the window's backdrop beneath themselves; what the
// screen then shows must be what Qt's walk over the whole window paints, after every kind of change.
TEST_F(EditorWindow, ListsAndCaptionsRepaintedAloneLookAsTheWholeWindowRepainted) {
    if (window->devicePixelRatio() != 1) {
        GTEST_SKIP() << "the offscreen screen's grab of a window is not reliable at a scale factor";
    }
    std::vector<QWidget*> alone;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Direct children that declare themselves opaque are the ones that paint the backdrop
        // themselves; widgets deeper down, such as parts of a list, are left out.
        if (widget->parentWidget() == window.get() && widget->testAttribute(Qt::WA_OpaquePaintEvent)) {
            alone.push_back(widget);
        }
    }
    ASSERT_EQ(alone.size(), 28u);  // 24 lists and 4 group boxes
    // No blinking text cursor between two pictures.
    const int flashTime = QApplication::cursorFlashTime();
    // A flash time of 0 stops the blinking. The setting belongs to the whole application, so the
    // old value is put back at the end of the test.
    QApplication::setCursorFlashTime(0);
    QApplication::processEvents();  // the focused field's cursor shown steadily
    const QRect all = window->rect();
    PaintCount windowPaints(window.get());
    // Each change, and whether it repaints the lists and captions alone (a click repaints its button too, and
    // so does a type button that goes up or down).
    struct Change {
        const char* name;
        std::function<void()> make;
        bool alone;
    };
    // The changes build on each other, so their order counts. Both sides start with the same
    // types, so the first switch flips no type button. The click then makes slot 3 of side B a
    // vehicle, and the later switch to side A flips that slot's buttons, which is why it is not
    // marked alone.
    const std::vector<Change> changes = {
        {"side B", [&] { editor.ShowSide(1); }, true},
        {"a vehicle by a click", [&] { QTest::mouseClick(W(app::id::TypeButton(3, 3)), Qt::LeftButton); },
         false},
        {"a unit and a pilot",
         [&] {
             editor.UnitList(4).SetCurSel(2);
             editor.PilotList(7).SetCurSel(1);
         },
         true},
        {"a list emptied", [&] { editor.UnitList(5).ResetContent(); }, true},
        {"side A, whose slot 3 is no vehicle", [&] { editor.ShowSide(0); }, false},
        {"side B by a click", [&] { QTest::mouseClick(W(app::id::SideBButton), Qt::LeftButton); }, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Counted afresh for each change, as the comparison below repaints the whole window.
        windowPaints.paints = 0;
        change.make();
        const QImage repaintedAlone = OnScreen(*window, all);
        if (change.alone) {
            EXPECT_EQ(windowPaints.paints, 0);  // no walk over the window
        }
        for (QWidget* widget : alone) {
            // Without the attribute Qt paints the window beneath each of these widgets first,
            // which gives the picture to compare with.
            widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
        }
        window->repaint();
        const QImage walked = OnScreen(*window, all);
        for (QWidget* widget : alone) {
            // Put back before the next repaint, which checks the opaque way of painting within a
            // whole repaint, and before the next change, which depends on it.
            widget->setAttribute(Qt::WA_OpaquePaintEvent, true);
        }
        EXPECT_TRUE(repaintedAlone == walked);
        // And a whole repaint of the window with its opaque children the same again.
        window->repaint();
        EXPECT_TRUE(OnScreen(*window, all) == walked);
    }
    QApplication::setCursorFlashTime(flashTime);
}

// RunModal does not return until the editor ends, so the steps are a chain of zero timers that run
// inside its event loop: open the menu, choose About, close the box with Enter, leave with Escape.
// Each callback captures the test's locals by reference, which works because they live until
// RunModal has returned.
TEST_F(EditorWindow, SystemMenuItemShowsTheAboutBoxOverTheEditor) {
    // The editor as the program runs it: modally, through the services.
    window.reset();
    // These are filled in by the callbacks and checked once RunModal has returned.
    QString aboutCaption;
    QWidget* aboutParent = nullptr;
    QWidget* editorWindow = nullptr;
    // Whatever fails on the way, the editor is left with Escape so that the run ends.
    const auto leave = [&] { QTest::keyClick(editorWindow->focusWidget(), Qt::Key_Escape); };
    const auto chooseAbout = [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "Alt+Space opened no menu";
            leave();
            return;
        }
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("&About tarsoq...")) {
                // Queued before the click below, because the box runs its own event loop and the
                // click may not return until the box is closed.
                QTimer::singleShot(0, [&] {
                    // The About box runs modally; Enter takes its default button.
                    QWidget* about = QApplication::activeModalWidget();
                    ASSERT_NE(about, nullptr);
                    aboutCaption = about->windowTitle();
                    aboutParent = about->parentWidget();
                    // The key goes to the widget with the focus, or to the box itself if none has
                    // it.
                    QTest::keyClick(about->focusWidget() ? about->focusWidget() : about, Qt::Key_Return);
                    // Back in the editor, which goes on until Escape.
                    QTimer::singleShot(0, leave);
                });
                // The click is aimed at the middle of the item's rectangle, in the menu's own
                // coordinates.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        ADD_FAILURE() << "no About item in the system menu";
        menu->close();
        QTimer::singleShot(0, leave);
    };

    QTimer::singleShot(0, [&] {
        editorWindow = QApplication::activeModalWidget();
        ASSERT_NE(editorWindow, nullptr);
        // Alt+Space is a shortcut of the window, which takes keys once it is the active one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(editorWindow));
        // Queued before the key for the same reason: the open menu may hold up the key's return,
        // and the callback has to run while it is up.
        QTimer::singleShot(0, chooseAbout);
        QTest::keyClick(editorWindow->focusWidget(), Qt::Key_Space, Qt::AltModifier);
    });
    // Escape ends the editor with IdCancel, so this result also shows that the chain ran to its
    // last step.
    EXPECT_EQ(services.RunModal(editor), IdCancel);
    EXPECT_EQ(aboutCaption, QStringLiteral("About"));
    // Both pointers start as null, so equality alone would also hold if the About box had not been
    // reached.
    EXPECT_NE(aboutParent, nullptr);
    EXPECT_EQ(aboutParent, editorWindow);
}

TEST_F(EditorWindow, EnterInEveryTextFieldKeepsTheEditorAndTheEdits) {
    for (int32_t field = app::id::FirstTextField; field <= app::id::LastTextField; ++field) {
        SCOPED_TRACE(field);
        W(field)->setFocus();
        // "5" is a character that all of the fields accept, the digits-only one included.
        QTest::keyClicks(W(field), QStringLiteral("5"));
        QTest::keyClick(W(field), Qt::Key_Return);
        // Key_Return is the main key and Key_Enter the one on the keypad; neither may end the
        // dialog or change the text.
        QTest::keyClick(W(field), Qt::Key_Enter);
        EXPECT_FALSE(editor.HasEnded());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(editor.Field(field).Text(), "5");
    }
    EXPECT_FALSE(editor.isSaved);
}

TEST_F(EditorWindow, EscapeWithNothingUnsavedRunsExitWhichReleasesTheCatalogues) {
    QTest::keyClick(W(app::id::MissionNameField), Qt::Key_Escape);
    EXPECT_EQ(editor.Result(), IdCancel);
    // The empty catalogue shows that the editor's exit step ran, not just that the window closed.
    EXPECT_EQ(editor.mechCatalogue.lineCount(), 0u);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(EditorWindow, EscapeAfterAnEditAsksAndCancelKeepsTheEditor) {
    QTest::keyClicks(W(app::id::MissionNameField), QStringLiteral("Ridge"));
    QString text;
    // Set up before the key is sent, since the question is modal and the key does not return until
    // it is answered. Escape answers it with Cancel.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QTest::keyClick(W(app::id::MissionNameField), Qt::Key_Escape);
    EXPECT_EQ(text, QStringLiteral("Changes have not been saved. Save this file now?"));
    // Cancel has to undo nothing and end nothing: the window stays and the typed name is still in
    // its field.
    EXPECT_FALSE(editor.HasEnded());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(editor.Field(app::id::MissionNameField).Text(), "Ridge");
}

QString StatusLineOf(const qt::DialogWindow& window) {
    auto* label = qobject_cast<QLabel*>(window.WidgetOf(app::id::StatusLine));
    // An empty string when there is no such label, so the comparison in the test fails with a
    // readable message instead of a crash.
    return label ? label->text() : QString();
}

TEST_F(EditorWindow, TheStatusLineNamesTheGameFolderAndTheCataloguesSizes) {
    // The counts include each catalogue's "(none)" entry. The path is made canonical because the
    // temporary folder may be reached through a symbolic link, and the line shows the resolved
    // path.
    EXPECT_EQ(StatusLineOf(*window), QStringLiteral("Game folder %1 \u2014 3 mechs, 3 vehicles, 3 pilots")
                                         .arg(QDir(scratch.path()).canonicalPath()));
    // It lies inside the window, below the push buttons.
    QWidget* line = W(app::id::StatusLine);
    EXPECT_GT(line->y(), W(app::id::NewButton)->geometry().bottom());
    EXPECT_LE(line->geometry().bottom(), window->height());
}

TEST_F(EditorWindow, CtrlZTakesBackAClickAndCtrlShiftZMakesItAgain) {
    auto* pressedW = qobject_cast<QPushButton*>(W(app::id::TypeButton(0, 1)));
    QTest::mouseClick(pressedW, Qt::LeftButton);
    ASSERT_EQ(editor.slotTable[0][0].unitType, 1u);
    // One step back restores the slot's type in the table and both buttons: "A" goes down again
    // and "W" comes up.
    QTest::keyClick(pressedW, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.slotTable[0][0].unitType, 0u);
    EXPECT_TRUE(qobject_cast<QPushButton*>(W(app::id::TypeButton(0, 0)))->isChecked());
    EXPECT_FALSE(pressedW->isChecked());
    // With Shift the same key makes the change again, so table and button must agree in this
    // direction too.
    QTest::keyClick(pressedW, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor.slotTable[0][0].unitType, 1u);
    EXPECT_TRUE(pressedW->isChecked());
}

TEST_F(EditorWindow, AFailedSaveShowsItsLineInAWarningAndTheEditorGoesOn) {
    // The folder "gone" is not created, so writing into it fails.
    const std::string path = scratch.filePath(QStringLiteral("gone/ridge.mpk")).toStdString();
    editor.filePath = path;
    editor.Field(app::id::MissionNameField).SetWindowText("Ridge");
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        QTest::keyClick(box, Qt::Key_Return);
    });
    // The key is sent to a push button: Ctrl+S works for the window as a whole, whichever control
    // has the focus.
    QTest::keyClick(W(app::id::NewButton), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(title, QStringLiteral("tarsoq"));
    // The message gives the file by its name alone and the folder by its full path.
    EXPECT_EQ(text.toStdString(), "Could not save ridge.mpk: the folder " +
                                      scratch.filePath(QStringLiteral("gone")).toStdString() +
                                      " no longer exists.");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_FALSE(editor.HasEnded());
    EXPECT_TRUE(window->isVisible());
    // A failed save must leave the edits marked as unsaved, or Escape would close the editor
    // without asking.
    EXPECT_FALSE(editor.isSaved);
    EXPECT_EQ(editor.Field(app::id::MissionNameField).Text(), "Ridge");
}

// The editor started in a folder without catalogues.
class EditorWindowWithoutGame : public EditorWindow {
  protected:
    bool WithCatalogues() const override { return false; }
};

TEST_F(EditorWindowWithoutGame, TheStatusLineSaysNoGameFolderIsSetAndHowToChooseOne) {
    EXPECT_EQ(StatusLineOf(*window),
              QStringLiteral("No game folder is set, so the unit and pilot lists are empty: choose one with "
                             "Ctrl+G (Game Folder\u2026 in the window menu)."));
}

TEST_F(EditorWindowWithoutGame, CtrlSAsksFirstAndEscapeWritesNothing) {
    const QString path = scratch.filePath(QStringLiteral("ridge.mpk"));
    editor.filePath = path.toStdString();
    editor.Field(app::id::MissionNameField).SetWindowText("Ridge");
    QString text;
    QStringList buttons;
    QString defaultButton;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        // The texts are collected in the box's own order, which depends on the platform's style,
        // so they are sorted before comparing.
        for (QAbstractButton* button : box->buttons()) {
            buttons.append(button->text());
        }
        // Cancel as the default means that a quick Enter does not write a file without its units
        // and pilots.
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QTest::keyClick(W(app::id::NewButton), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(text, QStringLiteral("The unit and pilot catalogues are not loaded, so saving would remove the "
                                   "unit and pilot of every slot from ridge.mpk."));
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Choose Game Folder\u2026"),
                                    QStringLiteral("Save Anyway")}));
    EXPECT_EQ(defaultButton, QStringLiteral("Cancel"));
    // Nothing may be created at the path, not even an empty file.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(editor.isSaved);
    EXPECT_TRUE(window->isVisible());
}

// A damaged mission named on the command line: the window opens on a new mission and a message says why.
TEST(EditorWindowStart, ADamagedFileAsTheArgumentLeavesTheWindowAndShowsAMessage) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString path = scratch.filePath(QStringLiteral("damaged.mpk"));
    {
        // The file is in a block of its own so that it is closed, and its bytes written out,
        // before the editor reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a mission at all");
    }
    qt::QtServices services;
    app::MissionUtilityApp application{"tarsoq", services};
    app::MissionUtilityDialog editor{application};
    // Given before Begin; the file is opened later, from the event loop.
    editor.SetStartupFile(path.toStdString());
    qt::DialogWindow window(editor);
    QString text;
    QString details;
    bool windowShown = false;
    window.Begin();
    window.show();
    // The file is opened once the window is on the screen, so the message comes over it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        details = box->detailedText();
        // Read while the message is still up, to show that the window was there before the message
        // was answered.
        windowShown = window.isVisible();
        QTest::keyClick(box, Qt::Key_Return);
    });
    // Runs the event loop, in which the editor opens the file and the timer above answers the
    // message.
    QTest::qWait(200);
    EXPECT_TRUE(text.startsWith(QStringLiteral("damaged.mpk could not be opened: "))) << text.toStdString();
    // The text names the file briefly; the full path is in the details.
    EXPECT_TRUE(details.contains(path)) << details.toStdString();
    EXPECT_TRUE(windowShown);
    EXPECT_FALSE(editor.HasEnded());
    EXPECT_TRUE(window.isVisible());
    // The plain caption, without a star: the new mission counts as saved.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Multiplayer Mission Utility"));
}

}  // namespace
}  // namespace ui_qt_tests
