// The array readers and their count queries: separators, comments, continued lines, counts, limits, and the
// type-code prefix catch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "IniTestSupport.h"
#include "typedini/TypedIniFile.h"

namespace typedini_tests {

using namespace typedini;

namespace {

using typedini_tests::WindowedIni;
using typedini_tests::WithFrame;

// The order of the lines matters. "l xy=3" stands before the array line of xy, so a lookup has to
// pass over it. The "st" line after Short supplies the tokens its reader runs into, and [Next]
// then ends the block. "] Backwards l[2]" has both parts a lookup searches for, but in the wrong
// order. The two long counts have nine and ten characters, on either side of the limit.
const std::string ArrayText = WithFrame(
    "[Test]\r\n"
    "l xy=3\r\n"
    "l[2] xy=1,2,\r\n"
    "l[3] Ids=1,2,3,\r\n"
    "l[0] None=\r\n"
    "l[4] More=1,2, // first two\r\n"
    "3,4,\r\n"
    "f[2] Speeds=1234567.89, 1.00,\r\n"
    "l[4] Separators= 1 \t2,,3 ,\t4\r\n"
    "l[0x3] Hex=7,8,9\r\n"
    "l[000000002] CountOfNine=5,6\r\n"
    "l[1234567890] CountOfTen=5\r\n"
    "l[2] NoEquals 1,2\r\n"
    "] Backwards l[2]=1,2\r\n"
    "l[1] Nine=123456789\r\n"
    "l[1] Ten=1234567890\r\n"
    "l[2] Ten2=1,1234567890\r\n"
    "l[3] Commented=1, /note 9 9,\r\n"
    "2,\r\n"
    "\r\n"
    "// only a comment\r\n"
    "3\r\n"
    "l[2] TwoEquals=1,2, // x=9\r\n"
    "l[1] AtOnce=//x\r\n"
    "5\r\n"
    "l[-1] Negative=1\r\n"
    "L[2] Upper=1,2\r\n"
    "l[2] lower=1,2\r\n"
    "ul[2] Wide=7,8,\r\n"
    "us[1] Half=65535,\r\n"
    "uc[1] Byte=200,\r\n"
    "l[5] Short=1,2\r\n"
    "st Words=\"x\"\r\n"
    "\r\n[Next]\r\n"
    "l[1] InNext=9\r\n");

struct LongArrayCase {
    const char* key;
    // Passed as the array's size in elements; it may differ from the count the line declares.
    uint32_t capacity;
    uint32_t status;
    std::vector<int32_t> elements;  // the caller's elements afterwards; they start as -7
};

class LongArray : public testing::TestWithParam<LongArrayCase> {};

// Reads into a buffer filled with -7, so an untouched element can be told from one that was
// stored, even from a stored 0. This also shows what a failed read leaves behind.
TEST_P(LongArray, ReadsTheDeclaredElements) {
    const LongArrayCase& c = GetParam();
    WindowedIni ini(ArrayText);
    // A block has to be selected before a key can be found; NothingSelectedFindsNothing covers the
    // case without one.
    ASSERT_EQ(ini.File().SeekBlock("Test"), 0u);
    // Room for the capacity and four guard elements; nothing past the expected elements may change.
    std::vector<int32_t> padded(std::max<std::size_t>(c.capacity, c.elements.size()) + 4, -7);
    // The capacity given is the row's, not the padded size, so a reader that stores too much hits
    // the guard elements.
    EXPECT_EQ(ini.File().ReadKeyLongArray(c.key, padded.data(), c.capacity), c.status);
    EXPECT_EQ(std::vector<int32_t>(padded.begin(), padded.begin() + c.elements.size()), c.elements);
    EXPECT_EQ(std::vector<int32_t>(padded.begin() + c.elements.size(), padded.end()),
              std::vector<int32_t>(padded.size() - c.elements.size(), -7));
}

// A declared count above the capacity is refused before anything is stored: Ids declares 3, and
// with room for 2 both elements stay -7. The count -1 reads as 4294967295 and so exceeds even
// 1000. In Short the tokens 1 and 2 are followed by st and Words="x", which convert to 0, before
// [Next] ends the search one element early. TwoEquals shows that the elements start after the
// first equals sign.
INSTANTIATE_TEST_SUITE_P(
    Lines, LongArray,
    testing::Values(
        LongArrayCase{
            "x", 2, 0, {1, 2}},  // the name text "] x" is found in "] xy"; "l xy=3" is no array line
        LongArrayCase{"Ids", 3, 0, {1, 2, 3}}, LongArrayCase{"Ids", 2, IniArrayTooLarge, {-7, -7}},
        LongArrayCase{"None", 0, 0, {}}, LongArrayCase{"More", 4, 0, {1, 2, 3, 4}},
        LongArrayCase{"Separators", 4, 0, {1, 2, 3, 4}}, LongArrayCase{"Hex", 3, 0, {7, 8, 9}},
        LongArrayCase{"CountOfNine", 2, 0, {5, 6}}, LongArrayCase{"CountOfTen", 5, IniCountTooLong, {-7}},
        LongArrayCase{"NoEquals", 2, IniMalformedLine, {-7, -7}},
        LongArrayCase{"Backwards", 2, IniMalformedLine, {-7, -7}}, LongArrayCase{"Nine", 1, 0, {123456789}},
        LongArrayCase{"Ten", 1, IniValueTooLong, {-7}},
        LongArrayCase{"Ten2", 2, IniValueTooLong, {1, -7}},  // the element before the failure stays
        LongArrayCase{"Commented", 3, 0, {1, 2, 3}}, LongArrayCase{"AtOnce", 1, 0, {5}},
        LongArrayCase{"TwoEquals", 2, 0, {1, 2}}, LongArrayCase{"Negative", 1000, IniArrayTooLarge, {}},
        LongArrayCase{"Upper", 2, IniKeyNotFound, {-7, -7}},  // the array code's letter case counts
        LongArrayCase{"Lower", 2, IniKeyNotFound, {-7, -7}},  // and the name's
        LongArrayCase{"Wide", 2, 0, {7, 8}},                  // "l[" is found inside "ul["
        // The block ends first; tokens met on the way that are no numbers store 0.
        LongArrayCase{"Short", 5, IniArrayTooShort, {1, 2, 0, 0, -7}},
        LongArrayCase{"InNext", 1, IniKeyNotFound, {-7}}, LongArrayCase{"Missing", 1, IniKeyNotFound, {-7}}));

// Array elements may have nine characters. "1234567.89" has ten, and as it comes first nothing is
// stored. The limit is on the text, whatever the value's size.
TEST(ArrayReaders, FloatElementOfTenCharactersIsTooLong) {
    WindowedIni ini(ArrayText);
    ASSERT_EQ(ini.File().SeekBlock("Test"), 0u);
    float speeds[2] = {-7, -7};
    EXPECT_EQ(ini.File().ReadKeyFloatArray("Speeds", speeds, 2), IniValueTooLong);
    EXPECT_EQ(speeds[0], -7);
}

TEST(ArrayReaders, TypeCodePrefixCatch) {
    // A shorter array code is found inside a longer one: s[ in us[, c[ in uc[, l[ in ul[. The longer codes
    // do not find the shorter ones' lines.
    WindowedIni ini(ArrayText);
    ASSERT_EQ(ini.File().SeekBlock("Test"), 0u);
    int16_t half = 0;
    EXPECT_EQ(ini.File().ReadKeyShortArray("Half", &half, 1), 0u);
    // The line was written for an unsigned type, and the signed reader keeps its bits: 65535 comes
    // back as -1, and 200 in the byte below as -56.
    EXPECT_EQ(half, -1);
    int8_t byte = 0;
    EXPECT_EQ(ini.File().ReadKeyCharArray("Byte", &byte, 1), 0u);
    EXPECT_EQ(byte, -56);
    uint32_t ids[3] = {};
    // The search text "ul[" does not occur in "l[3] Ids", so the line is passed over even though
    // its values would fit.
    EXPECT_EQ(ini.File().ReadKeyULongArray("Ids", ids, 3), IniKeyNotFound);
    uint16_t more[4] = {};
    EXPECT_EQ(ini.File().ReadKeyUShortArray("More", more, 4), IniKeyNotFound);
}

struct TypedArrayCase {
    const char* name;
    const char* line;  // an array line of key K with two elements
    std::function<uint32_t(TypedIniFile&, std::vector<double>&)> read;
    // Double holds the 8-, 16- and 32-bit integers and float exactly, so one table can serve all
    // seven element types without rounding.
    std::vector<double> elements;
};

// Turns one of the typed array readers into a function of a single type. Element is deduced from
// the member pointer, so the table names just the method. The key K and the size 2 are fixed here,
// so a row's line must declare exactly these. The elements are copied out even when the read
// fails, and the status is returned beside them.
template <typename Element>
std::function<uint32_t(TypedIniFile&, std::vector<double>&)> Reader(
    uint32_t (TypedIniFile::*read)(const char*, Element*, uint32_t)) {
    return [read](TypedIniFile& file, std::vector<double>& out) {
        Element elements[2] = {};
        const uint32_t status = (file.*read)("K", elements, 2);
        out = {static_cast<double>(elements[0]), static_cast<double>(elements[1])};
        return status;
    };
}

class TypedArrays : public testing::TestWithParam<TypedArrayCase> {};

// Wraps the row's line in a block of its own, so rows that share the key K cannot find one
// another's lines.
TEST_P(TypedArrays, ConvertWithTheElementConverter) {
    const TypedArrayCase& c = GetParam();
    WindowedIni ini(WithFrame(std::string("[A]\r\n") + c.line + "\r\n"));
    ASSERT_EQ(ini.File().SeekBlock("A"), 0u);
    std::vector<double> elements;
    EXPECT_EQ(c.read(ini.File(), elements), 0u);
    EXPECT_EQ(elements, c.elements);
}

// Out-of-range elements wrap as the single-value converters do: -129 is 0xFFFFFF7F, whose low byte
// is 127, and 65536 leaves 0 in 16 bits. -99999999 and 0xFFFFFFF have nine characters, the longest
// an element may be.
INSTANTIATE_TEST_SUITE_P(
    EveryType, TypedArrays,
    testing::Values(
        TypedArrayCase{
            "Float", "f[2] K=1.50, -2.25e1,", Reader(&TypedIniFile::ReadKeyFloatArray), {1.5, -22.5}},
        TypedArrayCase{"Long",
                       "l[2] K=-99999999,0xFFFFFFF",
                       Reader(&TypedIniFile::ReadKeyLongArray),
                       {-99999999, 268435455}},
        TypedArrayCase{
            "ULong", "ul[2] K=-1,0x10", Reader(&TypedIniFile::ReadKeyULongArray), {4294967295.0, 16}},
        TypedArrayCase{"Short", "s[2] K=40000,-5", Reader(&TypedIniFile::ReadKeyShortArray), {-25536, -5}},
        TypedArrayCase{"UShort", "us[2] K=-1,65536", Reader(&TypedIniFile::ReadKeyUShortArray), {65535, 0}},
        TypedArrayCase{"Char", "c[2] K=-129,127", Reader(&TypedIniFile::ReadKeyCharArray), {127, 127}},
        TypedArrayCase{"UChar", "uc[2] K=300, 0xFF,", Reader(&TypedIniFile::ReadKeyUCharArray), {44, 255}}),
    [](const testing::TestParamInfo<TypedArrayCase>& info) { return std::string(info.param.name); });

struct CountCase {
    const char* key;
    // A count and an error status share this one value, so a caller has to tell them apart by its
    // range.
    uint32_t result;
};

class CountQuery : public testing::TestWithParam<CountCase> {};

// The query needs no buffer, so a caller can learn the size first and then read the array with
// enough room.
TEST_P(CountQuery, DeclaredCountOrStatus) {
    WindowedIni ini(ArrayText);
    ASSERT_EQ(ini.File().SeekBlock("Test"), 0u);
    EXPECT_EQ(ini.File().ReadKeyLongArrayCount(GetParam().key), GetParam().result);
}

// The result is the number in the brackets, not the number of elements present: Short gives 5
// although its line holds two. The count may be hexadecimal, as in Hex, and has the same
// nine-character limit as in the readers.
INSTANTIATE_TEST_SUITE_P(Lines, CountQuery,
                         testing::Values(CountCase{"Ids", 3}, CountCase{"None", 0}, CountCase{"Short", 5},
                                         CountCase{"Hex", 3}, CountCase{"CountOfNine", 2},
                                         CountCase{"CountOfTen", IniCountTooLong},
                                         CountCase{"Missing", IniKeyNotFound},
                                         CountCase{"Backwards", IniMalformedLine},
                                         // a count that reads negative could not be told from a status
                                         CountCase{"Negative", IniMalformedLine}, CountCase{"Wide", 2}));

// The seven counts differ, so a query that searched for another type's code would return a wrong
// number or no key. The last two checks look for existing names under a code their lines do not
// hold.
TEST(CountQuery, EveryQueryUsesItsArrayCode) {
    WindowedIni ini(
        WithFrame("[A]\r\nf[1] F=1\r\nl[2] L=1,2\r\nul[3] UL=1,2,3\r\ns[4] S=1,2,3,4\r\n"
                  "us[5] US=1,2,3,4,5\r\nc[6] C=1,2,3,4,5,6\r\nuc[7] UC=1,2,3,4,5,6,7\r\n"));
    ASSERT_EQ(ini.File().SeekBlock("A"), 0u);
    TypedIniFile& f = ini.File();
    EXPECT_EQ(f.ReadKeyFloatArrayCount("F"), 1u);
    EXPECT_EQ(f.ReadKeyLongArrayCount("L"), 2u);
    EXPECT_EQ(f.ReadKeyULongArrayCount("UL"), 3u);
    EXPECT_EQ(f.ReadKeyShortArrayCount("S"), 4u);
    EXPECT_EQ(f.ReadKeyUShortArrayCount("US"), 5u);
    EXPECT_EQ(f.ReadKeyCharArrayCount("C"), 6u);
    EXPECT_EQ(f.ReadKeyUCharArrayCount("UC"), 7u);
    EXPECT_EQ(f.ReadKeyFloatArrayCount("L"), IniKeyNotFound);
    EXPECT_EQ(f.ReadKeyUCharArrayCount("C"), IniKeyNotFound);
}

// The first text ends inside a continuation line and the second on the key's own line, so both
// places where elements are read must cope with a missing line end.
TEST(ArrayReaders, ElementsThatEndTheDataAreRead) {
    // Without the footer line the continuation line that ends the data still belongs to the block.
    for (const char* text : {"KELini \r\n[A]\r\nl[3] K=1,\r\n2,3", "KELini \r\n[A]\r\nl[3] K=1,2,3"}) {
        WindowedIni ini(text);
        ASSERT_EQ(ini.File().SeekBlock("A"), 0u);
        int32_t elements[3] = {};
        EXPECT_EQ(ini.File().ReadKeyLongArray("K", elements, 3), 0u) << text;
        EXPECT_EQ(elements[2], 3);
    }
}

// 1 and 2 are stored, then [B] ends the search with one element missing. Taking the 3 behind that
// header would have filled the array and hidden the short line.
TEST(ArrayReaders, ContinuationStopsAtTheNextBlock) {
    // The next block's header line ends the range: its numbers must not be taken.
    WindowedIni ini(WithFrame("[A]\r\nl[3] K=1,2\r\n[B]\r\n3,\r\n"));
    ASSERT_EQ(ini.File().SeekBlock("A"), 0u);
    int32_t elements[3] = {-7, -7, -7};
    EXPECT_EQ(ini.File().ReadKeyLongArray("K", elements, 3), IniArrayTooShort);
    EXPECT_EQ(elements[2], -7);
}

// No SeekBlock call here on purpose. The text does contain Ids, so a reader or a count query that
// searched the whole file would find it.
TEST(ArrayReaders, NothingSelectedFindsNothing) {
    WindowedIni ini(ArrayText);
    int32_t elements[3] = {};
    EXPECT_EQ(ini.File().ReadKeyLongArray("Ids", elements, 3), IniKeyNotFound);
    EXPECT_EQ(ini.File().ReadKeyLongArrayCount("Ids"), IniKeyNotFound);
}

}  // namespace

}  // namespace typedini_tests
