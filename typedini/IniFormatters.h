#pragma once

// Number-to-text formatters of the typed ini files. Each writes the text with a terminating NUL into
// `buffer` and returns 0, or returns IniValueTooLong and leaves the buffer untouched when the text's length
// is not less than `capacity` (the capacity counts the NUL). The output never depends on the locale.

#include <cstdint>

namespace typedini {

uint32_t FloatToText(char* buffer, float value, uint32_t capacity);       // "%f": six decimals
uint32_t LongToText(char* buffer, int32_t value, uint32_t capacity);      // "%d"
uint32_t LongToHexText(char* buffer, int32_t value, uint32_t capacity);   // "0x%x" of the 32 bits
uint32_t ShortToText(char* buffer, int16_t value, uint32_t capacity);     // "%d"
uint32_t ShortToHexText(char* buffer, int16_t value, uint32_t capacity);  // "0x%x", sign-extended to 32 bits
uint32_t UCharToText(char* buffer, uint8_t value, uint32_t capacity);     // "%d"
uint32_t UCharToHexText(char* buffer, uint8_t value, uint32_t capacity);  // "0x%x"

}  // namespace typedini
