#pragma once

// Locale-free number texts shared by the formatters and the writer's line forms: the same characters as
// the C formats "%d", "0x%x", "%f" and "%.2f" print in the "C" locale.

#include <cstdint>
#include <string>

namespace typedini {

std::string DecimalText(int64_t value);             // "%d"
std::string HexText(uint32_t value);                // "0x%x": lower-case digits, no leading zeros
std::string FixedText(double value, int decimals);  // "%.<decimals>f", e.g. 6 for "%f"

// "%0<width>d": at least `width` characters, zeros filled in after any sign ("-07" for -7 and width 3);
// a value with more digits is written in full. A width of 0 or less gives plain DecimalText.
std::string ZeroFilledText(int32_t value, int32_t width);

}  // namespace typedini
