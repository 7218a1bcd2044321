// The user's input on the widgets goes through the control objects: the same notifications run, and what the
// fields refuse never gets in.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/qt/QtText.h"
#include "tests/ui_qt/QtTestDialogs.h"

namespace uiqt {
namespace {

using UserInput = QtDialogTest;

// One run of typing into a field: the keys are Unicode, the expected text is in the control's own
// single-byte form, so an e with an acute accent is the one byte E9.
struct TypingCase {
    const char* name;
    int32_t field;
    std::size_t limit;  // TextField::NoLimit for none
    QString keys;
    std::string expected;
};

// Lets GoogleTest show the case by its name when a check fails.
void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << c.name;
}

// In "12a-3 4" the numeric field drops the letter, the minus and the space and keeps 1234. With a
// limit of 5, "abcdefgh" stops at "abcde". The euro sign lies outside Latin-1, so "12" is left of
// the last case.
const TypingCase kTypingCases[] = {
    {"PlainText", NoteId, TextField::NoLimit, QStringLiteral("Dune Sea"), "Dune Sea"},
    {"DoubleQuoteRefused", NoteId, TextField::NoLimit, QStringLiteral("a\"b\"c"), "abc"},
    {"DigitsOnly", PointsId, TextField::NoLimit, QStringLiteral("12a-3 4"), "1234"},
    {"LimitStopsTyping", NoteId, 5, QStringLiteral("abcdefgh"), "abcde"},
    {"LatinOneKept", NoteId, TextField::NoLimit, QStringLiteral("caf\u00e9"), "caf\xE9"},
    {"BeyondLatinOneRefused", NoteId, TextField::NoLimit, QStringLiteral("1\u20ac2"), "12"},
};

// Joins the dialog and window of QtDialogTest with the typing cases as parameters.
class FieldTyping : public QtDialogTest, public testing::WithParamInterface<TypingCase> {};

// Each key is sent to the widget, and the result is then checked on both sides: the control object
// and the line edit have to hold the same text.
TEST_P(FieldTyping, FieldTakesOnlyWhatItAccepts) {
    const TypingCase& c = GetParam();
    auto* field = dialog.Item<TextField>(c.field);
    field->SetRefusedCharacters("\"\r\n");
    field->SetLimit(c.limit);
    // Drops whatever the preparation may have sent, so the count below covers the typing alone.
    dialog.events.clear();
    auto* edit = Widget<QLineEdit>(c.field);
    edit->setFocus();
    for (QChar key : c.keys) {
        // Characters without a key of their own arrive as text, as from an input method.
        QTest::sendKeyEvent(QTest::Click, edit,
                            key.unicode() < 0x80 ? QTest::asciiToKey(key.toLatin1()) : Qt::Key_unknown,
                            QString(key), Qt::NoModifier);
    }
    EXPECT_EQ(field->Text(), c.expected);
    // The widget's text is turned back into the control's bytes, which makes the two sides
    // comparable beyond ASCII.
    EXPECT_EQ(qt::ControlBytes(edit->text()), c.expected);
    // One notification per character that went in.
    EXPECT_EQ(dialog.events.size(), c.expected.size());
    // Refused characters must leave no event: "a\"b\"c" sends five keys but only three
    // notifications, one for each letter.
    for (const Event& e : dialog.events) {
        EXPECT_EQ(e, (Event{c.field, Notification::TextChanged}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldTyping, testing::ValuesIn(kTypingCases),
                         [](const testing::TestParamInfo<TypingCase>& info) { return info.param.name; });

// A paste is taken or refused as a whole and not filtered character by character: "two\nlines"
// leaves "ok" and does not turn it into "oktwolines".
TEST_F(UserInput, PasteWithLineBreakOrQuoteIsRefusedWhole) {
    auto* field = dialog.Item<TextField>(NoteId);
    field->SetRefusedCharacters("\"\r\n");
    auto* edit = Widget<QLineEdit>(NoteId);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("ok"));
    for (const QString& pasted :
         {QStringLiteral("two\nlines"), QStringLiteral("say \"hi\""), QStringLiteral("cr\rhere")}) {
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keySequence(edit, QKeySequence::Paste);
        EXPECT_EQ(field->Text(), "ok") << pasted.toStdString();
        EXPECT_EQ(edit->text(), QStringLiteral("ok"));
    }
    // A harmless text goes in after the refusals, which shows that the field still accepts pastes
    // and that its cursor is still at the end.
    QGuiApplication::clipboard()->setText(QStringLiteral(" fine"));
    QTest::keySequence(edit, QKeySequence::Paste);
    EXPECT_EQ(field->Text(), "ok fine");
}

// The minus typed at the end would make "-1-" and is refused, but Home and Delete may remove the
// minus that the program put there, leaving "1".
TEST_F(UserInput, UserMayCleanUpAProgramTextButNotAddToIt) {
    auto* field = dialog.Item<TextField>(PointsId);
    field->SetWindowText("-1");  // the program's text is not filtered
    // Setting the text from the program sends a notification too, so it is dropped before the
    // user's input starts.
    dialog.events.clear();
    auto* edit = Widget<QLineEdit>(PointsId);
    edit->setFocus();
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Minus);
    EXPECT_EQ(field->Text(), "-1");
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(field->Text(), "1");
    // Only the deletion is reported; the refused key and the cursor movement send nothing.
    EXPECT_EQ(dialog.events, (std::vector<Event>{{PointsId, Notification::TextChanged}}));
}

// The events have to arrive once each and in the order of the clicks, and the state has to change
// in the object as well as in the widget.
TEST_F(UserInput, ClicksReachTheCommandTable) {
    QTest::mouseClick(window->WidgetOf(ResetId), Qt::LeftButton);
    QTest::mouseClick(window->WidgetOf(CheatId), Qt::LeftButton);
    QTest::mouseClick(window->WidgetOf(RightId), Qt::LeftButton);
    EXPECT_EQ(dialog.events, (std::vector<Event>{{ResetId, Notification::Clicked},
                                                 {CheatId, Notification::Clicked},
                                                 {RightId, Notification::Clicked}}));
    EXPECT_TRUE(dialog.IsDlgButtonChecked(CheatId));
    EXPECT_TRUE(Widget<QCheckBox>(CheatId)->isChecked());
    EXPECT_TRUE(dialog.IsDlgButtonChecked(RightId));
    EXPECT_FALSE(dialog.IsDlgButtonChecked(LeftId));
}

TEST_F(UserInput, RadioClickChecksItClearsItsGroupAndNotifiesEvenWhenDown) {
    // The arguments are the first and last id of the group and the id to check. This sends no
    // event, as the list compared below holds the two clicks alone.
    dialog.CheckRadioButton(TypeId, TypeId + 3, TypeId + 1);
    auto* down = Widget<QPushButton>(TypeId + 1);
    // A plain checkable button would pop up again on the second click; a radio button has to stay
    // down and still notify.
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(down, Qt::LeftButton);
        EXPECT_TRUE(down->isChecked()) << click;  // a click on a button that is down leaves it down
        EXPECT_TRUE(dialog.IsDlgButtonChecked(TypeId + 1)) << click;
    }
    EXPECT_EQ(dialog.events,
              (std::vector<Event>{{TypeId + 1, Notification::Clicked}, {TypeId + 1, Notification::Clicked}}));

    // Choosing the last of the four consecutive ids has to release the one that was down, in the
    // objects and in the widgets.
    QTest::mouseClick(window->WidgetOf(TypeId + 3), Qt::LeftButton);
    for (int type = 0; type < 4; ++type) {
        EXPECT_EQ(dialog.IsDlgButtonChecked(TypeId + type), type == 3) << type;
        EXPECT_EQ(Widget<QPushButton>(TypeId + type)->isChecked(), type == 3) << type;
    }
    // The other group is not touched.
    dialog.CheckRadioButton(LeftId, RightId, LeftId);
    // Ids of the two groups are kept apart: a click in the type group leaves LeftId checked.
    QTest::mouseClick(window->WidgetOf(TypeId), Qt::LeftButton);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(LeftId));
}

// Down on the closed list moves the choice from entry 0 to 1. The single event also shows that
// filling the list and selecting from the program sent none.
TEST_F(UserInput, KeyboardChoiceInAListNotifiesAndSelects) {
    auto* list = dialog.Item<DropDownList>(UnitListId);
    list->SetContents({"Atlas", "Cougar", "Zeus"});
    list->SetCurSel(0);
    auto* combo = Widget<QComboBox>(UnitListId);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(dialog.events, (std::vector<Event>{{UnitListId, Notification::SelectionChanged}}));
}

// One notch of the wheel turned towards the user (down the list) over the middle of widget.
bool TurnWheelDown(QWidget* widget) {
    // The event is delivered directly and synchronously, so the real mouse position plays no part.
    // The angle of -120 is one notch in Qt's unit of an eighth of a degree; negative means towards
    // the user.
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    return QApplication::sendEvent(widget, &wheel);
}

// The same notch is sent twice, first with the focus in another field and then in the list. Only
// the second may change the choice, so scrolling across the window cannot alter a list by
// accident.
TEST_F(UserInput, WheelChoosesOnlyInTheFocusedList) {
    auto* list = dialog.Item<DropDownList>(UnitListId);
    list->SetContents({"Atlas", "Cougar", "Zeus"});
    list->SetCurSel(0);
    auto* combo = Widget<QComboBox>(UnitListId);
    window->WidgetOf(NoteId)->setFocus();
    // Without this check the first half would prove nothing if the focus had stayed on the list.
    ASSERT_FALSE(combo->hasFocus());

    TurnWheelDown(combo);
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_TRUE(dialog.events.empty());

    combo->setFocus();
    ASSERT_TRUE(combo->hasFocus());
    TurnWheelDown(combo);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(dialog.events, (std::vector<Event>{{UnitListId, Notification::SelectionChanged}}));
}

// The first round moves the choice from entry 2 to 0, the second takes entry 0 again. Both have to
// notify, so the event cannot depend on a change of index.
TEST_F(UserInput, ChoiceInTheOpenListNotifiesAlsoForTheSameEntry) {
    auto* list = dialog.Item<DropDownList>(UnitListId);
    list->SetContents({"Atlas", "Cougar", "Zeus"});
    list->SetCurSel(2);
    auto* combo = Widget<QComboBox>(UnitListId);
    for (int round = 0; round < 2; ++round) {
        // Open the list, go to its first entry and take it.
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        // The keys go to the view in the popup's own window, which has to be on the screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        QTest::keyClick(view, Qt::Key_Home);
        QTest::keyClick(view, Qt::Key_Return);
        // Handles what is still pending from the choice before the popup is checked to be closed.
        QApplication::processEvents();
        EXPECT_FALSE(view->window()->isVisible());
    }
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(dialog.events, (std::vector<Event>{{UnitListId, Notification::SelectionChanged},
                                                 {UnitListId, Notification::SelectionChanged}}));
}

// The controls are disabled through their objects, and the input is then aimed at their widgets;
// neither an event nor any text may come of it.
TEST_F(UserInput, DisabledControlsTakeNoInput) {
    dialog.Item<Control>(ResetId)->Enable(false);
    dialog.Item<Control>(NoteId)->Enable(false);
    QTest::mouseClick(window->WidgetOf(ResetId), Qt::LeftButton);
    QTest::keyClicks(window->WidgetOf(NoteId), QStringLiteral("abc"));
    EXPECT_TRUE(dialog.events.empty());
    EXPECT_EQ(dialog.Item<TextField>(NoteId)->Text(), "");
}

TEST_F(UserInput, HandlerChangesDuringAClickAreShown) {
    // A handler that sets a text and a check while the user's click runs: the widgets show the result.
    dialog.alsoDo = [this](Event e) {
        // Only the click on ResetId is answered; the text set here sends a change notification of
        // its own, which must not start the same work again.
        if (e.id == ResetId) {
            dialog.Item<TextField>(NoteId)->SetWindowText("reset");
            dialog.CheckRadioButton(LeftId, RightId, RightId);
        }
    };
    QTest::mouseClick(window->WidgetOf(ResetId), Qt::LeftButton);
    EXPECT_EQ(Widget<QLineEdit>(NoteId)->text(), QStringLiteral("reset"));
    EXPECT_TRUE(Widget<QPushButton>(RightId)->isChecked());
}

// Reads the entries from the widget in their shown order, without going through the control
// object.
QStringList ComboTexts(QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) {
        texts.append(combo->itemText(i));
    }
    return texts;
}

// Shared sorted texts are converted once and kept while they live: every fill shows the texts the list
// holds, also after the list changed on its own and after shared texts went away and others came.
TEST_F(UserInput, ListsFilledFromSharedTextsShowTheirOwnTexts) {
    auto* list = dialog.Item<DropDownList>(UnitListId);
    auto* combo = Widget<QComboBox>(UnitListId);
    auto first = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"Atlas", "Zeus"});
    list->SetSortedContents(first);
    EXPECT_EQ(ComboTexts(combo), (QStringList{"Atlas", "Zeus"}));
    // The shared vector is const, so the added entry can only belong to the list; filling from the
    // same vector again has to bring back just its two texts.
    list->AddString("Cougar");
    EXPECT_EQ(ComboTexts(combo), (QStringList{"Atlas", "Cougar", "Zeus"}));
    list->SetSortedContents(first);
    EXPECT_EQ(ComboTexts(combo), (QStringList{"Atlas", "Zeus"}));
    // Each round drops the test's hold on the previous vector. A later one may be given the memory
    // of one that is gone, and the list still has to show the new text.
    for (int round = 0; round < 6; ++round) {
        first = std::make_shared<const std::vector<std::string>>(
            std::vector<std::string>{"Round " + std::to_string(round)});
        list->SetSortedContents(first);
        EXPECT_EQ(ComboTexts(combo), (QStringList{QString("Round %1").arg(round)}));
    }
}

}  // namespace
}  // namespace uiqt
