// The group box's frame and caption as the window shows them: the window draws the frame's lines and the
// widget only the caption's strip, with each caption drawn once and kept. A caption set later, again or
// back must look exactly as in a window built with it, repaint no control inside the frame, and a hidden
// group box must leave no line behind.

#include <gtest/gtest.h>

#include <QEvent>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui_qt/QtTestDialogs.h"

namespace ui_qt_tests {

using namespace platform::ui;
namespace {

// The sample dialog with the frame's caption replaced.
DialogTemplate SampleWithFrameCaption(const std::string& caption) {
    DialogTemplate t = SampleTemplate();
    for (ControlTemplate& control : t.controls) {
        if (control.id == FrameId) {
            control.caption = caption;
        }
    }
    return t;
}

// What the screen shows over the frame's rectangle: its lines, its caption and the controls inside.
QImage PictureOfFrame(const qt::DialogWindow& window) {
    return OnScreen(window, window.WidgetOf(FrameId)->geometry());
}

// The frame's picture in a freshly built window whose template has `caption`.
QImage PictureOfFrameBuiltWith(const std::string& caption) {
    RecordingDialog fresh(SampleWithFrameCaption(caption));
    qt::DialogWindow window(fresh);
    window.Begin();
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QApplication::processEvents();
    return PictureOfFrame(window);
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
  public:
    void Watch(QWidget* widget) {
        widget->installEventFilter(this);
        counts[widget] = 0;
    }
    std::map<QObject*, int> counts;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++counts[watched];
        }
        return QObject::eventFilter(watched, event);
    }
};

using GroupBox = QtDialogTest;

TEST_F(GroupBox, ACaptionSetLaterLooksAsInAWindowBuiltWithIt) {
    const QImage first = PictureOfFrame(*window);
    ASSERT_FALSE(first.isNull());
    // Longer, shorter, empty, and back to each: the kept pictures of earlier captions must show them alone.
    const std::vector<std::string> captions = {
        " Frame - Side B ", " Frame - Right ", " F ", "", " Frame - Side B ", "Frame ", " Frame - Right "};
    std::vector<QImage> shown;
    for (const std::string& caption : captions) {
        dialog.GetDlgItem(FrameId)->SetWindowText(caption);
        shown.push_back(PictureOfFrame(*window));
    }
    EXPECT_TRUE(PictureOfFrame(*window) != first);
    dialog.GetDlgItem(FrameId)->SetWindowText("Frame ");
    EXPECT_TRUE(PictureOfFrame(*window) == first);  // the template's caption again
    window.reset();
    for (std::size_t i = 0; i < captions.size(); ++i) {
        SCOPED_TRACE(captions[i]);
        EXPECT_TRUE(shown[i] == PictureOfFrameBuiltWith(captions[i]));
    }
}

TEST_F(GroupBox, ANewCaptionRepaintsNoControlInsideTheFrame) {
    PaintCounter counter;
    QWidget* frame = window->WidgetOf(FrameId);
    counter.Watch(frame);
    std::vector<QWidget*> inside = {window->WidgetOf(UnitListId)};
    for (int32_t id = TypeId; id < TypeId + 4; ++id) {
        inside.push_back(window->WidgetOf(id));
    }
    for (QWidget* widget : inside) {
        ASSERT_TRUE(frame->geometry().contains(widget->geometry()));
        counter.Watch(widget);
    }
    dialog.GetDlgItem(FrameId)->SetWindowText(" Frame - Side B ");
    QApplication::processEvents();
    EXPECT_GE(counter.counts[frame], 1);  // the caption's strip
    for (QWidget* widget : inside) {
        EXPECT_EQ(counter.counts[widget], 0) << widget->objectName().toStdString();
    }
    // The same caption again changes nothing and repaints nothing.
    counter.counts[frame] = 0;
    dialog.GetDlgItem(FrameId)->SetWindowText(" Frame - Side B ");
    QApplication::processEvents();
    EXPECT_EQ(counter.counts[frame], 0);
}

TEST_F(GroupBox, AHiddenGroupBoxLeavesNoLineAndShowsItsFrameAgainWhenShown) {
    if (window->devicePixelRatio() != 1) {
        GTEST_SKIP() << "the offscreen screen's grab of a part of a window is not reliable at a scale factor";
    }
    QWidget* frame = window->WidgetOf(FrameId);
    const QRgb background = window->palette().window().color().rgb();
    const QImage shown = PictureOfFrame(*window);
    // The bottom line, well away from the controls inside.
    const QPoint bottom(shown.width() / 2, shown.height() - 1);
    ASSERT_NE(shown.pixel(bottom), background);

    dialog.GetDlgItem(FrameId)->Show(false);
    QApplication::processEvents();
    ASSERT_TRUE(frame->isHidden());
    const QImage hidden = PictureOfFrame(*window);
    EXPECT_EQ(hidden.pixel(bottom), background);
    EXPECT_EQ(hidden.pixel(0, hidden.height() / 2), background);  // the left line

    dialog.GetDlgItem(FrameId)->Show(true);
    QApplication::processEvents();
    EXPECT_TRUE(PictureOfFrame(*window) == shown);
}

TEST_F(GroupBox, AMovedGroupBoxTakesItsLinesAlong) {
    if (window->devicePixelRatio() != 1) {
        GTEST_SKIP() << "the offscreen screen's grab of a part of a window is not reliable at a scale factor";
    }
    QWidget* frame = window->WidgetOf(FrameId);
    const QRgb background = window->palette().window().color().rgb();
    const QRect before = frame->geometry();
    const QImage shown = PictureOfFrame(*window);
    const int middle = before.width() / 2;
    const QRgb bottomLine = shown.pixel(middle, shown.height() - 1);
    ASSERT_NE(bottomLine, background);
    frame->move(before.topLeft() + QPoint(0, 6));
    const QImage moved = PictureOfFrame(*window);
    EXPECT_EQ(moved.pixel(middle, moved.height() - 1), bottomLine);
    EXPECT_EQ(moved.pixel(0, moved.height() - 3), shown.pixel(0, shown.height() - 3));  // the left line
    // The old bottom line is gone: the moved frame's inside now lies there.
    EXPECT_EQ(moved.pixel(middle, shown.height() - 1 - 6), background);
}

}  // namespace
}  // namespace ui_qt_tests
