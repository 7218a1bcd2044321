#include "tools/mpk/ShowCommand.h"

#include <algorithm>
#include <cstdio>

#include "mission/MissionReader.h"
#include "tools/mpk/Diagnostics.h"
#include "tools/mpk/MissionJson.h"
#include "tools/mpk/SlotChecks.h"
#include "tools/mpk/VerifyCommand.h"

namespace mpk {

namespace {

// "-" for position 0 (nothing chosen), "?" for a position outside its list, else the name and its profile.
std::string ChoiceText(int32_t position, const std::optional<std::string>& name,
                       const std::optional<std::string>& profile) {
    if (position == 0) {
        return "-";
    }
    if (!name) {
        return "?";
    }
    return *name + " (" + profile.value_or("?") + ")";
}

// The unit column: names and profiles have up to 23 characters each, so most lines line up.
std::string Padded(std::string text) {
    text.resize(std::max<std::size_t>(text.size(), 34), ' ');
    return text;
}

void PrintSlot(std::ostream& out, int slot, const mission::SlotEntry& entry, const CatalogueSet* catalogues) {
    char line[64];
    std::snprintf(line, sizeof line, "    %4d  %-4s  %5d  %5d", slot, TypeLetter(entry.unitType).c_str(),
                  entry.unitPosition, entry.pilotPosition);
    out << line;
    if (catalogues != nullptr) {
        bool known = entry.unitType <= mission::kUnitTypeVehicle;
        std::string unit =
            ChoiceText(entry.unitPosition,
                       known ? catalogues->UnitName(entry.unitType, entry.unitPosition) : std::nullopt,
                       known ? catalogues->UnitProfile(entry.unitType, entry.unitPosition) : std::nullopt);
        std::string pilot = ChoiceText(entry.pilotPosition, catalogues->PilotName(entry.pilotPosition),
                                       catalogues->PilotProfile(entry.pilotPosition));
        out << "  " << Padded(unit) << "  " << pilot;
    }
    out << '\n';
}

void PrintDescription(std::ostream& out, const std::vector<uint8_t>& bytes) {
    out << "  description\n";
    std::string text(bytes.begin(), std::find(bytes.begin(), bytes.end(), uint8_t{0}));
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        out << "    " << line << '\n';
        start = end == std::string::npos ? text.size() : end + 1;
    }
}

}  // namespace

void PrintMission(std::ostream& out, const std::string& name, const mission::MissionRecord& record,
                  const CatalogueSet* catalogues) {
    out << name << '\n';
    out << "  mission file     " << record.missionName << '\n';
    out << "  map file         " << record.mapFileName << '\n';
    out << "  purchase file    " << record.purchaseFile << '\n';
    out << "  mission name     " << record.longMissionName << '\n';
    out << "  long map name    " << record.longMapName << '\n';
    out << "  resource points  " << static_cast<int32_t>(record.numPoints) << '\n';
    out << "  drop cheat       " << (record.hasDropCheat ? "yes" : "no") << '\n';
    out << "  quick start      " << (record.hasQuickStart ? "yes" : "no, so every slot is empty") << '\n';
    for (int side = 0; side < mission::kSideCount; ++side) {
        out << "  " << SideName(side) << '\n';
        out << "    slot  type   unit  pilot";
        if (catalogues != nullptr) {
            out << "  " << Padded("unit name (profile)") << "  pilot name (profile)";
        }
        out << '\n';
        for (int slot = 0; slot < mission::kSlotsPerSide; ++slot) {
            PrintSlot(out, slot, record.slotTable[side][slot], catalogues);
        }
    }
    PrintDescription(out, record.description);
}

int RunShow(const std::string& file, const std::optional<std::string>& catalogueDir, bool asJson,
            std::ostream& out, std::ostream& err) {
    CatalogueSet catalogues;
    if (catalogueDir) {
        std::string error;
        if (!LoadCatalogues(*catalogueDir, catalogues, error)) {
            ReportError(err, error);
            return kExitUsage;
        }
    }
    mission::MissionRecord record;
    mission::ReadFailure failure;
    if (!mission::ReadMissionFile(file, record, failure)) {
        ReportFileError(err, file, DescribeReadFailure(failure));
        return kExitProblems;
    }
    const CatalogueSet* names = catalogueDir ? &catalogues : nullptr;
    if (asJson) {
        out << MissionToJson(record, names).dump(2) << '\n';
    } else {
        PrintMission(out, file, record, names);
    }
    return kExitGood;
}

}  // namespace mpk
