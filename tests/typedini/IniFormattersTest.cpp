// The number-to-text formatters: their texts, and the capacity that must hold the text and its NUL.

#include "typedini/IniFormatters.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "typedini/IniStatus.h"

namespace typedini_tests {

namespace {

using namespace typedini;

using Formatter = std::function<uint32_t(char*, uint32_t)>;

struct FormatCase {
    // Becomes part of the test's name, see the name generator of the instantiation.
    const char* name;
    Formatter format;
    const char* text;
};

class Formatting : public testing::TestWithParam<FormatCase> {};

// Passes the smallest capacity that may succeed, the text's length plus one for the NUL. The
// longest text, that of FloatMax, has 46 characters, so the 80 bytes also leave room for the guard
// byte checked at the end.
TEST_P(Formatting, WritesTheTextWhenItFitsWithItsNul) {
    const FormatCase& c = GetParam();
    const auto length = static_cast<uint32_t>(std::strlen(c.text));
    char buffer[80];
    std::memset(buffer, '#', sizeof buffer);
    // Must be fatal: a refused call leaves the buffer full of '#' with no NUL, and the string
    // comparison below would run off its end.
    ASSERT_EQ(c.format(buffer, length + 1), 0u);
    EXPECT_STREQ(buffer, c.text);
    EXPECT_EQ(buffer[length + 1], '#') << "wrote past the text";
}

// A capacity equal to the length has room for the characters but not for the NUL, as with "0" and
// a capacity of 1. That must be refused just like a capacity of 0.
TEST_P(Formatting, LeavesTheBufferUntouchedWhenTheNulDoesNotFit) {
    const FormatCase& c = GetParam();
    const auto length = static_cast<uint32_t>(std::strlen(c.text));
    char buffer[80];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(c.format(buffer, length), IniValueTooLong);
    EXPECT_EQ(c.format(buffer, 0), IniValueTooLong);
    // Compares all 80 bytes, so a partial write before the refusal shows up too. The explicit size
    // is needed because the buffer holds no NUL.
    EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, '#'));
}

// These helpers bind a value to its formatter, which gives formatters of different value types the
// one signature the table needs. The formatters take the value before the capacity.
Formatter Float(float v) {
    return [v](char* b, uint32_t c) { return FloatToText(b, v, c); };
}
Formatter Long(int32_t v) {
    return [v](char* b, uint32_t c) { return LongToText(b, v, c); };
}
Formatter LongHex(int32_t v) {
    return [v](char* b, uint32_t c) { return LongToHexText(b, v, c); };
}
Formatter Short(int16_t v) {
    return [v](char* b, uint32_t c) { return ShortToText(b, v, c); };
}
// A negative short is widened to 32 bits with its sign before it is printed, so -2 gives
// "0xfffffffe" and not "0xfffe".
Formatter ShortHex(int16_t v) {
    return [v](char* b, uint32_t c) { return ShortToHexText(b, v, c); };
}
Formatter UChar(uint8_t v) {
    return [v](char* b, uint32_t c) { return UCharToText(b, v, c); };
}
Formatter UCharHex(uint8_t v) {
    return [v](char* b, uint32_t c) { return UCharToHexText(b, v, c); };
}

// Floats are written with six decimals and no exponent, even the largest one with its 39 integer
// digits. 2.0000005f is stored as about 2.00000048, which rounds to "2.000000". Hexadecimal texts
// use lower-case digits without leading zeros.
INSTANTIATE_TEST_SUITE_P(EveryFormatter, Formatting,
                         testing::Values(FormatCase{"FloatHalf", Float(1.5f), "1.500000"},
                                         FormatCase{"FloatNegative", Float(-0.25f), "-0.250000"},
                                         FormatCase{"FloatRounded", Float(2.0000005f), "2.000000"},
                                         FormatCase{"FloatZero", Float(0.0f), "0.000000"},
                                         FormatCase{"FloatMax", Float(std::numeric_limits<float>::max()),
                                                    "340282346638528859811704183484516925440.000000"},
                                         FormatCase{"LongZero", Long(0), "0"},
                                         FormatCase{"LongMin", Long(INT32_MIN), "-2147483648"},
                                         FormatCase{"LongMax", Long(INT32_MAX), "2147483647"},
                                         FormatCase{"LongHexSmall", LongHex(31), "0x1f"},
                                         FormatCase{"LongHexNegative", LongHex(-1), "0xffffffff"},
                                         FormatCase{"LongHexZero", LongHex(0), "0x0"},
                                         FormatCase{"ShortMin", Short(INT16_MIN), "-32768"},
                                         FormatCase{"ShortHexSignExtended", ShortHex(-2), "0xfffffffe"},
                                         FormatCase{"ShortHexPositive", ShortHex(0x7FFF), "0x7fff"},
                                         FormatCase{"UCharMax", UChar(255), "255"},
                                         FormatCase{"UCharHex", UCharHex(200), "0xc8"}),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must be unique within the suite.
                             return std::string(info.param.name);
                         });

TEST(FloatFormatting, IgnoresTheLocale) {
    // A process whose locale uses a decimal comma must still write a point, or files would not read back.
    const char* commaLocale = nullptr;
    // The same locale is spelled differently on different systems. A failed setlocale returns null
    // and leaves the locale as it was, so the skip below has nothing to restore.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            commaLocale = name;
            break;
        }
    }
    if (commaLocale == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    char buffer[32];
    const uint32_t status = FloatToText(buffer, 1.5f, sizeof buffer);
    // Restored before the assertions, because a failing ASSERT returns at once and would leave the
    // comma locale set for later tests.
    std::setlocale(LC_NUMERIC, "C");
    ASSERT_EQ(status, 0u);
    EXPECT_STREQ(buffer, "1.500000") << "in " << commaLocale;
}

}  // namespace

}  // namespace typedini_tests
