// The document icon on a 32-unit grid, like the editor's icon: the sheet takes the middle of the square
// with the theme's usual margins, and the shield sits in its lower part, large enough to be told at 16
// pixels. The shield is drawn at its own size and scaled down smoothly, so it is the very same artwork.

#include "app/DocumentIconArtwork.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>

#include "app/IconArtwork.h"

namespace app {
namespace {

const QColor kPaper(0xFA, 0xFA, 0xF7);
const QColor kFold(0xD9, 0xDE, 0xE3);
const QColor kEdge(0x5A, 0x63, 0x6E);
const QColor kTextLine(0xB4, 0xBC, 0xC5);

// The sheet's corners in grid units: 22 wide and 28 high, its top right corner folded by 7.
constexpr double kLeft = 5.5;
constexpr double kTop = 2.5;
constexpr double kRight = 26.5;
constexpr double kBottom = 29.5;
constexpr double kFoldSize = 7.0;

QPainterPath SheetPath() {
    QPainterPath path;
    path.moveTo(kLeft, kTop);
    path.lineTo(kRight - kFoldSize, kTop);
    path.lineTo(kRight, kTop + kFoldSize);
    path.lineTo(kRight, kBottom);
    path.lineTo(kLeft, kBottom);
    path.closeSubpath();
    return path;
}

QPainterPath FoldPath() {
    QPainterPath path;
    path.moveTo(kRight - kFoldSize, kTop);
    path.lineTo(kRight - kFoldSize, kTop + kFoldSize);
    path.lineTo(kRight, kTop + kFoldSize);
    path.closeSubpath();
    return path;
}

}  // namespace

QImage DrawMissionDocumentIcon(int size) {
    if (size < 16) {
        return {};
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const double unit = size / 32.0;
    // One crisp pixel of edge at every size up to 64, then growing with the image.
    const double edgeWidth = std::max(1.0, size / 64.0) / unit;

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(unit, unit);

    const QPainterPath sheet = SheetPath();
    painter.fillPath(sheet, kPaper);
    // Lines of text above the shield, where there is room for them.
    if (size >= 32) {
        painter.setPen(QPen(kTextLine, std::max(1.0, size / 32.0) / unit, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(kLeft + 3.0, 6.5), QPointF(kRight - kFoldSize - 1.5, 6.5));
        painter.drawLine(QPointF(kLeft + 3.0, 9.5), QPointF(kRight - 3.0, 9.5));
    }
    painter.fillPath(FoldPath(), kFold);
    painter.setPen(QPen(kEdge, edgeWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(sheet);
    painter.drawPath(FoldPath());

    // The editor's shield, 16 units square, in the sheet's lower part.
    const QImage shield = DrawLargeIcon(256);
    painter.drawImage(QRectF(8.0, 11.5, 16.0, 16.0), shield);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace app
