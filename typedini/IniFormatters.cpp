/*
 * Writes numbers as text into caller-owned buffers. Each formatter widens its value as needed,
 * lets a number-text function build a string, and passes that to StoreText, the one place that
 * checks the capacity and copies.
 */
#include "typedini/IniFormatters.h"

#include <cstring>
#include <string>

#include "typedini/IniNumberText.h"
#include "typedini/IniStatus.h"

namespace typedini {

namespace {

uint32_t StoreText(char* buffer, const std::string& text, uint32_t capacity) {
    // Equal length is refused too, as the NUL needs a byte: "255" takes a capacity of 4.
    if (text.size() >= capacity) {
        return IniValueTooLong;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return 0;
}

}  // namespace

uint32_t FloatToText(char* buffer, float value, uint32_t capacity) {
    return StoreText(buffer, FixedText(value, 6), capacity);
}

uint32_t LongToText(char* buffer, int32_t value, uint32_t capacity) {
    return StoreText(buffer, DecimalText(value), capacity);
}

uint32_t LongToHexText(char* buffer, int32_t value, uint32_t capacity) {
    return StoreText(buffer, HexText(static_cast<uint32_t>(value)), capacity);
}

uint32_t ShortToText(char* buffer, int16_t value, uint32_t capacity) {
    return StoreText(buffer, DecimalText(value), capacity);
}

uint32_t ShortToHexText(char* buffer, int16_t value, uint32_t capacity) {
    // Sign extension makes -1 print all 32 bits set, not 16.
    return StoreText(buffer, HexText(static_cast<uint32_t>(static_cast<int32_t>(value))), capacity);
}

uint32_t UCharToText(char* buffer, uint8_t value, uint32_t capacity) {
    return StoreText(buffer, DecimalText(value), capacity);
}

uint32_t UCharToHexText(char* buffer, uint8_t value, uint32_t capacity) {
    return StoreText(buffer, HexText(value), capacity);
}

}  // namespace typedini
