#include "tools/mpk/InfoCommand.h"

#include <cstdio>

#include "fileio/PacketedFile.h"
#include "tools/mpk/Diagnostics.h"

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
    if (layout.declaredCount < 0) {
        return line + ", no table";
    }
    return line + ", " + std::to_string(layout.declaredCount) +
           (layout.declaredCount == 1 ? " packet" : " packets");
}

void PrintEntries(std::ostream& out, const ContainerLayout& layout) {
    if (layout.entries.empty()) {
        return;
    }
    out << "  packet  type      offset  stored size\n";
    char line[80];
    for (const PacketEntry& entry : layout.entries) {
        std::snprintf(line, sizeof line, "  %6u  %4u  %10u  %11lld\n", entry.index, entry.type, entry.offset,
                      static_cast<long long>(entry.StoredSize()));
        out << line;
    }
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

int RunInfo(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    int exit = kExitGood;
    bool first = true;
    for (const std::string& file : files) {
        ContainerLayout layout;
        std::string error;
        if (!ReadContainerLayout(file, layout, error)) {
            ReportFileError(err, file, "cannot read: " + error);
            exit = kExitProblems;
            continue;
        }
        if (!first) {
            out << '\n';
        }
        first = false;
        PrintContainerLayout(out, file, layout);
        if (!layout.problems.empty()) {
            exit = kExitProblems;
        }
    }
    return exit;
}

}  // namespace mpk
