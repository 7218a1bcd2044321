#pragma once

// Helpers of the editor scenarios: mission files built and taken apart byte by byte from the container
// layout (independently of the file layer under test), whole-file reads and writes, the scenario data files
// and the patterns that death tests match an error line with.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenario_test {

// `text` with every line end "\n" turned into the CR LF that mission texts use. The data files keep LF.
std::string CrLf(std::string_view text);

// A file under tests/data/scenarios, exactly as stored.
std::string ScenarioData(const std::string& name);
// A mission text under tests/data/scenarios, with CR LF line ends.
std::string ScenarioMissionText(const std::string& name);

// `text` with the first `from` after the first `anchor` replaced by `to`. Fails the test (and returns the
// text unchanged) when either is missing.
std::string ReplaceAfter(std::string text, std::string_view anchor, std::string_view from,
                         std::string_view to);

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// A finished container holding `packets` as stored packets: the check word (the byte sum from offset 4 to
// the end), the data start, one table entry per packet, then the packets' bytes.
std::string BuildContainer(const std::vector<std::string>& packets);

// The packets of a finished container, or none when its table or its check word does not hold up, or a
// packet is not a stored one.
std::optional<std::vector<std::string>> ContainerPackets(std::string_view file);

// The names in a directory, sorted; empty when it does not exist.
std::vector<std::string> DirectoryEntries(const std::filesystem::path& directory);

// A regular expression that matches exactly `text` and nothing around it.
std::string WholeTextPattern(std::string_view text);

}  // namespace scenario_test
