// The writer: the exact bytes of every line form, the footer written once, lines the reader could not
// read back refused whole, failures of the file underneath, and round trips through the readers.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "IniTestSupport.h"
#include "tests/support/Bytes.h"
#include "tests/support/FaultInjectingFileServices.h"
#include "tests/support/ScratchDirectory.h"
#include "typedini/IniLineFormat.h"
#include "typedini/TypedIniFile.h"

namespace typedini_tests {

using namespace typedini;

#ifndef TYPEDINI_TEST_DATA
#error "TYPEDINI_TEST_DATA must name the folder of the typed ini test files"
#endif

namespace {

using test_support::ScratchDirectory;

// The same stored text serves in both directions: the writer test compares its output with it byte
// for byte, and GoldenTextReadsBack feeds it to the reader. Editing the data file therefore
// affects both tests, and the block count, names and values checked there must still match.
std::string GoldenText() {
    return test_support::ReadFileText(std::string(TYPEDINI_TEST_DATA) + "/every_line_form.ini");
}

// The calls run in the order of the lines in the stored text, so a new line form must be added at
// the same place in both. The single calls only have to report a positive size, because the
// comparison of the whole file at the end checks the exact bytes.
TEST(WriterLines, EveryLineFormMatchesTheGoldenText) {
    ScratchDirectory directory;
    const std::string path = directory.File("written.ini");
    {
        TypedIniFile ini;
        ASSERT_EQ(ini.Create(path.c_str()), 0u);
        // A key line may be written before any block exists. GoldenTextReadsBack relies on this
        // line to show that a search within "General" does not find it.
        EXPECT_GT(ini.WriteKeyLong("BeforeBlock", 1), 0);
        EXPECT_GT(ini.WriteBlock("General"), 0);
        EXPECT_GT(ini.WriteKeyFloat("Speed", 1.5f), 0);
        EXPECT_GT(ini.WriteKeyFloat("Negative", -0.25f), 0);
        EXPECT_GT(ini.WriteKeyFloat("Large", 16777216.0f), 0);
        EXPECT_GT(ini.WriteKeyBool("Open", 1), 0);
        EXPECT_GT(ini.WriteKeyBool("Closed", 0), 0);
        EXPECT_GT(ini.WriteKeyBool("Two", 2), 0);
        EXPECT_GT(ini.WriteKeyLong("Count", 42, -1), 0);
        EXPECT_GT(ini.WriteKeyLong("Padded", 42, 4), 0);
        // The width is a minimum, not a limit: 12345 has five digits and is written whole although
        // the width is 4.
        EXPECT_GT(ini.WriteKeyLong("Wide", 12345, 4), 0);
        EXPECT_GT(ini.WriteKeyLong("NegativeFill", -7, 3), 0);
        EXPECT_GT(ini.WriteKeyLong("Zero", 0, 3), 0);
        EXPECT_GT(ini.WriteKeyLong("NoWidth", 7, 0), 0);
        EXPECT_GT(ini.WriteKeyLong("Min", std::numeric_limits<int32_t>::min()), 0);
        EXPECT_GT(ini.WriteKeyShort("Short", -32768), 0);
        // The cast turns 200 into -56, so a negative number goes through the signed char writer.
        // The UChar line below writes the same 200 unsigned.
        EXPECT_GT(ini.WriteKeyChar("Char", static_cast<int8_t>(200)), 0);
        // This value lies above the signed 32-bit maximum and would come out as -1 if it were
        // printed as signed. The next line stays within the signed range.
        EXPECT_GT(ini.WriteKeyULong("Max", 4294967295u), 0);
        EXPECT_GT(ini.WriteKeyULong("Mid", 2147483647u), 0);
        EXPECT_GT(ini.WriteKeyUShort("UShort", 65535), 0);
        EXPECT_GT(ini.WriteKeyUChar("UChar", 200), 0);
        EXPECT_GT(ini.WriteKeyString("GameStateName", "Test Multiplayer Mission"), 0);
        EXPECT_GT(ini.WriteKeyString("Empty", ""), 0);
        EXPECT_GT(ini.WriteBlock("Two Words"), 0);
        const uint16_t counts[] = {4, 0, 12};
        EXPECT_GT(ini.WriteKeyUShortArray("Counts", counts, 3), 0);
        const int32_t ids[] = {1, 2};
        EXPECT_GT(ini.WriteKeyLongArray("Ids", ids, 2), 0);
        const float speeds[] = {1.5f, 2.0f};
        EXPECT_GT(ini.WriteKeyFloatArray("Speeds", speeds, 2), 0);
        const uint8_t codes[] = {7, 8};
        EXPECT_GT(ini.WriteKeyUCharArray("Codes", codes, 2), 0);
        const int32_t one[] = {-5};
        EXPECT_GT(ini.WriteKeyLongArray("One", one, 1), 0);
    }  // the destructor closes: the footer
    // The ini object lives in the inner scope so that its destructor has written the footer before
    // the text is read here. Without that scope the comparison would miss the last line.
    EXPECT_EQ(test_support::ReadFileText(path), GoldenText());
}

// The result counts the whole output, line endings and the empty line before a block included. For
// the block that is 2 for the leading CR LF, 9 for "[General]" and 2 for the ending, which makes
// 13.
TEST(WriterLines, ResultIsTheBytesWritten) {
    ScratchDirectory directory;
    TypedIniFile ini;
    ASSERT_EQ(ini.Create(directory.File("sizes.ini").c_str()), 0u);
    EXPECT_EQ(ini.WriteBlock("General"), 13);            // "\r\n[General]\r\n"
    EXPECT_EQ(ini.WriteKeyULong("numPoints", 500), 18);  // "ul numPoints=500\r\n"
    const int32_t ids[] = {1, 2};
    EXPECT_EQ(ini.WriteKeyLongArray("Ids", ids, 2), 15);  // "l[2] Ids=1,2,\r\n"
}

// The zero-filled long builds its format from the width ("l %s=%0" + width + "d\r\n"), so every width
// means what that format means: zeros after the sign for a positive width, the plain number for -1 and 0,
// and for a negative width the "-" flag, which overrides the zero fill and pads with spaces on the right.
struct LongWidthCase {
    // The number to print. Negative values matter here because the sign takes up one character of
    // the width.
    int32_t value;
    // Minimum number of characters for the value, sign included: -7 at width 3 gives "-07", not
    // "-007".
    int32_t width;
    // The complete expected line with its CR LF, so trailing padding is compared too.
    const char* line;
};

class LongWidth : public testing::TestWithParam<LongWidthCase> {};

// Calls the line builder directly, without a file, so a failure here points at the formatting and
// not at opening or writing.
TEST_P(LongWidth, WritesWhatTheBuiltFormatPrints) {
    const LongWidthCase& c = GetParam();
    EXPECT_EQ(typedini::LongKeyLine("K", c.value, c.width), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, LongWidth,
    testing::Values(LongWidthCase{42, -1, "l K=42\r\n"}, LongWidthCase{42, 4, "l K=0042\r\n"},
                    LongWidthCase{12345, 4, "l K=12345\r\n"}, LongWidthCase{0, 3, "l K=000\r\n"},
                    LongWidthCase{-7, 3, "l K=-07\r\n"}, LongWidthCase{7, 0, "l K=7\r\n"},
                    LongWidthCase{7, -3, "l K=7  \r\n"}, LongWidthCase{-7, -4, "l K=-7  \r\n"},
                    LongWidthCase{12345, -3, "l K=12345\r\n"}));

// A negative width leaves spaces between the number and the line ending: -7 at width -5 becomes
// "-7" and three spaces. The reader has to accept those spaces and still give -7, or such lines
// could be written but not read.
TEST(WriterLines, SpacePaddedLongReadsBack) {
    ScratchDirectory directory;
    const std::string path = directory.File("padded.ini");
    {
        TypedIniFile ini;
        ASSERT_EQ(ini.Create(path.c_str()), 0u);
        ASSERT_GT(ini.WriteBlock("A"), 0);
        EXPECT_EQ(ini.WriteKeyLong("Left", -7, -5), 14);  // "l Left=-7   \r\n"
    }
    TypedIniFile ini;
    ASSERT_EQ(ini.Open(path.c_str(), fileio::ModeRead, 0), 0u);
    ASSERT_EQ(ini.SeekBlock("A"), 0u);
    int32_t value = 0;
    EXPECT_EQ(ini.ReadKeyLong("Left", value), 0u);
    EXPECT_EQ(value, -7);
}

// Reads the stored text instead of freshly written output, so the reader is checked on its own. A
// mistake made alike in writer and reader would pass a round trip but not this test together with
// the byte comparison.
TEST(WriterLines, GoldenTextReadsBack) {
    ScratchDirectory directory;
    const std::string path = directory.WriteFile("golden.ini", GoldenText());
    TypedIniFile ini;
    ASSERT_EQ(ini.Open(path.c_str(), fileio::ModeRead, 0), 0u);
    ASSERT_EQ(ini.BlockCount(), 2);
    ASSERT_EQ(ini.SeekBlock("General"), 0u);
    int32_t value = 0;
    EXPECT_EQ(ini.ReadKeyLong("BeforeBlock", value), IniKeyNotFound) << "lines before the first block";
    EXPECT_EQ(ini.ReadKeyLong("NegativeFill", value), 0u);
    EXPECT_EQ(value, -7);
    // The key was written from the value 2, yet the bool reader must give 1: callers get a truth
    // value, not the number they stored.
    EXPECT_EQ(ini.ReadKeyBool("Two", value), 0u);
    EXPECT_EQ(value, 1);
    char name[64];
    EXPECT_EQ(ini.ReadKeyString("GameStateName", name, sizeof name), 0u);
    EXPECT_STREQ(name, "Test Multiplayer Mission");
    ASSERT_EQ(ini.SeekBlock("Two Words"), 0u);
    uint16_t counts[3] = {};
    EXPECT_EQ(ini.ReadKeyUShortArray("Counts", counts, 3), 0u);
    // The last element is the one to check: the 0 in the middle of 4, 0, 12 must count as an
    // element of its own, or 12 would not land at index 2.
    EXPECT_EQ(counts[2], 12);
}

// --- Create and Close -----------------------------------------------------------------------------------

TEST(CreateAndClose, HeaderAndFooterOnlyOnceEach) {
    ScratchDirectory directory;
    const std::string path = directory.File("empty.ini");
    TypedIniFile ini;
    ASSERT_EQ(ini.Create(path.c_str()), 0u);
    EXPECT_EQ(ini.SeekBlock("Anything"), IniBlockNotFound) << "a created file has no block table";
    ini.Close();
    // LastFileError is global and keeps its value between calls. It is cleared first so that an
    // attempt to write a second footer to the closed file would show up as a new error.
    fileio::LastFileError = 0;
    ini.Close();
    EXPECT_EQ(fileio::LastFileError, 0u) << "the second Close tried to write";
    EXPECT_EQ(test_support::ReadFileText(path), "KELini \r\nKELend \r\n");

    // Save reads the file back on the same object.
    ASSERT_EQ(ini.Open(path.c_str(), fileio::ModeRead, 0), 0u);
    // Opening on the same object must replace the state left by Create. The Close that follows
    // checks that the footer belongs to writing only: were it still pending, the file would gain a
    // second "KELend" line.
    EXPECT_EQ(ini.BlockCount(), 0);
    ini.Close();
    EXPECT_EQ(test_support::ReadFileText(path), "KELini \r\nKELend \r\n")
        << "closing a read file adds nothing";
}

// The empty line comes from WriteBlock and not from Create, since a file without blocks has its
// footer directly after the header.
TEST(CreateAndClose, FirstBlockFollowsAnEmptyLine) {
    ScratchDirectory directory;
    const std::string path = directory.File("block.ini");
    {
        TypedIniFile ini;
        ASSERT_EQ(ini.Create(path.c_str()), 0u);
        ini.WriteBlock("General");
    }
    EXPECT_EQ(test_support::ReadFileText(path), "KELini \r\n\r\n[General]\r\nKELend \r\n");
}

TEST(CreateAndClose, CreateReplacesAnExistingFile) {
    ScratchDirectory directory;
    // The old text is 32 bytes long and the new one 18, so a Create that overwrote without cutting
    // the file would leave old bytes behind the footer.
    const std::string path = directory.WriteFile("old.ini", "KELini \r\n[Old]\r\nl a=1\r\nKELend \r\n");
    {
        TypedIniFile ini;
        ASSERT_EQ(ini.Create(path.c_str()), 0u);
    }
    EXPECT_EQ(test_support::ReadFileText(path), "KELini \r\nKELend \r\n");
}

// After a failed Create the object stays usable in a limited way: writers return 0 and set
// FileNotOpen, and Close may still be called. A caller that ignores the status of Create gets no
// file but also no crash.
TEST(CreateAndClose, FailedCreateLeavesWritersWritingNothing) {
    ScratchDirectory directory;
    TypedIniFile ini;
    EXPECT_NE(ini.Create(directory.File("no-such-folder/x.ini").c_str()), 0u);
    EXPECT_FALSE(ini.IsOpen());
    EXPECT_EQ(ini.WriteBlock("General"), 0);
    EXPECT_EQ(ini.WriteKeyLong("a", 1), 0);
    EXPECT_EQ(fileio::LastFileError, fileio::FileNotOpen);
    ini.Close();
}

// The window is open for reading, so the refusal is WrongFileMode and not FileNotOpen. Block and
// array writers both return 0, the same result as for any other line not written.
TEST(CreateAndClose, WritersOnAWindowWriteNothing) {
    typedini_tests::WindowedIni window(typedini_tests::WithFrame("[A]\r\n"));
    ASSERT_EQ(window.OpenStatus(), 0u);
    EXPECT_EQ(window.File().WriteBlock("B"), 0);
    EXPECT_EQ(fileio::LastFileError, fileio::WrongFileMode);
    const int32_t ids[] = {1};
    EXPECT_EQ(window.File().WriteKeyLongArray("Ids", ids, 1), 0);
}

TEST(CreateAndClose, FailedWriteReportsZeroAndLaterLinesGoOn) {
    ScratchDirectory directory;
    const std::string path = directory.File("faulty.ini");
    platform::files::FaultInjectingFileServices faults;
    // Stays installed until the end of the test, while the ini object ends with the inner scope.
    // The footer written by its destructor therefore still goes through these services.
    platform::files::ScopedFileServices installed(faults);
    // The count depends on the header being one write, which makes the "Lost" block the second. If
    // Create wrote in more steps, the failure would hit the header instead.
    faults.FailCall(platform::files::FileCall::Write, 2,
                    platform::files::ErrorDiskFull);  // the first write is the header
    {
        TypedIniFile ini;
        ASSERT_EQ(ini.Create(path.c_str()), 0u);
        EXPECT_EQ(ini.WriteBlock("Lost"), 0);
        EXPECT_EQ(fileio::LastFileError, platform::files::ErrorDiskFull);
        // The failure applies to one call only and leaves the object able to write: 2 bytes for
        // the empty line, 6 for "[Kept]" and 2 for the ending make 10.
        EXPECT_EQ(ini.WriteBlock("Kept"), 10);
    }
    EXPECT_EQ(test_support::ReadFileText(path), "KELini \r\n\r\n[Kept]\r\nKELend \r\n");
}

// --- Lines the reader could not read back -----------------------------------------------------------------

TEST(LineLimit, LongestReadableLinesAreWrittenLongerOnesRefused) {
    // The key line "st K=\"...\"" has 7 characters besides the text; 247 make exactly 254.
    EXPECT_EQ(typedini::StringKeyLine("K", std::string(247, 'a')).size(), 256u);
    // One more character makes 255, and the builder answers with an empty string. It does not
    // shorten the text, so a caller can tell refusal from success by the size alone.
    EXPECT_EQ(typedini::StringKeyLine("K", std::string(248, 'a')), "");
    // "[" + name + "]"
    EXPECT_EQ(typedini::BlockLines(std::string(252, 'b')).size(), 258u);
    EXPECT_EQ(typedini::BlockLines(std::string(253, 'b')), "");
    // "l K=" + zero-filled value
    EXPECT_EQ(typedini::LongKeyLine("K", 1, 250).size(), 256u);
    EXPECT_EQ(typedini::LongKeyLine("K", 1, 251), "");
    // Extreme widths must be refused by the same rule as 251, without first building a line of
    // that length.
    EXPECT_EQ(typedini::LongKeyLine("K", 1, std::numeric_limits<int32_t>::max()), "");
    EXPECT_EQ(typedini::LongKeyLine("K", 1, -250).size(), 256u);
    EXPECT_EQ(typedini::LongKeyLine("K", 1, -251), "");
    // The magnitude of this width does not fit in an int32_t, so a length check that simply
    // negates the width would overflow here.
    EXPECT_EQ(typedini::LongKeyLine("K", 1, std::numeric_limits<int32_t>::min()), "");
    // "l[122] KK=" has 10 characters, and every element "1," two more: 122 elements make exactly 254
    std::vector<int32_t> ones(200, 1);
    EXPECT_EQ(typedini::LongArrayLine("KK", ones.data(), 122).size(), 256u);
    // The 123rd element brings the line to 10 + 246 = 256 characters, two over the limit. The line
    // is refused as a whole; no shorter array is written in its place.
    EXPECT_EQ(typedini::LongArrayLine("KK", ones.data(), 123), "");
    EXPECT_EQ(typedini::LongArrayLine("KK", ones.data(), 200), "");
    // Every array line holds its first element, so a count below 1 has no line.
    EXPECT_EQ(typedini::LongArrayLine("KK", ones.data(), 0), "");
    EXPECT_EQ(typedini::LongArrayLine("KK", ones.data(), -1), "");
}

// Each refused call must return 0 and leave no bytes behind, not even the start of a line. The
// error tells the causes apart: IniValueTooLong for a line over the limit, IniArrayTooShort for a
// count below 1.
TEST(LineLimit, RefusedLineWritesNothing) {
    ScratchDirectory directory;
    const std::string path = directory.File("limit.ini");
    std::vector<uint8_t> bytes(100, 255);  // "uc[100] K=255," then " 255," 99 times: far beyond the limit
    {
        TypedIniFile ini;
        ASSERT_EQ(ini.Create(path.c_str()), 0u);
        ASSERT_GT(ini.WriteBlock("A"), 0);
        EXPECT_EQ(ini.WriteKeyUCharArray("K", bytes.data(), 100), 0);
        EXPECT_EQ(fileio::LastFileError, IniValueTooLong);
        EXPECT_EQ(ini.WriteKeyString("S", std::string(300, 's').c_str()), 0);
        EXPECT_EQ(ini.WriteKeyLong("L", 1, 1000), 0);
        EXPECT_EQ(ini.WriteBlock(std::string(300, 'b').c_str()), 0);
        EXPECT_EQ(ini.WriteKeyUCharArray("K", bytes.data(), 0), 0) << "a count below 1";
        EXPECT_EQ(ini.WriteKeyUCharArray("K", bytes.data(), -3), 0);
        EXPECT_EQ(fileio::LastFileError, IniArrayTooShort);
        // "uc[40] K=255," has 13 characters and each of the other 39 elements adds 5, so the line
        // has 13 + 195 = 208. It also shows that the refusals before it did not stop the writer.
        EXPECT_GT(ini.WriteKeyUCharArray("K", bytes.data(), 40), 0) << "208 characters fit";
    }
    std::string expected = "KELini \r\n\r\n[A]\r\nuc[40] K=255,";
    // Starts at 1 because the first element is already in the text above. In a uc array the later
    // elements have a space in front, unlike the long array form "1,2,".
    for (int i = 1; i < 40; ++i) {
        expected += " 255,";
    }
    expected += "\r\nKELend \r\n";
    EXPECT_EQ(test_support::ReadFileText(path), expected);
}

TEST(LineLimit, LongestStringReadsBackWhole) {
    ScratchDirectory directory;
    const std::string path = directory.File("longest.ini");
    const std::string text(247, 't');
    {
        TypedIniFile ini;
        ASSERT_EQ(ini.Create(path.c_str()), 0u);
        ini.WriteBlock("S");
        ASSERT_GT(ini.WriteKeyString("K", text.c_str()), 0);
        // A second key after the longest line: if the reader split that line or swallowed its
        // ending, this key would be lost or misread.
        ini.WriteKeyLong("After", 3);
    }
    TypedIniFile ini;
    ASSERT_EQ(ini.Open(path.c_str(), fileio::ModeRead, 0), 0u);
    ASSERT_EQ(ini.SeekBlock("S"), 0u);
    char buffer[256];
    EXPECT_EQ(ini.ReadKeyString("K", buffer, sizeof buffer), 0u);
    EXPECT_EQ(std::string(buffer), text);
    int32_t after = 0;
    EXPECT_EQ(ini.ReadKeyLong("After", after), 0u) << "the long line was read as one line";
    EXPECT_EQ(after, 3);
}

// --- Round trips -----------------------------------------------------------------------------------------

// Writes every value through every scalar writer into one block, and reads them back through the matching
// reader of a file opened again on the same object, as Save does.
TEST(RoundTrip, EveryScalarWriterThroughItsReader) {
    // The values sit on both sides of the 8, 16 and 32-bit borders and are held as int64_t so that
    // the signed minimum and the unsigned maximum fit in one list. Each writer gets the value cast
    // to its own type, and the read side expects the same cast: 65535 is -1 as int16_t and 255 as
    // uint8_t.
    const std::vector<int64_t> values = {std::numeric_limits<int32_t>::min(),
                                         -65536,
                                         -32769,
                                         -32768,
                                         -129,
                                         -128,
                                         -1,
                                         0,
                                         1,
                                         127,
                                         128,
                                         255,
                                         256,
                                         32767,
                                         32768,
                                         65535,
                                         65536,
                                         std::numeric_limits<int32_t>::max(),
                                         4294967295LL};
    // Read back with exact equality, so the written digits must identify each float fully, from
    // one millionth up to the largest finite value.
    const std::vector<float> floats = {0.0f,
                                       -0.5f,
                                       1.5f,
                                       0.000001f,
                                       1234567.0f,
                                       16777216.0f,
                                       -123.25f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest()};
    // The fourth text holds characters that have a meaning elsewhere in the format; inside the
    // quotes they must come back as plain text. The long one fills its line exactly, 9 characters
    // around 245, and relies on a one-digit index in its key.
    const std::vector<std::string> texts = {"", "x", "Test Multiplayer Mission", "with = and , and [ ] and /",
                                            std::string(245, 'z')};  // "st st4=\"...\"": 254
    ScratchDirectory directory;
    const std::string path = directory.File("roundtrip.ini");
    TypedIniFile ini;
    ASSERT_EQ(ini.Create(path.c_str()), 0u);
    ASSERT_GT(ini.WriteBlock("Values"), 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The index becomes part of the key, such as "l0" and "lw0", so all values can share one
        // block without two lines having the same name.
        const std::string n = std::to_string(i);
        const int64_t v = values[i];
        ASSERT_GT(ini.WriteKeyLong(("l" + n).c_str(), static_cast<int32_t>(v)), 0);
        // Width 12 is one more than the 11 characters of the smallest int32_t, so every value gets
        // at least one leading zero. The reader must still take the number as decimal:
        // "000000000127" is 127, not an octal number.
        ASSERT_GT(ini.WriteKeyLong(("lw" + n).c_str(), static_cast<int32_t>(v), 12), 0);
        ASSERT_GT(ini.WriteKeyULong(("ul" + n).c_str(), static_cast<uint32_t>(v)), 0);
        ASSERT_GT(ini.WriteKeyShort(("s" + n).c_str(), static_cast<int16_t>(v)), 0);
        ASSERT_GT(ini.WriteKeyUShort(("us" + n).c_str(), static_cast<uint16_t>(v)), 0);
        ASSERT_GT(ini.WriteKeyChar(("c" + n).c_str(), static_cast<int8_t>(v)), 0);
        ASSERT_GT(ini.WriteKeyUChar(("uc" + n).c_str(), static_cast<uint8_t>(v)), 0);
        ASSERT_GT(ini.WriteKeyBool(("b" + n).c_str(), static_cast<int32_t>(v)), 0);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const std::string n = std::to_string(i);
        ASSERT_GT(ini.WriteKeyFloat(("f" + n).c_str(), floats[i]), 0);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string n = std::to_string(i);
        ASSERT_GT(ini.WriteKeyString(("st" + n).c_str(), texts[i].c_str()), 0);
    }
    // Closing writes the footer and ends the writing before the same object opens the file for
    // reading. The block table is built by that Open, so SeekBlock would find nothing without it.
    ini.Close();

    ASSERT_EQ(ini.Open(path.c_str(), fileio::ModeRead, 0), 0u);
    ASSERT_EQ(ini.SeekBlock("Values"), 0u);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string n = std::to_string(i);
        const int64_t v = values[i];
        int32_t l = 0, lw = 0, b = 0;
        uint32_t ul = 0;
        int16_t s = 0;
        uint16_t us = 0;
        int8_t c = 0;
        uint8_t uc = 0;
        EXPECT_EQ(ini.ReadKeyLong(("l" + n).c_str(), l), 0u);
        EXPECT_EQ(l, static_cast<int32_t>(v));
        EXPECT_EQ(ini.ReadKeyLong(("lw" + n).c_str(), lw), 0u);
        EXPECT_EQ(lw, static_cast<int32_t>(v)) << "zero-filled";
        EXPECT_EQ(ini.ReadKeyULong(("ul" + n).c_str(), ul), 0u);
        EXPECT_EQ(ul, static_cast<uint32_t>(v));
        EXPECT_EQ(ini.ReadKeyShort(("s" + n).c_str(), s), 0u);
        EXPECT_EQ(s, static_cast<int16_t>(v));
        EXPECT_EQ(ini.ReadKeyUShort(("us" + n).c_str(), us), 0u);
        EXPECT_EQ(us, static_cast<uint16_t>(v));
        EXPECT_EQ(ini.ReadKeyChar(("c" + n).c_str(), c), 0u);
        EXPECT_EQ(c, static_cast<int8_t>(v));
        EXPECT_EQ(ini.ReadKeyUChar(("uc" + n).c_str(), uc), 0u);
        EXPECT_EQ(uc, static_cast<uint8_t>(v));
        EXPECT_EQ(ini.ReadKeyBool(("b" + n).c_str(), b), 0u);
        // Nonzero means the full 32-bit value: -65536 and 256 have a low byte of zero but must
        // still read as 1.
        EXPECT_EQ(b, static_cast<int32_t>(v) != 0 ? 1 : 0);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // Starts at a value that is not in the list, so a reader that reported success without
        // storing anything would fail the comparison, also for 0.0f.
        float f = -1;
        EXPECT_EQ(ini.ReadKeyFloat(("f" + std::to_string(i)).c_str(), f), 0u);
        EXPECT_EQ(f, floats[i]) << "float " << i;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        char buffer[256];
        const std::string key = "st" + std::to_string(i);
        EXPECT_EQ(ini.ReadKeyString(key.c_str(), buffer, sizeof buffer), 0u);
        EXPECT_EQ(std::string(buffer), texts[i]);
        // The length includes the terminating NUL, so it is the buffer size a caller needs: 1 for
        // the empty text and 25 for the 24 characters of "Test Multiplayer Mission".
        EXPECT_EQ(ini.ReadKeyStringLength(key.c_str()), texts[i].size() + 1);
    }
}

TEST(RoundTrip, EveryArrayWriterThroughItsReader) {
    // Elements up to the reader's 9 characters: the extremes the format can carry.
    const std::vector<uint16_t> ushorts = {0, 1, 32768, 65535};
    // Both ends are exactly 9 characters long, the minus sign counted as one. That is why the
    // negative extreme has one digit fewer than the positive one.
    const std::vector<int32_t> longs = {-99999999, -1, 0, 1, 999999999};
    // All values are exact with two decimals, so they survive the written form unchanged and can
    // be compared for equality. The largest becomes "999999.50", which is 9 characters.
    const std::vector<float> floats = {-9999.75f, -0.5f, 0.0f, 0.25f, 999999.5f};
    const std::vector<uint8_t> uchars = {0, 1, 128, 255};
    ScratchDirectory directory;
    const std::string path = directory.File("arrays.ini");
    TypedIniFile ini;
    ASSERT_EQ(ini.Create(path.c_str()), 0u);
    ASSERT_GT(ini.WriteBlock("Arrays"), 0);
    ASSERT_GT(ini.WriteKeyUShortArray("US", ushorts.data(), static_cast<int32_t>(ushorts.size())), 0);
    ASSERT_GT(ini.WriteKeyLongArray("L", longs.data(), static_cast<int32_t>(longs.size())), 0);
    ASSERT_GT(ini.WriteKeyFloatArray("F", floats.data(), static_cast<int32_t>(floats.size())), 0);
    ASSERT_GT(ini.WriteKeyUCharArray("UC", uchars.data(), static_cast<int32_t>(uchars.size())), 0);
    // The writer checks the length of the line but not of an element, so this call succeeds. The
    // limit shows only when the value is read, which the end of the test checks.
    const float tooWide[] = {1234567.5f};
    ASSERT_GT(ini.WriteKeyFloatArray("Wide", tooWide, 1), 0);
    ini.Close();

    ASSERT_EQ(ini.Open(path.c_str(), fileio::ModeRead, 0), 0u);
    ASSERT_EQ(ini.SeekBlock("Arrays"), 0u);
    std::vector<uint16_t> us(ushorts.size());
    EXPECT_EQ(ini.ReadKeyUShortArray("US", us.data(), static_cast<uint32_t>(us.size())), 0u);
    EXPECT_EQ(us, ushorts);
    std::vector<int32_t> l(longs.size());
    EXPECT_EQ(ini.ReadKeyLongArray("L", l.data(), static_cast<uint32_t>(l.size())), 0u);
    EXPECT_EQ(l, longs);
    std::vector<float> f(floats.size());
    EXPECT_EQ(ini.ReadKeyFloatArray("F", f.data(), static_cast<uint32_t>(f.size())), 0u);
    EXPECT_EQ(f, floats);
    std::vector<uint8_t> uc(uchars.size());
    EXPECT_EQ(ini.ReadKeyUCharArray("UC", uc.data(), static_cast<uint32_t>(uc.size())), 0u);
    EXPECT_EQ(uc, uchars);
    // The count can be asked for without a buffer, so a caller can size one before reading the
    // elements.
    EXPECT_EQ(ini.ReadKeyFloatArrayCount("F"), floats.size());
    // "1234567.50" has ten characters: written, but beyond what an element may hold.
    float wide = 0;
    EXPECT_EQ(ini.ReadKeyFloatArray("Wide", &wide, 1), IniValueTooLong);
}

}  // namespace

}  // namespace typedini_tests
