// The value converters and the array tokenizer, on their tricky texts.

#include "typedini/IniConverters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "typedini/IniStatus.h"

namespace typedini_tests {

namespace {

using namespace typedini;

struct IntegerCase {
    const char* text;
    uint32_t bits;  // the 32 bits TextToULong gives; the narrower converters keep the low bits
};

class IntegerConversion : public testing::TestWithParam<IntegerCase> {};

// One text goes through all six converters, so a row needs just the 32-bit result. "-42" gives
// 0xFFFFFFD6; the 16-bit pair must then give 65494 and -42 (0xFFD6), the 8-bit pair 214 and -42
// (0xD6).
TEST_P(IntegerConversion, AllWidthsKeepTheLowBitsOfOneValue) {
    const IntegerCase& c = GetParam();
    EXPECT_EQ(TextToULong(c.text), c.bits);
    EXPECT_EQ(TextToLong(c.text), static_cast<int32_t>(c.bits));
    EXPECT_EQ(TextToUShort(c.text), static_cast<uint16_t>(c.bits & 0xFFFF));
    EXPECT_EQ(TextToShort(c.text), static_cast<int16_t>(c.bits & 0xFFFF));
    EXPECT_EQ(TextToUChar(c.text), static_cast<uint8_t>(c.bits & 0xFF));
    EXPECT_EQ(TextToChar(c.text), static_cast<int8_t>(c.bits & 0xFF));
}

// Decimal values wrap modulo 2^32, so "4294967297" gives 1 and not a clamped maximum. One sign is
// accepted and a digit must follow it at once, hence 0 for "+-5" and " - 5". In "0x0x5" the digits
// after the first "0x" are a lone 0, because the second x ends them.
INSTANTIATE_TEST_SUITE_P(
    DecimalAndHexadecimal, IntegerConversion,
    testing::Values(
        // decimal: white space, signs, digits up to the first other character
        IntegerCase{"42", 42}, IntegerCase{"  \t+42", 42}, IntegerCase{"-42", 0xFFFFFFD6},
        IntegerCase{"5 // comment", 5}, IntegerCase{"12abc", 12}, IntegerCase{"", 0}, IntegerCase{"abc", 0},
        IntegerCase{"-", 0}, IntegerCase{"+-5", 0}, IntegerCase{" - 5", 0}, IntegerCase{"-1", 0xFFFFFFFF},
        IntegerCase{"4294967295", 0xFFFFFFFF}, IntegerCase{"4294967296", 0}, IntegerCase{"4294967297", 1},
        IntegerCase{"-2147483648", 0x80000000}, IntegerCase{"40000", 40000}, IntegerCase{"300", 300},
        IntegerCase{"99999999999", static_cast<uint32_t>(99999999999ull)},
        // hexadecimal: lower-case "0x" anywhere, digits in either case, sign ignored
        IntegerCase{"0x1F", 31}, IntegerCase{"0x1f", 31}, IntegerCase{"0X1F", 0}, IntegerCase{"-0x10", 16},
        IntegerCase{"5 0x10", 16}, IntegerCase{"abc0x10", 16}, IntegerCase{"0x", 0}, IntegerCase{"0xg1", 0},
        IntegerCase{"0x1G2", 1}, IntegerCase{"0x12,34", 0x12}, IntegerCase{"0xFFFFFFFF", 0xFFFFFFFF},
        IntegerCase{"0x0x5", 0}, IntegerCase{"0xCAFEBABE", 0xCAFEBABE},
        // beyond eight digits the place values repeat: the ninth digit from the right weighs 1 again
        IntegerCase{"0x123456789", 0x2345678A}, IntegerCase{"0x100000000", 1}));

// The expected values follow from dropping the high bits: 40000 - 65536 = -25536, 300 - 256 = 44
// and 200 - 256 = -56.
TEST(IntegerConversion, NarrowingWrapsInsteadOfClamping) {
    EXPECT_EQ(TextToShort("40000"), -25536);
    EXPECT_EQ(TextToUChar("300"), 44);
    EXPECT_EQ(TextToChar("200"), -56);
    EXPECT_EQ(TextToUShort("-1"), 65535);
    EXPECT_EQ(TextToChar("0xFF"), -1);
}

struct BoolCase {
    const char* text;
    // Not limited to 0 and 1, since a numeric text passes its value through.
    int32_t value;
};

class BoolConversion : public testing::TestWithParam<BoolCase> {};

// After white space a leading t or T gives 1, whatever follows it. Other texts are read as
// numbers, so "2" gives 2 and "yes" gives 0; code that compares the result with 1 would miss such
// non-zero values.
TEST_P(BoolConversion, TrueByFirstLetterOtherwiseANumber) {
    EXPECT_EQ(TextToBool(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, BoolConversion,
                         testing::Values(BoolCase{"TRUE", 1}, BoolCase{"true", 1}, BoolCase{"T", 1},
                                         BoolCase{"  tomorrow", 1}, BoolCase{"FALSE", 0},
                                         BoolCase{"false", 0}, BoolCase{"", 0}, BoolCase{"2", 2},
                                         BoolCase{"-1", -1}, BoolCase{"0x10", 16}, BoolCase{"yes", 0}));

struct FloatCase {
    const char* text;
    float value;
};

class FloatConversion : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatConversion, DecimalNumberRoundedToFloat) {
    const float got = TextToFloat(GetParam().text);
    const float want = GetParam().value;
    // Infinity equals only itself, so a plain comparison is exact here. Finite results are
    // compared by their bytes, because == treats -0.0f and 0.0f as equal and the "-0" row would
    // pass with its sign lost.
    if (std::isinf(want)) {
        EXPECT_EQ(got, want);
    } else {
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << GetParam().text << " gave " << got;
    }
}

// An exponent without digits is dropped ("1e" gives 1), and "inf", "nan" and hexadecimal are not
// recognised: "0x10" stops at the x and gives 0. Floats near 1234567 lie 0.125 apart, so
// 1234567.89 rounds to 1234567.875. Values too large for a float become infinity, "1e-50"
// underflows to 0, and the last row expects a subnormal, not 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, FloatConversion,
    testing::Values(
        FloatCase{"1.5", 1.5f}, FloatCase{"  -0.25", -0.25f}, FloatCase{"+2", 2.0f},
        FloatCase{"1.500000", 1.5f}, FloatCase{".5", 0.5f}, FloatCase{"5.", 5.0f}, FloatCase{"1e3", 1000.0f},
        FloatCase{"1E+3", 1000.0f}, FloatCase{"25e-1", 2.5f}, FloatCase{"1e", 1.0f}, FloatCase{"1e+", 1.0f},
        FloatCase{"3.25xyz", 3.25f}, FloatCase{"1,5", 1.0f}, FloatCase{"", 0.0f}, FloatCase{".", 0.0f},
        FloatCase{"-", 0.0f}, FloatCase{"abc", 0.0f}, FloatCase{"0x10", 0.0f}, FloatCase{"inf", 0.0f},
        FloatCase{"nan", 0.0f}, FloatCase{"-0", -0.0f}, FloatCase{"0.1", 0.1f},
        FloatCase{"1234567.89", 1234567.875f},
        FloatCase{"340282346638528859811704183484516925440.000000", std::numeric_limits<float>::max()},
        FloatCase{"3.4028235e38", std::numeric_limits<float>::max()},
        FloatCase{"3.5e38", std::numeric_limits<float>::infinity()},
        FloatCase{"-1e39", -std::numeric_limits<float>::infinity()},
        FloatCase{"1e999999", std::numeric_limits<float>::infinity()}, FloatCase{"1e-999999", 0.0f},
        FloatCase{"1e-50", 0.0f}, FloatCase{"0.000000000000000000000000000000000000000000001", 1e-45f}));

struct TokenCase {
    const char* line;
    std::size_t cursor;
    uint32_t status;
    const char* token;        // when the status is 0
    std::size_t cursorAfter;  // when the status is not IniEndOfLine
};

class Tokenizer : public testing::TestWithParam<TokenCase> {};

// Starts at the row's cursor and takes one element. The cursor is passed by reference and must end
// just behind the token, so that a further call can go on from there.
TEST_P(Tokenizer, NextElementOfALine) {
    const TokenCase& c = GetParam();
    std::size_t cursor = c.cursor;
    // Nine characters and the NUL. The 9 passed below counts characters without the NUL:
    // "123456789" fits, and "1234567890" is refused with the cursor moved past all ten.
    char token[10];
    // The fill keeps a token that was stored without its NUL from comparing equal by chance.
    std::memset(token, '#', sizeof token);
    EXPECT_EQ(NextToken(c.line, cursor, token, 9), c.status);
    if (c.status == 0) {
        EXPECT_STREQ(token, c.token);
    }
    // At the end of a line the cursor is left unchecked, so the 0 in those rows is a filler.
    if (c.status != IniEndOfLine) {
        EXPECT_EQ(cursor, c.cursorAfter);
    }
}

// In " \t,, 7 ," the separators at 0 to 4 are skipped, 7 stands at 5 and the cursor stops at 6. A
// slash ends the line only where a token would begin: "/2" yields nothing, but "1/2,3" yields
// "1/2". A cursor beyond the text, as in the last row, counts as the end of the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, Tokenizer,
    testing::Values(TokenCase{"1,2", 0, 0, "1", 1}, TokenCase{"1,2", 1, 0, "2", 3},
                    TokenCase{" \t,, 7 ,", 0, 0, "7", 6}, TokenCase{"", 0, IniEndOfLine, "", 0},
                    TokenCase{"1,", 1, IniEndOfLine, "", 0}, TokenCase{" , \t", 0, IniEndOfLine, "", 0},
                    TokenCase{"/2", 0, IniEndOfLine, "", 0}, TokenCase{", // note", 0, IniEndOfLine, "", 0},
                    TokenCase{"1/2,3", 0, 0, "1/2", 3}, TokenCase{"123456789,", 0, 0, "123456789", 9},
                    TokenCase{"1234567890,5", 0, IniValueTooLong, "", 10},
                    TokenCase{"a=b\"c", 0, 0, "a=b\"c", 5}, TokenCase{"x", 5, IniEndOfLine, "", 0}));

}  // namespace

}  // namespace typedini_tests
