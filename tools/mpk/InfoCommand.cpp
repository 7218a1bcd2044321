/*
 * Describes container files one after another, as text or as a single JSON document. RunInfo
 * resolves each argument, reads its layout through ReadLayoutForInfo and hands it to the text or
 * the JSON formatter. The formatters only read the layout, and both take the number of unlisted
 * entries from the same subtraction. A file that cannot be read is reported and skipped, so the
 * ones after it are still described.
 */
#include "tools/mpk/InfoCommand.h"

#include <cstdio>

#include "fileio/PacketedFile.h"
#include "tools/mpk/Diagnostics.h"
#include "tools/mpk/InputFiles.h"
#include "tools/mpk/JsonOutput.h"

namespace mpk {

namespace {

std::string CheckWordLine(const ContainerLayout& layout) {
    switch (layout.checkState) {
        case CheckWordState::None:
            return "none";
        case CheckWordState::Unfinished:
            return Hex32(layout.checkWord) + ", unfinished: the checksum is not tested";
        case CheckWordState::Holds:
            return Hex32(layout.checkWord) + ", checksum holds";
        case CheckWordState::Fails:
            break;
    }
    // A file below the minimum length can arrive here with the Fails state too, so the size is
    // tested before an expected and a found checksum are printed.
    if (layout.fileSize < packetfile::MinimumTableFileLength) {
        return Hex32(layout.checkWord) + ", not tested in a file of fewer than 12 bytes";
    }
    return Hex32(layout.checkWord) + ", checksum fails: expected " + Hex32(layout.checksum) + ", found " +
           Hex32(layout.checkWord);
}

std::string DataStartLine(const ContainerLayout& layout) {
    if (!layout.dataStart) {
        return "none";
    }
    std::string line = std::to_string(*layout.dataStart);
    // A negative count means there is no table, while 0 is a table that declares no packets: a
    // start of 24 gives "24, no table" for -1 and "24, 0 packets" for 0.
    if (layout.declaredCount < 0) {
        return line + ", no table";
    }
    return line + ", " + std::to_string(layout.declaredCount) +
           (layout.declaredCount == 1 ? " packet" : " packets");
}

void PrintEntries(std::ostream& out, const ContainerLayout& layout) {
    // With nothing listed, the heading and the count of unlisted entries are both left out.
    if (layout.entries.empty()) {
        return;
    }
    out << "  packet  type      offset  stored size\n";
    // The widths in the format are minimums. Three 10-digit numbers, a 20-character size, the
    // spaces and the line end make 59 characters, so 80 holds the longest line.
    char line[80];
    for (const PacketEntry& entry : layout.entries) {
        std::snprintf(line, sizeof line, "  %6u  %4u  %10u  %11lld\n", entry.index, entry.type, entry.offset,
                      static_cast<long long>(entry.StoredSize()));
        out << line;
    }
    // The subtraction is unsigned and needs entriesInFile to be at least the number listed: 100 in
    // the file with 64 listed leaves 36.
    uint64_t notListed = layout.entriesInFile - layout.entries.size();
    if (notListed > 0) {
        out << "  ... and " << notListed << (notListed == 1 ? " more entry" : " more entries")
            << " within the file, not listed\n";
    }
}

// Looks at the state alone, so a file too short to be tested is "fails" here, where CheckWordLine
// says "not tested".
const char* CheckStateName(CheckWordState state) {
    switch (state) {
        case CheckWordState::None:
            return "none";
        case CheckWordState::Unfinished:
            return "unfinished";
        case CheckWordState::Holds:
            return "holds";
        case CheckWordState::Fails:
            break;
    }
    return "fails";
}

// Reads the layout as info shows it: every entry of a sound table, the first few of one that cannot be right.
bool ReadLayoutForInfo(const std::string& path, ContainerLayout& layout, std::string& error) {
    if (!ReadContainerLayout(path, layout, error, kInfoListedEntries)) {
        return false;
    }
    // Whether the table is sound is known only after the capped read. A sound table of 100 entries
    // comes back cut to 64 and is read again without the cap; a damaged one stays cut.
    if (!HasTableProblems(layout) && layout.entries.size() < layout.entriesInFile) {
        return ReadContainerLayout(path, layout, error);
    }
    return true;
}

}  // namespace

void PrintContainerLayout(std::ostream& out, const std::string& name, const ContainerLayout& layout) {
    out << name << '\n';
    out << "  size        " << layout.fileSize << (layout.fileSize == 1 ? " byte\n" : " bytes\n");
    out << "  check word  " << CheckWordLine(layout) << '\n';
    out << "  data start  " << DataStartLine(layout) << '\n';
    PrintEntries(out, layout);
    for (const std::string& problem : layout.problems) {
        out << "  problem: " << problem << '\n';
    }
}

nlohmann::ordered_json ContainerLayoutToJson(const std::string& name, const ContainerLayout& layout) {
    using nlohmann::ordered_json;
    ordered_json json;
    json["file"] = name;
    json["size"] = layout.fileSize;
    // Without a check word, both the word and the checksum become null, since a number there would
    // pass for a real value.
    bool hasWord = layout.checkState != CheckWordState::None;
    json["checkWord"] = hasWord ? ordered_json(layout.checkWord) : ordered_json(nullptr);
    json["checkState"] = CheckStateName(layout.checkState);
    json["checksum"] = hasWord ? ordered_json(layout.checksum) : ordered_json(nullptr);
    json["dataStart"] = layout.dataStart ? ordered_json(*layout.dataStart) : ordered_json(nullptr);
    // The key stays present as null when there is no data start or no table; a declared 0 is
    // written as 0.
    json["declaredPackets"] = layout.dataStart && layout.declaredCount >= 0
                                  ? ordered_json(layout.declaredCount)
                                  : ordered_json(nullptr);
    ordered_json packets = ordered_json::array();
    for (const PacketEntry& entry : layout.entries) {
        ordered_json packet;
        packet["index"] = entry.index;
        packet["type"] = entry.type;
        packet["offset"] = entry.offset;
        packet["storedSize"] = entry.StoredSize();
        packets.push_back(std::move(packet));
    }
    json["packets"] = std::move(packets);
    json["packetsNotListed"] = layout.entriesInFile - layout.entries.size();
    json["problems"] = layout.problems;
    return json;
}

int RunInfo(const std::vector<std::string>& files, bool asJson, std::ostream& out, std::ostream& err) {
    int exit = kExitGood;
    bool first = true;
    nlohmann::ordered_json described = nlohmann::ordered_json::array();
    for (const std::string& file : files) {
        MissionInput input = ResolveMissionInput(file);
        ContainerLayout layout;
        std::string error = input.refusal;
        // A refusal from ResolveMissionInput short-circuits the test, so such an input is never
        // handed to the reader.
        if (!error.empty() || !ReadLayoutForInfo(input.path, layout, error)) {
            ReportFileError(err, file, error);
            if (asJson) {
                // Each inner pair begins with a string, so nlohmann builds one object with two
                // keys, not nested arrays.
                described.push_back({{"file", file}, {"error", error}});
            }
            exit = kExitProblems;
            continue;
        }
        // A layout with problems still gets described; only the exit code changes.
        if (!layout.problems.empty()) {
            exit = kExitProblems;
        }
        if (asJson) {
            described.push_back(ContainerLayoutToJson(file, layout));
            continue;
        }
        if (!first) {
            out << '\n';
        }
        // Cleared only once a description is about to be printed, so an unreadable first file
        // leaves no blank line at the top.
        first = false;
        PrintContainerLayout(out, file, layout);
    }
    if (asJson) {
        nlohmann::ordered_json report;
        report["format"] = kInfoFormat;
        report["files"] = std::move(described);
        out << DumpJson(report);
    }
    return exit;
}

}  // namespace mpk
