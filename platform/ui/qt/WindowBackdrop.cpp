#include "platform/ui/qt/WindowBackdrop.h"

namespace platform::ui::qt {

void PaintOwnBackdrop(QWidget* widget) {
    if (dynamic_cast<const WindowBackdrop*>(widget->parentWidget()) != nullptr) {
        widget->setAttribute(Qt::WA_OpaquePaintEvent);
    }
}

bool PaintBackdropBeneath(const QWidget& widget, QPainter& painter, const QRegion& region) {
    if (!widget.testAttribute(Qt::WA_OpaquePaintEvent)) {
        return false;  // Qt's walk has painted the window beneath
    }
    const auto* window = dynamic_cast<const WindowBackdrop*>(widget.parentWidget());
    if (window == nullptr) {
        return false;
    }
    // The backdrop only fills and draws images: the transform is all it changes (cheaper than save()).
    const QTransform transform = painter.worldTransform();
    painter.translate(-widget.pos());
    window->PaintBackdrop(painter, region.translated(widget.pos()));
    painter.setWorldTransform(transform);
    return true;
}

}  // namespace platform::ui::qt
