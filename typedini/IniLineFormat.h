#pragma once

// The lines the typed ini writer produces, as text. Every line ends with CR LF. A line whose text before
// the CR would exceed MaxLineLength cannot be read back as one line, so its form yields the empty string
// instead: the writer then writes nothing. (No line the writer produces is empty, so the empty string is
// never a valid result.)

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace typedini {

// The reader's line limit: characters of a line before its CR.
inline constexpr std::size_t MaxLineLength = 254;

std::string HeaderLine();  // "KELini \r\n"
std::string FooterLine();  // "KELend \r\n"

// An empty line, then "[name]": "\r\n[General]\r\n".
std::string BlockLines(std::string_view blockName);

std::string FloatKeyLine(std::string_view keyName, float value);  // "f Speed=1.500000\r\n"
std::string BoolKeyLine(std::string_view keyName, int32_t flag);  // "b Open=TRUE\r\n" for any non-zero flag
// "l Count=42\r\n"; a width of 1 or more fills with zeros to that many characters ("l Count=0042\r\n");
// -1 and 0 write the plain number; a width below -1 pads with spaces after the number to -width characters
// ("l Count=42  \r\n" for -4), as the format "%0-4d" that the line's format is built into does.
std::string LongKeyLine(std::string_view keyName, int32_t value, int32_t width);
std::string ShortKeyLine(std::string_view keyName, int16_t value);   // "s Name=-5\r\n"
std::string CharKeyLine(std::string_view keyName, int8_t value);     // "c Name=-56\r\n"
std::string ULongKeyLine(std::string_view keyName, uint32_t value);  // the 32 bits as signed: "ul Max=-1\r\n"
std::string UShortKeyLine(std::string_view keyName, uint16_t value);         // "us Name=65535\r\n"
std::string UCharKeyLine(std::string_view keyName, uint8_t value);           // "uc Name=200\r\n"
std::string StringKeyLine(std::string_view keyName, std::string_view text);  // "st Name=\"text\"\r\n"

// Array lines: the type code with the count, the name, then every element followed by a comma. The float
// and uc forms put one space before every element after the first; the us and l forms none:
//   "us[3] Counts=4,0,12,\r\n"   "l[2] Ids=1,2,\r\n"
//   "f[2] Speeds=1.50, 2.00,\r\n"   "uc[2] Codes=7, 8,\r\n"
// A count below 1 yields the empty string, as does a line beyond MaxLineLength.
std::string UShortArrayLine(std::string_view keyName, const uint16_t* elements, int32_t count);
std::string LongArrayLine(std::string_view keyName, const int32_t* elements, int32_t count);
std::string FloatArrayLine(std::string_view keyName, const float* elements, int32_t count);
std::string UCharArrayLine(std::string_view keyName, const uint8_t* elements, int32_t count);

}  // namespace typedini
