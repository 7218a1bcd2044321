#include "mission/CheckOrExit.h"

#include <cstdio>
#include <cstdlib>

#include "fileio/FileStatus.h"
#include "platform/files/FileErrors.h"
#include "typedini/IniStatus.h"

namespace mission {

namespace {

// Status families: the high 16 bits of the file layer's and the typed ini file's codes.
constexpr uint32_t kFileLayerFamily = 0xBADF0000u;
constexpr uint32_t kTypedIniFamily = 0xFADA0000u;
// The low part of a family code that the exit code can carry without running into the next range.
constexpr uint32_t kFamilyCodeLimit = 32;

std::string& ProgramNameStorage() {
    static std::string name = "tarsoq";
    return name;
}

// The low part nn of a code 0xFFFF00nn of the given family, or -1 when status is no such code.
int FamilyCode(uint32_t status, uint32_t family) {
    if ((status & 0xFFFFFF00u) != family || (status & 0xFFu) >= kFamilyCodeLimit) {
        return -1;
    }
    return static_cast<int>(status & 0xFFu);
}

}  // namespace

void SetProgramName(std::string_view name) {
    ProgramNameStorage() = std::string(name);
}

const std::string& ProgramName() {
    return ProgramNameStorage();
}

int ExitCodeForStatus(uint32_t status) {
    if (status == 0) {
        return 1;
    }
    if (status == FileNotFound) {
        return 2;
    }
    if (const int nn = FamilyCode(status, kFileLayerFamily); nn >= 0) {
        return 32 + nn;
    }
    if (const int nn = FamilyCode(status, kTypedIniFamily); nn >= 0) {
        return 64 + nn;
    }
    return 3;
}

std::string StatusName(uint32_t status) {
    // As an exit status, 0 is the count check's: a transfer that moved nothing.
    if (status == 0) {
        return "NoBytesTransferred";
    }
    if ((status & 0xFFFF0000u) == kTypedIniFamily) {
        const char* name = IniStatusName(status);
        return name != nullptr ? name : "UnknownIniStatus";
    }
    if (const char* name = FileStatusName(status); name != nullptr) {
        return name;
    }
    if ((status & 0xFFFF0000u) == kFileLayerFamily) {
        return "UnknownFileStatus";
    }
    if (const char* name = platform::ErrorName(status); name != nullptr) {
        return name;
    }
    return "SystemError" + std::to_string(status);
}

std::string CheckOrExitLine(uint32_t exitStatus, std::optional<std::string_view> text,
                            std::optional<std::string_view> path) {
    char number[16];
    std::snprintf(number, sizeof number, "0x%08X", static_cast<unsigned>(exitStatus));
    std::string line = ProgramName() + ": ";
    if (text.has_value()) {
        line.append(*text).append(": ");
    }
    line.append("status ").append(number).append(" (").append(StatusName(exitStatus)).append(")");
    if (path.has_value()) {
        line.append(": ").append(*path);
    }
    return line;
}

void CheckOrExit(bool condition, uint32_t exitStatus, std::optional<std::string_view> text,
                 std::optional<std::string_view> path) {
    if (condition) {
        return;
    }
    const std::string line = CheckOrExitLine(exitStatus, text, path) + "\n";
    std::fputs(line.c_str(), stderr);
    // The normal process exit: static objects are destroyed and the streams flushed.
    std::exit(ExitCodeForStatus(exitStatus));
}

}  // namespace mission
