/*
 * Builds a mission container from a JSON document and the catalogues of a directory. RunBuild
 * loads the catalogues first, because the units and pilots the document asks for by name or
 * position can only be resolved against them. PrepareSave turns the document into the input of the
 * mission writer, and that input is then saved under the given output name or one derived from the
 * mission name. Helpers return false with a message in a shared error string, which RunBuild
 * reports with an exit code.
 */
#include "tools/mpk/BuildCommand.h"

#include "mission/MissionWriter.h"
#include "mission/SlotChecks.h"
#include "tools/mpk/Diagnostics.h"
#include "tools/mpk/InputFiles.h"
#include "tools/mpk/JsonInput.h"
#include "tools/mpk/StandardOutput.h"

namespace mpk {

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The list position a unit or pilot request stands for: its position, its name's position, or 0 (none).
bool ResolveChoice(const ChoiceRequest& choice, const catalogue::Catalogue& list, const std::string& what,
                   const std::string& listName, int32_t& position, std::string& error) {
    const std::vector<std::string>& names = list.listNames();
    // A position given alone is taken unchecked here; ResolveSlots runs CheckSlots over the
    // finished table. With a name as well, both must agree: position 3 with "Vesper" passes only
    // if names[3] is "Vesper".
    if (choice.position) {
        position = *choice.position;
        if (!choice.name) {
            return true;
        }
        // The sign test comes first, since -1 cast to size_t would become a huge index. The
        // message below relies on inList too, and looks up the name only when the position is in
        // the list.
        bool inList = position >= 0 && static_cast<std::size_t>(position) < names.size();
        if (inList && names[static_cast<std::size_t>(position)] == *choice.name) {
            return true;
        }
        error = what + " position " + std::to_string(position) +
                (inList ? " is " + Quoted(names[static_cast<std::size_t>(position)]) + " in the " + listName +
                              " list"
                        : " lies outside the " + listName + " list") +
                ", not " + Quoted(*choice.name);
        return false;
    }
    if (!choice.name) {
        position = 0;
        return true;
    }
    std::optional<int32_t> found = list.PositionOfName(*choice.name);
    if (!found) {
        error = "the " + listName + " list holds no " + Quoted(*choice.name);
        return false;
    }
    position = *found;
    return true;
}

bool ResolveSlots(const MissionDocument& document, const CatalogueSet& catalogues, mission::SlotTable& table,
                  std::string& error) {
    // Every slot of both sides is resolved, also those with no request, which get position 0. The
    // first failure ends the walk, and its message is prefixed with the side and slot.
    for (int side = 0; side < mission::kSideCount; ++side) {
        for (int slot = 0; slot < mission::kSlotsPerSide; ++slot) {
            const SlotRequest& request = document.slots[side][slot];
            mission::SlotEntry& entry = table[side][slot];
            entry.unitType = request.unitType;
            std::string why;
            if (!ResolveChoice(request.unit, catalogues.UnitList(request.unitType), "unit",
                               UnitListName(request.unitType), entry.unitPosition, why) ||
                !ResolveChoice(request.pilot, catalogues.pilots, "pilot", "pilot", entry.pilotPosition,
                               why)) {
                error = std::string(mission::SideName(side)) + " slot " + std::to_string(slot) + ": " + why;
                return false;
            }
        }
    }
    // Checked only once the table is complete; of the problems found, just the first is reported.
    std::vector<mission::SlotProblem> problems = mission::CheckSlots(table, catalogues);
    if (!problems.empty()) {
        error = mission::DescribeSlotProblem(problems.front());
        return false;
    }
    return true;
}

bool ReadDocument(const std::string& jsonFile, MissionDocument& document, std::string& error) {
    std::string text;
    nlohmann::json json;
    // The && chain stops at the first step that fails, so error keeps that step's message.
    return ReadWholeInput(jsonFile, kMaxWholeInput, "mpk reads of a JSON document", text, error) &&
           ParseJsonText(text, json, error) && MissionFromJson(json, document, error);
}

}  // namespace

// Returns -1 with error set when the slots do not resolve, otherwise the result of
// PrepareSaveInput, which RunBuild reports as the number of pilots drawn.
int PrepareSave(const MissionDocument& document, const CatalogueSet& catalogues,
                mission::PilotGenerator& generator, mission::MissionSaveInput& input, std::string& error) {
    // Clears whatever the caller's input held, so nothing from an earlier mission carries over.
    input = mission::MissionSaveInput{};
    if (!ResolveSlots(document, catalogues, input.slotTable, error)) {
        return -1;
    }
    input.purchaseFile = document.purchaseFile;
    input.missionName = document.missionName;
    input.longMissionName = document.longMissionName;
    input.longMapName = document.longMapName;
    input.mapFileName = document.mapFileName;
    input.numPoints = document.numPoints;
    input.dropCheat = document.dropCheat;
    input.description = document.description;
    return mission::PrepareSaveInput(input, catalogues, generator);
}

int RunBuild(const std::string& jsonFile, const std::string& catalogueDir,
             const std::optional<std::string>& outputFile, std::ostream& out, std::ostream& err) {
    CatalogueSet catalogues;
    std::string error;
    if (!LoadCatalogues(catalogueDir, catalogues, error)) {
        ReportError(err, error);
        return kExitUsage;
    }
    MissionDocument document;
    if (!ReadDocument(jsonFile, document, error)) {
        ReportFileError(err, jsonFile, error);
        return kExitProblems;
    }
    mission::MissionSaveInput input;
    int drawn = PrepareSave(document, catalogues, mission::ProcessPilotGenerator(), input, error);
    if (drawn < 0) {
        ReportFileError(err, jsonFile, error);
        return kExitProblems;
    }
    // Tested after the slots are resolved, so a bad slot is reported before a missing name. An
    // explicit output file makes an empty missionName acceptable here.
    if (!outputFile && document.missionName.empty()) {
        ReportFileError(err, jsonFile, "the mission has no missionName to name its file: give -o FILE");
        return kExitUsage;
    }
    // The extension is added only to the derived name: missionName "Ridge" gives Ridge.mpk, while
    // a name from -o is used exactly as given.
    std::string target = outputFile ? *outputFile : document.missionName + ".mpk";
    // Holds input by reference, so it must not be called after RunBuild returns.
    auto save = [&input](const std::string& path, std::string& why) {
        mission::SaveFailure failure;
        if (mission::SaveMissionFile(path, input, failure)) {
            return true;
        }
        why = "cannot save: " + failure.what + ": " + StatusInWords(failure.status);
        return false;
    };
    std::string report = target + ": built from " + jsonFile + ", " + std::to_string(drawn) +
                         (drawn == 1 ? " pilot" : " pilots") + " drawn";
    return WriteOutputAndReport(target, save, report, out, err);
}

}  // namespace mpk
