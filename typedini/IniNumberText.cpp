#include "typedini/IniNumberText.h"

#include <charconv>
#include <system_error>

namespace typedini {

std::string DecimalText(int64_t value) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string HexText(uint32_t value) {
    char text[16] = {'0', 'x'};
    const auto result = std::to_chars(text + 2, text + sizeof text, value, 16);
    return std::string(text, result.ptr);
}

std::string FixedText(double value, int decimals) {
    // The largest double has 309 digits before the point; leave room for sign, point and decimals.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) {
        return std::string();
    }
    return std::string(text, result.ptr);
}

std::string FilledDecimalText(int32_t value, int32_t width) {
    std::string text = DecimalText(value);
    const int64_t field = width < 0 ? -int64_t{width} : int64_t{width};
    if (static_cast<uint64_t>(field) <= text.size()) {
        return text;
    }
    const std::size_t fill = static_cast<std::size_t>(field) - text.size();
    if (width < 0) {
        text.append(fill, ' ');
    } else {
        const std::size_t signLength = value < 0 ? 1 : 0;
        text.insert(signLength, fill, '0');
    }
    return text;
}

}  // namespace typedini
