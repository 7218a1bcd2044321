#pragma once

// Mission texts are 8-bit and name no code page. JSON texts are Unicode, so each byte travels as the
// character of the same number (U+0000 to U+00FF, as in ISO 8859-1): every byte survives the way out and
// back, and plain ASCII reads as itself.

#include <string>
#include <string_view>

namespace mpk {

// The UTF-8 form of the 8-bit text `bytes`, one character per byte.
std::string BytesToUtf8(std::string_view bytes);

// The bytes of the UTF-8 text `utf8`, one per character. Returns false when a character lies above U+00FF
// or the text is not UTF-8; `bytes` is then unspecified.
bool Utf8ToBytes(std::string_view utf8, std::string& bytes);

}  // namespace mpk
