/*
 * Copies the dialog library's icons row by row into Qt images, and gathers the large and small one
 * into a window icon, leaving out an image that came out null.
 */
#include "platform/ui/qt/IconImages.h"

#include <QPixmap>
#include <cstring>

namespace platform::ui::qt {

QImage ToImage(const ui::Icon& icon) {
    if (!icon.IsValid()) {
        return QImage();
    }
    QImage image(icon.width, icon.height, QImage::Format_ARGB32);
    if (image.isNull()) {
        return image;
    }
    // The icon's rows are packed without padding, so row 2 of a 16-pixel-wide icon starts at pixel
    // 32, while scanLine finds the start of each row in the image.
    const std::size_t rowBytes = static_cast<std::size_t>(icon.width) * sizeof(uint32_t);
    for (int32_t row = 0; row < icon.height; ++row) {
        // Format_ARGB32 keeps each pixel as a native 0xAARRGGBB word, the icon's own layout.
        std::memcpy(image.scanLine(row), icon.pixels.data() + static_cast<std::size_t>(row) * icon.width,
                    rowBytes);
    }
    return image;
}

QIcon ToWindowIcon(const ui::Icon& big, const ui::Icon& small) {
    QIcon result;
    for (const ui::Icon* icon : {&big, &small}) {
        const QImage image = ToImage(*icon);
        if (!image.isNull()) {
            result.addPixmap(QPixmap::fromImage(image));
        }
    }
    return result;
}

}  // namespace platform::ui::qt
