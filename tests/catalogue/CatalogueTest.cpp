#include "catalogue/Catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CataloguePieces.h"
#include "catalogue/ListOrder.h"
#include "platform/files/FileServices.h"
#include "platform/text/ListCollation.h"
#include "tests/support/CatalogueOracles.h"
#include "tests/support/FaultInjectingFileServices.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/ScratchDirectory.h"

namespace catalogue_tests {

using namespace catalogue;

namespace {

using catalogue::Catalogue;
using catalogue::CatalogueKind;
using test_support::CurrentScratchDirectory;

const char* const kPilotFile = "data/ostrel/pilot.dat";

// Loads `bytes` as a pilot catalogue from a scratch directory.
Catalogue LoadPilots(const std::string& bytes) {
    CurrentScratchDirectory scratch;
    scratch.WriteFile(kPilotFile, bytes);
    Catalogue pilots(CatalogueKind::Pilot);
    EXPECT_TRUE(pilots.Load(catalogue::CataloguePath(CatalogueKind::Pilot)));
    return pilots;
}

// A catalogue that is a named pipe is not read: it loads as a missing one does, at once.
TEST(CatalogueLoad, ANamedPipeIsTakenForAMissingCatalogue) {
    CurrentScratchDirectory scratch;
    std::filesystem::create_directories(scratch.Path() / "data" / "ostrel");
    const test_support::NamedPipe pipe(scratch.File(kPilotFile), "Pilot One\np_one\n");
    Catalogue pilots(CatalogueKind::Pilot);
    EXPECT_FALSE(pilots.Load(catalogue::CataloguePath(CatalogueKind::Pilot)));
    EXPECT_EQ(pilots.RecordCount(), 0);
}

struct ReadingCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

void PrintTo(const ReadingCase& c, std::ostream* out) {
    *out << c.name;
}

class CatalogueReading : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(CatalogueReading, SplitsPiecesAndCutsTheirLastCharacter) {
    const ReadingCase& c = GetParam();
    Catalogue pilots = LoadPilots(c.bytes);
    EXPECT_EQ(pilots.lines(), c.lines);
    EXPECT_EQ(pilots.lineCount(), c.lines.size());
}

const std::string k23(23, 'a');
const std::string k24(24, 'b');

INSTANTIATE_TEST_SUITE_P(
    Rules, CatalogueReading,
    ::testing::Values(
        ReadingCase{"Empty", "", {}}, ReadingCase{"ShortLines", "Zed\nzed_p\n", {"Zed", "zed_p"}},
        ReadingCase{"EmptyLinesAreLines", "\n\nx\n", {"", "", "x"}},
        ReadingCase{"TwentyThreeCharactersStayWhole", k23 + "\nq\n", {k23, "q"}},
        // 24 characters fill a piece; its line feed is a piece of its own, stored as an empty line.
        ReadingCase{"TwentyFourCharactersSplit", k24 + "\nq\n", {std::string(23, 'b'), "", "q"}},
        ReadingCase{"LongLineSplitsEveryTwentyFour",
                    std::string(50, 'c') + "\n",
                    {std::string(23, 'c'), std::string(23, 'c'), "cc"}},
        ReadingCase{"CarriageReturnBeforeLineFeedDropped", "Zed\r\nzed_p\r\n", {"Zed", "zed_p"}},
        // The dropped carriage return does not count towards the 24 characters of a piece.
        ReadingCase{"CarriageReturnDoesNotCount", k23 + "\r\nq\r\n", {k23, "q"}},
        ReadingCase{"LoneCarriageReturnKept", "a\rb\n", {"a\rb"}},
        ReadingCase{"LastLineWithoutEndLosesLastCharacter", "Zed\nzed_p", {"Zed", "zed_"}},
        ReadingCase{"LastLineOfOneCharacterBecomesEmpty", "Zed\nz", {"Zed", ""}},
        // A NUL ends the stored text; the character before it is the one cut.
        ReadingCase{"NulEndsTheText", std::string("ab\0cd\nx\n", 8), {"a", "x"}},
        ReadingCase{"NulFirstGivesEmptyText", std::string("\0cd\nx\n", 6), {"", "x"}}),
    [](const auto& info) { return info.param.name; });

struct RecordCase {
    const char* name;
    CatalogueKind kind;
    uint32_t lineCount;
    uint32_t records;
};

void PrintTo(const RecordCase& c, std::ostream* out) {
    *out << c.name;
}

class CatalogueRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(CatalogueRecords, CountOnlyCompleteRecords) {
    const RecordCase& c = GetParam();
    std::string bytes;
    for (uint32_t i = 0; i < c.lineCount; ++i) {
        bytes.append("n").append(std::to_string(i)).append("\n");
    }
    CurrentScratchDirectory scratch;
    scratch.WriteFile("data/ostrel/any.dat", bytes);
    Catalogue catalogue(c.kind);
    ASSERT_TRUE(catalogue.Load("data\\ostrel\\any.dat"));
    EXPECT_EQ(catalogue.lineCount(), c.lineCount);
    EXPECT_EQ(catalogue.RecordCount(), c.records);
    EXPECT_EQ(catalogue.listMap().size(), c.records);
    EXPECT_EQ(catalogue.listNames().size(), c.records);
}

INSTANTIATE_TEST_SUITE_P(Counts, CatalogueRecords,
                         ::testing::Values(RecordCase{"MechNineLines", CatalogueKind::Mech, 9, 2},
                                           RecordCase{"MechThreeLines", CatalogueKind::Mech, 3, 0},
                                           RecordCase{"VehicleFiveLines", CatalogueKind::Vehicle, 5, 2},
                                           RecordCase{"PilotOneLine", CatalogueKind::Pilot, 1, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(CatalogueRecords, LongNameShiftsTheFollowingRecords) {
    // The 24-character name becomes two lines, so its profile moves into the next record's name.
    Catalogue pilots = LoadPilots(k24 + "\nlong_p\nShort\nshort_p\n");
    ASSERT_EQ(pilots.lineCount(), 5u);
    ASSERT_EQ(pilots.RecordCount(), 2u);
    EXPECT_STREQ(pilots.PilotName(0), std::string(23, 'b').c_str());
    EXPECT_STREQ(pilots.PilotProfile(0), "");
    EXPECT_STREQ(pilots.PilotName(1), "long_p");
    EXPECT_STREQ(pilots.PilotProfile(1), "Short");
}

TEST(CatalogueListOrder, SortsNamesAndMapsPositionsToRecords) {
    Catalogue pilots = LoadPilots("Zed\nzed_p\nAlpha\nalpha_p\nMike\nmike_p\n");
    EXPECT_EQ(pilots.listNames(), (std::vector<std::string>{"Alpha", "Mike", "Zed"}));
    EXPECT_EQ(pilots.listMap(), (std::vector<int32_t>{1, 2, 0}));
    std::optional<int32_t> mike = pilots.RecordAtPosition(1);
    ASSERT_TRUE(mike.has_value());
    EXPECT_STREQ(pilots.PilotProfile(*mike), "mike_p");
}

TEST(CatalogueListOrder, MechProfilesFollowTheType) {
    CurrentScratchDirectory scratch;
    scratch.WriteFile("data/ostrel/mech.dat",
                      "Kite\nkite_a\nkite_w\nkite_j\nBrute\nbrute_a\nbrute_w\nbrute_j\n");
    Catalogue mechs(CatalogueKind::Mech);
    ASSERT_TRUE(mechs.Load(catalogue::CataloguePath(CatalogueKind::Mech)));
    std::optional<int32_t> kite = mechs.RecordAtPosition(1);
    ASSERT_EQ(kite, 0);
    EXPECT_STREQ(mechs.MechName(*kite), "Kite");
    EXPECT_STREQ(mechs.MechProfile(*kite, 0), "kite_a");
    EXPECT_STREQ(mechs.MechProfile(*kite, 1), "kite_w");
    EXPECT_STREQ(mechs.MechProfile(*kite, 2), "kite_j");
    EXPECT_STREQ(mechs.MechProfile(1, 2), "brute_j");
}

struct EqualNamesCase {
    const char* name;
    std::vector<std::string> recordNames;
    std::vector<std::string> listNames;
    std::vector<int32_t> listMap;
};

void PrintTo(const EqualNamesCase& c, std::ostream* out) {
    *out << c.name;
}

class CatalogueEqualNames : public ::testing::TestWithParam<EqualNamesCase> {};

TEST_P(CatalogueEqualNames, LaterRecordKeepsTheFoundPosition) {
    const EqualNamesCase& c = GetParam();
    std::string bytes;
    for (const std::string& name : c.recordNames) {
        bytes += name + "\np\n";
    }
    Catalogue pilots = LoadPilots(bytes);
    EXPECT_EQ(pilots.listNames(), c.listNames);
    EXPECT_EQ(pilots.listMap(), c.listMap);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, CatalogueEqualNames,
    ::testing::Values(
        EqualNamesCase{
            "GroupInTheMiddle", {"Anvil", "Heron", "HERON"}, {"Anvil", "Heron", "HERON"}, {0, 2, 0}},
        // A group at the top is found at position 1, the search's first position.
        EqualNamesCase{"GroupAtTheTop", {"b", "A", "a"}, {"A", "a", "b"}, {0, 2, 0}},
        EqualNamesCase{"ThreeEqualAtTheTop", {"x", "X", "x", "y"}, {"x", "X", "x", "y"}, {0, 2, 0, 3}},
        EqualNamesCase{"SingleAtTheTop", {"b", "a"}, {"a", "b"}, {1, 0}},
        EqualNamesCase{"AllEqual", {"q", "Q"}, {"q", "Q"}, {0, 1}}),
    [](const auto& info) { return info.param.name; });

TEST(CatalogueEqualNames, MatchesAFillOneTextAtATime) {
    // Short names from a small alphabet give many equal names, groups at the top included.
    std::mt19937 random(7);
    const std::string alphabet = "aAbB-' ";
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> names(1 + random() % 12);
        std::string bytes;
        for (std::string& name : names) {
            for (std::size_t i = random() % 3; i > 0; --i) {
                name.push_back(alphabet[random() % alphabet.size()]);
            }
            bytes += name + "\np\n";
        }
        std::vector<std::string> list;
        std::vector<int32_t> expectedMap = test_support::FillOneByOne(names, list);
        Catalogue pilots = LoadPilots(bytes);
        ASSERT_EQ(pilots.listNames(), list) << "round " << round;
        ASSERT_EQ(pilots.listMap(), expectedMap) << "round " << round;
    }
}

// The one ordering of a load against the fill one text at a time, on sets of every size up to thousands
// of names, with many that compare equal.
TEST(CatalogueListOrder, LargerSetsMatchAFillOneTextAtATime) {
    std::mt19937 random(11);
    const std::string alphabet = "aAbB-' (9\x01\xE9";
    for (std::size_t count : {0, 1, 2, 17, 255, 256, 257, 600, 3000}) {
        std::vector<std::string> names(count);
        for (std::string& name : names) {
            for (std::size_t i = random() % 14; i > 0; --i) {
                name.push_back(alphabet[random() % alphabet.size()]);
            }
        }
        const catalogue::ListPositions positions = catalogue::ComputeListPositions(
            names.size(), [&names](std::size_t r) { return std::string_view(names[r]); });
        std::vector<std::string> list;
        const std::vector<int32_t> expectedMap = test_support::FillOneByOne(names, list);
        std::vector<std::string> listed;
        for (uint32_t record : positions.records) {
            listed.push_back(names[record]);
        }
        EXPECT_EQ(listed, list) << count << " names";
        EXPECT_EQ(positions.listMap, expectedMap) << count << " names";
    }
}

struct PositionCase {
    const char* name;
    const char* lookup;
    std::optional<int32_t> position;
};

void PrintTo(const PositionCase& c, std::ostream* out) {
    *out << c.name;
}

class CataloguePositionOfName : public ::testing::TestWithParam<PositionCase> {};

TEST_P(CataloguePositionOfName, PrefersTheExactText) {
    Catalogue pilots = LoadPilots("Heron\np\nHERON\np\nAnvil\np\n");
    ASSERT_EQ(pilots.listNames(), (std::vector<std::string>{"Anvil", "Heron", "HERON"}));
    EXPECT_EQ(pilots.PositionOfName(GetParam().lookup), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(Names, CataloguePositionOfName,
                         ::testing::Values(PositionCase{"ExactFirst", "Heron", 1},
                                           PositionCase{"ExactSecond", "HERON", 2},
                                           PositionCase{"CaseFolded", "heron", 1},
                                           PositionCase{"TopEntry", "ANVIL", 0},
                                           PositionCase{"Unknown", "Hero", std::nullopt}),
                         [](const auto& info) { return info.param.name; });

TEST(CatalogueLookups, GiveNoneOutsideTheLines) {
    // Three lines: record 0 complete, line 2 outside every record but still a line.
    Catalogue pilots = LoadPilots("Zed\nzed_p\nstray\n");
    EXPECT_STREQ(pilots.PilotName(1), "stray");
    EXPECT_EQ(pilots.PilotProfile(1), nullptr);
    EXPECT_EQ(pilots.PilotName(-1), nullptr);
    EXPECT_EQ(pilots.VehicleProfile(INT32_MAX), nullptr);
    EXPECT_EQ(pilots.MechProfile(0, 3), nullptr);
    EXPECT_EQ(pilots.MechName(INT32_MIN), nullptr);
    EXPECT_EQ(pilots.RecordAtPosition(1), std::nullopt);
    EXPECT_EQ(pilots.RecordAtPosition(-1), std::nullopt);

    Catalogue empty(CatalogueKind::Mech);
    EXPECT_EQ(empty.MechName(0), nullptr);
    EXPECT_EQ(empty.RecordAtPosition(0), std::nullopt);
}

TEST(CatalogueLoading, MissingFileLeavesLinesEmptyAndKeepsTheMap) {
    CurrentScratchDirectory scratch;
    scratch.WriteFile(kPilotFile, "Zed\nzed_p\nAlpha\nalpha_p\n");
    Catalogue pilots(CatalogueKind::Pilot);
    ASSERT_TRUE(pilots.Load(catalogue::CataloguePath(CatalogueKind::Pilot)));
    std::filesystem::remove(scratch.Path() / kPilotFile);

    EXPECT_FALSE(pilots.Load(catalogue::CataloguePath(CatalogueKind::Pilot)));
    EXPECT_EQ(pilots.lineCount(), 0u);
    EXPECT_TRUE(pilots.lines().empty());
    EXPECT_TRUE(pilots.listNames().empty());
    EXPECT_EQ(pilots.listMap(), (std::vector<int32_t>{1, 0}));
    pilots.ReleaseListMap();
    EXPECT_TRUE(pilots.listMap().empty());
}

TEST(CatalogueLoading, FindsTheFileWithoutRegardToCase) {
    CurrentScratchDirectory scratch;
    scratch.WriteFile("Data/OSTREL/Pilot.DAT", "Zed\nzed_p\n");
    Catalogue pilots(CatalogueKind::Pilot);
    ASSERT_TRUE(pilots.Load(catalogue::CataloguePath(CatalogueKind::Pilot)));
    EXPECT_STREQ(pilots.PilotName(0), "Zed");
}

TEST(CatalogueLoading, FreeReleasesLinesButNotTheMap) {
    Catalogue pilots = LoadPilots("Zed\nzed_p\n");
    pilots.Free();
    EXPECT_EQ(pilots.lineCount(), 0u);
    EXPECT_EQ(pilots.RecordCount(), 0u);
    EXPECT_EQ(pilots.PilotName(0), nullptr);
    EXPECT_EQ(pilots.listMap(), (std::vector<int32_t>{0}));
}

TEST(CatalogueLoading, AnyBytesGiveAConsistentCatalogue) {
    std::mt19937 random(11);
    for (int round = 0; round < 50; ++round) {
        std::string bytes(random() % 400, '\0');
        for (char& b : bytes) {
            // Line feeds, carriage returns and NULs often enough to matter.
            unsigned value = random() % 260;
            b = value >= 256 ? "\n\r\0\n"[value - 256] : static_cast<char>(value);
        }
        for (CatalogueKind kind : {CatalogueKind::Mech, CatalogueKind::Pilot}) {
            CurrentScratchDirectory scratch;
            scratch.WriteFile("c.dat", bytes);
            Catalogue catalogue(kind);
            ASSERT_TRUE(catalogue.Load("c.dat"));
            ASSERT_EQ(catalogue.listMap().size(), catalogue.RecordCount());
            for (std::size_t i = 0; i < catalogue.lines().size(); ++i) {
                EXPECT_LE(catalogue.lines()[i].size(), 23u);
                EXPECT_EQ(catalogue.lines()[i].find('\0'), std::string::npos);
            }
            for (int32_t record : catalogue.listMap()) {
                ASSERT_GE(record, 0);
                ASSERT_LT(static_cast<uint32_t>(record), catalogue.RecordCount());
            }
        }
    }
}

// The split of `bytes` against the plain reading of them.
void ExpectSplitAsThePlainReading(const std::string& bytes, const std::string& label) {
    std::FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r");
    std::vector<std::string> plain;
    if (file != nullptr) {
        for (const std::string& piece : test_support::ReadPieces(file)) {
            plain.push_back(test_support::StoredLine(piece));
        }
        std::fclose(file);
    }
    std::string split = bytes;
    const std::vector<uint32_t> starts = catalogue::SplitStoredLines(split);
    std::vector<std::string> lines;
    for (uint32_t start : starts) {
        lines.emplace_back(split.c_str() + start);
    }
    ASSERT_EQ(lines, plain) << label;
    ASSERT_LE(split.size(), bytes.size()) << label;
}

// The split of a whole file in memory against the reading one character at a time, on bytes made to hit
// every rule: line feeds, carriage returns before and not before them, NULs, lines round 24 characters,
// and files ending in each of them.
TEST(CatalogueSplit, SplitsAsThePlainReadingDoes) {
    std::mt19937 random(2024);
    // Carriage returns and NULs everywhere, and (from round 3000 on) only now and then, so that long
    // stretches of ordinary lines come before and after them.
    const std::string oddOften = std::string("ab\n\n\n\r\r\0-Z", 10);
    const std::string oddRarely =
        std::string("abcdefgh  \n\n\n") + std::string(10, 'x') + "\r" + std::string(1, '\0');
    for (int round = 0; round < 5000; ++round) {
        const std::string& alphabet = round < 3000 ? oddOften : oddRarely;
        std::string bytes;
        const std::size_t length = random() % (round < 1000 ? 40 : 400);
        while (bytes.size() < length) {
            if (random() % (round < 3000 ? 4 : 40) == 0) {
                bytes.append(random() % 30, 'x');  // runs that make pieces of 24
            } else {
                bytes.push_back(alphabet[random() % alphabet.size()]);
            }
        }
        ExpectSplitAsThePlainReading(bytes, "round " + std::to_string(round));
    }
    // Catalogue-sized runs of ordinary lines, thousands of them before the first odd byte, which sits at
    // a different place each time.
    for (int round = 0; round < 40; ++round) {
        std::string bytes;
        while (bytes.size() < 30000) {
            bytes += std::string(random() % 24, 'a' + static_cast<char>(random() % 26)) + "\n";
        }
        const std::size_t odd = random() % bytes.size();
        bytes[odd] = round % 2 == 0 ? '\r' : '\0';
        ExpectSplitAsThePlainReading(bytes, "long round " + std::to_string(round));
    }
    // The same with carriage returns before the line feeds, as Windows writes text; now and then a line of
    // 23 or 24 characters, a carriage return alone, two before a line feed, or a NUL.
    const std::vector<std::string> oddEnds = {std::string(23, 'q') + "\r\n", std::string(24, 'q') + "\r\n",
                                              "lone\rreturn\r\n", "two\r\r\n", std::string("nul\0\r\n", 6)};
    for (int round = 0; round < 40; ++round) {
        std::string bytes;
        while (bytes.size() < 30000) {
            if (random() % 500 == 0) {
                bytes += oddEnds[random() % oddEnds.size()];
            } else {
                bytes += std::string(random() % 24, 'a' + static_cast<char>(random() % 26)) + "\r\n";
            }
        }
        ExpectSplitAsThePlainReading(bytes, "long CR LF round " + std::to_string(round));
    }
}

// A catalogue written with carriage returns before its line feeds gives the lines, names and list order
// that the same catalogue written with line feeds alone gives.
TEST(CatalogueSplit, CrLfFilesGiveTheCatalogueOfTheirLineFeedTwins) {
    std::mt19937 random(77);
    std::string lineFeeds;
    std::string returnsToo;
    for (int record = 0; record < 3000; ++record) {
        for (int line = 0; line < 4; ++line) {
            std::string text = std::string(random() % 24, static_cast<char>('a' + random() % 26));
            if (line == 0 && record % 11 == 0) {
                text = record % 2 == 0 ? "Twin" : "TWIN";  // names that compare equal
            }
            lineFeeds += text + "\n";
            returnsToo += text + "\r\n";
        }
    }
    for (CatalogueKind kind : {CatalogueKind::Mech, CatalogueKind::Pilot}) {
        CurrentScratchDirectory scratch;
        scratch.WriteFile("lf.dat", lineFeeds);
        scratch.WriteFile("crlf.dat", returnsToo);
        Catalogue plain(kind);
        Catalogue windows(kind);
        ASSERT_TRUE(plain.Load("lf.dat"));
        ASSERT_TRUE(windows.Load("crlf.dat"));
        EXPECT_EQ(windows.lines(), plain.lines());
        EXPECT_EQ(windows.listNames(), plain.listNames());
        EXPECT_EQ(windows.listMap(), plain.listMap());
        ASSERT_EQ(windows.listSize(), plain.listSize());
        for (uint32_t p = 0; p < plain.listSize(); p += 97) {
            EXPECT_EQ(windows.PositionOfName(plain.ListName(p)), plain.PositionOfName(plain.ListName(p)));
        }
    }
}

// The names are kept once, in the file's own text: the list's names without a copy are the names of the copy,
// and a lookup by name finds what the copy holds.
TEST(CatalogueListNames, TheNamesWithoutACopyAreTheCopysNames) {
    std::string bytes;
    std::mt19937 random(5);
    for (int r = 0; r < 300; ++r) {
        bytes += (r % 7 == 0 ? "NAME " : "name ") + std::to_string(random() % 40) + "\nprofile\n";
    }
    bytes += "last\0cut\n";
    Catalogue pilots = LoadPilots(bytes);
    ASSERT_EQ(pilots.listSize(), pilots.RecordCount());
    const std::vector<std::string> copy = pilots.listNames();
    ASSERT_EQ(copy.size(), pilots.listSize());
    for (uint32_t p = 0; p < pilots.listSize(); ++p) {
        EXPECT_EQ(pilots.ListName(p), copy[p]);
        EXPECT_EQ(pilots.PositionOfName(copy[p]), test_support::PositionOfName(copy, copy[p]));
    }
    EXPECT_EQ(pilots.PositionOfName("nobody"), std::nullopt);
    EXPECT_EQ(pilots.sharedListNames(), pilots.sharedListNames());  // made once
}

// The catalogue is read through the file services: their faults and their sharing rule reach it.
TEST(CatalogueFileServices, AFailedReadOrAWriterHoldingTheFileLoadsNothing) {
    CurrentScratchDirectory scratch;
    scratch.WriteFile(kPilotFile, "Zed\nzed_p\nAnn\nann_p\n");
    {
        platform::files::FaultInjectingFileServices faults;
        platform::files::ScopedFileServices installed(faults);
        faults.FailCall(platform::files::FileCall::Read, 1, platform::files::ErrorIoDevice);
        Catalogue pilots(CatalogueKind::Pilot);
        EXPECT_FALSE(pilots.Load(catalogue::CataloguePath(CatalogueKind::Pilot)));
        EXPECT_EQ(pilots.lineCount(), 0u);
        EXPECT_TRUE(
            pilots.Load(catalogue::CataloguePath(CatalogueKind::Pilot)));  // the next read goes through
        EXPECT_EQ(pilots.lineCount(), 4u);
    }
    const platform::files::FileHandle writer =
        platform::files::Files().CreateFile("data/ostrel/pilot.dat", platform::files::FileAccess::ReadWrite,
                                            platform::files::FileDisposition::OpenExisting);
    ASSERT_NE(writer, platform::files::InvalidFileHandle);
    Catalogue pilots(CatalogueKind::Pilot);
    EXPECT_FALSE(pilots.Load(catalogue::CataloguePath(CatalogueKind::Pilot)));
    EXPECT_EQ(platform::files::Files().GetLastError(), platform::files::ErrorSharingViolation);
    platform::files::Files().CloseHandle(writer);
    EXPECT_TRUE(pilots.Load("DATA\\OSTREL\\PILOT.DAT"));  // letter case looked up on the disk
    EXPECT_EQ(pilots.lines(), (std::vector<std::string>{"Zed", "zed_p", "Ann", "ann_p"}));
}

}  // namespace

}  // namespace catalogue_tests
