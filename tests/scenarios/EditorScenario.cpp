/*
 * Prepares the savegame folder and the pilot generator for each scenario test, and moves mission
 * files between packet lists and disk. Paths are built under the fixture's scratch folder, so what
 * PutMissionFile writes can be chosen in a dialog and what the editor saves can be split by
 * SavedPackets. The dialog check stands apart from the class and compares a recorded request field
 * by field.
 */
#include "tests/scenarios/EditorScenario.h"

#include "mission/PilotDraw.h"
#include "tests/scenarios/MissionFileBytes.h"

namespace scenario_tests {

EditorScenario::EditorScenario() {
    // Every test starts from the sequence a fresh process draws, whichever tests ran before it here.
    mission::ProcessPilotGenerator() = mission::PilotGenerator{};
    // Creates "data" as well if it is missing, and is no error when the folder already exists.
    std::filesystem::create_directories(SavegameDirectory());
}

std::filesystem::path EditorScenario::SavegameDirectory() const {
    return scratch.Path() / "data" / "savegame";
}

std::string EditorScenario::SavegamePath(const std::string& name) const {
    return (SavegameDirectory() / name).string();
}

std::string EditorScenario::PutMissionFile(const std::string& name,
                                           const std::vector<std::string>& packets) const {
    const std::string path = SavegamePath(name);
    WriteFileText(path, BuildContainer(packets));
    return path;
}

std::vector<std::string> EditorScenario::SavedPackets(const std::string& path) const {
    std::optional<std::vector<std::string>> packets = ContainerPackets(ReadFileText(path));
    // A fatal assertion cannot be used in a function that returns a value, so the test goes on
    // with an empty list after this failure.
    EXPECT_TRUE(packets.has_value()) << path << " is no finished container";
    return packets.value_or(std::vector<std::string>{});
}

bool EditorScenario::TemporaryTextLeft() const {
    return std::filesystem::exists(scratch.Path() / "tmp.dat");
}

void ExpectMissionFileDialog(const platform::ui::FileDialogRequest& request,
                             platform::ui::FileDialogMode mode) {
    const bool opening = mode == platform::ui::FileDialogMode::Open;
    EXPECT_EQ(request.mode, mode);
    EXPECT_EQ(request.title,
              opening ? "Open Velkora Multiplayer Data File" : "Save Velkora Multiplayer Data File");
    // Fatal, because the next lines read filters[0]; it leaves only this function, and the calling
    // test continues.
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].description, "Velkora Multiplayer Data Files (*.mpk)");
    EXPECT_EQ(request.filters[0].pattern, "*.mpk");
    EXPECT_EQ(request.selectedFilter, 0u);
    EXPECT_EQ(request.fileName, "");
    EXPECT_EQ(request.initialDirectory, ".\\data\\savegame");
    EXPECT_EQ(request.defaultExtension, "mpk");
    namespace option = platform::ui::FileDialogOption;
    // Compared as a whole, so an extra flag fails as well as a missing one; only the first flag
    // differs between opening and saving.
    EXPECT_EQ(request.options, (opening ? option::FileMustExist : option::OverwritePrompt) |
                                   option::HideReadOnly | option::NoChangeDir);
    EXPECT_EQ(request.maxPathLength, 0u);  // the editor checks the length itself, and says so
}

}  // namespace scenario_tests
