#pragma once

// The catalogue checks of `mpk verify --catalogues DIR` (catalogue/CatalogueCheck.h) on the three files of
// a game folder, and their two forms: one text line per finding, "FILE:LINE: what is wrong", as compilers
// and editors name a place in a file, then a count; and the JSON list of the verify report.

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/CatalogueCheck.h"

namespace mpk {

struct CatalogueFileReport {
    std::string path;  // as the report names it: DIR/data/ostrel/mech.dat
    std::vector<catalogue::CatalogueFinding> findings;
};

// Checks mech.dat, vehicle.dat and pilot.dat below `gameDir`, in this order. False with the reason in
// `error` when one cannot be read (LoadCatalogues has said so already for a missing one).
bool CheckGameCatalogues(const std::string& gameDir, std::vector<CatalogueFileReport>& reports,
                         std::string& error);

// Whether any file has a finding.
bool HasCatalogueFindings(const std::vector<CatalogueFileReport>& reports);

// The text form: the findings, then "3 catalogues checked: 2 good, 1 with findings".
void PrintCatalogueFindings(std::ostream& out, const std::vector<CatalogueFileReport>& reports);

// The JSON form: one object per finding, {"file", "line", "kind", "message"}.
nlohmann::ordered_json CatalogueFindingsToJson(const std::vector<CatalogueFileReport>& reports);

}  // namespace mpk
