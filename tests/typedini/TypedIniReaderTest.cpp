// Opening, block indexing, block selection, the scalar and string readers, and what they leave behind
// after failures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "IniTestSupport.h"
#include "typedini/TypedIniFile.h"

namespace {

using typedini_test::WindowedIni;
using typedini_test::WithFrame;

// --- The header line -------------------------------------------------------------------------------------

struct HeaderCase {
    const char* name;
    const char* text;
    // The expected result of opening: 0 for a file that is accepted, IniBadHeader when the first
    // line does not hold the marker where it must be.
    uint32_t status;
};

// The parameterised cases run under the name FirstLines/HeaderCheck, while the plain TEST below
// belongs to a suite called just HeaderCheck, so a test filter has to name both to run them
// together. The other parameterised classes here that share their name with plain tests behave the
// same way.
class HeaderCheck : public testing::TestWithParam<HeaderCase> {};

// The whole marker has to fit in the first eleven characters: "12345KELini" is 5 + 6 = 11 long and
// passes, while one more character in front makes it end at the twelfth and the opening fails.
TEST_P(HeaderCheck, MarkerWithinTheFirstElevenCharacters) {
    WindowedIni ini(GetParam().text);
    EXPECT_EQ(ini.OpenStatus(), GetParam().status);
}

// Besides the position, the cases fix that the marker's letter case counts, that it must be on the
// first line even when that line is empty, and that a carriage return ends the line, so "KEL" and
// "ini" on either side of one do not join into a marker.
INSTANTIATE_TEST_SUITE_P(FirstLines, HeaderCheck,
                         testing::Values(HeaderCase{"WriterForm", "KELini \r\nKELend \r\n", 0},
                                         HeaderCase{"MarkerAlone", "KELini\r\n", 0},
                                         HeaderCase{"MarkerWithoutLineEnd", "KELini", 0},
                                         HeaderCase{"TextAround", "v2 KELini x\r\n[A]\r\n", 0},
                                         HeaderCase{"MarkerEndsAtEleven", "12345KELini and more\r\n", 0},
                                         HeaderCase{"MarkerEndsAtTwelve", "123456KELini\r\n", IniBadHeader},
                                         HeaderCase{"LowerCase", "kelini \r\n", IniBadHeader},
                                         HeaderCase{"OnSecondLine", "\r\nKELini \r\n", IniBadHeader},
                                         HeaderCase{"CutByCarriageReturn", "KEL\rini\r\n", IniBadHeader},
                                         HeaderCase{"Empty", "", IniBadHeader},
                                         HeaderCase{"FooterOnly", "KELend \r\n", IniBadHeader}),
                         [](const testing::TestParamInfo<HeaderCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // generated test name and needs it to be unique in the suite, so a
                             // new case needs a name of that form.
                             return std::string(info.param.name);
                         });

TEST(HeaderCheck, FileOfHeaderAndFooterHasNoBlocks) {
    WindowedIni ini("KELini \r\nKELend \r\n");
    ASSERT_EQ(ini.OpenStatus(), 0u);
    EXPECT_EQ(ini.File().BlockCount(), 0);
    // The footer line must not be taken for a block, and the empty name must not match when no
    // block exists. "Guard" and "After" look for text of the parent file on either side of the
    // window.
    for (const char* name : {"", "KELend", "Guard", "After"}) {
        EXPECT_EQ(ini.File().SeekBlock(name), IniBlockNotFound) << name;
    }
}

// --- Block indexing --------------------------------------------------------------------------------------

struct IndexCase {
    const char* name;
    std::string body;  // between the header and the footer line
    // Opening may fail and still leave blocks behind, so the status and the names are checked
    // independently.
    uint32_t status;
    // Expected names in file order, duplicates and differences of letter case included. For a
    // malformed file these are the blocks indexed before the broken line.
    std::vector<std::string> blocks;
};

class BlockIndex : public testing::TestWithParam<IndexCase> {};

// "[name]" and its line end.
std::string HeaderLine(std::string_view name) {
    std::string line = "[";
    line.append(name).append("]\r\n");
    return line;
}

TEST_P(BlockIndex, NamesInFileOrder) {
    const IndexCase& c = GetParam();
    WindowedIni ini(WithFrame(c.body));
    // A non-fatal check, because the case with a missing bracket must go on to compare the names
    // that were indexed before the failure.
    EXPECT_EQ(ini.OpenStatus(), c.status);
    std::vector<std::string> names;
    for (int32_t i = 0; i < ini.File().BlockCount(); ++i) {
        names.emplace_back(ini.File().BlockName(i));
    }
    EXPECT_EQ(names, c.blocks);
    // The indexes just outside both ends, the count itself and -1, give a null pointer. Callers
    // can therefore test the result, but must not build a string from it untested.
    EXPECT_EQ(ini.File().BlockName(ini.File().BlockCount()), nullptr);
    EXPECT_EQ(ini.File().BlockName(-1), nullptr);
}

// A header needs "[" as the very first character of its line, and its name runs to the first "]"
// with blanks kept. A lone line feed ends no line, so "[A]\n[B]" is a single line whose name stops
// at "A" and B is never seen. A name of 60 characters is cut to 51 without an error, and indexing
// goes on with the next header.
INSTANTIATE_TEST_SUITE_P(
    HeaderLines, BlockIndex,
    testing::Values(
        IndexCase{"TwoBlocks", "\r\n[General]\r\nl a=1\r\n\r\n[Forces]\r\n", 0, {"General", "Forces"}},
        IndexCase{"SpacesBelongToTheName", "[ Side A ]\r\n", 0, {" Side A "}},
        IndexCase{"TextAfterBracketIgnored", "[Name] note [x]\r\n", 0, {"Name"}},
        IndexCase{"FirstClosingBracketEnds", "[a]b]\r\n", 0, {"a"}},
        IndexCase{"EmptyName", "[]\r\n", 0, {""}},
        IndexCase{"LeadingBlankIsNoHeader", " [Not]\r\nl x=[1]\r\n", 0, {}},
        IndexCase{"CaseKept", "[abc]\r\n[ABC]\r\n", 0, {"abc", "ABC"}},
        IndexCase{"LineFeedAloneEndsNoLine", "[A]\n[B]\r\n", 0, {"A"}},
        IndexCase{"CarriageReturnAloneEndsALine", "[A]\r[B]\r", 0, {"A", "B"}},
        IndexCase{"MissingBracket", "[Good]\r\n[Broken\r\n[Later]\r\n", IniMalformedLine, {"Good"}},
        IndexCase{"LongNameCutTo51",
                  HeaderLine(std::string(60, 'n')) + "[Next]\r\n",
                  0,
                  {std::string(51, 'n'), "Next"}},
        IndexCase{"NameOf51Kept", HeaderLine(std::string(51, 'm')), 0, {std::string(51, 'm')}}),
    [](const testing::TestParamInfo<IndexCase>& info) { return std::string(info.param.name); });

// The two texts differ only in the line end after the last header. They are opened without
// WithFrame, since its footer line would keep the header from ending the data.
TEST(BlockIndex, HeaderThatEndsTheDataIsIndexed) {
    // A file without its footer line: the last header line is still a block, an empty one.
    for (const char* text :
         {"KELini \r\n[First]\r\nl a=1\r\n[Last]", "KELini \r\n[First]\r\nl a=1\r\n[Last]\r\n"}) {
        WindowedIni ini(text);
        ASSERT_EQ(ini.OpenStatus(), 0u) << text;
        ASSERT_EQ(ini.File().BlockCount(), 2) << text;
        EXPECT_STREQ(ini.File().BlockName(1), "Last");
        EXPECT_EQ(ini.File().SeekBlock("Last"), 0u);
        // A block starts right after its header line, so here the start equals the size of the
        // data, counted from the window's beginning and not the parent's. It must not go past that
        // size even when no line end follows the header.
        EXPECT_EQ(ini.File().CurrentBlockStart(), std::strlen(text)) << "a start beyond the data";
        EXPECT_EQ(ini.File().CurrentBlockLength(), 0u);
        // Going back to an earlier block after selecting the empty one shows that the empty range
        // at the end does not disturb the other entries.
        EXPECT_EQ(ini.File().SeekBlock("First"), 0u);
        int32_t a = 0;
        EXPECT_EQ(ini.File().ReadKeyLong("a", a), 0u);
        EXPECT_EQ(a, 1);
    }
}

TEST(BlockIndex, OverlongHeaderLineIsCutAtTheLineLimit) {
    // 300 characters: the reader sees the first 254 as the line, so the "]" at 299 is beyond it.
    WindowedIni ini(WithFrame("[" + std::string(298, 'x') + "]\r\n"));
    // The status tells the two limits apart: had the whole line been read, its name would merely
    // have been cut to 51 characters and the opening would have succeeded, as in LongNameCutTo51.
    EXPECT_EQ(ini.OpenStatus(), IniMalformedLine);
}

// A malformed block line is met after the file itself has been opened, so an error status here
// does not mean that nothing is held. The caller still has to close the object, and closing also
// drops the block that was indexed before the error.
TEST(BlockIndex, FailedOpenStaysOpenUntilClose) {
    WindowedIni ini(WithFrame("[Good]\r\nl a=1\r\n[Broken\r\n"));
    ASSERT_EQ(ini.OpenStatus(), IniMalformedLine);
    EXPECT_TRUE(ini.File().IsOpen());
    ini.File().Close();
    EXPECT_FALSE(ini.File().IsOpen());
    EXPECT_EQ(ini.File().BlockCount(), 0);
}

// --- Block selection --------------------------------------------------------------------------------------

const std::string SampleText = WithFrame(
    "l Outside=1\r\n"
    "\r\n[Test]\r\n"
    "ul numPoints = 7\r\n"
    "ul  twoSpaces=1\r\n"
    " ul leadingBlank=1\r\n"
    "ul tab\t=9\r\n"
    "l xy=3\r\n"
    "l Dup=1\r\n"
    "l Dup=2\r\n"
    "st Name=\"mpk\"\r\n"
    "st Empty=\"\"\r\n"
    "st Eq=\"a=b\"\r\n"
    "st Around=before\"inner\"after\r\n"
    "st NoQuote=plain\r\n"
    "st Open=\"never closed\r\n"
    "b Flag=true\r\n"
    "\r\n[test]\r\n"
    "l xy=30\r\n"
    "\r\n[Other]\r\n"
    "l Only=5\r\n"
    "\r\n[Test]\r\n"
    "l xy=300\r\n");

// Block names are compared with letter case, unlike key names. The sample has "Test" twice and
// "test" once, with xy as 3, 300 and 30: selecting "Test" gives 3, "test" gives 30, and the second
// "Test" with its 300 cannot be reached by name. A mere beginning of a name, "Tes", matches
// nothing.
TEST(SeekBlock, ExactNameFirstEntryWins) {
    WindowedIni ini(SampleText);
    ASSERT_EQ(ini.OpenStatus(), 0u);
    int32_t xy = 0;
    ASSERT_EQ(ini.File().SeekBlock("Test"), 0u);
    EXPECT_EQ(ini.File().ReadKeyLong("xy", xy), 0u);
    EXPECT_EQ(xy, 3);
    ASSERT_EQ(ini.File().SeekBlock("test"), 0u);
    EXPECT_EQ(ini.File().ReadKeyLong("xy", xy), 0u);
    EXPECT_EQ(xy, 30);
    EXPECT_EQ(ini.File().SeekBlock("TEST"), IniBlockNotFound);
    EXPECT_EQ(ini.File().SeekBlock("Tes"), IniBlockNotFound);
    EXPECT_EQ(ini.File().SeekBlock("Guard"), IniBlockNotFound) << "saw the parent's bytes before the window";
    EXPECT_EQ(ini.File().SeekBlock("After"), IniBlockNotFound) << "saw the parent's bytes after the window";
}

TEST(SeekBlock, FailureKeepsTheSelection) {
    WindowedIni ini(SampleText);
    ASSERT_EQ(ini.File().SeekBlock("Other"), 0u);
    // Both ends of the range are kept for comparison, and the key read at the end exists in this
    // block alone, so finding 5 shows that the readers still use the old selection too.
    const uint32_t start = ini.File().CurrentBlockStart();
    const uint32_t length = ini.File().CurrentBlockLength();
    EXPECT_EQ(ini.File().SeekBlock("Missing"), IniBlockNotFound);
    EXPECT_EQ(ini.File().CurrentBlockStart(), start);
    EXPECT_EQ(ini.File().CurrentBlockLength(), length);
    int32_t only = 0;
    EXPECT_EQ(ini.File().ReadKeyLong("Only", only), 0u);
    EXPECT_EQ(only, 5);
}

// Without a selection the readers do not fall back to the whole file: a key before the first block
// and a key inside a block are both missing. The value starts at -1 so that the 0 stored for a
// missing key is visible.
TEST(SeekBlock, NothingIsSelectedAfterOpening) {
    WindowedIni ini(SampleText);
    int32_t value = -1;
    EXPECT_EQ(ini.File().ReadKeyLong("Outside", value), IniKeyNotFound);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(ini.File().ReadKeyLong("xy", value), IniKeyNotFound);
    EXPECT_EQ(ini.File().CurrentBlockLength(), 0u);
}

// --- Key matching -----------------------------------------------------------------------------------------

struct KeyCase {
    const char* key;
    uint32_t status;
    // The value expected afterwards, which is 0 for a key that is not found, because the reader
    // overwrites the caller's variable in that case as well.
    uint32_t value;
};

class KeyMatching : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyMatching, ULongLinesOfTheTestBlock) {
    WindowedIni ini(SampleText);
    ASSERT_EQ(ini.File().SeekBlock("Test"), 0u);
    // This start value differs from all expected results, so a reader that returned the right
    // status but stored nothing would be caught.
    uint32_t value = 12345;
    EXPECT_EQ(ini.File().ReadKeyULong(GetParam().key, value), GetParam().status);
    EXPECT_EQ(value, GetParam().value);
}

// The text before "=" must be the type code, one space and the name, followed at most by blanks.
// In "ul  twoSpaces=1" the second space counts as part of the name, so the plain name misses.
// "numPoint" fails because another letter, not a blank or "=", follows it on the line.
INSTANTIATE_TEST_SUITE_P(
    Names, KeyMatching,
    testing::Values(KeyCase{"numPoints", 0, 7},               // blanks before "=" allowed
                    KeyCase{"NUMPOINTS", 0, 7},               // letter case ignored
                    KeyCase{"tab", 0, 9},                     // a tab before "=" too
                    KeyCase{"twoSpaces", IniKeyNotFound, 0},  // exactly one space after the type code
                    KeyCase{"leadingBlank", IniKeyNotFound, 0}, KeyCase{"numPoint", IniKeyNotFound, 0},
                    KeyCase{"xy", IniKeyNotFound, 0},       // a line of type l
                    KeyCase{"Outside", IniKeyNotFound, 0},  // before the first block
                    KeyCase{"Only", IniKeyNotFound, 0},     // in another block
                    KeyCase{"", IniKeyNotFound, 0}));

TEST(KeyMatching, PrefixOfANameDoesNotMatch) {
    WindowedIni ini(SampleText);
    ASSERT_EQ(ini.File().SeekBlock("Test"), 0u);
    int32_t value = 0;
    EXPECT_EQ(ini.File().ReadKeyLong("x", value), IniKeyNotFound);
    EXPECT_EQ(ini.File().ReadKeyLong("XY", value), 0u);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(ini.File().ReadKeyLong("Dup", value), 0u);
    EXPECT_EQ(value, 1) << "the first of duplicate keys wins";
}

// Reads key `name` with the scalar reader of `code`, widened to 64 bits.
uint32_t ReadAs(TypedIniFile& file, const std::string& code, const char* name, int64_t& value) {
    // Every variable below starts at 1, so the 0 stored for a missing key differs from a variable
    // that was left alone.
    uint32_t status = 0;
    if (code == "f") {
        float v = 1;
        status = file.ReadKeyFloat(name, v);
        // Scaling keeps three decimals in an integer: 1.5 becomes 1500 and -0.25 becomes -250. The
        // cast drops any further digits, so test values should be exact in binary.
        value = static_cast<int64_t>(v * 1000);
    } else if (code == "l") {
        int32_t v = 1;
        status = file.ReadKeyLong(name, v);
        value = v;
    } else if (code == "b") {
        int32_t v = 1;
        status = file.ReadKeyBool(name, v);
        value = v;
    } else if (code == "s") {
        int16_t v = 1;
        status = file.ReadKeyShort(name, v);
        value = v;
    } else if (code == "c") {
        int8_t v = 1;
        status = file.ReadKeyChar(name, v);
        value = v;
    } else if (code == "ul") {
        uint32_t v = 1;
        status = file.ReadKeyULong(name, v);
        // Widening from the reader's own type keeps its sign rule: 4294967295 stays positive here,
        // while the signed readers keep their negative results.
        value = v;
    } else if (code == "us") {
        uint16_t v = 1;
        status = file.ReadKeyUShort(name, v);
        value = v;
    } else if (code == "uc") {
        uint8_t v = 1;
        status = file.ReadKeyUChar(name, v);
        value = v;
    } else {
        // This marks the test as failed but does not leave the function, which then returns status
        // 0 with the caller's value unchanged.
        ADD_FAILURE() << "no scalar reader for " << code;
    }
    return status;
}

// These serve both as readers and as line types in the test below. A new scalar reader needs an
// entry here and a branch in ReadAs.
const char* const ScalarCodes[] = {"f", "l", "b", "s", "c", "ul", "us", "uc"};

// Eight codes make 8 * 8 - 8 = 56 pairs. The delicate ones are codes contained in others, such as
// "l" in "ul" or "s" in "us": the match has to start at the line's first character and cover the
// whole code.
TEST(KeyMatching, EachReaderFindsOnlyItsOwnTypeCode) {
    // A line of another type code for the same name, and a string line: no reader may take them.
    for (const char* reader : ScalarCodes) {
        for (const char* line : ScalarCodes) {
            if (std::string(reader) == line) {
                continue;
            }
            WindowedIni ini(WithFrame("[Types]\r\n" + std::string(line) + " Value=7\r\nst Value=\"7\"\r\n"));
            ASSERT_EQ(ini.File().SeekBlock("Types"), 0u);
            int64_t value = -1;
            EXPECT_EQ(ReadAs(ini.File(), reader, "Value", value), IniKeyNotFound)
                << "reader " << reader << " took a line of type " << line;
            EXPECT_EQ(value, 0) << "a missing key stores 0";
        }
    }
}

struct ScalarCase {
    const char* code;
    const char* value;
    // Sixty-four bits hold the results of all readers in one column, from -25536 to 4294967295.
    int64_t expected;  // floats: the value times 1000
};

class ScalarReaders : public testing::TestWithParam<ScalarCase> {};

TEST_P(ScalarReaders, ConvertWithTheirTypesConverter) {
    const ScalarCase& c = GetParam();
    WindowedIni ini(WithFrame(std::string("[V]\r\n") + c.code + " Key=" + c.value + "\r\n"));
    ASSERT_EQ(ini.File().SeekBlock("V"), 0u);
    int64_t value = 0;
    // The lookup uses "key" for a line that says "Key", so letter case is covered too. The status
    // matters for the cases that expect 0, since a missing key would store the same value.
    EXPECT_EQ(ReadAs(ini.File(), c.code, "key", value), 0u);
    EXPECT_EQ(value, c.expected);
}

// Results too large for the type wrap around: 40000 - 65536 = -25536 for s, 200 - 256 = -56 for c
// and 300 - 256 = 44 for uc. A lower-case "0x" is honoured anywhere in the text, so " 5 0x10"
// gives 16 and the sign of "-0x10" is lost, whereas "0X1F" is read as decimal and stops after its
// 0. The value begins after the first "=", so a second one gives 0. Numbers read as b are not
// reduced to 0 or 1.
INSTANTIATE_TEST_SUITE_P(Values, ScalarReaders,
                         testing::Values(ScalarCase{"f", "1.5", 1500}, ScalarCase{"f", " -0.25 ", -250},
                                         ScalarCase{"f", "0x10", 0}, ScalarCase{"l", "0x1F", 31},
                                         ScalarCase{"l", "0X1F", 0}, ScalarCase{"l", "-0x10", 16},
                                         ScalarCase{"l", "-42", -42}, ScalarCase{"l", " 5 0x10", 16},
                                         ScalarCase{"l", "=5", 0}, ScalarCase{"ul", "-1", 4294967295},
                                         ScalarCase{"s", "40000", -25536}, ScalarCase{"us", "-1", 65535},
                                         ScalarCase{"c", "200", -56}, ScalarCase{"uc", "300", 44},
                                         ScalarCase{"b", "TRUE", 1}, ScalarCase{"b", "true", 1},
                                         ScalarCase{"b", "T", 1}, ScalarCase{"b", "FALSE", 0},
                                         ScalarCase{"b", "2", 2}, ScalarCase{"b", "", 0}));

TEST(KeyMatching, KeyLineThatEndsTheDataIsFound) {
    // Files without their footer line: the last line is read, with or without its line end, and the
    // window's length bounds the read (the parent's following bytes start with a line end).
    for (const char* text :
         {"KELini \r\n[A]\r\nl X=5", "KELini \r\n[A]\r\nl X=5\r", "KELini \r\n[A]\r\nl X=5\r\n"}) {
        WindowedIni ini(text);
        ASSERT_EQ(ini.File().SeekBlock("A"), 0u);
        int32_t value = 0;
        EXPECT_EQ(ini.File().ReadKeyLong("X", value), 0u) << text;
        EXPECT_EQ(value, 5);
        // Reading on past the window would reach the parent's text, so this key must stay missing
        // in all three texts.
        EXPECT_EQ(ini.File().ReadKeyLong("After", value), IniKeyNotFound);
    }
}

TEST(KeyMatching, NextBlocksHeaderIsNotPartOfTheRange) {
    // The range of a block reaches to the next block's start; a line there must not be taken.
    WindowedIni ini(WithFrame("[A]\r\nl a=1\r\n[B]\r\nl b=2\r\n"));
    ASSERT_EQ(ini.File().SeekBlock("A"), 0u);
    int32_t value = 0;
    // The missing key is looked up first on purpose: that search runs to the end of the range, and
    // finding "a" afterwards shows that a lookup starts again at the block's beginning.
    EXPECT_EQ(ini.File().ReadKeyLong("b", value), IniKeyNotFound);
    EXPECT_EQ(ini.File().ReadKeyLong("a", value), 0u);
    EXPECT_EQ(value, 1);
}

// --- Strings ----------------------------------------------------------------------------------------------

struct StringCase {
    const char* key;
    // Counts the terminating NUL, so "mpk" needs 4.
    uint32_t capacity;
    uint32_t status;
    const char* text;  // the buffer afterwards (it starts as "untouched")
};

class StringReader : public testing::TestWithParam<StringCase> {};

TEST_P(StringReader, CopiesBetweenTheQuotes) {
    const StringCase& c = GetParam();
    WindowedIni ini(SampleText);
    ASSERT_EQ(ini.File().SeekBlock("Test"), 0u);
    // The buffer starts as "untouched"; eight guard bytes follow the capacity (or the initial text).
    const std::size_t guardAt = std::max<std::size_t>(c.capacity, 10);
    std::string buffer(guardAt + 8, '#');
    // Ten bytes are the nine letters of the word and its NUL, which lets the later comparison read
    // the buffer as a string even when the reader writes nothing.
    std::memcpy(buffer.data(), "untouched", 10);
    EXPECT_EQ(ini.File().ReadKeyString(c.key, buffer.data(), c.capacity), c.status);
    EXPECT_STREQ(buffer.c_str(), c.text);
    EXPECT_EQ(buffer.substr(guardAt), std::string(8, '#')) << "wrote beyond the capacity";
}

// A missing key or a value without a quote leaves the buffer as it was, while a value that is too
// long or never closed leaves an empty string. With capacity 0 not even the NUL may be written.
// Which error an unclosed value gives depends on the room: its 12 characters overrun a capacity of
// 5 before the missing quote is noticed, but fit in 64, where the line is reported as malformed.
INSTANTIATE_TEST_SUITE_P(Values, StringReader,
                         testing::Values(StringCase{"Name", 4, 0, "mpk"}, StringCase{"NAME", 64, 0, "mpk"},
                                         StringCase{"Name", 3, IniValueTooLong, ""},
                                         StringCase{"Name", 0, IniValueTooLong, "untouched"},
                                         StringCase{"Empty", 1, 0, ""},
                                         StringCase{"Empty", 0, IniValueTooLong, "untouched"},
                                         StringCase{"Eq", 64, 0, "a=b"}, StringCase{"Around", 64, 0, "inner"},
                                         StringCase{"NoQuote", 64, IniMalformedLine, "untouched"},
                                         StringCase{"Open", 64, IniMalformedLine, ""},
                                         StringCase{"Open", 5, IniValueTooLong, ""},
                                         StringCase{"Missing", 64, IniKeyNotFound, "untouched"},
                                         StringCase{"Flag", 64, IniKeyNotFound, "untouched"}));

// Lengths and error statuses share one return value. The line limit keeps lengths small, so the
// caller has to tell the two apart by the number. An empty string gives 1, not 0, because the NUL
// is counted.
TEST(StringReader, CapacityNeededIsLengthPlusOne) {
    WindowedIni ini(SampleText);
    ASSERT_EQ(ini.File().SeekBlock("Test"), 0u);
    EXPECT_EQ(ini.File().ReadKeyStringLength("Name"), 4u);
    EXPECT_EQ(ini.File().ReadKeyStringLength("Empty"), 1u);
    EXPECT_EQ(ini.File().ReadKeyStringLength("Around"), 6u);
    EXPECT_EQ(ini.File().ReadKeyStringLength("NoQuote"), IniMalformedLine);
    EXPECT_EQ(ini.File().ReadKeyStringLength("Open"), IniMalformedLine);
    EXPECT_EQ(ini.File().ReadKeyStringLength("Missing"), IniKeyNotFound);
}

TEST(StringReader, LongestLineReadsWhole) {
    // A key line of exactly 254 characters before its CR is one line; the text fills 254 - 10 characters.
    const std::string text(254 - std::string("st Long=\"\"").size(), 'q');
    // The ten characters around the text and its 244 letters make exactly 254, so the closing
    // quote is the last character within the limit. One more letter would push that quote out of
    // the line.
    WindowedIni ini(WithFrame("[S]\r\nst Long=\"" + text + "\"\r\n"));
    ASSERT_EQ(ini.File().SeekBlock("S"), 0u);
    char buffer[256];
    EXPECT_EQ(ini.File().ReadKeyString("Long", buffer, sizeof buffer), 0u);
    EXPECT_EQ(std::string(buffer), text);
    EXPECT_EQ(ini.File().ReadKeyStringLength("Long"), text.size() + 1);
}

// --- Opening by name, closing and opening again ----------------------------------------------------------

TEST(OpenByName, ReadsAsTheWindowDoes) {
    typedini_test::ScratchDirectory directory;
    const std::string path = directory.WriteFile("mission.ini", SampleText);
    TypedIniFile ini;
    ASSERT_EQ(ini.Open(path.c_str(), ModeRead, 0), 0u);
    // Counts entries, not distinct names: Test, test, Other and the second Test.
    EXPECT_EQ(ini.BlockCount(), 4);
    ASSERT_EQ(ini.SeekBlock("Other"), 0u);
    int32_t only = 0;
    EXPECT_EQ(ini.ReadKeyLong("Only", only), 0u);
    EXPECT_EQ(only, 5);

    ini.Close();
    EXPECT_EQ(ini.BlockCount(), 0);
    // After closing, lookups report not found just as they do when nothing matches, so these
    // statuses do not reveal that the file is closed.
    EXPECT_EQ(ini.SeekBlock("Other"), IniBlockNotFound);
    EXPECT_EQ(ini.ReadKeyLong("Only", only), IniKeyNotFound);

    ASSERT_EQ(ini.Open(path.c_str(), ModeRead, 0), 0u) << "a closed object opens again";
    // A block was selected before the object was closed, so a length of 0 shows that the old
    // selection does not survive into the new opening.
    EXPECT_EQ(ini.CurrentBlockLength(), 0u) << "each opening leaves no block selected";
    EXPECT_EQ(ini.SeekBlock("Other"), 0u);
}

// Here the file itself could not be opened, so the object stays closed, in contrast to a file that
// opens and then proves malformed.
TEST(OpenByName, MissingFilePassesDataFilesStatusUp) {
    typedini_test::ScratchDirectory directory;
    TypedIniFile ini;
    EXPECT_EQ(ini.Open(directory.PathOf("absent.ini").c_str(), ModeRead, 0), FileNotFound);
    EXPECT_FALSE(ini.IsOpen());
}

TEST(OpenChild, WithoutParentPassesDataFilesStatusUp) {
    TypedIniFile ini;
    // The status is the file layer's own and not IniBadHeader, so a caller can tell a missing
    // parent from a window whose first line is wrong.
    EXPECT_EQ(ini.OpenChild(nullptr, 10, -1), NoParent);
}

}  // namespace
