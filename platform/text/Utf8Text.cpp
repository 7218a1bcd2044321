/*
 * Decodes the bytes one sequence at a time and stops with false at the first malformed one; text
 * that passes throughout gives true only if some sequence was not ASCII.
 */
#include "platform/text/Utf8Text.h"

#include <cstdint>

namespace platform::text {

bool IsNonAsciiUtf8(std::string_view bytes) {
    bool nonAscii = false;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<uint8_t>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        nonAscii = true;
        std::size_t length = 0;
        uint32_t value = 0;
        uint32_t smallest = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, value = lead & 0x1Fu, smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, value = lead & 0x0Fu, smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, value = lead & 0x07u, smallest = 0x10000;
        } else {
            return false;  // a continuation byte first, an overlong two-byte lead, or no lead at all
        }
        // Must come before the loop below, which would otherwise read past the end when the last
        // sequence is cut short.
        if (bytes.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<uint8_t>(bytes[i + k]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            value = (value << 6) | (next & 0x3Fu);
        }
        // The bit patterns alone would let these through: E0 80 80 decodes to 0, below 0x800, and
        // ED A0 80 to 0xD800, a surrogate.
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return nonAscii;
}

}  // namespace platform::text
