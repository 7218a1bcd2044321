#pragma once

// What a window shows beneath its controls (its background and its own drawing), painted by a control
// itself.
//
// Qt repaints a widget that paints every pixel of its rectangle (an opaque widget) on its own; any other
// widget it repaints by walking the whole window, drawing the window's background and every control that
// the changed area's bounding rectangle meets. In a window of some ninety controls that walk costs more
// than drawing the few lists that changed. So the controls that change often (the drop-down lists, the
// group boxes' captions) are made opaque and paint the window's backdrop beneath themselves first: the
// pixels stay those of the walk, which the tests compare.

#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace platform::ui::qt {

// A window whose children may paint its backdrop themselves.
class WindowBackdrop {
  public:
    // Paints what the window shows beneath its children over `area` (window coordinates): what Qt's walk
    // paints there before the children. Leaves the painter's state (transform, pen, brush, composition
    // mode, clip) as it found it.
    virtual void PaintBackdrop(QPainter& painter, const QRegion& area) const = 0;

  protected:
    ~WindowBackdrop() = default;
};

// Makes `widget`, a child of a window that is a WindowBackdrop, paint the backdrop beneath itself, so that
// Qt repaints it alone. Its paintEvent must call PaintBackdropBeneath before its own drawing.
void PaintOwnBackdrop(QWidget* widget);

// In a widget's paintEvent, before its own drawing: when the widget paints its own backdrop, paints the
// window's backdrop over `region` (the widget's coordinates) and returns true. The painter's state is kept.
bool PaintBackdropBeneath(const QWidget& widget, QPainter& painter, const QRegion& region);

}  // namespace platform::ui::qt
