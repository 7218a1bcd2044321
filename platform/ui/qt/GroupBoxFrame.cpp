#include "platform/ui/qt/GroupBoxFrame.h"

#include <qdrawutil.h>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QPaintEvent>
#include <QString>
#include <QStyle>

#include "platform/ui/qt/WindowBackdrop.h"

namespace platform::ui::qt {
namespace {

// The etched line is a dark and a light line of one pixel each.
constexpr int kLineThickness = 2;
// Captions kept drawn per group box: the few a window switches between (one per side shown).
constexpr qsizetype kKeptCaptions = 4;

// An etched line, dark then light, as the native form draws it (a style's own group box frame may put its
// own margin above the line): the pixels of qDrawShadeRect's sunken rectangle with lines of one pixel, as
// filled rectangles, which Qt fills quickly under a clip of many rectangles (lines it rasterises pixel by
// pixel there).
// Only the lines that meet `area` are drawn: filling under a clip costs per row even where nothing shows.
void DrawEtchedFrame(QPainter& painter, const QRect& frame, const QPalette& palette, const QRegion& area) {
    const int x = frame.x();
    const int y = frame.y();
    const int w = frame.width();
    const int h = frame.height();
    if (w < 4 || h < 4) {
        qDrawShadeRect(&painter, frame, palette, true, 1, 0);
        return;
    }
    const QColor dark = palette.dark().color();
    const QColor light = palette.light().color();
    const struct {
        QRect line;
        const QColor& colour;
    } lines[] = {
        {QRect(x, y, w - 1, 1), dark},          {QRect(x, y, 1, h - 1), dark},
        {QRect(x, y + h - 2, w - 1, 1), dark},  {QRect(x + w - 2, y, 1, h - 1), dark},
        {QRect(x + 1, y + 1, w - 3, 1), light}, {QRect(x + 1, y + 2, 1, h - 4), light},
        {QRect(x, y + h - 1, w, 1), light},     {QRect(x + w - 1, y, 1, h - 1), light},
    };
    for (const auto& [line, colour] : lines) {
        if (area.intersects(line)) {
            painter.fillRect(line, colour);
        }
    }
}

// The pixels DrawEtchedFrame draws for `frame`.
QRegion EtchedFrameLines(const QRect& frame) {
    QRegion lines(frame);
    const QRect inside = frame.adjusted(kLineThickness, kLineThickness, -kLineThickness, -kLineThickness);
    if (inside.isValid()) {
        lines -= QRegion(inside);
    }
    return lines;
}

// The caption sits on the frame's top line at the top of the control's rectangle, and the frame runs from
// half the caption's height down to the bottom, enclosing the rows the template puts inside it. (QGroupBox's
// own drawing puts the caption above the frame, which then starts a line lower and runs behind the first
// row.)
class CaptionOnFrameGroupBox : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

    // The frame's rectangle in the widget.
    QRect FrameRect() const { return rect().adjusted(0, CaptionHeight() / 2, 0, 0); }

  protected:
    bool event(QEvent* event) override {
        const bool handled = QGroupBox::event(event);
        switch (event->type()) {
            case QEvent::Resize:
            case QEvent::FontChange:
                setMask(QRegion(0, 0, width(), CaptionHeight()));
                captions_.clear();
                ShowFrameOnWindow();
                break;
            case QEvent::PaletteChange:
            case QEvent::StyleChange:
            case QEvent::EnabledChange:
            case QEvent::ActivationChange:  // the palette's colour group may change with it
                captions_.clear();
                ShowFrameOnWindow();
                break;
            case QEvent::Move:
            case QEvent::ShowToParent:
            case QEvent::HideToParent:
                ShowFrameOnWindow();
                break;
            default:
                break;
        }
        return handled;
    }

    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        // The frame's top line within the strip: the window's backdrop holds it; otherwise the window has
        // drawn it beneath, and the widget draws it too so that its own picture shows the caption on its
        // line.
        if (!PaintBackdropBeneath(*this, painter, event->region())) {
            DrawEtchedFrame(painter, FrameRect(), palette(), event->region());
        }
        if (title().isEmpty()) {
            return;
        }
        // The caption's own blanks pad it on the line; its background hides the line behind the text.
        painter.drawImage(fontMetrics().averageCharWidth(), 0, CaptionPicture());
    }

  private:
    int CaptionHeight() const { return fontMetrics().height(); }

    // The caption as the style draws it on the window's background, drawn once per caption: a side shown
    // again shows a caption drawn before, and drawing text lays it out and shapes it each time.
    QImage CaptionPicture() {
        const qreal ratio = devicePixelRatioF();
        if (ratio != captionRatio_) {
            captions_.clear();
            captionRatio_ = ratio;
        }
        const QString caption = title();
        auto found = captions_.constFind(caption);
        if (found != captions_.constEnd()) {
            return *found;
        }
        if (captions_.size() >= kKeptCaptions) {
            captions_.clear();
        }
        const QRect area(0, 0, fontMetrics().horizontalAdvance(caption), CaptionHeight());
        QImage picture(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        QPainter painter(&picture);
        painter.setFont(font());
        painter.setLayoutDirection(layoutDirection());
        painter.fillRect(area, palette().window());
        style()->drawItemText(&painter, area, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                              caption, QPalette::WindowText);
        painter.end();
        return *captions_.insert(caption, picture);
    }

    // Has the window draw the frame's lines where they are now, and no longer where they were.
    void ShowFrameOnWindow() {
        QWidget* window = parentWidget();
        if (window == nullptr) {
            return;
        }
        const QRegion now = isHidden() ? QRegion() : EtchedFrameLines(FrameRect()).translated(pos());
        window->update(shownLines_ + now);
        shownLines_ = now;
    }

    QHash<QString, QImage> captions_;
    qreal captionRatio_ = 0;
    QRegion shownLines_;  // in the window's coordinates
};

}  // namespace

QWidget* CreateGroupBoxWidget(QWidget* parent) {
    return new CaptionOnFrameGroupBox(parent);
}

void PaintGroupBoxFrames(QPainter& painter, const std::vector<QWidget*>& frames, const QRegion& area) {
    const QRect bounds = area.boundingRect();
    for (QWidget* widget : frames) {
        // Most repaints (a list's) lie wholly inside a frame or outside it: they meet no line.
        if (widget->isHidden() || !bounds.intersects(widget->geometry())) {
            continue;
        }
        const auto* box = dynamic_cast<const CaptionOnFrameGroupBox*>(widget);
        if (box == nullptr) {
            continue;
        }
        const QRect frame = box->FrameRect().translated(box->pos());
        const QRect inside = frame.adjusted(kLineThickness, kLineThickness, -kLineThickness, -kLineThickness);
        if (!inside.contains(bounds) && area.intersects(frame)) {
            DrawEtchedFrame(painter, frame, box->palette(), area);
        }
    }
}

}  // namespace platform::ui::qt
