// The sample catalogues of the example workspace: every record whole, the names distinct, and the empty
// choice "(none)" at list position 0, where the editor and Save take position 0 as no unit or no pilot.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "catalogue/Catalogue.h"

namespace catalogue_tests {

using namespace catalogue;

namespace {

using catalogue::Catalogue;
using catalogue::CatalogueKind;

struct SampleCase {
    const char* file;
    CatalogueKind kind;
    uint32_t records;  // "(none)" included
};

void PrintTo(const SampleCase& c, std::ostream* out) {
    *out << c.file;
}

class SampleCatalogues : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleCatalogues, AreWholeAndStartWithTheEmptyChoice) {
    const SampleCase& c = GetParam();
    std::filesystem::path path = std::filesystem::path(MPMU_WORKSPACE_DIR) / "data" / "ostrel" / c.file;
    Catalogue sample(c.kind);
    ASSERT_TRUE(sample.Load(path.string()));
    ASSERT_EQ(sample.RecordCount(), c.records);
    // No stray line and no line long enough to be split: every record's lines are where they belong.
    ASSERT_EQ(sample.lineCount(), c.records * catalogue::LinesPerRecord(c.kind));
    EXPECT_EQ(sample.listNames().front(), "(none)");

    std::set<std::string> folded;
    uint32_t perRecord = catalogue::LinesPerRecord(c.kind);
    for (uint32_t r = 0; r < sample.RecordCount(); ++r) {
        std::string name = sample.lines()[r * perRecord];
        EXPECT_FALSE(name.empty());
        std::string lower;
        for (char ch : name) {
            lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
        }
        EXPECT_TRUE(folded.insert(lower).second) << "two records named " << name;
        for (uint32_t k = 1; k < perRecord; ++k) {
            EXPECT_EQ(sample.lines()[r * perRecord + k].rfind("ostrel_", 0), 0u) << "record " << name;
        }
    }
    // Distinct names map one to one.
    std::set<int32_t> records(sample.listMap().begin(), sample.listMap().end());
    EXPECT_EQ(records.size(), sample.RecordCount());
}

INSTANTIATE_TEST_SUITE_P(Workspace, SampleCatalogues,
                         ::testing::Values(SampleCase{"mech.dat", CatalogueKind::Mech, 17},
                                           SampleCase{"vehicle.dat", CatalogueKind::Vehicle, 9},
                                           SampleCase{"pilot.dat", CatalogueKind::Pilot, 17}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace

}  // namespace catalogue_tests
