// The editor's Check reports what `mpk verify --catalogues` reports, with the same code: the editor opens
// the fixtures the verify cases run on, with the same catalogues, and its Check lists the lines of their
// expected reports, each without the file name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Resource.h"
#include "app/tarsoq.h"
#include "app/tarsoqDlg.h"
#include "platform/ui/headless/HeadlessServices.h"
#include "platform/ui/headless/Scenario.h"
#include "tests/mpk/MissionFixtures.h"
#include "tests/support/ScratchDirectory.h"

namespace mpk_tests {
namespace {

namespace fs = std::filesystem;

// The lines of an expected verify report that name `file`, with "file: " taken off.
std::vector<std::string> ReportedFor(const char* expected, const std::string& file) {
    std::ifstream in(fs::path(MPK_TEST_DATA) / "expected" / expected);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(file + ": ", 0) == 0) {
            lines.push_back(line.substr(file.size() + 2));
        }
    }
    return lines;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class EditorCheck : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { workspace_ = std::make_unique<Workspace>(); }
    static void TearDownTestSuite() { workspace_.reset(); }

    // The editor started in the fixtures' game folder, on `file` (relative to the work folder).
    void Open(const std::string& file) {
        inside_.emplace(workspace_->work() / "game");
        dialog_ = std::make_unique<app::MissionUtilityDialog>(application_);
        user_ = std::make_unique<platform::ui::headless::Scenario>(services_, *dialog_);
        user_->Start();
        dialog_->OpenMissionFile((workspace_->work() / file).string());
    }
    void TearDown() override {
        user_.reset();
        dialog_.reset();
        inside_.reset();
    }

    static std::unique_ptr<Workspace> workspace_;
    platform::ui::headless::HeadlessServices services_{[](const std::string& m) { ADD_FAILURE() << m; }};
    app::MissionUtilityApp application_{"tarsoq", services_};
    std::optional<test_support::ScopedCurrentDirectory> inside_;
    std::unique_ptr<app::MissionUtilityDialog> dialog_;
    std::unique_ptr<platform::ui::headless::Scenario> user_;
};

std::unique_ptr<Workspace> EditorCheck::workspace_;

TEST_F(EditorCheck, ListsTheStaleAndMissingProfilesVerifyReports) {
    for (const char* file : {"missions/no-profiles.mpk", "missions/stale-profiles.mpk"}) {
        SCOPED_TRACE(file);
        Open(file);
        const std::vector<std::string> expected = ReportedFor("verify-profiles.stdout", file);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(LinesOf(dialog_->CheckReport()), expected);
        EXPECT_EQ(dialog_->CheckFindings().size(), expected.size());
        TearDown();
    }
}

TEST_F(EditorCheck, ListsTheSlotValuesVerifyReportsAsTheMissionStandsInTheEditor) {
    Open("missions/odd.mpk");
    std::vector<std::string> expected = ReportedFor("verify-slots.stdout", "missions/odd.mpk");
    // Showing Side A gave its vehicle slot 3 no pilot, as the roster does for every vehicle it shows: the
    // mission as it stands no longer holds that pilot. Side B is not shown, so its slots are as read.
    const std::string vehiclePilot = "Side A slot 3: the vehicle slot holds pilot position 2";
    ASSERT_EQ(std::erase(expected, vehiclePilot), 1u);
    EXPECT_EQ(LinesOf(dialog_->CheckReport()), expected);
}

TEST_F(EditorCheck, FindsNothingInAGoodMissionAndTheWindowSaysSo) {
    Open("missions/good.mpk");
    EXPECT_TRUE(dialog_->CheckFindings().empty());
    ASSERT_TRUE(user_->PressKeys(platform::ui::KeyModifier::None, platform::ui::Key::F7));
    ASSERT_EQ(services_.ModalRuns().size(), 1u);
    const platform::ui::headless::ModalRun& run = services_.ModalRuns()[0];
    EXPECT_EQ(run.templateId, app::resource::TextDialog);
    EXPECT_EQ(run.caption, "Check");
    ASSERT_EQ(run.controlTexts.size(), 3u);
    EXPECT_EQ(run.controlTexts[0], "Check found nothing to report in good.mpk.");
    EXPECT_EQ(run.controlTexts[1].rfind("All is well: ", 0), 0u);
}

// A slot the user changed since the file was read is compared with what the next Save writes for it:
// its stored profile no longer says anything about it. Undoing the change brings the finding back.
TEST_F(EditorCheck, ASlotChangedSinceOpenIsNoLongerMeasuredByItsStoredProfile) {
    Open("missions/stale-profiles.mpk");
    ASSERT_EQ(dialog_->CheckFindings().size(), 3u);
    ASSERT_TRUE(user_->Click(app::id::TypeButton(1, 0)));  // slot 1: "W" to "A"
    const std::vector<std::string> after = LinesOf(dialog_->CheckReport());
    EXPECT_EQ(after, (std::vector<std::string>{
                         ReportedFor("verify-profiles.stdout", "missions/stale-profiles.mpk")[1],
                         ReportedFor("verify-profiles.stdout", "missions/stale-profiles.mpk")[2]}));
    ASSERT_TRUE(user_->PressKeys(platform::ui::KeyModifier::Ctrl, 'Z'));
    EXPECT_EQ(dialog_->CheckFindings().size(), 3u);
}

// Check sees a mission in the F7 window with its findings, slot by slot.
TEST_F(EditorCheck, TheWindowListsEveryFindingAndCountsThem) {
    Open("missions/stale-profiles.mpk");
    ASSERT_TRUE(user_->ChooseSystemMenuItem(app::CheckSystemCommand));
    ASSERT_EQ(services_.ModalRuns().size(), 1u);
    const platform::ui::headless::ModalRun& run = services_.ModalRuns()[0];
    EXPECT_EQ(run.controlTexts[0], "Check found 3 things to look at in stale-profiles.mpk, slot by slot:");
    EXPECT_EQ(LinesOf(run.controlTexts[1]),
              ReportedFor("verify-profiles.stdout", "missions/stale-profiles.mpk"));
}

}  // namespace
}  // namespace mpk_tests
