// The checks of a catalogue's text: one small fixture for every finding, a clean file that gives none, and
// the long-line finding held against what the reader itself makes of the same bytes.

#include "catalogue/CatalogueCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/CatalogueOracles.h"

namespace catalogue_tests {
namespace {

using catalogue::CatalogueFinding;
using catalogue::CatalogueFindingKind;
using catalogue::CatalogueKind;
using catalogue::CheckCatalogueText;

// One row of the fixture table. The first test runs CheckCatalogueText on the text as the given
// kind and compares the findings with the expected list, where an empty list means the text must
// give none. The second test builds its own texts and compares the split counts reported in the
// messages with a real read through ReaderLines.
struct FindingCase {
    const char* name;
    CatalogueKind kind;
    std::string text;
    // Every finding expected, in order: its kind, its line and a part of its message.
    struct Expected {
        CatalogueFindingKind kind;
        uint32_t line;
        // Matched as a substring, so a row pins only the words that matter to it.
        std::string says;
    };
    std::vector<Expected> expected;
};

// Stands above the table because the table's initializer copies it, and globals of one file are
// built in order of definition. Its first 23 characters are "Brakhound Heavy Assault"; the 24th, a
// space, is the one the cut drops.
const std::string k27 = "Brakhound Heavy Assault Mk2";  // 27 characters

const std::vector<FindingCase> kFindingCases = {
    {"clean pilots", CatalogueKind::Pilot, "(none)\np_none\nVessa Ord\np_vessa\n", {}},
    {"clean mechs in CR LF", CatalogueKind::Mech, "Aurel\r\naurel_a\r\naurel_w\r\naurel_j\r\n", {}},
    {"23 characters fit", CatalogueKind::Vehicle, std::string(23, 'x') + "\nv\n", {}},
    {"a name of 24 characters shifts every later record",
     CatalogueKind::Pilot,
     std::string(24, 'N') + "\np_n\nVessa Ord\np_vessa\nAnik Tor\np_anik\n",
     {{CatalogueFindingKind::LongLine, 1,
       "has 24 characters, more than the 23 a line can hold: the reader splits it into 2 lines and keeps \"" +
           std::string(23, 'N') + "\", so every later line moves down by 1 and records 1 to 3"}}},
    {"a long profile as the last line of its record shifts the records after it",
     CatalogueKind::Vehicle,
     "Mule\n" + k27 + "\nSkarn\nskarn_v\n",
     {{CatalogueFindingKind::LongLine, 2, "record 2 is read from the wrong lines"}}},
    {"a long last line shifts no record",
     CatalogueKind::Vehicle,
     "Mule\n" + std::string(50, 'm') + "\n",
     {{CatalogueFindingKind::LongLine, 2, "moves down by 2 and no record follows it"}}},
    {"a long line in a record's middle",
     CatalogueKind::Mech,
     "Aurel\n" + k27 + "\naurel_w\naurel_j\nOrn\norn_a\norn_w\norn_j\n",
     {{CatalogueFindingKind::LongLine, 2,
       "splits it into 2 lines and keeps \"Brakhound Heavy Assault\", so every later line moves down by 1 "
       "and records 1 to 2"}}},
    {"a record cut off at the end",
     CatalogueKind::Mech,
     "Aurel\naurel_a\naurel_w\naurel_j\nRidgeback\nrb_a\n",
     {{CatalogueFindingKind::CutOffRecord, 5, "it has 2 of its 4 lines"}}},
    {"a last line without a line end",
     CatalogueKind::Pilot,
     "Vessa Ord\np_vessa",
     {{CatalogueFindingKind::NoLineEnd, 2, "\"p_vessa\" is read as \"p_vess\""}}},
    {"an empty name",
     CatalogueKind::Pilot,
     "Vessa Ord\np_vessa\n\np_blank\n",
     {{CatalogueFindingKind::EmptyName, 3, "record 2 has an empty name"}}},
    {"a duplicate name",
     CatalogueKind::Pilot,
     "Vessa Ord\np_vessa\nVessa Ord\np_vessa2\n",
     {{CatalogueFindingKind::DuplicateName, 3, "\"Vessa Ord\" is already on line 1"}}},
    {"a duplicate profile id",
     CatalogueKind::Mech,
     "Aurel\naurel_a\naurel_w\naurel_j\nOrn\norn_a\naurel_w\norn_j\n",
     {{CatalogueFindingKind::DuplicateProfile, 7, "\"aurel_w\" is already on line 3"}}},
    {"a Latin-1 byte",
     CatalogueKind::Pilot,
     "Zo\xEB Varn\np_zoe\n",
     {{CatalogueFindingKind::NotUtf8, 1, "the byte 0xEB at column 3"}}},
    {"an overlong UTF-8 form",
     CatalogueKind::Pilot,
     "A\xC0\xAF\np_a\n",
     {{CatalogueFindingKind::NotUtf8, 1, "the byte 0xC0 at column 2"}}},
    {"UTF-8 that is valid", CatalogueKind::Pilot, "Zo\xC3\xAB Varn\np_zoe\n", {}},
};

TEST(CatalogueCheck, EachFixtureGivesItsFindingsOnItsLines) {
    for (const FindingCase& c : kFindingCases) {
        SCOPED_TRACE(c.name);
        std::vector<CatalogueFinding> found = CheckCatalogueText(c.text, c.kind);
        for (const FindingCase::Expected& expected : c.expected) {
            // Looks the finding up by kind and line, so its place in the result is not tested.
            auto match = std::find_if(found.begin(), found.end(), [&](const CatalogueFinding& finding) {
                return finding.kind == expected.kind && finding.line == expected.line;
            });
            // Must stop the test here, since the next check dereferences the iterator.
            ASSERT_NE(match, found.end())
                << catalogue::FindingKindName(expected.kind) << " on line " << expected.line;
            EXPECT_NE(match->message.find(expected.says), std::string::npos) << match->message;
        }
        // Two expectations with the same kind and line test two parts of one message, so they
        // count as a single finding.
        std::size_t distinct = c.expected.size();
        if (distinct == 2 && c.expected[0].kind == c.expected[1].kind &&
            c.expected[0].line == c.expected[1].line) {
            distinct = 1;
        }
        // Catches findings nobody expected, which the loop above cannot see; for the clean rows it
        // is the only check.
        EXPECT_EQ(found.size(), distinct);
    }
}

// The lines the reader makes of `text` (pieces of at most 24 characters).
std::size_t ReaderLines(const std::string& text) {
    // The stream reads straight from the string's buffer, so the text must outlive it. The cast is
    // needed for the parameter type only; mode "r" never writes.
    std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    std::size_t count = test_support::ReadPieces(file).size();
    std::fclose(file);
    return count;
}

TEST(CatalogueCheck, TheSplitItReportsIsTheOneTheReaderMakes) {
    // Lengths on both sides of each multiple of 24, where the number of pieces changes: 23 gives
    // one, 24 and 47 two, 48 and 71 three, 72 four and 100 five.
    for (std::size_t length : {22u, 23u, 24u, 25u, 47u, 48u, 49u, 71u, 72u, 100u}) {
        SCOPED_TRACE(length);
        const std::string text = "Mule\n" + std::string(length, 'q') + "\nSkarn\nskarn_v\n";
        std::vector<CatalogueFinding> found = CheckCatalogueText(text, CatalogueKind::Vehicle);
        std::size_t extra = 0;
        for (const CatalogueFinding& finding : found) {
            // Only this kind of message carries a split count to parse.
            ASSERT_EQ(finding.kind, CatalogueFindingKind::LongLine);
            const std::string says = "splits it into ";
            std::size_t at = finding.message.find(says);
            ASSERT_NE(at, std::string::npos);
            // The conversion stops at the space after the number. One is taken off because the
            // long line itself is already among the four counted below.
            extra += std::stoul(finding.message.substr(at + says.size())) - 1;
        }
        // The text has four lines as written. With 100 characters the message says 5, so 4 + 4 = 8
        // lines must come from the reader.
        EXPECT_EQ(4 + extra, ReaderLines(text));
        // Rules out a finding that reports a split into one line, which would add nothing to the
        // sum above and pass it.
        EXPECT_EQ(found.empty(), length < 24);
    }
}

}  // namespace
}  // namespace catalogue_tests
