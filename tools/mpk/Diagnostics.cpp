/*
 * Builds the text of mpk's error lines and keeps the name of the file in work. The name is one
 * process-wide string that scoped objects swap and put back.
 */
#include "tools/mpk/Diagnostics.h"

#include <cstdio>

#include "mission/CheckOrExit.h"
#include "mission/StatusSentence.h"

namespace mpk {

void ReportFileError(std::ostream& err, std::string_view file, std::string_view message) {
    err << "mpk: " << file << ": " << message << '\n';
}

void ReportError(std::ostream& err, std::string_view message) {
    err << "mpk: " << message << '\n';
}

namespace {

std::string& FileContext() {
    static std::string file;
    return file;
}

}  // namespace

// Saves the outer name before overwriting it, so scopes must end in the reverse order of their
// creation.
ScopedFileContext::ScopedFileContext(std::string_view file) : previous_(FileContext()) {
    FileContext() = file;
}

ScopedFileContext::~ScopedFileContext() {
    FileContext() = std::move(previous_);
}

const std::string& CurrentFileContext() {
    return FileContext();
}

std::string Hex32(uint32_t value) {
    // Prefix, eight digits and terminating zero fill exactly 11 characters.
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

std::string StatusInWords(uint32_t status) {
    return mission::StatusSentence(status) + ": status " + Hex32(status) + " (" +
           mission::StatusName(status) + ")";
}

}  // namespace mpk
