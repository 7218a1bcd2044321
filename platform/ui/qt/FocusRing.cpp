#include "platform/ui/qt/FocusRing.h"

#include <QEvent>
#include <QPainter>
#include <QPen>

namespace platform::ui::qt {

FocusRing::FocusRing(QWidget* window) : QWidget(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("focusRing"));
    hide();
}

void FocusRing::Follow(QWidget* target) {
    if (target_ == target) {
        Place();
        return;
    }
    if (target_) {
        target_->removeEventFilter(this);
    }
    target_ = target;
    if (target_) {
        // A control that moves, changes size or hides takes its ring along.
        target_->installEventFilter(this);
    }
    Place();
}

void FocusRing::Place() {
    if (!target_ || !target_->isVisible() || target_->parentWidget() != parentWidget()) {
        hide();
        return;
    }
    setGeometry(target_->geometry().adjusted(-kReach, -kReach, kReach, kReach));
    raise();
    show();
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                Place();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QColor FocusRing::RingColour(const QPalette& palette) {
    return palette.color(QPalette::Highlight).darker(170);
}

void FocusRing::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // Two strokes: a dark shade of the selection colour outside, the base colour just inside it, so that the
    // ring stands out from the window's background and from a button painted in the selection colour.
    const QRect outer = rect();
    QPen highlight(RingColour(palette()));
    highlight.setWidth(2);
    highlight.setJoinStyle(Qt::MiterJoin);
    painter.setPen(highlight);
    painter.drawRect(outer.adjusted(1, 1, -1, -1));
    QPen inner(palette().color(QPalette::Base));
    inner.setWidth(1);
    painter.setPen(inner);
    painter.drawRect(outer.adjusted(2, 2, -3, -3));
}

}  // namespace platform::ui::qt
