#pragma once

// Texts between the dialog library and the native controls. The library's texts are 8-bit: the values of
// text fields and lists come from mission and catalogue files and go back into them byte for byte, and the
// file services take paths in the same bytes. The native controls are used through their ANSI calls, which
// take and give those bytes in the system's ANSI code page, so a text comes back as it went in. Only the
// in-memory dialog template holds UTF-16; its captions are converted from the same code page.

#include <string>
#include <string_view>

#include "platform/ui/DropDownList.h"
#include "platform/windows/WindowsApi.h"

namespace platform::ui::win32 {

// The window text of `window` (a caption, a control's text), as bytes.
std::string WindowTextOf(HWND window);

// `text` in UTF-16 as the ANSI calls would read it: the system's ANSI code page.
std::wstring WideText(std::string_view text);

// A caption, label, button text or message as the program writes them: UTF-8 when it is valid UTF-8 (the
// program's own texts, "Choose Game Folder…"), else in the ANSI code page (a path the system gave).
std::wstring DisplayText(std::string_view text);

// A list's text as the list shows it: each byte the character of the same code, or UTF-8 decoded (a byte
// that is no UTF-8 shows as the replacement character).
std::wstring ListText(std::string_view text, ui::TextEncoding encoding);

}  // namespace platform::ui::win32
