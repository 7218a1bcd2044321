// How the Qt windows look and take keys beyond the controls themselves: the dialog font that follows the
// desktop's, group box captions on their frame line, pressed push-like buttons plain to see, open lists
// wide enough for their names and tooltips for cut names, the accelerators, and files dropped on a window.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/Accelerators.h"
#include "tests/ui_qt/QtTestDialogs.h"

namespace ui_qt_tests {

using namespace platform::ui;
namespace {

// The mean colour of an image, channel by channel.
struct MeanColour {
    double red = 0;
    double green = 0;
    double blue = 0;
};

MeanColour MeanOf(const QImage& image) {
    MeanColour mean;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const double pixels = static_cast<double>(rgb.width()) * rgb.height();
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor colour(rgb.pixel(x, y));
            mean.red += colour.red() / pixels;
            mean.green += colour.green() / pixels;
            mean.blue += colour.blue() / pixels;
        }
    }
    return mean;
}

double Distance(const MeanColour& a, const MeanColour& b) {
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
}

TEST(DialogFontSize, FollowsTheDesktopsDefaultSizeAndTheWindowGrowsWithIt) {
    const QFont desktop = QApplication::font();
    RecordingDialog normalDialog;
    qt::DialogWindow normal(normalDialog);
    QFont large = desktop;
    large.setPointSize(desktop.pointSize() * 2);
    QApplication::setFont(large);
    RecordingDialog largeDialog;
    qt::DialogWindow grown(largeDialog);
    EXPECT_EQ(qt::DialogPointSize(8), desktop.pointSize() * 2);
    EXPECT_EQ(qt::DialogPointSize(16), desktop.pointSize() * 4);
    // As far as the screen lets it: a window that would not fit is laid out with a smaller font.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    const int fitting = qt::DialogWindow::FittingPointSize(largeDialog.Template(), desktop.pointSize() * 2,
                                                           screen, qt::DialogWindow::FrameAllowance());
    EXPECT_EQ(grown.font().pointSize(), fitting);
    QApplication::setFont(desktop);
    EXPECT_GT(fitting, desktop.pointSize());
    EXPECT_GT(grown.width(), normal.width());
    EXPECT_GT(grown.height(), normal.height());
    EXPECT_LE(grown.width() + qt::DialogWindow::FrameAllowance().width(), screen.width());
    EXPECT_LE(grown.height() + qt::DialogWindow::FrameAllowance().height(), screen.height());
}

class Look : public QtDialogTest {};

TEST_F(Look, AGroupBoxCaptionSitsOnTheFramesTopLine) {
    auto* frame = Widget<QGroupBox>(FrameId);
    ASSERT_NE(frame, nullptr);
    const QImage image = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    const QRgb background = frame->palette().window().color().rgb();
    const int captionHeight = frame->fontMetrics().height();
    // The first row of the frame, well to the right of the caption.
    const int column = image.width() * 3 / 4;
    int line = -1;
    for (int y = 0; y < image.height() && line < 0; ++y) {
        if (image.pixel(column, y) != background) {
            line = y;
        }
    }
    ASSERT_GE(line, 0) << "no frame line";
    EXPECT_NEAR(line / ratio, captionHeight / 2.0, 1.5);
    // The caption rises above the line: some of its pixels lie above it.
    bool captionAbove = false;
    const int captionRight = static_cast<int>(frame->fontMetrics().horizontalAdvance(frame->title()) * ratio);
    for (int y = 0; y + 1 < line && !captionAbove; ++y) {
        for (int x = 0; x < captionRight && !captionAbove; ++x) {
            captionAbove = image.pixel(x, y) != background;
        }
    }
    EXPECT_TRUE(captionAbove);
    // The rows inside the frame start below its line.
    EXPECT_GT(window->WidgetOf(UnitListId)->y(), frame->y() + line / ratio);
}

TEST_F(Look, APressedTypeButtonIsPlainToSee) {
    auto* button = Widget<QPushButton>(TypeId + 1);
    ASSERT_FALSE(button->isChecked());
    const MeanColour up = MeanOf(button->grab().toImage());
    dialog.CheckRadioButton(TypeId, TypeId + 3, TypeId + 1);
    ASSERT_TRUE(button->isChecked());
    // The colours of the selection, not a shade darker: well over a hundred steps over the three channels.
    EXPECT_GT(Distance(MeanOf(button->grab().toImage()), up), 120.0);
    // Released again, it looks as it did.
    dialog.CheckRadioButton(TypeId, TypeId + 3, TypeId);
    EXPECT_LT(Distance(MeanOf(button->grab().toImage()), up), 3.0);
}

TEST_F(Look, AnOpenListIsWideEnoughForItsLongestNameAndACutNameIsItsTooltip) {
    const std::string longName = "Lanternjaw Heavy Assault Pattern Nine";
    auto* list = dialog.Item<DropDownList>(UnitListId);
    list->SetContents({"(none)", "Ox", longName});
    auto* combo = Widget<QComboBox>(UnitListId);
    const int longWidth = combo->fontMetrics().horizontalAdvance(QString::fromStdString(longName));
    ASSERT_GT(longWidth, combo->width());  // the closed field cuts it

    // The list is sorted: (none), Lanternjaw..., Ox.
    list->SetCurSel(1);
    EXPECT_EQ(combo->toolTip().toStdString(), longName);
    list->SetCurSel(2);
    EXPECT_TRUE(combo->toolTip().isEmpty());

    combo->showPopup();
    QApplication::processEvents();
    EXPECT_GE(combo->view()->width(), longWidth);
    combo->hidePopup();
}

// The sample dialog with accelerators, built before its window.
class Accelerators : public testing::Test {
  protected:
    void SetUp() override {
        using platform::ui::KeyModifier::Ctrl;
        using platform::ui::KeyModifier::Shift;
        dialog.SetAccelerators({
            platform::ui::Accelerator{Ctrl, 'N', ResetId},
            platform::ui::Accelerator{Ctrl | Shift, 'S', ResetId + 1},
            platform::ui::Accelerator{platform::ui::KeyModifier::None, platform::ui::Key::F1, ResetId + 2},
            platform::ui::Accelerator{Ctrl, 'Z', ResetId + 3, true},
        });
        window = std::make_unique<qt::DialogWindow>(dialog);
        window->Begin();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QApplication::processEvents();
    }
    std::vector<Event> Clicks() const {
        std::vector<Event> clicks;
        for (const Event& e : dialog.events) {
            if (e.notification == Notification::Clicked) {
                clicks.push_back(e);
            }
        }
        return clicks;
    }
    RecordingDialog dialog;
    std::unique_ptr<qt::DialogWindow> window;
};

TEST_F(Accelerators, SendTheirCommandsAndAFocusedLineEditKeepsItsUndo) {
    QWidget* reset = window->WidgetOf(ResetId);
    reset->setFocus();
    QTest::keyClick(reset, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(reset, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(reset, Qt::Key_F1);
    QTest::keyClick(reset, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Clicks(), (std::vector<Event>{{ResetId, Notification::Clicked},
                                            {ResetId + 1, Notification::Clicked},
                                            {ResetId + 2, Notification::Clicked},
                                            {ResetId + 3, Notification::Clicked}}));

    auto* note = qobject_cast<QLineEdit*>(window->WidgetOf(NoteId));
    note->setFocus();
    QTest::keyClicks(note, QStringLiteral("ab"));
    QTest::keyClick(note, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Clicks().size(), 4u);                 // no command
    EXPECT_NE(note->text(), QStringLiteral("ab"));  // the line edit took its own undo
    EXPECT_EQ(dialog.Item<TextField>(NoteId)->Text(), note->text().toStdString());
}

// A dialog that takes dropped files.
class DropDialog : public RecordingDialog {
  public:
    DropDialog() : RecordingDialog(WithDrops()) {}
    void OnDropFiles(const std::vector<std::string>& paths) override { dropped.push_back(paths); }
    std::vector<std::vector<std::string>> dropped;

  private:
    static DialogTemplate WithDrops() {
        DialogTemplate t = SampleTemplate();
        t.style |= WindowStyle::AcceptFiles;
        return t;
    }
};

// Drags `urls` over `window` and drops them; returns whether the window took the drag.
bool DragAndDrop(QWidget& window, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint middle = window.rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

TEST(DroppedFiles, ReachTheDialogAsLocalPathsOnlyWhereItTakesThem) {
    DropDialog taking;
    qt::DialogWindow takingWindow(taking);
    EXPECT_TRUE(takingWindow.acceptDrops());
    EXPECT_TRUE(DragAndDrop(takingWindow, {QUrl::fromLocalFile(QStringLiteral("/missions/ridge.mpk")),
                                           QUrl(QStringLiteral("https://example.org/x.mpk")),
                                           QUrl::fromLocalFile(QStringLiteral("/missions/a b.mpk"))}));
    EXPECT_EQ(taking.dropped,
              (std::vector<std::vector<std::string>>{{"/missions/ridge.mpk", "/missions/a b.mpk"}}));
    EXPECT_FALSE(DragAndDrop(takingWindow, {QUrl(QStringLiteral("https://example.org/x.mpk"))}));
    EXPECT_EQ(taking.dropped.size(), 1u);

    RecordingDialog plain;
    qt::DialogWindow plainWindow(plain);
    EXPECT_FALSE(plainWindow.acceptDrops());
}

}  // namespace
}  // namespace ui_qt_tests
