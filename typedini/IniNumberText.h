#pragma once

// Locale-free number texts shared by the formatters and the writer's line forms: the same characters as
// the C formats "%d", "0x%x", "%f" and "%.2f" print in the "C" locale.

#include <cstdint>
#include <string>

namespace typedini {

std::string DecimalText(int64_t value);             // "%d"
std::string HexText(uint32_t value);                // "0x%x": lower-case digits, no leading zeros
std::string FixedText(double value, int decimals);  // "%.<decimals>f", e.g. 6 for "%f"

// "%0<width>d" with `width` written in decimal, as the zero-filled long key line builds its format: a
// width of 1 or more gives at least that many characters, zeros filled in after any sign ("-07" for -7 and
// width 3); a negative width reads as the "-" flag, which overrides the zero fill, so the number stands
// left in a field of -width characters padded with spaces ("7  " for 7 and width -3); a width of 0 gives
// plain DecimalText. A value with more digits than the field is written in full.
std::string FilledDecimalText(int32_t value, int32_t width);

}  // namespace typedini
