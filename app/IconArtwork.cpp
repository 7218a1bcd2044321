// The large icon sizes drawn with QPainter on a 32-unit grid, the grid of the 32-pixel image, so the
// shapes sit where they sit there. Line widths are chosen per size in pixels rather than scaled with the
// grid: a scaled 1-unit outline would be a smear at 48 pixels and a slab at 256.

#include "app/IconArtwork.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QtMath>
#include <algorithm>

namespace app {
namespace {

// The palette of the pixel images (app/tarsoqIcon.cpp).
const QColor kOutline(0x1B, 0x24, 0x30);
const QColor kField(0x1F, 0x6F, 0x78);
const QColor kFieldLight(0x3F, 0xA7, 0xA3);
const QColor kChevron(0xF2, 0xA2, 0x3A);
const QColor kChevronHighlight(0xFF, 0xD9, 0x8A);
const QColor kStar(0xFF, 0xFF, 0xFF);

// The shield's edge in grid units: a flat top, straight sides, and a rounded taper to the point.
QPainterPath ShieldPath() {
    QPainterPath path;
    path.moveTo(3.5, 3.5);
    path.lineTo(28.5, 3.5);
    path.lineTo(28.5, 19.0);
    path.cubicTo(28.5, 25.0, 22.0, 29.0, 16.0, 29.5);
    path.cubicTo(10.0, 29.0, 3.5, 25.0, 3.5, 19.0);
    path.closeSubpath();
    return path;
}

// A five-pointed star around `centre`, its points `outer` units from it.
QPolygonF StarPolygon(QPointF centre, double outer) {
    const double inner = outer * 0.42;
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double angle = qDegreesToRadians(-90.0 + 36.0 * i);
        star << QPointF(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
    }
    return star;
}

}  // namespace

QImage DrawLargeIcon(int size) {
    if (size < 48) {
        return {};
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    const double unit = size / 32.0;  // pixels per grid unit
    // Pixel widths that read well at each size, expressed in grid units for the scaled painter.
    const double outlineWidth = std::max(2.0, size / 40.0) / unit;
    const double chevronWidth = 4.4;
    const double highlightWidth = std::max(2.0, size / 22.0) / unit;

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(unit, unit);

    const QPainterPath shield = ShieldPath();
    painter.fillPath(shield, kField);

    // The light upper-left quarter, inside the shield only.
    painter.save();
    painter.setClipPath(shield);
    painter.fillRect(QRectF(3.0, 3.0, 13.0, 8.5), kFieldLight);
    painter.restore();

    // The chevron: a broad amber V with a lighter line down the middle of each arm.
    const QPolygonF chevron{QPointF(7.5, 7.5), QPointF(16.0, 24.5), QPointF(24.5, 7.5)};
    painter.setPen(QPen(kChevron, chevronWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    painter.drawPolyline(chevron);
    painter.setPen(QPen(kChevronHighlight, highlightWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    painter.drawPolyline(chevron);

    // The star between the arms' tops: a real five-pointed star now that there is room for points.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kStar);
    painter.drawPolygon(StarPolygon(QPointF(16.0, 6.6), 2.6));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kOutline, outlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(shield);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace app
