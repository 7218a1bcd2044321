#pragma once

// The value converters of the typed ini reader: value texts to numbers, and the tokenizer of array lines.
// Every converter reads only the characters of the view it is given and never fails: text that holds no
// number converts to 0.
//
// Integers. A text that holds "0x" (lower-case x) anywhere is read as hexadecimal from the characters after
// the first "0x": the digits run up to the first character that is neither a digit nor a letter A-F in
// either case, and the digit k places from the right (k from 0) adds d * 16^(k mod 8); a sign before the
// "0x" has no effect. Any other text is decimal: leading white space, an optional "+" or "-", then digits up
// to the first other character. Both paths work modulo 2^32 and then keep the low 32, 16 or 8 bits, so
// values outside a type's range wrap ("40000" as int16 is -25536) and the signed and unsigned converter of
// one width give the same bits.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace typedini {

int32_t TextToLong(std::string_view text);
uint32_t TextToULong(std::string_view text);
int16_t TextToShort(std::string_view text);
uint16_t TextToUShort(std::string_view text);
int8_t TextToChar(std::string_view text);
uint8_t TextToUChar(std::string_view text);

// 1 when the first character after leading white space is "T" or "t" ("TRUE"), otherwise TextToLong of the
// text ("FALSE" gives 0, a number gives that number).
int32_t TextToBool(std::string_view text);

// A decimal number after leading white space: optional sign, digits with an optional decimal point and
// fraction, an optional exponent (e or E, optional sign, digits). The number ends at the first character
// that cannot continue it; "0x", "inf" and "nan" have no meaning. Converted to double, then rounded to float.
float TextToFloat(std::string_view text);

// Array elements on a line are separated by any run of spaces, tabs and commas, and an element that begins
// with "/" starts a comment that ends the line's elements.
//
// NextToken takes the next element of `line` from `cursor`. It returns IniEndOfLine when the line or a
// comment is reached (at the cursor, or after skipping separators). Otherwise the cursor moves past the
// element; an element longer than `limit` characters returns IniValueTooLong, else it is copied with a
// terminating NUL into `token`, which holds limit + 1 bytes, and the result is 0.
uint32_t NextToken(std::string_view line, std::size_t& cursor, char* token, std::size_t limit);

}  // namespace typedini
