// Loading the three catalogues together against loading them one after the other with Load.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileServices.h"
#include "tests/support/FaultInjectingFileServices.h"
#include "tests/support/Processors.h"
#include "tests/support/ScratchDirectory.h"

namespace catalogue_tests {
namespace {

using catalogue::Catalogue;
using catalogue::CatalogueKind;

const std::array<const char*, 3> kFiles = {"data/ostrel/mech.dat", "data/ostrel/vehicle.dat",
                                           "data/ostrel/pilot.dat"};
const std::array<const char*, 3> kPaths = {catalogue::kMechCataloguePath, catalogue::kVehicleCataloguePath,
                                           catalogue::kPilotCataloguePath};

// A catalogue file of `records` records of `lines` lines: names that repeat in other letter cases, a long
// name that shifts the records after it, carriage returns before some line feeds.
std::string MakeCatalogue(uint32_t records, uint32_t lines, uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes = "(none)\n";
    for (uint32_t l = 1; l < lines; ++l) {
        bytes += "none_profile\n";
    }
    for (uint32_t r = 1; r < records; ++r) {
        std::string name = (random() % 3 == 0 ? "GRUN " : "grun ") + std::to_string(random() % (records / 2));
        if (r == records / 2) {
            name = "a name that is longer than any line may be";
        }
        bytes += name + (random() % 5 == 0 ? "\r\n" : "\n");
        for (uint32_t l = 1; l < lines; ++l) {
            bytes += "profile_" + std::to_string(r) + "_" + std::to_string(l) + "\n";
        }
    }
    return bytes;
}

struct Catalogues {
    Catalogue mech{CatalogueKind::Mech};
    Catalogue vehicle{CatalogueKind::Vehicle};
    Catalogue pilot{CatalogueKind::Pilot};

    std::array<Catalogue*, 3> All() { return {&mech, &vehicle, &pilot}; }

    std::vector<bool> LoadOneByOne() {
        std::vector<bool> loaded;
        for (std::size_t i = 0; i < kPaths.size(); ++i) {
            loaded.push_back(All()[i]->Load(kPaths[i]));
        }
        return loaded;
    }

    std::vector<bool> LoadAllTogether() {
        const catalogue::CatalogueFile files[] = {
            {&mech, kPaths[0]}, {&vehicle, kPaths[1]}, {&pilot, kPaths[2]}};
        return catalogue::LoadTogether(files);
    }
};

void ExpectSameCatalogue(const Catalogue& expected, const Catalogue& actual) {
    EXPECT_EQ(actual.lines(), expected.lines());
    EXPECT_EQ(actual.listMap(), expected.listMap());
    EXPECT_EQ(actual.listNames(), expected.listNames());
}

struct TogetherCase {
    const char* name;
    std::array<std::optional<std::string>, 3> files;  // none: the file is missing
    int failingRead;                                  // the read call of the file services that fails, or 0
    std::vector<bool> loaded;
};

void PrintTo(const TogetherCase& c, std::ostream* out) {
    *out << c.name;
}

class CatalogueLoadTogether : public ::testing::TestWithParam<TogetherCase> {};

// The processors a load together runs on: one (no worker beside the caller), two (one worker, and the
// files shared out as the threads come free) and all of them (0).
constexpr std::array<int, 3> kProcessorCounts = {1, 2, 0};

// Every set starts from the same earlier load, so a failed load shows that it keeps the listMap as Load
// does; the reads go in the order given, so a fault in the nth read hits the same file either way.
TEST_P(CatalogueLoadTogether, GivesWhatTheLoadsOneAfterTheOtherGive) {
    const TogetherCase& c = GetParam();
    test_support::CurrentScratchDirectory scratch;
    const std::array<uint32_t, 3> linesPerRecord = {4, 2, 2};
    for (std::size_t i = 0; i < kFiles.size(); ++i) {
        scratch.WriteFile(kFiles[i], MakeCatalogue(40, linesPerRecord[i], 100 + static_cast<uint32_t>(i)));
    }
    Catalogues oneByOne;
    std::array<Catalogues, kProcessorCounts.size()> together;
    ASSERT_EQ(oneByOne.LoadOneByOne(), (std::vector<bool>{true, true, true}));
    for (Catalogues& set : together) {
        ASSERT_EQ(set.LoadOneByOne(), (std::vector<bool>{true, true, true}));
    }
    for (std::size_t i = 0; i < kFiles.size(); ++i) {
        if (c.files[i]) {
            scratch.WriteFile(kFiles[i], *c.files[i]);
        } else {
            std::filesystem::remove(scratch.Path() / kFiles[i]);
        }
    }

    // Each way of loading under its own services, which fail the same read.
    const auto withFaults = [&c](const std::function<std::vector<bool>()>& load) {
        platform::files::FaultInjectingFileServices faults;
        platform::files::ScopedFileServices installed(faults);
        if (c.failingRead > 0) {
            faults.FailCall(platform::files::FileCall::Read, c.failingRead, platform::files::ErrorIoDevice);
        }
        return load();
    };
    const std::vector<bool> loadedOneByOne = withFaults([&oneByOne] { return oneByOne.LoadOneByOne(); });
    EXPECT_EQ(loadedOneByOne, c.loaded);
    for (std::size_t k = 0; k < kProcessorCounts.size(); ++k) {
        SCOPED_TRACE("processors: " + std::to_string(kProcessorCounts[k]));
        std::optional<test_support::PinnedToProcessors> pinned;
        if (kProcessorCounts[k] > 0) {
            pinned.emplace(kProcessorCounts[k]);
        }
        const std::vector<bool> loadedTogether =
            withFaults([&together, k] { return together[k].LoadAllTogether(); });
        EXPECT_EQ(loadedTogether, c.loaded);
        for (std::size_t i = 0; i < kFiles.size(); ++i) {
            SCOPED_TRACE(kFiles[i]);
            ExpectSameCatalogue(*oneByOne.All()[i], *together[k].All()[i]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueLoadTogether,
    ::testing::Values(
        TogetherCase{"all_three_large",
                     {MakeCatalogue(3000, 4, 1), MakeCatalogue(4000, 2, 2), MakeCatalogue(2500, 2, 3)},
                     0,
                     {true, true, true}},
        TogetherCase{"the_middle_one_missing",
                     {MakeCatalogue(300, 4, 4), std::nullopt, MakeCatalogue(300, 2, 5)},
                     0,
                     {true, false, true}},
        TogetherCase{"all_missing", {std::nullopt, std::nullopt, std::nullopt}, 0, {false, false, false}},
        TogetherCase{"the_first_read_fails",
                     {MakeCatalogue(200, 4, 6), MakeCatalogue(200, 2, 7), MakeCatalogue(200, 2, 8)},
                     1,
                     {false, true, true}},
        // Where processors are to spare, the second and third files are read by the workers that the reads
        // before them handed over to.
        TogetherCase{"a_read_by_a_worker_fails",
                     {MakeCatalogue(3000, 4, 9), MakeCatalogue(4000, 2, 10), MakeCatalogue(2500, 2, 11)},
                     2,
                     {true, false, true}},
        TogetherCase{"the_third_read_fails",
                     {MakeCatalogue(200, 4, 6), MakeCatalogue(200, 2, 7), MakeCatalogue(200, 2, 8)},
                     3,
                     {true, true, false}},
        TogetherCase{"empty_and_short_files",
                     {std::string(), std::string("one line without an end"), std::string("a\nb\nc")},
                     0,
                     {true, true, true}}),
    [](const ::testing::TestParamInfo<TogetherCase>& info) { return std::string(info.param.name); });

// The threads of this process, as the kernel lists them.
std::size_t ThreadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        ++count;
    }
    return count;
}

// Catalogues as small as the sample ones are indexed by the thread that read them, one after the other: a
// worker's start would cost more than the indexing, and a process that forks later has no thread to lose.
TEST(CatalogueLoadTogetherSmall, SmallCataloguesStartNoThread) {
    test_support::CurrentScratchDirectory scratch;
    const std::array<uint32_t, 3> linesPerRecord = {4, 2, 2};
    for (std::size_t i = 0; i < kFiles.size(); ++i) {
        scratch.WriteFile(kFiles[i], MakeCatalogue(200, linesPerRecord[i], 7 + static_cast<uint32_t>(i)));
    }
    Catalogues catalogues;
    const std::size_t before = ThreadCount();
    EXPECT_EQ(catalogues.LoadAllTogether(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(ThreadCount(), before);
    EXPECT_EQ(catalogues.pilot.RecordCount(), 200u);
}

}  // namespace
}  // namespace catalogue_tests
