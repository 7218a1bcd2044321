/*
 * Runs the catalogue checker over the mech, vehicle and pilot files of a game folder and turns
 * what it finds into text or JSON. CheckGameCatalogues fills a list with one report per file it
 * reads, and the other functions work from that list without going back to the disk. Both output
 * forms pass messages through ForOutput, since a finding may quote bytes that are not UTF-8.
 */
#include "tools/mpk/CatalogueReport.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "tools/mpk/Latin1.h"

namespace mpk {

namespace {

// A catalogue is a small text file; one read of it whole is what the reader does too.
bool ReadWhole(const std::string& path, std::string& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream whole;
    // An empty file inserts nothing, which sets failbit on `whole` but not on `file`, so it counts
    // as read and goes on to the checks with no bytes.
    whole << file.rdbuf();
    bytes = whole.str();
    return !file.bad();
}

// Messages quote the file's bytes: valid UTF-8 goes out as it is, anything else byte by byte.
std::string ForOutput(const std::string& message) {
    // nlohmann's dump throws by default on a string that is not valid UTF-8, so a raw quote would
    // break the JSON form.
    std::size_t badAt = 0;
    return catalogue::IsUtf8(message, badAt) ? message : BytesToUtf8(message);
}

}  // namespace

bool CheckGameCatalogues(const std::string& gameDir, std::vector<CatalogueFileReport>& reports,
                         std::string& error) {
    reports.clear();
    for (const catalogue::CatalogueKind kind :
         {catalogue::CatalogueKind::Mech, catalogue::CatalogueKind::Vehicle,
          catalogue::CatalogueKind::Pilot}) {
        CatalogueFileReport report;
        report.path = catalogue::CataloguePath(kind, gameDir, '/');
        std::string bytes;
        if (!ReadWhole(report.path, bytes)) {
            error = report.path + ": cannot read the catalogue";
            return false;
        }
        report.findings = catalogue::CheckCatalogueText(bytes, kind);
        reports.push_back(std::move(report));
    }
    return true;
}

bool HasCatalogueFindings(const std::vector<CatalogueFileReport>& reports) {
    for (const CatalogueFileReport& report : reports) {
        if (!report.findings.empty()) {
            return true;
        }
    }
    return false;
}

void PrintCatalogueFindings(std::ostream& out, const std::vector<CatalogueFileReport>& reports) {
    std::size_t withFindings = 0;
    for (const CatalogueFileReport& report : reports) {
        // A file counts once however many findings it has: 2, 0 and 1 findings give "3 catalogues
        // checked: 1 good, 2 with findings".
        withFindings += report.findings.empty() ? 0 : 1;
        for (const catalogue::CatalogueFinding& finding : report.findings) {
            out << report.path << ':' << finding.line << ": " << ForOutput(finding.message) << '\n';
        }
    }
    out << reports.size() << (reports.size() == 1 ? " catalogue" : " catalogues")
        << " checked: " << reports.size() - withFindings << " good, " << withFindings << " with findings\n";
}

nlohmann::ordered_json CatalogueFindingsToJson(const std::vector<CatalogueFileReport>& reports) {
    // Starting from array() makes a run without findings print as [] and not as null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const CatalogueFileReport& report : reports) {
        for (const catalogue::CatalogueFinding& finding : report.findings) {
            list.push_back({{"file", report.path},
                            {"line", finding.line},
                            {"kind", catalogue::FindingKindName(finding.kind)},
                            {"message", ForOutput(finding.message)}});
        }
    }
    return list;
}

}  // namespace mpk
