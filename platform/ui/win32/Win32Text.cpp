/*
 * Reads window text as bytes and converts bytes to UTF-16. The conversions call
 * MultiByteToWideChar twice, first for the length and then to fill a string of that size; they
 * differ in the code page and in how invalid bytes are treated.
 */
#include "platform/ui/win32/Win32Text.h"

namespace platform::ui::win32 {

std::string WindowTextOf(HWND window) {
    const int length = GetWindowTextLengthA(window);
    if (length <= 0) {
        return {};
    }
    // One byte more than the length, because GetWindowTextA also writes a terminator; the resize
    // below cuts it off again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int got = GetWindowTextA(window, text.data(), length + 1);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
}

std::wstring WideText(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int wide = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring converted(static_cast<std::size_t>(wide > 0 ? wide : 0), L'\0');
    if (wide > 0) {
        MultiByteToWideChar(CP_ACP, 0, text.data(), size, converted.data(), wide);
    }
    return converted;
}

std::wstring DisplayText(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    // The strict flag makes a single invalid byte fail the whole call, so a text is read entirely
    // as UTF-8 or entirely through WideText, not as a mixture.
    const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (wide <= 0) {
        return WideText(text);
    }
    std::wstring shown(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, shown.data(), wide);
    return shown;
}

std::wstring ListText(std::string_view text, ui::TextEncoding encoding) {
    if (encoding == ui::TextEncoding::SingleByte || text.empty()) {
        std::wstring shown;
        shown.reserve(text.size());
        for (char c : text) {
            // Going through unsigned char keeps byte 0xE9 at U+00E9; a signed char would extend to
            // 0xFFE9.
            shown.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
        }
        return shown;
    }
    const int size = static_cast<int>(text.size());
    const int wide = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring shown(static_cast<std::size_t>(wide > 0 ? wide : 0), L'\0');
    if (wide > 0) {
        MultiByteToWideChar(CP_UTF8, 0, text.data(), size, shown.data(), wide);
    }
    return shown;
}

}  // namespace platform::ui::win32
