/*
 * Table tests for two text helpers: FileNamePart, which reduces a path to its bare name, and
 * TextToNumber, which reads a leading decimal number into 32 bits. A failing row prints its input
 * text.
 */
#include "mission/FieldText.h"

#include <gtest/gtest.h>

#include <string>

namespace mission_tests {

using namespace mission;
namespace {

struct FileNameCase {
    std::string text;
    std::string expected;
};

TEST(FileNamePartTest, DropsDriveDirectoryAndLastExtension) {
    // In "::x" the first colon takes the place of the drive letter and the second ends the drive,
    // which leaves "x".
    const FileNameCase cases[] = {
        {"D:\\maps\\desert.map", "desert"},
        {"x.y.z", "x.y"},
        {"plain", "plain"},
        {"", ""},
        {"C:", ""},
        {"C", "C"},
        {"C:name.map", "name"},
        {"a:b", "b"},        // any character before the colon counts as a drive
        {"ab:c.d", "ab:c"},  // a colon elsewhere is part of the name
        {"dir/sub\\name.ext", "name"},
        {"dir\\sub/name.ext", "name"},  // the last separator of either kind wins
        {"dir.d\\name", "name"},        // a dot in a directory is not an extension
        {".hidden", ""},
        {"name.", "name"},
        {"C:\\dir\\", ""},
        {"::x", "x"},
    };
    for (const FileNameCase& c : cases) {
        EXPECT_EQ(FileNamePart(c.text), c.expected) << "text: " << c.text;
    }
}

TEST(FileNamePartTest, CutsLongNamesTo255Characters) {
    const std::string longName(300, 'n');
    // Directory and extension do not count toward the limit: 300 characters remain once they are
    // gone, and the cut leaves 255.
    EXPECT_EQ(FileNamePart("C:\\maps\\" + longName + ".map"), std::string(255, 'n'));
    EXPECT_EQ(FileNamePart(std::string(255, 'k')), std::string(255, 'k'));
}

struct NumberCase {
    std::string text;
    uint32_t expected;
};

TEST(TextToNumberTest, ReadsDecimalModulo2To32) {
    // White space is skipped only before the sign, one sign is accepted, and reading stops at the
    // first character that is not a digit. 99999999999 less 23 times 4294967296 is 1215752191.
    const NumberCase cases[] = {
        {"", 0},
        {"0", 0},
        {"500", 500},
        {"   42", 42},
        {"\t\n\v\f\r 5", 5},
        {"+7", 7},
        {"-1", 4294967295u},
        {"-0", 0},
        {"3000000000", 3000000000u},
        {"4294967295", 4294967295u},
        {"4294967296", 0},
        {"4294967297", 1},
        {"99999999999", 1215752191u},
        {"12abc", 12},
        {"1 2", 1},
        {"abc", 0},
        {"-", 0},
        {"+-1", 0},
        {"- 5", 0},
        {"5 ", 5},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(TextToNumber(c.text), c.expected) << "text: \"" << c.text << "\"";
    }
}

}  // namespace
}  // namespace mission_tests
