/*
 * Turns value texts into numbers and cuts array lines into elements. The integer converters share
 * one path: IntegerBits picks hexadecimal or decimal reading and yields 32 bits, which each
 * converter narrows to its own width; TextToBool falls back on that path too. TextToFloat first
 * scans the text to find where the number ends, then has std::from_chars convert just that
 * stretch. NextToken stands apart from these: its progress lives in the caller's cursor, so a line
 * is consumed by calling it repeatedly with the same cursor.
 */
#include "typedini/IniConverters.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "typedini/IniStatus.h"

namespace typedini {

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Narrower than IsWhiteSpace: a carriage return or line feed does not separate, so it would become
// part of an element.
bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',';
}

// The result is text.size() when nothing but white space is left, so callers compare it with the
// size before indexing.
std::size_t SkipWhiteSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && IsWhiteSpace(text[at])) {
        ++at;
    }
    return at;
}

// Value of a hexadecimal digit, or -1 for a character that ends the digit run.
int HexDigitValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The digit run after "0x". The place value repeats every eight digits, so a ninth digit from the right
// weighs 1 again: over-long values fold onto the low places rather than being cut off.
uint32_t HexadecimalBits(std::string_view digits) {
    std::size_t end = 0;
    while (end < digits.size() && HexDigitValue(digits[end]) >= 0) {
        ++end;
    }
    uint32_t sum = 0;
    for (std::size_t k = 0; k < end; ++k) {
        const auto digit = static_cast<uint32_t>(HexDigitValue(digits[end - 1 - k]));
        // The remainder keeps the shift at 28 or less, within the 32-bit word. Digits are added,
        // not or-ed, so a folded digit can carry: "123456789" gives 0x23456789 + 1 = 0x2345678A.
        sum += digit << (4 * (k % 8));
    }
    return sum;
}

uint32_t DecimalBits(std::string_view text) {
    std::size_t at = SkipWhiteSpace(text, 0);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    uint32_t value = 0;
    while (at < text.size() && IsDigit(text[at])) {
        // Unsigned arithmetic, so a long digit run wraps with defined behaviour: "4294967297"
        // gives 1.
        value = value * 10u + static_cast<uint32_t>(text[at] - '0');
        ++at;
    }
    // Negating as unsigned avoids signed overflow: "-1" gives 0xFFFFFFFF and "-2147483648" gives
    // 0x80000000.
    return negative ? 0u - value : value;
}

// The 32 bits of an integer value text; narrower converters keep the low bits.
uint32_t IntegerBits(std::string_view text) {
    const std::size_t hex = text.find("0x");
    if (hex != std::string_view::npos) {
        // hex + 2 is at most the text's size, so substr cannot throw; a bare "0x" leaves no digits
        // and gives 0.
        return HexadecimalBits(text.substr(hex + 2));
    }
    return DecimalBits(text);
}

// Rounds a double to float as the hardware does, without converting a value beyond the float range
// (whose conversion the language leaves undefined).
float RoundToFloat(double value) {
    constexpr double floatMax = std::numeric_limits<float>::max();
    constexpr double overflowFrom = 0x1.ffffffp127;  // half-way between the largest float and 2^128
    const double magnitude = value < 0 ? -value : value;
    if (magnitude > floatMax) {
        // The half-way value itself goes to infinity, as rounding ties to even does; anything
        // between the largest float and that point comes back to the largest float.
        const float rounded = magnitude >= overflowFrom ? std::numeric_limits<float>::infinity()
                                                        : std::numeric_limits<float>::max();
        return value < 0 ? -rounded : rounded;
    }
    return static_cast<float>(value);
}

}  // namespace

int32_t TextToLong(std::string_view text) {
    return static_cast<int32_t>(IntegerBits(text));
}
uint32_t TextToULong(std::string_view text) {
    return IntegerBits(text);
}
int16_t TextToShort(std::string_view text) {
    return static_cast<int16_t>(IntegerBits(text) & 0xFFFFu);
}
uint16_t TextToUShort(std::string_view text) {
    return static_cast<uint16_t>(IntegerBits(text) & 0xFFFFu);
}
int8_t TextToChar(std::string_view text) {
    return static_cast<int8_t>(IntegerBits(text) & 0xFFu);
}
uint8_t TextToUChar(std::string_view text) {
    return static_cast<uint8_t>(IntegerBits(text) & 0xFFu);
}

int32_t TextToBool(std::string_view text) {
    const std::size_t at = SkipWhiteSpace(text, 0);
    // One letter decides, so any word beginning with it counts as true.
    if (at < text.size() && (text[at] == 'T' || text[at] == 't')) {
        return 1;
    }
    return TextToLong(text);
}

float TextToFloat(std::string_view text) {
    std::size_t at = SkipWhiteSpace(text, 0);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // The number starts after the sign because std::from_chars accepts no leading "+"; the sign is
    // put back at the end.
    const std::size_t numberStart = at;
    std::size_t mantissaDigits = 0;
    // Decimal magnitude of the mantissa: its digits before the point without leading zeros, or minus the
    // zeros after the point before the first significant digit. Decides overflow against underflow.
    long magnitude = 0;
    bool significant = false;
    while (at < text.size() && IsDigit(text[at])) {
        significant = significant || text[at] != '0';
        magnitude += significant ? 1 : 0;
        ++mantissaDigits;
        ++at;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at])) {
            // Zeros before the first significant digit lower the magnitude: "0.0005" ends at -3,
            // while "0012.5" ends at 2.
            if (!significant && text[at] == '0') {
                --magnitude;
            }
            significant = significant || text[at] != '0';
            ++mantissaDigits;
            ++at;
        }
    }
    // Without a digit there is no number; this also keeps "inf" and "nan" from std::from_chars,
    // which would accept them.
    if (mantissaDigits == 0) {
        return 0.0f;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponentAt = at + 1;
        bool exponentNegative = false;
        if (exponentAt < text.size() && (text[exponentAt] == '+' || text[exponentAt] == '-')) {
            exponentNegative = text[exponentAt] == '-';
            ++exponentAt;
        }
        // An "e" without digits after it is not part of the number: "2e+" leaves the end before
        // the "e" and gives 2.
        if (exponentAt < text.size() && IsDigit(text[exponentAt])) {
            long exponent = 0;
            while (exponentAt < text.size() && IsDigit(text[exponentAt])) {
                // Further digits are skipped once the exponent reaches 100000, so it stays at
                // 999999 or less and cannot overflow.
                if (exponent < 100000) {
                    exponent = exponent * 10 + (text[exponentAt] - '0');
                }
                ++exponentAt;
            }
            magnitude += exponentNegative ? -exponent : exponent;
            at = exponentAt;
        }
    }
    // A zero mantissa is settled here whatever its exponent, since its magnitude says nothing
    // about size.
    if (!significant) {
        return negative ? -0.0f : 0.0f;
    }
    double value = 0.0;
    const char* first = text.data() + numberStart;
    const char* last = text.data() + at;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // The error is the same for both directions and leaves value unset, so the magnitude
        // decides: "1e400" has 401 and becomes infinity, "1e-400" has -399 and becomes 0.
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc() || end != last) {
        return 0.0f;
    }
    return RoundToFloat(negative ? -value : value);
}

uint32_t NextToken(std::string_view line, std::size_t& cursor, char* token, std::size_t limit) {
    if (cursor >= line.size() || line[cursor] == '/') {
        return IniEndOfLine;
    }
    while (cursor < line.size() && IsSeparator(line[cursor])) {
        ++cursor;
    }
    // The cursor stays on the "/", so further calls report the end again. Only an element's first
    // character is tested: "a/b" is one element.
    if (cursor >= line.size() || line[cursor] == '/') {
        return IniEndOfLine;
    }
    const std::size_t start = cursor;
    while (cursor < line.size() && !IsSeparator(line[cursor])) {
        ++cursor;
    }
    const std::size_t length = cursor - start;
    // The cursor has already passed the element, so the token is left alone and the next call goes
    // on with the following one.
    if (length > limit) {
        return IniValueTooLong;
    }
    std::memcpy(token, line.data() + start, length);
    token[length] = '\0';
    return 0;
}

}  // namespace typedini
