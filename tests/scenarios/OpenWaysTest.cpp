// The ways a mission comes into the editor besides the Open button, and what Open reads back: the drop
// cheat of the file, a file dropped on the window, the file named on the command line.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/scenarios/EditorScenario.h"
#include "tests/scenarios/MissionFileBytes.h"

namespace scenario_tests {
namespace {

namespace id = app::id;

// The length is given because the text ends in a NUL that belongs to it: 14 characters and the NUL
// make 15. Built from the literal alone, the string would stop before the NUL.
const std::string kDescription("Hold the ford.\0", 15);

// The crossing mission with its drop cheat block ("[HammerDown0]") replaced by `block`, or left out when
// `block` is empty.
std::string CrossingWithDropCheat(const std::string& block) {
    // The empty anchor makes ReplaceAfter search from the start of the text. For an empty `block`
    // the header goes together with its own line end and the blank line after it, so no stray
    // blank line stays behind. A header that is missing from the data file fails the test.
    const std::string text = ScenarioMissionText("crossing_packet0.ini");
    return BuildContainer(
        {ReplaceAfter(text, "", block.empty() ? "[HammerDown0]\r\n\r\n" : "[HammerDown0]", block),
         kDescription});
}

// One drop cheat block in the file, with the state of the box before Open and the state expected
// after it.
struct DropCheatCase {
    const char* name;
    const char* block;  // the file's drop cheat block; empty: none
    bool checkedBefore;
    bool checkedAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name instead of
// its raw bytes, so it must stay in the namespace of DropCheatCase.
void PrintTo(const DropCheatCase& c, std::ostream* out) {
    *out << c.name;
}

class OpenDropCheat : public EditorScenario, public ::testing::WithParamInterface<DropCheatCase> {};

// Opens a file over a box that may already be ticked, then saves without an edit. With a block in
// the file the box follows the file; without one it keeps its earlier state, and Save writes that
// state out.
TEST_P(OpenDropCheat, TheBoxShowsWhatTheFileSaysAndAPlainSaveKeepsIt) {
    const DropCheatCase& c = GetParam();
    const std::string path = SavegamePath("crossing.mpk");
    WriteFileText(path, CrossingWithDropCheat(c.block));
    StartEditor();
    if (c.checkedBefore) {
        ASSERT_TRUE(user->Click(id::DropCheatBox));
        // The tick is an edit: Open asks first, and No lets it go.
        user->AnswerNextQuestion(platform::ui::IdNo);
    }
    // The answer is queued before the click, because the dialog is asked for while the click is
    // being handled.
    user->ChooseInNextFileDialog(path);
    ASSERT_TRUE(user->Click(id::OpenButton));
    EXPECT_EQ(user->IsChecked(id::DropCheatBox), c.checkedAfter);
    EXPECT_TRUE(dialog->isSaved);

    ASSERT_TRUE(user->Click(id::SaveButton));
    const std::string text = SavedPackets(path).at(0);
    // Both searches are needed: the expected header must be there and the opposite one must not,
    // so a save that wrote both would fail.
    EXPECT_NE(text.find(c.checkedAfter ? "[HammerDown1]" : "[HammerDown0]"), std::string::npos);
    EXPECT_EQ(text.find(c.checkedAfter ? "[HammerDown0]" : "[HammerDown1]"), std::string::npos);
}

// The first two cases start from the opposite of what the file says, so a box that Open left alone
// would fail them. The last two start from either state with no block in the file. The names
// become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, OpenDropCheat,
                         ::testing::Values(DropCheatCase{"OnChecksTheBox", "[HammerDown1]", false, true},
                                           DropCheatCase{"OffClearsTheBox", "[HammerDown0]", true, false},
                                           DropCheatCase{"NeitherLeavesItCheckedAsItWas", "", true, true},
                                           DropCheatCase{"NeitherLeavesItClearAsItWas", "", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class DropOnWindow : public EditorScenario {
  protected:
    // The file is written before the editor starts, and it holds HammerDown1 so that a ticked box
    // shows the file was read.
    void SetUp() override {
        path = SavegamePath("crossing.mpk");
        WriteFileText(path, CrossingWithDropCheat("[HammerDown1]"));
        StartEditor();
    }
    std::string path;
};

TEST_F(DropOnWindow, OpensTheMissionFileAsOpenDoes) {
    // The mission is second in the list: a file of another kind before it must not stop the drop
    // from opening it.
    ASSERT_TRUE(user->DropFiles({(scratch.Path() / "notes.txt").string(), path}));
    EXPECT_TRUE(services.Questions().empty());
    EXPECT_TRUE(services.FileDialogs().empty());
    EXPECT_EQ(dialog->filePath, path);
    EXPECT_EQ(user->Caption(), "Multiplayer Mission Utility - " + path);
    EXPECT_EQ(user->Text(id::MissionFileField), "crossing");
    EXPECT_TRUE(user->IsChecked(id::DropCheatBox));
    EXPECT_TRUE(dialog->isSaved);
}

// The same drop is made twice on an unsaved mission: Cancel keeps the typed name and leaves no
// file path, No gives up the edit and opens the file.
TEST_F(DropOnWindow, AsksFirstWhenUnsavedAndCancelKeepsEverything) {
    ASSERT_TRUE(user->Type(id::MissionNameField, "mine"));
    user->AnswerNextQuestion(platform::ui::IdCancel);
    ASSERT_TRUE(user->DropFiles({path}));
    ASSERT_EQ(services.Questions().size(), 1u);
    EXPECT_EQ(services.Questions()[0].text, "Changes have not been saved. Save this file now?");
    EXPECT_EQ(user->Text(id::MissionNameField), "mine");
    EXPECT_FALSE(dialog->filePath.has_value());
    EXPECT_FALSE(dialog->isSaved);

    user->AnswerNextQuestion(platform::ui::IdNo);
    ASSERT_TRUE(user->DropFiles({path}));
    EXPECT_EQ(user->Text(id::MissionNameField), "The Crossing");
    EXPECT_EQ(dialog->filePath, path);
}

TEST_F(DropOnWindow, PassesOverFilesThatAreNoMissions) {
    ASSERT_TRUE(user->Type(id::MissionNameField, "mine"));
    // One name has another extension and the other is "mpk" without a dot, which is a name and no
    // extension. The mission is unsaved here, so the absence of a question shows that such files
    // are passed over before the editor asks.
    ASSERT_TRUE(user->DropFiles({(scratch.Path() / "mech.dat").string(), (scratch.Path() / "mpk").string()}));
    EXPECT_TRUE(services.Questions().empty());
    EXPECT_EQ(user->Text(id::MissionNameField), "mine");
    EXPECT_FALSE(dialog->filePath.has_value());
}

TEST_F(DropOnWindow, TakesAnyLetterCaseOfTheExtension) {
    const std::string upper = SavegamePath("CROSSING.MPK");
    WriteFileText(upper, ReadFileText(path));
    ASSERT_TRUE(user->DropFiles({upper}));
    EXPECT_EQ(dialog->filePath, upper);
}

TEST_F(EditorScenario, TheFileOfTheCommandLineOpensOnceTheEditorHasStarted) {
    const std::string path = SavegamePath("crossing.mpk");
    WriteFileText(path, CrossingWithDropCheat("[HammerDown1]"));
    WriteCatalogues(test_support::SmallCatalogues());
    // StartEditor is not used here, so the catalogues, the startup file and the script must all be
    // in place before InitInstance runs.
    application.SetStartupFile(path);
    services.SetMainScript([&](platform::ui::headless::Scenario& started) {
        EXPECT_EQ(started.Caption(), "Multiplayer Mission Utility - " + path);
        EXPECT_EQ(started.Text(id::MissionNameField), "The Crossing");
        EXPECT_TRUE(started.IsChecked(id::DropCheatBox));
        EXPECT_TRUE(started.IsChecked(id::SideAButton));
        // The roster of side A as the file has it, its first slot a vehicle.
        EXPECT_NE(started.Selection(id::UnitList(0)), 0);
        // The script has to leave the editor itself, so that InitInstance can return. An ASSERT
        // that fails in here ends only the lambda, not the test.
        ASSERT_TRUE(started.Click(id::ExitButton));
    });
    EXPECT_FALSE(application.InitInstance());
    EXPECT_TRUE(services.Questions().empty());
    EXPECT_TRUE(services.FileDialogs().empty());
}

}  // namespace
}  // namespace scenario_tests
