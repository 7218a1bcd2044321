// What mpk prints, compared with expected output written by hand: for each case the standard output must
// equal tests/data/mpk/expected/<case>.stdout, the error stream <case>.stderr (a missing file means nothing
// is printed there), and the exit status the one in the table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/mpk/MissionFixtures.h"
#include "tests/mpk/MpkRun.h"

namespace mpk_tests {
namespace {

// One row of the table below: a command line and what it must give. Rows are filled by position,
// so a new field belongs at the end with a default value, as `expected` has; put in earlier, it
// would shift the values of the rows.
struct OutputCase {
    // Serves twice: as the stem of the expected files when `expected` is null, and through
    // CaseName as the last part of the test's name. It must therefore be unique in the table and,
    // once its hyphens are replaced, hold only letters, digits and underscores.
    const char* name;
    // The words after the program's name, passed on one by one with no shell between, so nothing
    // is split or expanded: `-j` and `3` are two entries. Relative paths start at the workspace's
    // work folder. An empty list, as in usage-no-command, runs mpk with no argument at all.
    std::vector<std::string> arguments;
    // The table holds only 0, 1 and 2. RunMpk reports 127 for a child that could not be set up or
    // executed and 128 plus the signal number for one that was killed, so neither can pass for an
    // expected refusal.
    int exitStatus;
    // The expected files' name when it is not the case's: a case that must print what another prints.
    const char* expected = nullptr;
};

// GoogleTest prints the parameter of a failed case with this operator; without it the struct would
// come out as a dump of its bytes. The operator is found by argument-dependent lookup, so it has
// to stay in the namespace of OutputCase.
std::ostream& operator<<(std::ostream& out, const OutputCase& c) {
    return out << c.name;
}

// All rows run in one workspace, so a row must leave the fixtures as later rows expect them: the
// build, pack, unpack and replace rows here are all refusals. Rows with a fourth value repeat
// another row with several processes and so demand the same output, in the same order, as the run
// without `-j`. Status 1 from diff means that the files differ, and a damaged or missing input
// gives 2, where info and verify give 1.
const std::vector<OutputCase> kCases = {
    // info: the container as it stands on disk.
    {"info-good", {"info", "missions/good.mpk"}, 0},
    {"info-unfinished", {"info", "containers/unfinished.mpk"}, 0},
    {"info-three-packets", {"info", "containers/three-packets.mpk"}, 0},
    {"info-damaged",
     {"info", "damaged/bad-checksum.mpk", "damaged/short.mpk", "missing.mpk", "containers/table-past-end.mpk",
      "containers/strange.mpk", "containers/backwards.mpk", "containers/no-table.mpk"},
     1},
    // A damaged table of more entries than info lists, with more problems than it names one by one.
    {"info-many-entries", {"info", "containers/many-entries.mpk"}, 1},
    {"info-json",
     {"info", "--json", "containers/three-packets.mpk", "containers/no-table.mpk", "missing.mpk"},
     1},
    {"info-hostile", {"info", "hostile/folder.mpk", "hostile/fifo.mpk", "/dev/null"}, 1},

    // verify: the editor's Open on every file, the catalogue checks.
    {"verify-good", {"verify", "missions/good.mpk"}, 0},
    {"verify-damaged", {"verify", "damaged"}, 1},
    {"verify-damaged-in-3-processes", {"verify", "-j", "3", "damaged"}, 1, "verify-damaged"},
    {"verify-batch", {"verify", "batch"}, 1},
    {"verify-batch-in-2-processes", {"verify", "--jobs", "2", "batch"}, 1, "verify-batch"},
    {"verify-missing", {"verify", "missions/good.mpk", "missing.mpk"}, 1},
    {"verify-slots", {"verify", "--catalogues", "game", "missions/good.mpk", "missions/odd.mpk"}, 1},
    {"verify-no-quickstart", {"verify", "--catalogues", "game", "missions/no-quickstart.mpk"}, 0},
    // Profiles of a file saved without catalogues, and with other catalogues.
    {"verify-profiles",
     {"verify", "--catalogues", "game", "missions/no-profiles.mpk", "missions/stale-profiles.mpk"},
     1},
    {"verify-profiles-in-2-processes",
     {"verify", "-j", "2", "--catalogues", "game", "missions/no-profiles.mpk", "missions/stale-profiles.mpk"},
     1,
     "verify-profiles"},
    {"verify-json",
     {"verify", "--json", "--catalogues", "game", "missions/good.mpk", "damaged/no-long-map-name.mpk",
      "missions/stale-profiles.mpk", "hostile/fifo.mpk"},
     1},
    {"verify-json-in-4-processes",
     {"verify", "--json", "-j", "4", "--catalogues", "game", "missions/good.mpk",
      "damaged/no-long-map-name.mpk", "missions/stale-profiles.mpk", "hostile/fifo.mpk"},
     1,
     "verify-json"},
    {"verify-hostile", {"verify", "hostile/fifo.mpk", "/dev/null"}, 1},
    // The catalogues are checked first: bad-game holds a fixture for every finding.
    {"verify-catalogues-only", {"verify", "--catalogues", "bad-game", "--catalogues-only"}, 1},
    {"verify-catalogues-only-good", {"verify", "--catalogues-only", "--catalogues", "game"}, 0},
    {"verify-catalogues-only-json", {"verify", "--json", "--catalogues", "bad-game", "--catalogues-only"}, 1},
    {"verify-catalogues-then-missions", {"verify", "--catalogues", "bad-game", "missions/good.mpk"}, 1},

    // show: text and JSON, with and without catalogues.
    {"show-good", {"show", "missions/good.mpk"}, 0},
    {"show-good-catalogues", {"show", "--catalogues", "game", "missions/good.mpk"}, 0},
    {"show-good-json", {"show", "--json", "--catalogues", "game", "missions/good.mpk"}, 0},
    {"show-odd", {"show", "--catalogues", "game", "missions/odd.mpk"}, 0},
    {"show-odd-json", {"show", "--catalogues", "game", "--json", "missions/odd.mpk"}, 0},
    {"show-latin-json", {"show", "--json", "missions/latin.mpk"}, 0},
    {"show-no-quickstart", {"show", "missions/no-quickstart.mpk"}, 0},
    {"show-damaged", {"show", "damaged/broken-quote.mpk"}, 1},
    {"show-stale-catalogues", {"show", "--catalogues", "game", "missions/stale-profiles.mpk"}, 0},
    {"show-folder", {"show", "hostile/folder.mpk"}, 1},
    // For git's textconv: no file-name line; a damaged file's reason becomes its text.
    {"show-textconv", {"show", "--textconv", "missions/good.mpk"}, 0},
    {"show-textconv-damaged", {"show", "--textconv", "damaged/bad-checksum.mpk"}, 0},

    // diff: the same file, the same mission in other bytes, every kind of field, damaged input.
    {"diff-same", {"diff", "missions/good.mpk", "missions/good-copy.mpk"}, 0},
    {"diff-same-mission", {"diff", "missions/good.mpk", "missions/other-bytes.mpk"}, 0},
    // Before and after a Save without catalogues, which drops every stored profile: each one is listed.
    {"diff-dropped-profiles", {"diff", "missions/good.mpk", "missions/no-profiles.mpk"}, 1},
    {"diff-dropped-profiles-json", {"diff", "--json", "missions/good.mpk", "missions/no-profiles.mpk"}, 1},
    // Files that differ only in profiles they store, as a Save with other catalogues leaves them.
    {"diff-stored-profiles", {"diff", "missions/good.mpk", "missions/stale-profiles.mpk"}, 1},
    {"diff-changed", {"diff", "missions/good.mpk", "missions/changed.mpk"}, 1},
    {"diff-changed-catalogues",
     {"diff", "--catalogues", "game", "missions/good.mpk", "missions/changed.mpk"},
     1},
    {"diff-changed-json",
     {"diff", "--json", "--catalogues", "game", "missions/good.mpk", "missions/changed.mpk"},
     1},
    {"diff-no-quickstart", {"diff", "missions/good.mpk", "missions/no-quickstart.mpk"}, 1},
    {"diff-damaged", {"diff", "missions/good.mpk", "damaged/broken-quote.mpk"}, 2},
    {"diff-missing", {"diff", "missions/good.mpk", "missing.mpk"}, 2},

    // build: documents it refuses.
    {"build-unknown-key", {"build", "--catalogues", "game", "-o", "out.mpk", "json/unknown-key.json"}, 1},
    {"build-no-such-unit", {"build", "--catalogues", "game", "-o", "out.mpk", "json/no-such-unit.json"}, 1},
    {"build-name-mismatch", {"build", "--catalogues", "game", "-o", "out.mpk", "json/name-mismatch.json"}, 1},
    {"build-vehicle-pilot", {"build", "--catalogues", "game", "-o", "out.mpk", "json/vehicle-pilot.json"}, 1},
    {"build-outside-list", {"build", "--catalogues", "game", "-o", "out.mpk", "json/outside-list.json"}, 1},
    {"build-quote", {"build", "--catalogues", "game", "-o", "out.mpk", "json/quote.json"}, 1},
    {"build-long-name", {"build", "--catalogues", "game", "-o", "out.mpk", "json/long-name.json"}, 1},
    {"build-folder-name", {"build", "--catalogues", "game", "-o", "out.mpk", "json/folder-name.json"}, 1},
    {"build-bad-type", {"build", "--catalogues", "game", "-o", "out.mpk", "json/bad-type.json"}, 1},
    {"build-slot-count", {"build", "--catalogues", "game", "-o", "out.mpk", "json/slot-count.json"}, 1},
    {"build-wide-character",
     {"build", "--catalogues", "game", "-o", "out.mpk", "json/wide-character.json"},
     1},
    {"build-not-json", {"build", "--catalogues", "game", "-o", "out.mpk", "json/not-json.json"}, 1},
    {"build-missing", {"build", "--catalogues", "game", "-o", "out.mpk", "json/nothing.json"}, 1},
    {"build-broken-line3", {"build", "--catalogues", "game", "-o", "out.mpk", "json/broken-line3.json"}, 1},
    {"build-folder", {"build", "--catalogues", "game", "-o", "out.mpk", "hostile/folder.mpk"}, 1},

    // unpack, pack and replace: what they refuse.
    {"unpack-bad-checksum", {"unpack", "damaged/bad-checksum.mpk", "out"}, 1},
    {"unpack-strange", {"unpack", "containers/strange.mpk", "out"}, 1},
    {"pack-bad-type", {"pack", "packs/bad-type", "out.mpk"}, 1},
    {"pack-escape", {"pack", "packs/escape", "out.mpk"}, 1},
    {"pack-full-empty-packet", {"pack", "packs/full-empty-packet", "out.mpk"}, 1},
    {"replace-beyond", {"replace", "missions/good.mpk", "3", "json/desert.json"}, 1},
    {"replace-bad-checksum", {"replace", "damaged/bad-checksum.mpk", "1", "json/desert.json"}, 1},
    {"replace-folder", {"replace", "missions/good-copy.mpk", "1", "hostile/folder.mpk"}, 1},
    {"replace-fifo-target", {"replace", "hostile/fifo.mpk", "1", "json/desert.json"}, 1},
    {"pack-folder-packet", {"pack", "hostile/folder-packet", "out.mpk"}, 1},
    {"unpack-fifo", {"unpack", "hostile/fifo.mpk", "out"}, 1},

    // Wrong usage.
    {"usage-no-command", {}, 2},
    {"usage-unknown-command", {"frobnicate"}, 2},
    {"usage-misspelt-command", {"verfy", "missions/good.mpk"}, 2},
    {"usage-misspelt-option", {"verify", "--catalogue", "game", "missions/good.mpk"}, 2},
    {"usage-misspelt-top-option", {"--verison"}, 2},
    {"usage-no-option-value", {"show", "missions/good.mpk", "--catalogues"}, 2},
    {"usage-info-no-file", {"info"}, 2},
    {"usage-show-two-files", {"show", "missions/good.mpk", "missions/odd.mpk"}, 2},
    {"usage-unknown-option", {"info", "--bogus", "missions/good.mpk"}, 2},
    {"usage-build-no-catalogues", {"build", "json/desert.json"}, 2},
    {"usage-no-catalogue-folder", {"verify", "--catalogues", "nowhere", "missions/good.mpk"}, 2},
    {"usage-no-catalogue-files", {"verify", "--catalogues", "json", "missions/good.mpk"}, 2},
    {"usage-build-no-name", {"build", "--catalogues", "game", "json/no-mission-name.json"}, 2},
    {"usage-no-jobs", {"verify", "-j", "0", "missions/good.mpk"}, 2},
    {"usage-bad-index", {"replace", "missions/good.mpk", "-1", "json/desert.json"}, 2},
    {"usage-pack-no-folder", {"pack", "nowhere", "out.mpk"}, 2},
    {"usage-diff-one-file", {"diff", "missions/good.mpk"}, 2},
    {"usage-diff-stdin-twice", {"diff", "-", "-"}, 2},
    {"usage-catalogues-only-alone", {"verify", "--catalogues-only"}, 2},
    {"usage-catalogues-only-and-files",
     {"verify", "--catalogues", "game", "--catalogues-only", "missions/good.mpk"},
     2},
    {"usage-verify-no-file", {"verify"}, 2},
    {"usage-textconv-json", {"show", "--textconv", "--json", "missions/good.mpk"}, 2},

    {"version", {"--version"}, 0},
};

// GoogleTest makes a new fixture object for each row, so whatever the rows share has to be static.
class MpkOutputTest : public testing::TestWithParam<OutputCase> {
  protected:
    // Runs once before the first row of the suite, so the fixtures are not made anew for every
    // row, and not at all when a filter leaves this suite out.
    static void SetUpTestSuite() { workspace_ = std::make_unique<Workspace>(); }
    // Destroys the workspace while the test program is still running; left to the static pointer,
    // that would wait until after main.
    static void TearDownTestSuite() { workspace_.reset(); }

    // Owned by the suite and valid only between SetUpTestSuite and TearDownTestSuite; a row may
    // use it but must not reset it.
    static std::unique_ptr<Workspace> workspace_;
};

// The definition that the static member needs outside its class. It starts out null, and no
// workspace is made during static initialization.
std::unique_ptr<Workspace> MpkOutputTest::workspace_;

// Reads the text one stream must equal: `verify-damaged` with `stdout` gives
// expected/verify-damaged.stdout under the test data folder. A file that is not there reads as
// empty text, so a row that prints nothing on a stream needs no file for it.
std::string Expected(const std::string& name, const char* stream) {
    return ReadFileTextOrEmpty(std::filesystem::path(MPK_TEST_DATA) / "expected" / (name + "." + stream));
}

// The one test body, run once for each row of kCases.
TEST_P(MpkOutputTest, PrintsWhatWasWrittenByHand) {
    const OutputCase& c = GetParam();
    // Standard input is /dev/null here, so a row cannot feed mpk any input. The captured output
    // lies in the scratch folder, outside the work folder, and is overwritten by the next row;
    // `result` holds its own copy of the text.
    MpkResult result = RunMpk(workspace_->work(), workspace_->scratch(), c.arguments);
    // A null `expected` must be caught before a string is made of it. The row show-good has none
    // and reads show-good.stdout; verify-json-in-4-processes names verify-json and is held to that
    // row's files.
    const std::string expected = c.expected != nullptr ? c.expected : c.name;
    // The comparison is exact, down to spaces and the last line break. EXPECT rather than ASSERT
    // lets a failing row go on, so that one run shows the differences in both streams and in the
    // status.
    EXPECT_EQ(result.out, Expected(expected, "stdout"));
    EXPECT_EQ(result.err, Expected(expected, "stderr"));
    EXPECT_EQ(result.exitStatus, c.exitStatus);
}

// Makes the row's name fit for GoogleTest, which takes only letters, digits and underscores in a
// parameter name: `info-three-packets` becomes `info_three_packets`. Two rows that differed only
// in a hyphen against an underscore would end up with the same name, which GoogleTest does not
// accept.
std::string CaseName(const testing::TestParamInfo<OutputCase>& info) {
    std::string name = info.param.name;
    // Works on a copy, because the row's own name, hyphens included, is still needed to find the
    // expected files.
    for (char& c : name) {
        if (c == '-') {
            c = '_';
        }
    }
    return name;
}

// Gives tests named like Cases/MpkOutputTest.PrintsWhatWasWrittenByHand/info_good, which a filter
// can pick out. Without CaseName the last part would be the row's position, and a row put in the
// middle would rename those after it.
INSTANTIATE_TEST_SUITE_P(Cases, MpkOutputTest, testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace mpk_tests
