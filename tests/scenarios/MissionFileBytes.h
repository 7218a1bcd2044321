#pragma once

// Helpers of the editor scenarios: the scenario data files, edits of mission texts, and the patterns that
// death tests match an error line with; the byte and container helpers of the support library.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/Bytes.h"
#include "tests/support/Containers.h"

namespace scenario_tests {

using namespace test_support;

// A file under tests/data/scenarios, exactly as stored.
std::string ScenarioData(const std::string& name);
// A mission text under tests/data/scenarios, with CR LF line ends.
std::string ScenarioMissionText(const std::string& name);

// `text` with the first `from` after the first `anchor` replaced by `to`. Fails the test (and returns the
// text unchanged) when either is missing.
std::string ReplaceAfter(std::string text, std::string_view anchor, std::string_view from,
                         std::string_view to);

// A regular expression that matches exactly `text` and nothing around it.
std::string WholeTextPattern(std::string_view text);

}  // namespace scenario_tests
