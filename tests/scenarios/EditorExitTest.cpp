// How a failing Open ends the editor: one line on the error stream, ending with the file's path, and a
// non-zero exit status that names the failure. Open is given damaged files. (A failing Save does not end
// the editor: FailedSaveTest.cpp.)

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "mission/CheckOrExit.h"
#include "tests/scenarios/EditorScenario.h"
#include "tests/scenarios/MissionFileBytes.h"

namespace scenario_tests {
namespace {

namespace id = app::id;

// The length is given because a string built from the literal alone would stop at the zero byte:
// 14 characters and the zero make 15.
const std::string kDescription("Hold the ford.\0", 15);

std::string CrossingText() {
    return ScenarioMissionText("crossing_packet0.ini");
}

// Both packets are present and the description is usable, so a failure can only come from the
// mission text passed in.
std::string CrossingWithText(const std::string& text) {
    return BuildContainer({text, kDescription});
}

// The search starts at the anchor, which picks one of several equal lines: a slot key stands in
// both side blocks, and "[Side1Units]" selects the one of Side B. An empty anchor searches from
// the start.
std::string WithoutLine(std::string_view anchor, std::string_view line) {
    return CrossingWithText(ReplaceAfter(CrossingText(), anchor, CrLf(line), ""));
}

struct DamagedFileCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // The bytes of the file chosen in the open dialog; none: the file does not exist.
    std::function<std::optional<std::string>()> file;
    int exitCode;
    // Without the file's path, which the test appends after a colon.
    const char* errorLine;
};

void PrintTo(const DamagedFileCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the one EditorScenario already has.
class OpenDamagedFile : public EditorScenario, public ::testing::WithParamInterface<DamagedFileCase> {};

TEST_P(OpenDamagedFile, EndsTheEditorWithTheStatusAndTheDiagnosticOfTheCheck) {
    const std::string path = SavegamePath("damaged.mpk");
    if (std::optional<std::string> bytes = GetParam().file()) {
        WriteFileText(path, *bytes);
    }
    StartEditor();
    // Queued before the click, because the dialog opens and takes its answer while the click is
    // handled.
    user->ChooseInNextFileDialog(path);
    // The click runs in a child process, so the exit ends that process and not the test program.
    // The path lies under the scratch folder, which is why the pattern is given that folder too.
    EXPECT_EXIT(
        user->Click(id::OpenButton), ::testing::ExitedWithCode(GetParam().exitCode),
        WholeTextPatternInAnyScratch(std::string(GetParam().errorLine) + ": " + path + "\n", scratch.Path()));
}

// The exit codes follow the status in the line: 0xFADA0009 gives 64 + 9 = 73 and 0xBADF0004 gives
// 32 + 4 = 36. The last row has status 0, which as an exit code would mean success, so it expects
// 1.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenDamagedFile,
    ::testing::Values(
        DamagedFileCase{"Missing", [] { return std::nullopt; }, 2,
                        "tarsoq:  Couldn't open .MPK file : status 0x00000002 (FileNotFound)"},
        DamagedFileCase{"WrongCheckWord",
                        [] {
                            std::string bytes = CrossingWithText(CrossingText());
                            // Flipping one bit changes the byte whatever its value was, and the
                            // rest of the container stays intact.
                            bytes[0] = static_cast<char>(bytes[0] ^ 0x01);
                            return bytes;
                        },
                        36, "tarsoq:  Couldn't open .MPK file : status 0xBADF0004 (BadPacketFile)"},
        DamagedFileCase{"NoMissionText", [] { return CrossingWithText("plain words\r\n"); }, 68,
                        "tarsoq:  Couldn't open packet 0 in .MPK file : status 0xFADA0004 (IniBadHeader)"},
        DamagedFileCase{
            "NoMultiplayerBlock",
            [] { return CrossingWithText(ReplaceAfter(CrossingText(), "", "[Multiplayer]", "[Multiplay]")); },
            64, "tarsoq:  Couldn't find Multiplayer block in file : status 0xFADA0000 (IniBlockNotFound)"},
        DamagedFileCase{"NoMapFileName", [] { return WithoutLine("", "st MapFileName=\"fordwater\"\n"); }, 73,
                        "tarsoq:  Couldn't read map file name in Multiplayer file : status 0xFADA0009 "
                        "(IniKeyNotFound)"},
        DamagedFileCase{"NoPurchaseFile", [] { return WithoutLine("", "st PurchaseFile=\"convoy\"\n"); }, 73,
                        "tarsoq: Couldn't find purchase file string : status 0xFADA0009 (IniKeyNotFound)"},
        DamagedFileCase{"SlotKeyMissingOnSideB",
                        [] { return WithoutLine("[Side1Units]", "ul Slot7PilotData=0\n"); }, 73,
                        "tarsoq: status 0xFADA0009 (IniKeyNotFound)"},
        DamagedFileCase{"OnePacket", [] { return BuildContainer({CrossingText()}); }, 36,
                        "tarsoq:  Couldn't find packet 1 in .MPK file : status 0xBADF0004 (BadPacketFile)"},
        DamagedFileCase{
            "EmptyDescription",
            [] {
                // Packet 1 exists but holds no bytes, unlike the OnePacket row, where it is
                // absent; the two end with different messages and exit codes.
                return BuildContainer({CrossingText(), ""});
            },
            1, "tarsoq: Could not read Mission Description: status 0x00000000 (NoBytesTransferred)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenario_tests
