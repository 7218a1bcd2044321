/*
 * Gives the verdicts of a verify run three forms: a compact JSON wire text that can be read back,
 * lines for a person, and the JSON report. The wire carries the plain fields of each verdict, and
 * the two reports build their messages from those fields, so a verdict that has crossed the wire
 * prints like one made locally. Both reports take a verdict's index as a place in `files` and get
 * their counts from Tally. The JSON report also needs the verdicts in ascending order of index.
 */
#include "tools/mpk/VerifyReport.h"

#include "mission/CheckOrExit.h"
#include "tools/mpk/Diagnostics.h"
#include "tools/mpk/Latin1.h"

namespace mpk {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Texts read from a file are 8-bit; on the wire and in JSON each byte is the character of its number.
json Text(const std::string& bytes) {
    // The conversion is needed because nlohmann's dump() throws on strings that are not valid
    // UTF-8, which raw 8-bit text often is not.
    return BytesToUtf8(bytes);
}

json OptionalText(const std::optional<std::string>& bytes) {
    // Null keeps an absent text apart from an empty one, and ReadOptionalText restores the same
    // difference.
    return bytes ? Text(*bytes) : json(nullptr);
}

// The member `key` of `object`, or null when it has none (a const object cannot be indexed by a missing key).
const json& Field(const json& object, const char* key) {
    // Static, because the function returns a reference that must outlive the call. Other results
    // point into `object`, which the caller has to keep alive.
    static const json kNull;
    if (!object.is_object()) {
        return kNull;
    }
    auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

bool ReadText(const json& value, std::string& bytes) {
    // The type is tested first, since get_ref throws when the value is no string.
    return value.is_string() && Utf8ToBytes(value.get_ref<const std::string&>(), bytes);
}

bool ReadOptionalText(const json& value, std::optional<std::string>& bytes) {
    // Field gives null for a missing member, so a member that is left out also reads as an absent
    // text.
    if (value.is_null()) {
        bytes.reset();
        return true;
    }
    bytes.emplace();
    return ReadText(value, *bytes);
}

json FindingToWire(const mission::SlotProblem& problem) {
    return {{"side", problem.side},
            {"slot", problem.slot},
            {"text", Text(problem.text)},
            {"key", problem.key},
            {"stored", OptionalText(problem.stored)},
            {"expected", OptionalText(problem.expected)}};
}

bool FindingFromWire(const json& wire, mission::SlotProblem& problem) {
    const json& side = Field(wire, "side");
    const json& slot = Field(wire, "slot");
    // The parser stores whole numbers from 0 up as unsigned, so this one test refuses negative
    // numbers, fractions, other types and missing members.
    if (!side.is_number_unsigned() || !slot.is_number_unsigned()) {
        return false;
    }
    problem.side = side.get<int>();
    problem.slot = slot.get<int>();
    // Reading stops at the first bad member and may leave `problem` half filled; VerdictsFromWire
    // then drops it.
    return ReadText(Field(wire, "text"), problem.text) && ReadText(Field(wire, "key"), problem.key) &&
           ReadOptionalText(Field(wire, "stored"), problem.stored) &&
           ReadOptionalText(Field(wire, "expected"), problem.expected);
}

json FailureToWire(const MissionFailure& failure) {
    const mission::ReadFailure& read = failure.read;
    // Each member here has its counterpart in FailureFromWire. A field added to only one of the
    // two is lost on the way or makes the reader refuse the text.
    return {{"refusal", Text(failure.refusal)}, {"status", read.status},
            {"text", OptionalText(read.text)},  {"packet", read.packet},
            {"block", Text(read.block)},        {"key", Text(read.key)},
            {"statusName", read.statusName},    {"systemError", failure.systemError},
            {"reason", Text(failure.reason)}};
}

bool FailureFromWire(const json& wire, MissionFailure& failure) {
    const json& status = Field(wire, "status");
    const json& packet = Field(wire, "packet");
    const json& statusName = Field(wire, "statusName");
    const json& systemError = Field(wire, "systemError");
    // `packet` is tested as a signed integer, so it may be negative, unlike the two status
    // numbers.
    if (!status.is_number_unsigned() || !packet.is_number_integer() || !statusName.is_string() ||
        !systemError.is_number_unsigned()) {
        return false;
    }
    mission::ReadFailure& read = failure.read;
    read.status = status.get<uint32_t>();
    read.packet = packet.get<int>();
    read.statusName = statusName.get<std::string>();
    failure.systemError = systemError.get<uint32_t>();
    return ReadText(Field(wire, "refusal"), failure.refusal) &&
           ReadOptionalText(Field(wire, "text"), read.text) && ReadText(Field(wire, "block"), read.block) &&
           ReadText(Field(wire, "key"), read.key) && ReadText(Field(wire, "reason"), failure.reason);
}

ordered_json NullWhenEmpty(const std::string& text) {
    // `block` and `key` are plain strings with no absent state, so in the report an empty one
    // becomes null. The wire sends it as an empty string.
    return text.empty() ? ordered_json(nullptr) : ordered_json(BytesToUtf8(text));
}

ordered_json FailureToJson(const MissionFailure& failure) {
    // ordered_json keeps members in the order they are assigned, so the order of these statements
    // is the order in the output.
    ordered_json json;
    json["message"] = BytesToUtf8(DescribeMissionFailure(failure));
    // A refused file gets only `message` and `refused`; the members about the read itself are left
    // out, not set to null.
    if (!failure.refusal.empty()) {
        json["refused"] = true;
        return json;
    }
    const mission::ReadFailure& read = failure.read;
    json["refused"] = false;
    json["reason"] = BytesToUtf8(failure.reason);
    json["packet"] = IsContainerFailure(read) ? ordered_json(nullptr) : ordered_json(read.packet);
    json["block"] = NullWhenEmpty(read.block);
    json["key"] = NullWhenEmpty(read.key);
    json["status"] = read.status;
    json["statusHex"] = Hex32(read.status);
    json["statusName"] = read.statusName;
    json["text"] = read.text ? ordered_json(BytesToUtf8(*read.text)) : ordered_json(nullptr);
    // Zero means no system error: both members are then missing, so a consumer has to test for
    // their presence.
    if (failure.systemError != 0) {
        json["systemStatus"] = failure.systemError;
        json["systemStatusName"] = mission::StatusName(failure.systemError);
    }
    return json;
}

ordered_json FindingToJson(const mission::SlotProblem& problem) {
    ordered_json json;
    json["side"] = problem.side == 0 ? "A" : "B";
    json["slot"] = problem.slot;
    // An empty key marks a finding about the slot itself. With a key it concerns a stored profile,
    // and only then do `key`, `stored` and `expected` follow.
    json["kind"] = problem.key.empty() ? "slot" : "profile";
    json["message"] = BytesToUtf8(mission::DescribeSlotProblem(problem));
    if (!problem.key.empty()) {
        json["key"] = problem.key;
        json["stored"] = problem.stored ? ordered_json(BytesToUtf8(*problem.stored)) : ordered_json(nullptr);
        json["expected"] =
            problem.expected ? ordered_json(BytesToUtf8(*problem.expected)) : ordered_json(nullptr);
    }
    return json;
}

std::string Plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

VerifyTally Tally(const std::vector<FileVerdict>& verdicts) {
    VerifyTally tally;
    for (const FileVerdict& verdict : verdicts) {
        // A failure takes precedence over findings, so a verdict adds to one count at most. With
        // no more than one verdict per file, the subtraction that gives the good files cannot drop
        // below zero.
        if (verdict.failure) {
            ++tally.failed;
        } else if (!verdict.findings.empty()) {
            ++tally.withSlotProblems;
        }
    }
    return tally;
}

std::string VerdictsToWire(const std::vector<FileVerdict>& verdicts,
                           const std::vector<std::size_t>& folders) {
    // Made an array at once, because a default json is null and VerdictsFromWire refuses a list
    // that is no array. No verdicts and the folder 3 give {"folders":[3],"verdicts":[]}.
    json wire = json::array();
    for (const FileVerdict& verdict : verdicts) {
        json findings = json::array();
        for (const mission::SlotProblem& problem : verdict.findings) {
            findings.push_back(FindingToWire(problem));
        }
        wire.push_back({{"index", verdict.index},
                        {"failure", verdict.failure ? FailureToWire(*verdict.failure) : json(nullptr)},
                        {"findings", std::move(findings)}});
    }
    return json{{"verdicts", std::move(wire)}, {"folders", folders}}.dump();
}

bool VerdictsFromWire(const std::string& wire, std::vector<FileVerdict>& verdicts,
                      std::vector<std::size_t>& folders) {
    // With exceptions switched off, text that is no JSON, such as a truncated one, comes back as a
    // discarded value and ends in a false return.
    json share = json::parse(wire, nullptr, false);
    if (share.is_discarded() || !share.is_object()) {
        return false;
    }
    const json& list = Field(share, "verdicts");
    const json& folderList = Field(share, "folders");
    if (!list.is_array() || !folderList.is_array()) {
        return false;
    }
    // Everything is read into local lists first and appended only at the end, so a false return
    // leaves both of the caller's lists as they were.
    std::vector<std::size_t> readFolders;
    for (const json& folder : folderList) {
        if (!folder.is_number_unsigned()) {
            return false;
        }
        readFolders.push_back(folder.get<std::size_t>());
    }
    std::vector<FileVerdict> read;
    for (const json& item : list) {
        // An item that is no object yields null for all three members and is refused by the index
        // test below.
        const json& index = Field(item, "index");
        const json& failure = Field(item, "failure");
        const json& findings = Field(item, "findings");
        if (!index.is_number_unsigned() || !findings.is_array()) {
            return false;
        }
        FileVerdict verdict;
        verdict.index = index.get<std::size_t>();
        if (!failure.is_null()) {
            verdict.failure.emplace();
            if (!FailureFromWire(failure, *verdict.failure)) {
                return false;
            }
        }
        for (const json& finding : findings) {
            mission::SlotProblem problem;
            if (!FindingFromWire(finding, problem)) {
                return false;
            }
            verdict.findings.push_back(std::move(problem));
        }
        read.push_back(std::move(verdict));
    }
    // Appending, not replacing, lets several wire texts be gathered into the same lists, in the
    // order they are read.
    verdicts.insert(verdicts.end(), read.begin(), read.end());
    folders.insert(folders.end(), readFolders.begin(), readFolders.end());
    return true;
}

void PrintVerifyText(std::ostream& out, const std::vector<MissionInput>& files,
                     const std::vector<FileVerdict>& verdicts, bool withCatalogues) {
    for (const FileVerdict& verdict : verdicts) {
        // The index must already refer to `files`. CheckArgumentsInWorkers turns argument indexes
        // into file indexes before its verdicts get here.
        const std::string& name = files[verdict.index].name;
        if (verdict.failure) {
            out << name << ": " << DescribeMissionFailure(*verdict.failure) << '\n';
        }
        for (const mission::SlotProblem& problem : verdict.findings) {
            out << name << ": " << mission::DescribeSlotProblem(problem) << '\n';
        }
    }
    VerifyTally tally = Tally(verdicts);
    // Good files have no verdict and are found by subtraction: 5 files with 1 failed and 2 with
    // slot problems leave 2 good.
    std::size_t good = files.size() - tally.failed - tally.withSlotProblems;
    out << Plural(files.size(), "file", "files") << " checked: " << good << " good, " << tally.failed
        << " failed";
    // CheckMissionFile looks for slot problems only when it has catalogues, so without them a
    // count of zero would suggest a check that was not made.
    if (withCatalogues) {
        out << ", " << tally.withSlotProblems << " with slot problems";
    }
    out << '\n';
}

ordered_json VerifyToJson(const std::vector<MissionInput>& files, const std::vector<FileVerdict>& verdicts,
                          const std::vector<ArgumentError>& errors,
                          const std::optional<std::string>& catalogueDir,
                          const std::vector<CatalogueFileReport>* catalogueReports) {
    ordered_json report;
    report["format"] = kVerifyFormat;
    report["catalogues"] = catalogueDir ? ordered_json(*catalogueDir) : ordered_json(nullptr);
    // An explicit array makes a run without files, such as one over the catalogues alone, report
    // [] and not null.
    ordered_json list = ordered_json::array();
    std::size_t next = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        ordered_json file;
        file["file"] = files[i].name;
        // `next` moves through the verdicts in step with the files. With verdicts for 1 and 3 of
        // four files, it advances at i = 1 and i = 3, while 0 and 2 come out good. A verdict out
        // of order or with a repeated index would hold `next` back, and the files after it would
        // be listed as good; CheckArgumentsInWorkers sorts its merged verdicts for this reason.
        const FileVerdict* verdict =
            next < verdicts.size() && verdicts[next].index == i ? &verdicts[next++] : nullptr;
        if (verdict == nullptr) {
            file["result"] = "good";
        } else if (verdict->failure) {
            file["result"] = "failed";
            file["failure"] = FailureToJson(*verdict->failure);
        } else {
            file["result"] = "slot problems";
        }
        if (verdict != nullptr && !verdict->findings.empty()) {
            ordered_json findings = ordered_json::array();
            for (const mission::SlotProblem& problem : verdict->findings) {
                findings.push_back(FindingToJson(problem));
            }
            file["slotProblems"] = std::move(findings);
        }
        list.push_back(std::move(file));
    }
    report["files"] = std::move(list);
    ordered_json argumentErrors = ordered_json::array();
    for (const ArgumentError& error : errors) {
        argumentErrors.push_back({{"argument", error.argument}, {"error", error.error}});
    }
    report["argumentErrors"] = std::move(argumentErrors);
    VerifyTally tally = Tally(verdicts);
    report["checked"] = files.size();
    report["good"] = files.size() - tally.failed - tally.withSlotProblems;
    report["failed"] = tally.failed;
    report["withSlotProblems"] = tally.withSlotProblems;
    // A null pointer means no catalogues were checked and leaves the member out. An empty list
    // still writes it, which shows that the check took place.
    if (catalogueReports != nullptr) {
        report["catalogueFindings"] = CatalogueFindingsToJson(*catalogueReports);
    }
    return report;
}

}  // namespace mpk
