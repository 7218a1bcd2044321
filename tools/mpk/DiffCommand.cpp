/*
 * Compares two missions twice, once as decoded records and once byte by byte, and reports the
 * result as text or JSON. Both inputs are resolved and read into records first; a failure there
 * ends the run before any comparison. The byte comparison then opens the same resolved paths
 * again. The record differences alone decide between the exit statuses for same and different,
 * while the byte result only adds information to the report. Results go to `out` and trouble goes
 * to `err`.
 */
#include "tools/mpk/DiffCommand.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "mission/StoredProfiles.h"
#include "tools/mpk/CatalogueSet.h"
#include "tools/mpk/Diagnostics.h"
#include "tools/mpk/InputFiles.h"
#include "tools/mpk/JsonOutput.h"
#include "tools/mpk/MissionDiff.h"
#include "tools/mpk/MissionRead.h"
#include "tools/mpk/StandardInput.h"

namespace mpk {

namespace {

constexpr const char* kSameMissionLine = "the files hold the same mission in different bytes";

// Reads up to `size` bytes, fewer only at the end of the file; -1 on a read error.
ssize_t ReadFull(int fd, char* buffer, std::size_t size) {
    // One read may return less than was asked for, so the loop goes on until the buffer is full or
    // the file ends. SameBytes relies on this: it takes unequal counts as unequal files.
    std::size_t done = 0;
    while (done < size) {
        ssize_t got = read(fd, buffer + done, size - done);
        // A signal that interrupts the read before any data arrived is no error; the same read is
        // tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

// Whether the two files hold the same bytes, compared a chunk at a time. False with `error` set when one
// cannot be read.
bool SameBytes(const MissionInput& a, const MissionInput& b, bool& same, std::string& error) {
    // O_NONBLOCK keeps the open from waiting when the path is a named pipe without a writer.
    int fds[2] = {open(a.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK),
                  open(b.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    bool good = fds[0] >= 0 && fds[1] >= 0;
    const MissionInput& failed = fds[0] < 0 ? a : b;
    if (!good) {
        error = failed.name + ": cannot read: " + std::strerror(errno);
    }
    // Stays true when an open failed, so `same` means something only if the function returns true.
    same = true;
    std::vector<char> chunks[2] = {std::vector<char>(1 << 16), std::vector<char>(1 << 16)};
    while (good && same) {
        ssize_t got[2] = {ReadFull(fds[0], chunks[0].data(), chunks[0].size()),
                          ReadFull(fds[1], chunks[1].data(), chunks[1].size())};
        if (got[0] < 0 || got[1] < 0) {
            error = (got[0] < 0 ? a : b).name + ": cannot read: " + std::strerror(errno);
            good = false;
            break;
        }
        // The counts are compared first, so memcmp runs only over bytes that both buffers hold.
        // Two equal files of 70000 bytes take three rounds: 65536, 4464, then 0, which ends the
        // loop with `same` still true.
        same = got[0] == got[1] && std::memcmp(chunks[0].data(), chunks[1].data(), std::size_t(got[0])) == 0;
        if (got[0] == 0) {
            break;
        }
    }
    for (int fd : fds) {
        if (fd >= 0) {
            close(fd);
        }
    }
    return good;
}

nlohmann::ordered_json DifferenceToJson(const MissionDifference& difference) {
    nlohmann::ordered_json json;
    json["field"] = difference.field;
    // A negative side marks a difference without side and slot; both keys are then left out.
    if (difference.side >= 0) {
        json["side"] = difference.side == 0 ? "A" : "B";
        json["slot"] = difference.slot;
    }
    json["a"] = difference.aJson;
    json["b"] = difference.bJson;
    return json;
}

// Reads what Open reads and the profiles the file stores, also where Open skips the force blocks (no
// quick-start block): a Save drops those too.
bool ReadSide(const MissionInput& input, DiffedMission& mission, std::ostream& err) {
    MissionFailure failure;
    if (ReadMission(input, mission.record, failure)) {
        // A file without force blocks stores no profile; its table stays all none.
        (void)mission::ReadStoredProfiles(input.path, mission.storedProfiles);
        return true;
    }
    ReportFileError(err, input.name, DescribeMissionFailure(failure));
    return false;
}

}  // namespace

int RunDiff(const std::string& a, const std::string& b, const std::optional<std::string>& catalogueDir,
            bool asJson, std::ostream& out, std::ostream& err) {
    if (a == kStandardInputName && b == kStandardInputName) {
        ReportError(err, "standard input can stand for one of the two files only");
        return kDiffTrouble;
    }
    CatalogueSet catalogues;
    if (!LoadOptionalCatalogues(catalogueDir, catalogues, err)) {
        return kDiffTrouble;
    }
    MissionInput inputs[2] = {ResolveMissionInput(a), ResolveMissionInput(b)};
    DiffedMission records[2];
    // Both files are read, so that trouble with either is reported at once.
    bool readA = ReadSide(inputs[0], records[0], err);
    bool readB = ReadSide(inputs[1], records[1], err);
    if (!readA || !readB) {
        return kDiffTrouble;
    }
    bool sameBytes = false;
    std::string error;
    if (!SameBytes(inputs[0], inputs[1], sameBytes, error)) {
        // The message already begins with the file's name, so ReportFileError would name it twice.
        ReportError(err, error);
        return kDiffTrouble;
    }
    // Without a catalogue directory the comparison gets a null pointer, not an empty set.
    std::vector<MissionDifference> differences =
        DiffMissions(records[0], records[1], catalogueDir ? &catalogues : nullptr);

    if (asJson) {
        nlohmann::ordered_json report;
        report["format"] = kDiffFormat;
        report["a"] = a;
        report["b"] = b;
        report["catalogues"] =
            catalogueDir ? nlohmann::ordered_json(*catalogueDir) : nlohmann::ordered_json(nullptr);
        report["sameMission"] = differences.empty();
        report["sameBytes"] = sameBytes;
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const MissionDifference& difference : differences) {
            list.push_back(DifferenceToJson(difference));
        }
        report["differences"] = std::move(list);
        out << DumpJson(report);
    } else {
        for (const MissionDifference& difference : differences) {
            out << difference.label << ": " << difference.a << " -> " << difference.b << '\n';
        }
        // Files with identical bytes print nothing at all.
        if (differences.empty() && !sameBytes) {
            out << kSameMissionLine << '\n';
        }
    }
    return differences.empty() ? kDiffSame : kDiffDiffer;
}

}  // namespace mpk
