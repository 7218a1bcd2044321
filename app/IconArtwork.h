#pragma once

// The editor's icon at the theme's larger sizes (48 pixels and up), drawn as shapes at the size asked for:
// the same teal shield, amber chevron and white star as the pixel images of 16 and 32, with the outline,
// the chevron's highlight and the star's points sized for the image, so no size is a smaller one blown up.

#include <QImage>

namespace app {

// The icon as a square ARGB image of `size` pixels with a transparent background; sizes below 48 are
// the pixel images' business and give a null image.
QImage DrawLargeIcon(int size);

}  // namespace app
