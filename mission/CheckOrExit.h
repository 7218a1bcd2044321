#pragma once

// The fatal check of Open and Save, and the naming and exit codes of statuses.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mission {

// When condition is false: writes one line to the error stream and ends the process through the normal
// process exit (static objects destroyed, streams flushed) with ExitCodeForStatus(exitStatus). The line is
//   <program>: <text>: status 0x<8 upper-case hex digits> (<name>)
// with the text exactly as given (blanks kept), or, for a check without text,
//   <program>: status 0x<8 upper-case hex digits> (<name>)
// and, when a path is given (the file the failing step worked on), ": <path>" at its end.
// When condition is true, does nothing.
void CheckOrExit(bool condition, uint32_t exitStatus, std::optional<std::string_view> text = std::nullopt,
                 std::optional<std::string_view> path = std::nullopt);

// The line CheckOrExit writes for exitStatus, text and path, without its line end.
std::string CheckOrExitLine(uint32_t exitStatus, std::optional<std::string_view> text,
                            std::optional<std::string_view> path = std::nullopt);

// The program name at the start of CheckOrExit's line; "tarsoq" until set.
void SetProgramName(std::string_view name);
const std::string& ProgramName();

// The process exit status for a failing status, never 0: 1 for 0 (a transfer that moved nothing),
// 2 for FileNotFound (2), 32 + nn for file-layer codes 0xBADF00nn and 64 + nn for typed ini codes 0xFADA00nn
// (nn below 32), 3 for every other value (an operating-system code).
int ExitCodeForStatus(uint32_t status);

// The name of a status: "NoBytesTransferred" for 0, the file layer's and the typed ini file's names for
// their codes, "FileNotFound" for 2, the file services' name of an operating-system code ("DiskFull",
// "AccessDenied", "SharingViolation", ...), and "SystemError<n>" with the decimal code for any other value.
std::string StatusName(uint32_t status);

}  // namespace mission
