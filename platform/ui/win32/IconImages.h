#pragma once

// The dialog library's icons as native icons: the window's large and small icon, an icon control's image
// and the picture a minimised window paints are made from the Icon's pixels (32-bit with alpha, and a mask
// from the alpha for the places that ignore it).

#include "platform/ui/Icon.h"
#include "platform/windows/WindowsApi.h"

namespace platform::ui::win32 {

// An icon handle that destroys its icon; empty for an icon that is empty or not valid.
class IconHandle {
  public:
    IconHandle() = default;
    explicit IconHandle(const ui::Icon& icon);
    ~IconHandle();
    IconHandle(IconHandle&& other) noexcept;
    IconHandle& operator=(IconHandle&& other) noexcept;
    IconHandle(const IconHandle&) = delete;
    IconHandle& operator=(const IconHandle&) = delete;

    HICON Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

  private:
    HICON handle_ = nullptr;
};

// A new native icon with the pixels of `icon`, or null for an icon that is empty or not valid. The caller
// destroys it (DestroyIcon); IconHandle does.
HICON CreateNativeIcon(const ui::Icon& icon);

}  // namespace platform::ui::win32
