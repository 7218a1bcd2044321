#include "tests/scenarios/MissionFileBytes.h"

#include "tests/support/ScratchDirectory.h"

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
    const std::size_t at = anchorAt == std::string::npos ? std::string::npos : text.find(from, anchorAt);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no \"" << from << "\" after \"" << anchor << "\"";
        return text;
    }
    return text.replace(at, from.size(), to);
}

namespace {

std::string Escaped(std::string_view text) {
    std::string pattern;
    for (char c : text) {
        if (std::string_view(".[]()*+?{}|^$\\").find(c) != std::string_view::npos) {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern;
}

}  // namespace

std::string WholeTextPattern(std::string_view text) {
    return "^" + Escaped(text) + "$";
}

std::string WholeTextPatternInAnyScratch(std::string_view text, const std::filesystem::path& scratch) {
    const std::string name = scratch.filename().string();
    const std::size_t at = text.find(name);
    if (name.empty() || at == std::string_view::npos) {
        return WholeTextPattern(text);
    }
    return "^" + Escaped(text.substr(0, at)) + test_support::kScratchNamePattern +
           Escaped(text.substr(at + name.size())) + "$";
}

}  // namespace scenario_tests
