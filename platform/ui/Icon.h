#pragma once

// Icon: an image held as pixel data, the form in which the program gives the platform its icons (the window's
// large and small icon, the image of an icon control, the picture painted while the window is minimised).

#include <cstdint>
#include <vector>

namespace platform::ui {

struct Icon {
    int32_t width = 0;
    int32_t height = 0;
    // Row-major, top row first, width * height entries of 0xAARRGGBB (alpha 0 is transparent).
    std::vector<uint32_t> pixels;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // Whether the pixel data matches the size; an icon that is not valid is treated as empty by the backends.
    bool IsValid() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * height;
    }
    friend bool operator==(const Icon&, const Icon&) = default;
};

// Which of the window's two icons: the large one (task switcher, minimised window) or the small one
// (caption).
enum class IconSize { Big, Small };

}  // namespace platform::ui
