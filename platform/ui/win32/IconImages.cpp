/*
 * Builds a Windows icon from the library's 32-bit pixels by making two bitmaps, one of colour with
 * alpha and one a one-bit mask, and joining them. IconHandle owns the result: it makes the icon
 * when constructed, hands it over when moved and destroys it at the end. An icon that is not
 * valid, or that Windows cannot make, becomes a null handle, which the wrapper holds as empty.
 */
#include "platform/ui/win32/IconImages.h"

#include <cstring>
#include <utility>
#include <vector>

namespace platform::ui::win32 {

HICON CreateNativeIcon(const ui::Icon& icon) {
    if (!icon.IsValid()) {
        return nullptr;
    }
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = icon.width;
    header.bV5Height = -icon.height;  // top row first, as the Icon holds them
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;

    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP colour =
        CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (colour == nullptr || bits == nullptr) {
        return nullptr;
    }
    // 0xAARRGGBB in memory is the B, G, R, A order of a 32-bit DIB.
    std::memcpy(bits, icon.pixels.data(), icon.pixels.size() * sizeof(uint32_t));

    // The mask: one bit per pixel, rows padded to 16 bits; a set bit is transparent.
    const int stride = ((icon.width + 15) / 16) * 2;
    // CreateBitmap takes rows of whole 16-bit words, so a width of 17 gives ((17 + 15) / 16) * 2 =
    // 4 bytes a row. Every pixel starts as opaque.
    std::vector<uint8_t> mask(static_cast<std::size_t>(stride) * icon.height, 0);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            // Only an alpha of exactly 0 is masked out. The leftmost pixel is the high bit: x = 10
            // sets 0x80 >> 2 = 0x20 in byte 1 of its row.
            if ((icon.pixels[static_cast<std::size_t>(y) * icon.width + x] >> 24) == 0) {
                mask[static_cast<std::size_t>(y) * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    HBITMAP maskBitmap = CreateBitmap(icon.width, icon.height, 1, 1, mask.data());

    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = maskBitmap;
    info.hbmColor = colour;
    HICON handle = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they are deleted here whether or not it made an
    // icon.
    DeleteObject(colour);
    if (maskBitmap != nullptr) {
        DeleteObject(maskBitmap);
    }
    return handle;
}

IconHandle::IconHandle(const ui::Icon& icon) : handle_(CreateNativeIcon(icon)) {}

IconHandle::~IconHandle() {
    if (handle_ != nullptr) {
        DestroyIcon(handle_);
    }
}

IconHandle::IconHandle(IconHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

IconHandle& IconHandle::operator=(IconHandle&& other) noexcept {
    if (this != &other) {
        if (handle_ != nullptr) {
            DestroyIcon(handle_);
        }
        // Emptying the source keeps two wrappers from destroying the same icon.
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

}  // namespace platform::ui::win32
