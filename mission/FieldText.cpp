/*
 * Reduces a path to its bare file name and parses decimal text, giving an empty string or 0
 * instead of an error.
 */
#include "mission/FieldText.h"

namespace mission {

std::string FileNamePart(std::string_view text) {
    if (text.size() >= 2 && text[1] == ':') {
        text.remove_prefix(2);
    }
    const std::size_t separator = text.find_last_of("\\/");
    if (separator != std::string_view::npos) {
        text.remove_prefix(separator + 1);
    }
    // Searched only after the folders are gone, so a dot in a folder name does not count:
    // "maps.v2\desert" gives "desert".
    const std::size_t dot = text.rfind('.');
    if (dot != std::string_view::npos) {
        text = text.substr(0, dot);
    }
    return std::string(text.substr(0, kMaxFileNamePartLength));
}

uint32_t TextToNumber(std::string_view text) {
    std::size_t at = 0;
    // The white space of the C locale: space, tab, LF, VT, FF, CR.
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    uint32_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // Unsigned arithmetic wraps around instead of overflowing, so "4294967296" gives 0.
        value = value * 10u + static_cast<uint32_t>(text[at] - '0');
    }
    return negative ? 0u - value : value;
}

}  // namespace mission
