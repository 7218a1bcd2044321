#pragma once

// Texts between the dialog library and Qt. The library's texts are 8-bit: the values of text fields and lists
// come from mission and catalogue files and go back into them byte for byte, so controls map each byte to
// the character of the same code (Latin-1) and back, which loses nothing either way. A window caption may
// hold a file path, which this system's file names give in UTF-8; it is shown as UTF-8 when it is valid UTF-8
// and byte for byte otherwise.

#include <QString>
#include <string>
#include <string_view>

namespace platform::ui::qt {

// A control's text as Qt shows it: one character per byte.
QString ControlText(std::string_view text);
// What the user entered, back as bytes. Only characters up to U+00FF can be given back (see
// IsControlCharacterSet); anything above becomes '?'.
std::string ControlBytes(const QString& text);
// Whether every character of `text` has a byte of its own (U+0000 to U+00FF).
bool IsControlCharacterSet(const QString& text);

// A caption or message: UTF-8 when valid, otherwise one character per byte.
QString DisplayText(std::string_view text);

}  // namespace platform::ui::qt
