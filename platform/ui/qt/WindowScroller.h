#pragma once

// WindowScroller: scroll bars for a dialog window that does not fit the screen even at the smallest font
// (DialogWindow::FittingPointSize). The window is made as large as the screen allows; the bars move every
// control of the window together, so the template's layout stays as it is, only shifted; and the focused
// control is brought into view, so the keyboard still reaches everything.

#include <QPoint>
#include <QSize>
#include <vector>

class QScrollBar;
class QWidget;

namespace platform::ui::qt {

class WindowScroller {
  public:
    // `window` shows content of `content` pixels in a client area of at most `room`; `moved` are the widgets
    // that lie on the content (the controls). Sizes the window and adds the bars it needs.
    WindowScroller(QWidget& window, const QSize& content, const QSize& room, std::vector<QWidget*> moved);

    // The window's client size: the content's where it fits, the room's where it does not.
    QSize WindowSize() const { return window_; }
    // Whether the content needs bars at all.
    bool Scrolls() const { return horizontal_ != nullptr || vertical_ != nullptr; }
    // Scrolls so that `widget` (one of the moved ones) lies within the visible part.
    void EnsureVisible(const QWidget& widget);
    // How far the content is scrolled now.
    QPoint Offset() const { return offset_; }

  private:
    void ScrollTo(QPoint offset);

    QWidget& owner_;
    QSize window_;
    QSize visible_;
    std::vector<QWidget*> moved_;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    QPoint offset_;
};

}  // namespace platform::ui::qt
