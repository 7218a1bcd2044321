/*
 * Loads scenario data files as text, edits such text at a chosen place, and turns literal text
 * into an anchored regex pattern.
 */
#include "tests/scenarios/MissionFileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace scenario_tests {

std::string ScenarioData(const std::string& name) {
    return ReadFileText(std::filesystem::path(SCENARIO_DATA_DIR) / name);
}

std::string ScenarioMissionText(const std::string& name) {
    return CrLf(ScenarioData(name));
}

std::string ReplaceAfter(std::string text, std::string_view anchor, std::string_view from,
                         std::string_view to) {
    const std::size_t anchorAt = text.find(anchor);
    // The search starts at the anchor's first character, not past its end, so a match inside the
    // anchor counts too.
    const std::size_t at = anchorAt == std::string::npos ? std::string::npos : text.find(from, anchorAt);
    if (at == std::string::npos) {
        // Marks the test failed without stopping it; the caller goes on with the text unchanged.
        ADD_FAILURE() << "no \"" << from << "\" after \"" << anchor << "\"";
        return text;
    }
    return text.replace(at, from.size(), to);
}

std::string WholeTextPattern(std::string_view text) {
    std::string pattern = "^";
    for (char c : text) {
        // A backslash makes an operator match itself: "a.b" becomes "^a\.b$", which does not match
        // "axb".
        if (std::string_view(".[]()*+?{}|^$\\").find(c) != std::string_view::npos) {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern + "$";
}

}  // namespace scenario_tests
