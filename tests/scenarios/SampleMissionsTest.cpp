// The sample missions of examples/workspace: two runs of the editor that writes them (two processes, each
// drawing pilots from a fresh generator) write the same bytes, which are the committed samples; and each
// sample opens in the editor on the sample catalogues and saves back unchanged.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/scenarios/EditorScenario.h"
#include "tests/scenarios/MissionFileBytes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScratchDirectory.h"

namespace scenario_tests {
namespace {

namespace fs = std::filesystem;
namespace id = app::id;

const char* const kSampleNames[] = {"ashfall_ridge.mpk", "saltmarsh_convoy.mpk"};
const char* const kCatalogueNames[] = {"mech.dat", "vehicle.dat", "pilot.dat"};

fs::path Workspace() {
    return fs::path(SAMPLE_WORKSPACE_DIR);
}

fs::path CommittedSample(const std::string& name) {
    return Workspace() / "data" / "savegame" / name;
}

// Runs the sample generator on `workspace` in a process of its own; returns its exit status, or -1 when it
// did not exit normally.
int RunGenerator(const fs::path& workspace) {
    const int status = test_support::RunProgram(MAKE_SAMPLE_MISSIONS, {workspace.string()},
                                                fs::current_path(), test_support::ProgramStreams{});
    if (status < 0) {
        ADD_FAILURE() << "cannot start " << MAKE_SAMPLE_MISSIONS;
    }
    return status >= 128 ? -1 : status;
}

// A workspace with the sample catalogues and an empty data/savegame.
fs::path MakeWorkspace(const fs::path& directory) {
    fs::create_directories(directory / "data" / "ostrel");
    fs::create_directories(directory / "data" / "savegame");
    for (const char* name : kCatalogueNames) {
        fs::copy_file(Workspace() / "data" / "ostrel" / name, directory / "data" / "ostrel" / name);
    }
    return directory;
}

TEST(SampleMissions, TwoRunsOfTheEditorDrawTheSamePilotsAndWriteTheCommittedSamples) {
    test_support::CurrentScratchDirectory scratch;
    const fs::path first = MakeWorkspace(scratch.Path() / "first");
    const fs::path second = MakeWorkspace(scratch.Path() / "second");
    ASSERT_EQ(RunGenerator(first), 0);
    ASSERT_EQ(RunGenerator(second), 0);

    for (const char* name : kSampleNames) {
        SCOPED_TRACE(name);
        const std::string written = ReadFileText(first / "data" / "savegame" / name);
        ASSERT_FALSE(written.empty());
        EXPECT_EQ(ReadFileText(second / "data" / "savegame" / name), written);
        EXPECT_EQ(ReadFileText(CommittedSample(name)), written)
            << "the committed sample is out of date: run scripts/make-sample-missions";
    }
    for (const fs::path& run : {first, second}) {
        EXPECT_EQ(DirectoryEntries(run), (std::vector<std::string>{"data"}));
        EXPECT_EQ(DirectoryEntries(run / "data" / "savegame"),
                  (std::vector<std::string>{"ashfall_ridge.mpk", "saltmarsh_convoy.mpk"}));
    }

    // The first mission's first three mechs without a pilot (side A slots 1, 2 and 5) took the first three
    // values of a fresh generator, 41, 18467 and 6334, each mod 16 + 1 for the 17 sample pilots.
    std::optional<std::vector<std::string>> packets =
        ContainerPackets(ReadFileText(first / "data" / "savegame" / "ashfall_ridge.mpk"));
    ASSERT_TRUE(packets.has_value());
    ASSERT_EQ(packets->size(), 2u);
    const std::string& text = (*packets)[0];
    const std::size_t sideA = text.find("[Side0Units]");
    ASSERT_NE(sideA, std::string::npos);
    for (const char* drawn :
         {"ul Slot1PilotData=10\r\n", "ul Slot2PilotData=4\r\n", "ul Slot5PilotData=15\r\n"}) {
        EXPECT_NE(text.find(drawn, sideA), std::string::npos) << drawn;
    }
}

struct SampleCase {
    const char* file;
    const char* missionFile;
    const char* mapFile;
    const char* purchaseFile;
    const char* resourcePoints;
    const char* missionName;
    bool dropCheat;  // the file holds HammerDown1
};

void PrintTo(const SampleCase& c, std::ostream* out) {
    *out << c.file;
}

test_support::CatalogueFiles SampleCatalogues() {
    const fs::path ostrel = Workspace() / "data" / "ostrel";
    return test_support::CatalogueFiles{ReadFileText(ostrel / "mech.dat"),
                                        ReadFileText(ostrel / "vehicle.dat"),
                                        ReadFileText(ostrel / "pilot.dat")};
}

class SampleMission : public EditorScenario, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SampleMission, OpensOnTheSampleCataloguesAndSavesBackUnchanged) {
    const std::string sample = ReadFileText(CommittedSample(GetParam().file));
    const std::string path = SavegamePath(GetParam().file);
    WriteFileText(path, sample);
    StartEditor(SampleCatalogues());

    user->ChooseInNextFileDialog(path);
    ASSERT_TRUE(user->Click(id::OpenButton));
    EXPECT_EQ(user->Text(id::MissionFileField), GetParam().missionFile);
    EXPECT_EQ(user->Text(id::MapFileField), GetParam().mapFile);
    EXPECT_EQ(user->Text(id::PurchaseFileField), GetParam().purchaseFile);
    EXPECT_EQ(user->Text(id::ResourcePointsField), GetParam().resourcePoints);
    EXPECT_EQ(user->Text(id::MissionNameField), GetParam().missionName);
    EXPECT_TRUE(dialog->isSaved);
    // Every slot of the side shown names a unit of the catalogues, or none.
    for (int32_t slot = 0; slot < 12; ++slot) {
        EXPECT_NE(user->Selection(id::UnitList(slot)), platform::ui::ListError) << "slot " << slot;
        EXPECT_NE(user->Selection(id::PilotList(slot)), platform::ui::ListError) << "slot " << slot;
    }

    // Open reads the drop cheat back, so a plain Save keeps it.
    EXPECT_EQ(user->IsChecked(id::DropCheatBox), GetParam().dropCheat);
    const std::string copy = SavegamePath("copy.mpk");
    user->ChooseInNextFileDialog(copy);
    ASSERT_TRUE(user->Click(id::SaveAsButton));
    EXPECT_EQ(ReadFileText(copy), sample);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleMission,
                         ::testing::Values(SampleCase{"ashfall_ridge.mpk", "ashfall_ridge", "ashfall",
                                                      "standard", "2400", "Ashfall Ridge", false},
                                           SampleCase{"saltmarsh_convoy.mpk", "saltmarsh_convoy", "saltmarsh",
                                                      "convoy", "1800", "Saltmarsh Convoy", true}),
                         [](const auto& info) { return std::string(info.param.missionFile); });

// The steps the Windows build's scenario takes with tarsoq.exe (tests/ui_win32/tarsoq-exe-scenario.sh):
// open the first sample, make slot 2 of Side A a vehicle with its "V" button, Save As. The editor of
// either build must write the committed bytes.
using ScriptedSteps = EditorScenario;

TEST_F(ScriptedSteps, SlotTwoMadeAVehicleInTheFirstSampleSavesTheCommittedBytes) {
    const std::string path = SavegamePath("ashfall_ridge.mpk");
    WriteFileText(path, ReadFileText(CommittedSample("ashfall_ridge.mpk")));
    StartEditor(SampleCatalogues());
    user->ChooseInNextFileDialog(path);
    ASSERT_TRUE(user->Click(id::OpenButton));
    ASSERT_TRUE(user->Click(id::TypeButton(2, 3)));
    EXPECT_EQ(user->SelectedText(id::UnitList(2)), "Bramble Carrier");
    const std::string saved = SavegamePath("ridge_vehicle.mpk");
    user->ChooseInNextFileDialog(saved);
    ASSERT_TRUE(user->Click(id::SaveAsButton));
    EXPECT_EQ(ReadFileText(saved), ScenarioData("ridge_slot2_vehicle.mpk"));
}

}  // namespace
}  // namespace scenario_tests
