// Fuzz target of the catalogue reader: the input as a mech, a vehicle and a pilot catalogue, each followed
// by its list order and every lookup a list or the command-line tool makes of it.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/CataloguePieces.h"
#include "fuzz/ScratchFile.h"
#include "platform/text/ListCollation.h"
#include "tests/support/CatalogueOracles.h"

namespace fuzz {

namespace {

using catalogue::Catalogue;
using catalogue::CatalogueKind;
using fuzz::Require;

// The lines of the input as a reading one character at a time gives them, the plain path of a load's split;
// nothing where the input cannot be read that way.
std::optional<std::vector<std::string>> PlainLines(const uint8_t* data, std::size_t size) {
    std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    for (const std::string& piece : test_support::ReadPieces(file)) {
        lines.push_back(test_support::StoredLine(piece));
    }
    std::fclose(file);
    return lines;
}

// The fast paths of a load against the plain ones: the lines of the plain reading, and the names in the
// order of a stable sort with the collation.
void CompareWithThePlainPaths(const Catalogue& catalogue,
                              const std::optional<std::vector<std::string>>& plainLines) {
    if (plainLines.has_value()) {
        Require(catalogue.lines() == *plainLines, "the lines are those of the plain reading");
    }
    std::vector<std::string> names;
    for (uint32_t r = 0; r < catalogue.RecordCount(); ++r) {
        names.emplace_back(catalogue.Line(int64_t{r} * catalogue::LinesPerRecord(catalogue.kind())));
    }
    std::vector<uint32_t> order(names.size());
    std::iota(order.begin(), order.end(), uint32_t{0});
    std::stable_sort(order.begin(), order.end(), [&names](uint32_t x, uint32_t y) {
        return platform::text::Compare(names[x], names[y]) < 0;
    });
    for (std::size_t p = 0; p < order.size(); ++p) {
        Require(catalogue.listNames()[p] == names[order[p]], "the list order is that of the plain sort");
    }
}

void Exercise(Catalogue& catalogue, const std::string& path,
              const std::optional<std::vector<std::string>>& plainLines) {
    Require(catalogue.Load(path), "a catalogue file that exists is read");
    CompareWithThePlainPaths(catalogue, plainLines);
    const uint32_t records = catalogue.RecordCount();
    Require(catalogue.listMap().size() == records && catalogue.listNames().size() == records,
            "the list order has one entry per record");
    for (int32_t position = 0; position < static_cast<int32_t>(records); ++position) {
        const std::optional<int32_t> record = catalogue.RecordAtPosition(position);
        Require(record.has_value() && *record >= 0 && static_cast<uint32_t>(*record) < records,
                "a list position shows a record");
    }
    Require(!catalogue.RecordAtPosition(-1) && !catalogue.RecordAtPosition(static_cast<int32_t>(records)),
            "positions outside the list show no record");
    Require(catalogue.Line(-1) == nullptr && catalogue.Line(catalogue.lineCount()) == nullptr,
            "lines outside the file are none");
    for (const std::string& name : catalogue.listNames()) {
        const std::optional<int32_t> position = catalogue.PositionOfName(name);
        Require(position.has_value() && catalogue.listNames()[static_cast<std::size_t>(*position)] == name,
                "a listed name is found at a position holding it");
        std::string upper = name;
        for (char& c : upper) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        // Whether the folded name is found depends on the others; the search must only stay in bounds.
        (void)catalogue.PositionOfName(upper);
    }
    // Every lookup, in and just outside the records, must stay within the lines read; what it gives is not
    // checked here.
    for (int32_t r = -1; r <= static_cast<int32_t>(records); ++r) {
        (void)catalogue.MechName(r);
        for (uint32_t type = 0; type < 4; ++type) {
            (void)catalogue.MechProfile(r, type);
        }
        (void)catalogue.VehicleName(r);
        (void)catalogue.VehicleProfile(r);
        (void)catalogue.PilotName(r);
        (void)catalogue.PilotProfile(r);
    }
    catalogue.Free();
    Require(catalogue.lineCount() == 0 && catalogue.RecordCount() == 0, "Free releases the lines");
    catalogue.ReleaseListMap();
}

}  // namespace

}  // namespace fuzz

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzz::ScratchFile file("mech.dat");
    if (!file.Write(data, size)) {
        return 0;
    }
    // Every kind splits the same lines: the plain reading is made once.
    const std::optional<std::vector<std::string>> plainLines = PlainLines(data, size);
    for (CatalogueKind kind : {CatalogueKind::Mech, CatalogueKind::Vehicle, CatalogueKind::Pilot}) {
        Catalogue catalogue(kind);
        Exercise(catalogue, file.path(), plainLines);
    }
    return 0;
}
