/*
 * Tests reading a mission file into a MissionRecord, and how a failed read ends the program. A
 * test typically starts from the lines of a complete mission text, changes a few with Replaced or
 * Without, packs them as packet 0 with a description as packet 1, writes the file and calls
 * ReadMissionFile. A failed read describes itself in ReadFailure; handing its status and text to
 * CheckOrExit in a child process then shows the printed line and the exit code.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "MissionTestSupport.h"
#include "fileio/Allocation.h"
#include "fileio/FileStatus.h"
#include "mission/CheckOrExit.h"
#include "mission/MissionReader.h"
#include "tests/support/Bytes.h"
#include "tests/support/Containers.h"
#include "tests/support/ScratchDirectory.h"
#include "typedini/IniStatus.h"

namespace mission_tests {

using namespace mission;
namespace {

using namespace test_support;

// The lines of a complete mission text with every slot empty except those a test sets.
std::vector<std::string> MissionTextLines() {
    // The positions matter to the block order test, which moves lines by index: 1 to 5 are a blank
    // line and the General block, 6 to 11 a blank line and the Multiplayer block.
    std::vector<std::string> lines = {"KELini ",
                                      "",
                                      "[General]",
                                      "st PurchaseFile=\"buy\"",
                                      "st GameStateName=\"Test Multiplayer Mission\"",
                                      "l MissionNumber=42",
                                      "",
                                      "[Multiplayer]",
                                      "st MissionName=\"ridge\"",
                                      "st LongMissionName=\"Ridge Run\"",
                                      "st LongMapName=\"Red Ridge\"",
                                      "st MapFileName=\"redridge\"",
                                      "",
                                      "[ResourcePoints]",
                                      "ul numPoints=500",
                                      "",
                                      "[MPQuickStart]",
                                      "",
                                      "[HammerDown0]"};
    // Both sides get the same 36 key lines under their own header, so a search for a slot key has
    // to start at the header of the side that is meant.
    for (int side = 0; side < 2; ++side) {
        lines.push_back("");
        lines.push_back("[Side" + std::to_string(side) + "Units]");
        for (int slot = 0; slot < 12; ++slot) {
            const std::string prefix = "ul Slot" + std::to_string(slot);
            lines.push_back(prefix + "Type=0");
            lines.push_back(prefix + "UnitData=0");
            lines.push_back(prefix + "PilotData=0");
        }
    }
    lines.push_back("KELend ");
    return lines;
}

// The last line gets its CR LF too.
Bytes JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return ToBytes(text);
}

// The lines without the first one that begins with `start`, searched from the block header `block` on (from
// the top when `block` is empty).
std::vector<std::string> Without(std::vector<std::string> lines, const std::string& block,
                                 const std::string& start) {
    auto at = lines.begin();
    if (!block.empty()) {
        at = std::find(lines.begin(), lines.end(), block);
        // The ASSERT macros cannot be used in a function that returns a value, so the helper
        // reports the failure and goes on. With the block missing, the search below starts at the
        // end and finds nothing either.
        EXPECT_NE(at, lines.end()) << block;
    }
    // rfind from position 0 matches only at the start of the line. Removing a header this way
    // leaves its keys in place, where they follow the block before: without "[ResourcePoints]",
    // numPoints stands among the Multiplayer keys.
    at = std::find_if(at, lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    EXPECT_NE(at, lines.end()) << start;
    // erase must not be given the end iterator, so a line that was not found leaves the list as it
    // was.
    if (at != lines.end()) {
        lines.erase(at);
    }
    return lines;
}

// Compares whole lines and changes only the first match: "ul Slot4UnitData=0" occurs in both
// sides, and the one of side 0 is replaced.
std::vector<std::string> Replaced(std::vector<std::string> lines, const std::string& from,
                                  const std::string& to) {
    auto at = std::find(lines.begin(), lines.end(), from);
    EXPECT_NE(at, lines.end()) << from;
    if (at != lines.end()) {
        *at = to;
    }
    return lines;
}

Bytes MissionFile(const std::vector<std::string>& lines, std::string_view description = "Hold the ridge.") {
    Bytes packet1 = ToBytes(description);
    // The description is stored with a closing zero, so the default text of 15 characters makes a
    // packet of 16 bytes.
    packet1.push_back(0);
    return BuildMissionContainer(JoinLines(lines), packet1);
}

class MissionReadTest : public test_support::ScratchDirectoryTest {};

TEST_F(MissionReadTest, ReadsEveryValueOfTheSchema) {
    std::vector<std::string> lines = MissionTextLines();
    lines = Replaced(lines, "ul numPoints=500", "ul numPoints=-1");
    // HammerDown1 is what makes hasDropCheat true; with the HammerDown0 of the unchanged text it
    // is false.
    lines = Replaced(lines, "[HammerDown0]", "[HammerDown1]");
    // Side 0 slot 2: a mech with unit and pilot; side 1 slot 11: values out of any range, kept as read.
    const auto side0 = std::find(lines.begin(), lines.end(), "[Side0Units]");
    *std::find(side0, lines.end(), "ul Slot2Type=0") = "ul Slot2Type=1";
    *std::find(side0, lines.end(), "ul Slot2UnitData=0") = "ul Slot2UnitData=4";
    *std::find(side0, lines.end(), "ul Slot2PilotData=0") = "ul Slot2PilotData=6";
    // The key lines of side 1 are the same as those of side 0, so only starting from this header
    // reaches the right slot 11.
    const auto side1 = std::find(lines.begin(), lines.end(), "[Side1Units]");
    *std::find(side1, lines.end(), "ul Slot11Type=0") = "ul Slot11Type=9";
    *std::find(side1, lines.end(), "ul Slot11UnitData=0") = "ul Slot11UnitData=-3";
    *std::find(side1, lines.end(), "ul Slot11PilotData=0") = "ul Slot11PilotData=500";
    // The description ends at its first zero byte: what follows it is not read (a file padded after it
    // costs no memory).
    const std::string description("Hold\0tail", 9);
    // MissionFile appends a zero of its own, so packet 1 holds ten bytes: Hold, a zero, tail and
    // another zero.
    WriteFileBytes("m.mpk", MissionFile(lines, description));

    MissionRecord record;
    ReadFailure failure;
    ASSERT_TRUE(ReadMissionFile("m.mpk", record, failure)) << failure.statusName;
    EXPECT_EQ(record.missionName, "ridge");
    EXPECT_EQ(record.mapFileName, "redridge");
    EXPECT_EQ(record.purchaseFile, "buy");
    EXPECT_EQ(record.longMissionName, "Ridge Run");
    EXPECT_EQ(record.longMapName, "Red Ridge");
    // The text -1 wraps to 4294967295, and the same 32 bits taken as signed give -1 back.
    EXPECT_EQ(record.numPoints, 4294967295u);
    EXPECT_EQ(static_cast<int32_t>(record.numPoints), -1);
    EXPECT_TRUE(record.hasQuickStart);
    EXPECT_TRUE(record.hasDropCheat);
    SlotTable expected{};
    // The text lists type, unit and pilot, but SlotEntry starts with the unit: Type=1, UnitData=4
    // and PilotData=6 become {4, 1, 6}.
    expected[0][2] = SlotEntry{4, 1, 6};
    expected[1][11] = SlotEntry{-3, 9, 500};
    EXPECT_EQ(record.slotTable, expected);
    EXPECT_EQ(record.description, (Bytes{'H', 'o', 'l', 'd', 0, 0}));  // the packet's zero, and Open's
}

TEST_F(MissionReadTest, BlockOrderDoesNotMatterAndFurtherPacketsAreIgnored) {
    const std::vector<std::string> lines = MissionTextLines();
    // General moved behind Multiplayer: the reader looks every block up by name.
    std::vector<std::string> reordered = {lines[0]};
    reordered.insert(reordered.end(), lines.begin() + 6, lines.begin() + 12);
    reordered.insert(reordered.end(), lines.begin() + 1, lines.begin() + 6);
    reordered.insert(reordered.end(), lines.begin() + 12, lines.end());
    // Guards the index arithmetic: a change to the number of lines copied shows here and not as a
    // puzzling read failure.
    ASSERT_EQ(reordered.size(), lines.size());
    WriteFileBytes("m.mpk",
                   BuildContainer({Packet{JoinLines(reordered)}, Packet{ToBytes(std::string("d\0", 2))},
                                   Packet{ToBytes("third packet")}}));
    MissionRecord record;
    ReadFailure failure;
    ASSERT_TRUE(ReadMissionFile("m.mpk", record, failure)) << failure.statusName;
    EXPECT_EQ(record.purchaseFile, "buy");
    EXPECT_EQ(record.missionName, "ridge");
    EXPECT_FALSE(record.hasDropCheat);
    EXPECT_EQ(record.description, (Bytes{'d', 0, 0}));
}

TEST_F(MissionReadTest, WithoutQuickStartTheForceBlocksAreNotReadAndTheTableIsZero) {
    // The force blocks are broken, but without MPQuickStart nobody looks at them.
    std::vector<std::string> lines = Without(MissionTextLines(), "", "[MPQuickStart]");
    // With MPQuickStart present, a missing slot key stops the read with IniKeyNotFound, so success
    // here shows that the block was skipped.
    lines = Without(lines, "[Side0Units]", "ul Slot3Type");
    // A value other than zero, which would show up in the table if the block were read after all.
    lines = Replaced(lines, "ul Slot4UnitData=0", "ul Slot4UnitData=7");
    WriteFileBytes("m.mpk", MissionFile(lines));
    MissionRecord record;
    record.slotTable[0][0] = SlotEntry{1, 1, 1};  // whatever the record held before is gone
    ReadFailure failure;
    ASSERT_TRUE(ReadMissionFile("m.mpk", record, failure)) << failure.statusName;
    EXPECT_FALSE(record.hasQuickStart);
    EXPECT_EQ(record.slotTable, SlotTable{});
}

TEST_F(MissionReadTest, AKeyLineOf254CharactersIsReadWhole) {
    // "st LongMapName=" and the two quotes take 17 characters of the line.
    const std::string longest(254 - 17, 'n');
    // The value has 237 characters, which brings the line to exactly 254, the longest that still
    // keeps its closing quote.
    WriteFileBytes("m.mpk", MissionFile(Replaced(MissionTextLines(), "st LongMapName=\"Red Ridge\"",
                                                 "st LongMapName=\"" + longest + "\"")));
    MissionRecord record;
    ReadFailure failure;
    ASSERT_TRUE(ReadMissionFile("m.mpk", record, failure)) << failure.statusName;
    EXPECT_EQ(record.longMapName, longest);
}

// One check of Open that fails: the fixture, and what the failure must say.
struct OpenFailureCase {
    std::string name;
    Bytes file;  // empty: no file at all
    // Tells two cases with empty bytes apart: "missing file" writes nothing and fails at opening,
    // while "no packets" writes a file of zero length and fails when packet 0 is looked for.
    bool fileExists;
    uint32_t status;
    int exitCode;
    std::optional<std::string> text;
    int packet;
    // Stays empty when the failure is not tied to a block, as with packet failures. A missing
    // block is named here with an empty key; a missing or malformed key fills both.
    std::string block;
    std::string key;
};

// Each case damages one thing in an otherwise complete file, so that the check under test is the
// one that stops the read. In the case of the overlong line, 21 characters surround a value of
// 238, which makes 259; the cut at 254 takes the closing quote, and the line counts as malformed,
// not as missing.
std::vector<OpenFailureCase> OpenFailureCases() {
    const std::vector<std::string> lines = MissionTextLines();
    Bytes badChecksum = MissionFile(lines);
    // One flipped bit is enough to make the open fail, while the length of the file stays the
    // same.
    badChecksum[40] ^= 0x01;
    // The replacement is as long as the original header, so the container is built as usual and
    // the failure comes from reading the text in packet 0.
    Bytes noHeader = MissionFile(Replaced(lines, "KELini ", "INIKEL "));
    const Bytes text = JoinLines(lines);
    const Bytes packet1{'d', 0};
    constexpr const char* none = nullptr;
    // Turns a null pointer into nullopt, because building a std::string from null is undefined.
    // Text(none) thus stands for a check that has no text of its own, as with the force blocks.
    auto Text = [](const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; };
    // The type is part of the key lookup, so numPoints written with "l" where "ul" is wanted is
    // reported as not found. An empty packet 1 is no error of the file layer: its status is 0,
    // which ends in exit code 1.
    return {
        {"missing file", {}, false, fileio::FileNotFound, 2, Text(" Couldn't open .MPK file "), 0, "", ""},
        {"damaged checksum", badChecksum, true, fileio::BadPacketFile, 36, Text(" Couldn't open .MPK file "),
         0, "", ""},
        {"no packets",
         {},
         true,
         fileio::BadPacketFile,
         36,
         Text(" Couldn't find packet 0 in .MPK file "),
         0,
         "",
         ""},
        {"packet 0 of an unreadable type", BuildContainer({Packet{text, 3}, Packet{packet1}}), true,
         fileio::BadPacketType, 43, Text(" Couldn't find packet 0 in .MPK file "), 0, "", ""},
        {"no header line", noHeader, true, typedini::IniBadHeader, 68,
         Text(" Couldn't open packet 0 in .MPK file "), 0, "", ""},
        {"no Multiplayer block", MissionFile(Without(lines, "", "[Multiplayer]")), true,
         typedini::IniBlockNotFound, 64, Text(" Couldn't find Multiplayer block in file "), 0, "Multiplayer",
         ""},
        {"no LongMissionName", MissionFile(Without(lines, "", "st LongMissionName")), true,
         typedini::IniKeyNotFound, 73, Text(" Couldn't read mission name in Multiplayer file "), 0,
         "Multiplayer", "LongMissionName"},
        // The line is cut at 254 characters, so its closing quote is lost.
        {"LongMissionName line too long",
         MissionFile(Replaced(lines, "st LongMissionName=\"Ridge Run\"",
                              "st LongMissionName=\"" + std::string(238, 'x') + "\"")),
         true, typedini::IniMalformedLine, 74, Text(" Couldn't read mission name in Multiplayer file "), 0,
         "Multiplayer", "LongMissionName"},
        {"no LongMapName", MissionFile(Without(lines, "", "st LongMapName")), true, typedini::IniKeyNotFound,
         73, Text(" Couldn't read map name in Multiplayer file "), 0, "Multiplayer", "LongMapName"},
        {"no MapFileName", MissionFile(Without(lines, "", "st MapFileName")), true, typedini::IniKeyNotFound,
         73, Text(" Couldn't read map file name in Multiplayer file "), 0, "Multiplayer", "MapFileName"},
        {"MissionName without quotes",
         MissionFile(Replaced(lines, "st MissionName=\"ridge\"", "st MissionName=ridge")), true,
         typedini::IniMalformedLine, 74, Text(" Couldn't find mission name "), 0, "Multiplayer",
         "MissionName"},
        {"no ResourcePoints block", MissionFile(Without(lines, "", "[ResourcePoints]")), true,
         typedini::IniBlockNotFound, 64, Text(" Couldn't find ResourcePoints block in MPK file "), 0,
         "ResourcePoints", ""},
        {"numPoints of another type", MissionFile(Replaced(lines, "ul numPoints=500", "l numPoints=500")),
         true, typedini::IniKeyNotFound, 73,
         Text(" Couldn't find points in ResourcePoints block in MPK file "), 0, "ResourcePoints",
         "numPoints"},
        {"no General block", MissionFile(Without(lines, "", "[General]")), true, typedini::IniBlockNotFound,
         64, Text("Couldn't find General block"), 0, "General", ""},
        {"no PurchaseFile", MissionFile(Without(lines, "", "st PurchaseFile")), true,
         typedini::IniKeyNotFound, 73, Text("Couldn't find purchase file string "), 0, "General",
         "PurchaseFile"},
        {"quick start without Side1Units", MissionFile(Without(lines, "", "[Side1Units]")), true,
         typedini::IniBlockNotFound, 64, Text(none), 0, "Side1Units", ""},
        {"a slot key missing", MissionFile(Without(lines, "[Side0Units]", "ul Slot7PilotData")), true,
         typedini::IniKeyNotFound, 73, Text(none), 0, "Side0Units", "Slot7PilotData"},
        {"only one packet", BuildContainer({Packet{text}}), true, fileio::BadPacketFile, 36,
         Text(" Couldn't find packet 1 in .MPK file "), 1, "", ""},
        {"packet 1 of an unreadable type", BuildContainer({Packet{text}, Packet{packet1, 2}}), true,
         fileio::BadPacketType, 43, Text(" Couldn't find packet 1 in .MPK file "), 1, "", ""},
        {"empty description", BuildContainer({Packet{text}, Packet{{}}}), true, 0, 1,
         Text("Could not read Mission Description"), 1, "", ""},
    };
}

std::string EscapedForRegex(const std::string& text) {
    // The death tests take a regular expression, while the expected lines hold dots and
    // parentheses. In the replacement, $& stands for the matched character, so "(x)" becomes
    // "\(x\)".
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

TEST_F(MissionReadTest, EachFailedCheckStopsWithItsStatusTextAndExitCode) {
    for (const OpenFailureCase& c : OpenFailureCases()) {
        SCOPED_TRACE(c.name);
        // The cases share one file name, so the file of the case before has to go, or "missing
        // file" would find one.
        std::filesystem::remove("case.mpk");
        if (c.fileExists) {
            WriteFileBytes("case.mpk", c.file);
        }
        // Fresh objects per case keep a block or key from an earlier failure out of the
        // comparisons.
        MissionRecord record;
        ReadFailure failure;
        EXPECT_FALSE(ReadMissionFile("case.mpk", record, failure));
        EXPECT_EQ(failure.status, c.status) << std::hex << failure.status;
        EXPECT_EQ(failure.text, c.text);
        EXPECT_EQ(failure.packet, c.packet);
        EXPECT_EQ(failure.block, c.block);
        EXPECT_EQ(failure.key, c.key);
        EXPECT_EQ(failure.statusName, StatusName(c.status));
        // Only the two packet seeks find a packet missing.
        EXPECT_EQ(failure.packetMissing, c.text && c.text->find("Couldn't find packet") != std::string::npos);

        // Built without a path, as the child process also calls CheckOrExit without one; the two
        // lines have to agree.
        const std::string line = CheckOrExitLine(c.status, c.text);
        // The child reads the file again for itself. Should that read succeed, exit(0) ends it
        // with a code that no case expects, so the test fails instead of running on in the child.
        EXPECT_EXIT(
            {
                MissionRecord childRecord;
                ReadFailure childFailure;
                const bool read = ReadMissionFile("case.mpk", childRecord, childFailure);
                CheckOrExit(read, childFailure.status, childFailure.text);
                std::exit(0);
            },
            ::testing::ExitedWithCode(c.exitCode), "^" + EscapedForRegex(line) + "\n$");
    }
}

TEST_F(MissionReadTest, OutOfMemoryEndsInTheCheckOfTheStepThatNeededIt) {
    WriteFileBytes("m.mpk", MissionFile(MissionTextLines()));
    // The result of an undisturbed read, against which the runs that succeed in spite of a failed
    // allocation are compared.
    MissionRecord clean;
    ReadFailure failure;
    ASSERT_TRUE(ReadMissionFile("m.mpk", clean, failure));
    // Each of the file layer's allocations fails in turn. A memory-backed window without its buffer reads
    // through the handle instead, so some runs still succeed; the others stop with a status of memory.
    bool descriptionWindowFailed = false;
    for (int nth = 1; nth <= 32; ++nth) {
        SCOPED_TRACE("allocation " + std::to_string(nth));
        MissionRecord record;
        bool read = false;
        {
            // The inner scope ends the forced failure right after the read, so the checks below
            // and the next round are not affected by it.
            fileio::ScopedAllocationFailure failing(nth);
            read = ReadMissionFile("m.mpk", record, failure);
        }
        // A read that reports success must have delivered the full data, so a lost allocation may
        // not silently shorten a string or the description. `failure` is shared by the rounds and
        // is looked at only after a failed read.
        if (read) {
            EXPECT_EQ(record.longMissionName, clean.longMissionName);
            EXPECT_EQ(record.description, clean.description);
            continue;
        }
        // Which of the four statuses comes up depends on the allocation that failed; anything else
        // would mean that lack of memory was reported as damage to the file.
        EXPECT_TRUE(failure.status == fileio::NoMemoryForName ||
                    failure.status == fileio::NoMemoryForChildren ||
                    failure.status == fileio::NoMemoryForTable || failure.status == typedini::IniOutOfMemory)
            << failure.statusName;
        // A failure without a text compares unequal here, since an empty optional never equals a
        // string.
        if (failure.text == " Couldn't open packet 1 in .MPK file ") {
            descriptionWindowFailed = true;
            EXPECT_EQ(failure.status, fileio::NoMemoryForChildren);
            // The parent's forced failure has already ended, so the child sets up its own with the
            // same number to stop at the same step. The status 0xBADF0012 gives exit code 32 + 18
            // = 50.
            EXPECT_EXIT(
                {
                    fileio::ScopedAllocationFailure childFailing(nth);
                    MissionRecord childRecord;
                    ReadFailure childFailure;
                    const bool childRead = ReadMissionFile("m.mpk", childRecord, childFailure);
                    CheckOrExit(childRead, childFailure.status, childFailure.text);
                    std::exit(0);
                },
                ::testing::ExitedWithCode(50),
                "^tarsoq:  Couldn't open packet 1 in \\.MPK file : status 0xBADF0012 "
                "\\(NoMemoryForChildren\\)\n$");
        }
    }
    // Without this, the checks inside the branch could go unused unnoticed if no round failed
    // while opening packet 1.
    EXPECT_TRUE(descriptionWindowFailed);
}

}  // namespace
}  // namespace mission_tests
