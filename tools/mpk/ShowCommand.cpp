/*
 * Prints one mission as a text table or as JSON. RunShow loads the optional catalogues, reads the
 * mission and its stored profiles, and hands them to one of the two forms. For text, PrintMission
 * works out the profiles the catalogues give and passes each slot to PrintSlot, which sets them
 * beside the stored ones. The flag `marked` goes by reference from PrintMission down to
 * ChoiceText, so that the footnote on the asterisk appears only if some slot used it. A null
 * catalogue pointer selects the table with profiles alone.
 */
#include "tools/mpk/ShowCommand.h"

#include <algorithm>
#include <cstdio>

#include "mission/SlotChecks.h"
#include "mission/StoredProfiles.h"
#include "tools/mpk/Diagnostics.h"
#include "tools/mpk/JsonOutput.h"
#include "tools/mpk/MissionJson.h"
#include "tools/mpk/MissionRead.h"

namespace mpk {

namespace {

// Names and profiles have up to 23 characters each, so most lines line up.
constexpr std::size_t kNameColumn = 34;
constexpr std::size_t kProfileColumn = 24;

// Taking the larger of the two widths means that a text longer than its column is kept whole and
// pushes the rest of the line to the right; a bare resize would cut it.
std::string Padded(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

std::string StoredText(const std::optional<std::string>& stored) {
    return stored.value_or("-");
}

// A unit or pilot with catalogues: "-" for position 0 (nothing chosen), "?" for a position outside its list,
// else the name; then the stored profile in parentheses, and "*" with the catalogues' profile where the
// stored one differs.
std::string ChoiceText(int32_t position, const std::optional<std::string>& name,
                       const std::optional<std::string>& stored, const std::optional<std::string>& expected,
                       bool& marked) {
    // This returns before the comparison, so a slot with nothing chosen and nothing stored is
    // never marked. Position 0 with a stored profile goes on and shows as "- (profile)".
    if (position == 0 && !stored) {
        return "-";
    }
    std::string text = position == 0 ? "-" : name.value_or("?");
    text += " (" + StoredText(stored) + ")";
    // With name N, stored profile a and expected profile b, a difference gives "N (a) *b". Reading
    // `*expected` relies on ProfileDiffers being true only when there is an expected profile. The
    // flag is set here and never cleared, since it gathers the whole table.
    if (mission::ProfileDiffers(stored, expected)) {
        text += " *" + *expected;
        marked = true;
    }
    return text;
}

void PrintSlot(std::ostream& out, int slot, const mission::SlotEntry& entry,
               const mission::SlotProfiles& stored, const mission::SlotProfiles& expected,
               const CatalogueSet* catalogues, bool& marked) {
    char line[64];
    // The widths add up to 28 characters and must stay in step with the heading in PrintMission.
    // The string from TypeLetter lives until the end of this statement, long enough for its
    // c_str().
    std::snprintf(line, sizeof line, "    %4d  %-4s  %5d  %5d", slot, TypeLetter(entry.unitType).c_str(),
                  entry.unitPosition, entry.pilotPosition);
    out << line;
    if (catalogues == nullptr) {
        out << "  " << Padded(StoredText(stored.unitProfile), kProfileColumn) << "  "
            << StoredText(stored.pilotProfile) << '\n';
        return;
    }
    // A unit type above the last known one is not looked up; its missing name then shows as "?"
    // unless the position is 0.
    bool known = entry.unitType <= mission::kUnitTypeVehicle;
    std::string unit = ChoiceText(
        entry.unitPosition, known ? catalogues->UnitName(entry.unitType, entry.unitPosition) : std::nullopt,
        stored.unitProfile, expected.unitProfile, marked);
    std::string pilot = ChoiceText(entry.pilotPosition, catalogues->PilotName(entry.pilotPosition),
                                   stored.pilotProfile, expected.pilotProfile, marked);
    out << "  " << Padded(unit, kNameColumn) << "  " << pilot << '\n';
}

void PrintDescription(std::ostream& out, const std::vector<uint8_t>& bytes) {
    out << "  description\n";
    // The text ends at the first zero byte, or at the end of the bytes when there is none.
    std::string text(bytes.begin(), std::find(bytes.begin(), bytes.end(), uint8_t{0}));
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        out << "    " << line << '\n';
        // Stepping past the newline keeps empty lines inside the text but adds none after a final
        // newline: "a\r\n\r\nb\n" prints a, an empty line and b.
        start = end == std::string::npos ? text.size() : end + 1;
    }
}

}  // namespace

void PrintMission(std::ostream& out, const std::string& name, const mission::MissionRecord& record,
                  const mission::ProfileTable& stored, const CatalogueSet* catalogues) {
    if (!name.empty()) {
        out << name << '\n';
    }
    out << "  mission file     " << record.missionName << '\n';
    out << "  map file         " << record.mapFileName << '\n';
    out << "  purchase file    " << record.purchaseFile << '\n';
    out << "  mission name     " << record.longMissionName << '\n';
    out << "  long map name    " << record.longMapName << '\n';
    out << "  resource points  " << static_cast<int32_t>(record.numPoints) << '\n';
    out << "  drop cheat       " << (record.hasDropCheat ? "yes" : "no") << '\n';
    out << "  quick start      " << (record.hasQuickStart ? "yes" : "no, so every slot is empty") << '\n';
    // Without catalogues this table stays empty, and PrintSlot returns before it would use it.
    mission::ProfileTable expected =
        catalogues != nullptr ? catalogues->ProfilesOf(record.slotTable) : mission::ProfileTable{};
    bool marked = false;
    for (int side = 0; side < mission::kSideCount; ++side) {
        out << "  " << mission::SideName(side) << '\n';
        out << "    slot  type   unit  pilot  ";
        if (catalogues != nullptr) {
            out << Padded("unit name (profile)", kNameColumn) << "  pilot name (profile)\n";
        } else {
            out << Padded("unit profile", kProfileColumn) << "  pilot profile\n";
        }
        for (int slot = 0; slot < mission::kSlotsPerSide; ++slot) {
            PrintSlot(out, slot, record.slotTable[side][slot], stored[side][slot], expected[side][slot],
                      catalogues, marked);
        }
    }
    if (marked) {
        out << "  * the profile the catalogues give, where the file stores another one or none\n";
    }
    PrintDescription(out, record.description);
}

int RunShow(const std::string& file, const std::optional<std::string>& catalogueDir, ShowForm form,
            std::ostream& out, std::ostream& err) {
    CatalogueSet catalogues;
    // Catalogues that fail to load end the command with the usage status before the mission is
    // read, in the text conversion form too.
    if (!LoadOptionalCatalogues(catalogueDir, catalogues, err)) {
        return kExitUsage;
    }
    MissionInput input = ResolveMissionInput(file);
    mission::MissionRecord record;
    MissionFailure failure;
    if (!ReadMission(input, record, failure)) {
        ReportFileError(err, file, DescribeMissionFailure(failure));
        if (form == ShowForm::TextConversion) {
            // git gives up the whole diff when a conversion fails; the reason as the file's text shows
            // the change instead.
            out << "not a readable mission: " << DescribeMissionFailure(failure) << '\n';
            return kExitGood;
        }
        return kExitProblems;
    }
    // Without quick start the table stays empty, so no slot shows a stored profile.
    mission::ProfileTable stored{};
    if (record.hasQuickStart) {
        (void)mission::ReadStoredProfiles(input.path, stored);  // a file that Open read has its force blocks
    }
    const CatalogueSet* names = catalogueDir ? &catalogues : nullptr;
    if (form == ShowForm::Json) {
        out << DumpJson(MissionToJson(record, stored, names));
    } else {
        // git names the files of a diff itself, by paths of its own choosing.
        PrintMission(out, form == ShowForm::TextConversion ? std::string() : file, record, stored, names);
    }
    return kExitGood;
}

}  // namespace mpk
