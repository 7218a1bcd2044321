/*
 * Decides which scroll bars a window needs and shifts its controls as the bars move. The bars'
 * values drive the scrolling: the user or EnsureVisible changes a value, and the valueChanged
 * signal calls ScrollTo, which records the offset and moves the widgets.
 */
#include "platform/ui/qt/WindowScroller.h"

#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace platform::ui::qt {

WindowScroller::WindowScroller(QWidget& window, const QSize& content, const QSize& room,
                               std::vector<QWidget*> moved)
    : owner_(window), moved_(std::move(moved)) {
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    // A bar takes room from the other direction, which may then need a bar of its own.
    bool needsVertical = content.height() > room.height();
    bool needsHorizontal = content.width() > room.width() - (needsVertical ? bar : 0);
    // With content 500x410, room 500x400 and a bar of 16, the height needs a vertical bar, which
    // leaves 484 of the width and so calls for a horizontal one. No third round is needed: a
    // vertical bar first found here implies a horizontal one already.
    needsVertical = content.height() > room.height() - (needsHorizontal ? bar : 0);
    window_ = QSize(std::min(content.width() + (needsVertical ? bar : 0), room.width()),
                    std::min(content.height() + (needsHorizontal ? bar : 0), room.height()));
    visible_ =
        QSize(window_.width() - (needsVertical ? bar : 0), window_.height() - (needsHorizontal ? bar : 0));
    if (needsHorizontal) {
        horizontal_ = new QScrollBar(Qt::Horizontal, &window);
        horizontal_->setGeometry(0, visible_.height(), visible_.width(), bar);
        horizontal_->setRange(0, content.width() - visible_.width());
        horizontal_->setPageStep(visible_.width());
        horizontal_->setFocusPolicy(Qt::NoFocus);
        // The slot captures this, so the scroller must stay at its address for as long as the bar
        // can signal.
        QObject::connect(horizontal_, &QScrollBar::valueChanged, &window,
                         [this](int value) { ScrollTo(QPoint(value, offset_.y())); });
    }
    if (needsVertical) {
        vertical_ = new QScrollBar(Qt::Vertical, &window);
        vertical_->setGeometry(visible_.width(), 0, bar, visible_.height());
        vertical_->setRange(0, content.height() - visible_.height());
        vertical_->setPageStep(visible_.height());
        vertical_->setFocusPolicy(Qt::NoFocus);
        QObject::connect(vertical_, &QScrollBar::valueChanged, &window,
                         [this](int value) { ScrollTo(QPoint(offset_.x(), value)); });
    }
}

void WindowScroller::ScrollTo(QPoint offset) {
    // Going from offset 0 to 30 gives a delta of -30, so the controls move up or left as the
    // content scrolls forward.
    const QPoint delta = offset_ - offset;
    if (delta.isNull()) {
        return;
    }
    offset_ = offset;
    for (QWidget* widget : moved_) {
        widget->move(widget->pos() + delta);
    }
    owner_.update();  // the window paints the group boxes' frames where the frames now are
}

void WindowScroller::EnsureVisible(const QWidget& widget) {
    // The geometry already includes the current scroll, so it compares directly with the visible
    // part. QRect's bottom is the last row inside, hence the + 1 below: with 600 visible rows, a
    // bottom of 609 scrolls by 10 and ends at 599.
    const QRect place = widget.geometry();
    if (vertical_ != nullptr) {
        if (place.top() < 0) {
            vertical_->setValue(vertical_->value() + place.top());
        } else if (place.bottom() >= visible_.height()) {
            vertical_->setValue(vertical_->value() + place.bottom() - visible_.height() + 1);
        }
    }
    if (horizontal_ != nullptr) {
        if (place.left() < 0) {
            horizontal_->setValue(horizontal_->value() + place.left());
        } else if (place.right() >= visible_.width()) {
            horizontal_->setValue(horizontal_->value() + place.right() - visible_.width() + 1);
        }
    }
}

}  // namespace platform::ui::qt
