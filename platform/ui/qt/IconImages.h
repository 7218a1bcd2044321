#pragma once

// The dialog library's icons as Qt images: the window's large and small icon become one QIcon, an icon
// control shows its image as a pixmap.

#include <QIcon>
#include <QImage>

#include "platform/ui/Icon.h"

namespace platform::ui::qt {

// The icon's pixels as an ARGB image; a null image for an icon that is empty or not valid.
QImage ToImage(const ui::Icon& icon);

// One QIcon holding both images (either may be empty); a null QIcon when both are.
QIcon ToWindowIcon(const ui::Icon& big, const ui::Icon& small);

}  // namespace platform::ui::qt
