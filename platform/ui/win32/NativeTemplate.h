#pragma once

// NativeTemplate: a DialogTemplate written as the dialog manager's extended in-memory template, from which
// it creates the window and every control in template order (which is also the keyboard order). Positions
// and sizes stay in dialog units: the dialog manager turns them into pixels from the template's font, so
// the layout keeps its proportions with whatever font the machine gives.
//
// The font is the shell dialog font ("MS Shell Dlg" with DS_SHELLFONT, which the system maps to its own
// user-interface face) at the template's point size: the template's own font name stands for the dialog
// font of its day and is a preference only, as on every backend.

#include <cstdint>
#include <vector>

#include "platform/ui/DialogTemplate.h"
#include "platform/windows/WindowsApi.h"

namespace platform::ui::win32 {

// The face name the dialogs ask for.
inline constexpr wchar_t kDialogFontFace[] = L"MS Shell Dlg";

// The window styles and extended styles of a dialog's window.
DWORD NativeWindowStyle(const DialogTemplate& source);
DWORD NativeWindowExStyle(const DialogTemplate& source);

class NativeTemplate {
  public:
    explicit NativeTemplate(const DialogTemplate& source);
    // The template with its font at `pointSize` in place of its own (a window made smaller to fit a screen).
    NativeTemplate(const DialogTemplate& source, int32_t pointSize);

    // The template, DWORD-aligned as the dialog manager needs it; valid while this object lives.
    LPCDLGTEMPLATEA Get() const { return reinterpret_cast<LPCDLGTEMPLATEA>(storage_.data()); }
    std::size_t SizeInBytes() const { return words_ * sizeof(WORD); }

  private:
    std::vector<DWORD> storage_;
    std::size_t words_ = 0;
};

}  // namespace platform::ui::win32
