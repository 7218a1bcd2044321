#pragma once

// Painter: what a dialog's OnPaint may do to its window. A backend passes one to each OnPaint; the headless
// backend's painter records the calls so tests can read them.

#include <cstdint>

#include "platform/ui/Icon.h"

namespace platform::ui {

class Painter {
  public:
    virtual ~Painter() = default;
    // Erases the background behind a minimised window's icon.
    virtual void EraseIconBackground() = 0;
    // Draws `icon` with its top left corner at (x, y), in client pixels; x and y may be negative.
    virtual void DrawIcon(int32_t x, int32_t y, const Icon& icon) = 0;
};

}  // namespace platform::ui
