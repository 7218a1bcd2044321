// The drop-down list's widget beyond what every control shares: its closed field's size, which does not
// depend on the names it holds; a refill with the names it shows already, which keeps its model; its open
// list, set up when it first opens and listing every name; and the tooltip of a cut name, which follows the
// field's width and font.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QListView>
#include <QSignalSpy>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui_qt/QtTestDialogs.h"

namespace ui_qt_tests {

using namespace platform::ui;
namespace {

constexpr int32_t PlainListId = 1053;  // a list without the VerticalScroll style

DialogTemplate SampleWithPlainList() {
    DialogTemplate t = SampleTemplate();
    ControlTemplate plain = MakeControl(PlainListId, ControlKind::DropDownList, "", 10, 100, 90, 80, 0);
    plain.dropDownHeight = 80;
    t.controls.push_back(plain);
    return t;
}

// A combo box given the size hint the list's field is to have, in the same font and style.
std::unique_ptr<QComboBox> ReferenceField(QWidget* parent) {
    auto reference = std::make_unique<QComboBox>(parent);
    reference->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    reference->setMinimumContentsLength(1);
    return reference;
}

std::vector<std::string> ManyNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back("Unit " + std::to_string(100000 + i));
    }
    names.push_back("A name far longer than any field of the window could ever show in one line");
    return names;
}

using DropDownField = QtDialogTest;

TEST_F(DropDownField, IsAsHighAsAFieldForOneCharacterWithAnIconWhateverItHolds) {
    auto* combo = Widget<QComboBox>(UnitListId);
    const std::unique_ptr<QComboBox> reference = ReferenceField(window.get());
    EXPECT_EQ(combo->sizeHint(), reference->sizeHint());
    EXPECT_EQ(combo->minimumSizeHint(), reference->minimumSizeHint());
    const QRect place = window->Units().Rect(10, 70, 90, 80);
    EXPECT_EQ(combo->geometry(),
              QRect(place.topLeft(), QSize(place.width(), reference->sizeHint().height())));

    const QSize hint = combo->sizeHint();
    dialog.Item<DropDownList>(UnitListId)->SetContents(ManyNames(10000));
    EXPECT_EQ(combo->sizeHint(), hint);
    EXPECT_EQ(combo->minimumSizeHint(), hint);
    QFont large = combo->font();
    large.setPointSize(large.pointSize() * 2);
    combo->setFont(large);
    reference->setFont(large);
    EXPECT_EQ(combo->sizeHint(), reference->sizeHint());  // measured again in the new font
}

TEST_F(DropDownField, ARefillWithTheNamesItShowsKeepsItsModelAndShowsTheSelection) {
    auto* list = dialog.Item<DropDownList>(UnitListId);
    auto* combo = Widget<QComboBox>(UnitListId);
    QAbstractItemModel* model = combo->model();
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    const auto names = std::make_shared<const std::vector<std::string>>(
        std::vector<std::string>{"(none)", "Ashkettle", "Gravelmaw", "Saltstrider"});
    const auto shownNames = [combo] {
        std::vector<std::string> shown;
        for (int row = 0; row < combo->count(); ++row) {
            shown.push_back(combo->itemText(row).toStdString());
        }
        return shown;
    };

    list->SetSortedContents(names);
    list->SetCurSel(2);
    EXPECT_EQ(resets.count(), 1);
    list->SetSortedContents(names);  // the same names again: no reset, and no selection as the list says
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(shownNames(), *names);
    EXPECT_EQ(combo->currentIndex(), -1);
    list->SetCurSel(3);
    EXPECT_EQ(combo->currentText().toStdString(), "Saltstrider");

    // A name added makes the shown texts the list's own; the shared names then come back in full.
    list->AddString("Marrowgate");
    EXPECT_EQ(combo->count(), 5);
    list->SetSortedContents(names);
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(shownNames(), *names);
    // Other names as many are shown, of course.
    const auto others = std::make_shared<const std::vector<std::string>>(
        std::vector<std::string>{"(none)", "Lanternjaw", "Ox", "Vesper"});
    list->SetSortedContents(others);
    EXPECT_EQ(resets.count(), 3);
    EXPECT_EQ(shownNames(), *others);
}

TEST(DropDownOpenList, IsBuiltWhenItFirstOpensWithEveryNameAndTheTemplatesScrollBar) {
    RecordingDialog dialog(SampleWithPlainList());
    qt::DialogWindow window(dialog);
    window.Begin();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const std::vector<std::string> names = ManyNames(2000);
    for (const auto& [id, policy] :
         {std::pair{UnitListId, Qt::ScrollBarAsNeeded}, std::pair{PlainListId, Qt::ScrollBarAlwaysOff}}) {
        SCOPED_TRACE(id);
        auto* combo = qobject_cast<QComboBox*>(window.WidgetOf(id));
        ASSERT_NE(combo, nullptr);
        dialog.Item<DropDownList>(id)->SetContents(names);
        dialog.Item<DropDownList>(id)->SetCurSel(3);
        // Nothing of the open list exists before it opens: building it for every list cost the start.
        EXPECT_EQ(combo->findChild<QAbstractItemView*>(), nullptr);
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        EXPECT_EQ(view->model()->rowCount(), static_cast<int>(names.size()));
        EXPECT_EQ(view->currentIndex().row(), 3);
        EXPECT_EQ(view->verticalScrollBarPolicy(), policy);
        auto* listView = qobject_cast<QListView*>(view);
        ASSERT_NE(listView, nullptr);
        EXPECT_TRUE(listView->uniformItemSizes());
        combo->hidePopup();
        // Opened again, it is the same list, still set up.
        combo->showPopup();
        EXPECT_EQ(combo->view(), view);
        EXPECT_EQ(view->verticalScrollBarPolicy(), policy);
        combo->hidePopup();
    }
}

using CutNameTip = QtDialogTest;

TEST_F(CutNameTip, FollowsTheFieldsWidthAndFontForTheSameName) {
    auto* list = dialog.Item<DropDownList>(UnitListId);
    list->SetContents({"(none)", "Ashkettle Hauler"});
    auto* combo = Widget<QComboBox>(UnitListId);
    list->SetCurSel(1);
    ASSERT_TRUE(combo->toolTip().isEmpty()) << "the name must fit the template's field";
    const QSize size = combo->size();

    combo->resize(size.width() / 3, size.height());  // the same name, now cut
    EXPECT_EQ(combo->toolTip().toStdString(), "Ashkettle Hauler");
    combo->resize(size);
    EXPECT_TRUE(combo->toolTip().isEmpty());

    QFont large = combo->font();
    large.setPointSize(large.pointSize() * 3);
    combo->setFont(large);  // the same name and size, a wider font
    EXPECT_EQ(combo->toolTip().toStdString(), "Ashkettle Hauler");
    combo->setFont(window->font());
    EXPECT_TRUE(combo->toolTip().isEmpty());
}

// A list's bytes are shown as UTF-8 when its encoding says so, and one character per byte otherwise; the
// user's choice gives back the same position either way.
TEST_F(DropDownField, ShowsItsBytesInTheEncodingItWasGiven) {
    auto* combo = Widget<QComboBox>(UnitListId);
    auto* list = dialog.Item<DropDownList>(UnitListId);
    const std::string utf8Name = "Zo\xC3\xAB";
    list->SetTextEncoding(TextEncoding::Utf8);
    list->SetContents({"Ash", utf8Name});
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Zo\u00EB"));
    // Shared texts are shown in the list's encoding too, also when another encoding showed them before.
    auto shared = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"Ash", utf8Name});
    list->SetTextEncoding(TextEncoding::SingleByte);
    list->SetSortedContents(shared);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Zo\u00C3\u00AB"));
    list->SetTextEncoding(TextEncoding::Utf8);
    list->SetSortedContents(shared);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Zo\u00EB"));
    EXPECT_EQ(list->Text(1), utf8Name);
}

}  // namespace
}  // namespace ui_qt_tests
