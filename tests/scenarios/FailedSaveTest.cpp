// A Save that fails keeps the user's work: the editor stays, shows the error line in a message box, keeps
// every field, the drop cheat, the roster, the name and the caption, stays unsaved, and the previous file
// stays byte for byte with nothing of the Save's left beside it. Every step of a Save is made to fail in
// turn on file services that fail on purpose.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "mission/CheckOrExit.h"
#include "mission/PilotDraw.h"
#include "mission/StatusSentence.h"
#include "platform/files/FileErrors.h"
#include "tests/scenarios/EditorScenario.h"
#include "tests/scenarios/MissionFileBytes.h"
#include "tests/support/FaultInjectingFileServices.h"

namespace scenario_tests {
namespace {

namespace id = app::id;
using platform::files::FileCall;

// What a failed Save must leave as it was.
struct EditorState {
    std::vector<std::string> texts;
    bool dropCheat = false;
    mission::SlotTable slotTable{};
    std::optional<std::string> filePath;
    std::string caption;
    int32_t side = 0;
    bool isSaved = true;
    uint32_t generator = 0;

    bool operator==(const EditorState&) const = default;
};

void PrintTo(const EditorState& state, std::ostream* out) {
    *out << "texts";
    for (const std::string& text : state.texts) {
        *out << " \"" << text << "\"";
    }
    *out << ", drop cheat " << state.dropCheat << ", path " << state.filePath.value_or("(none)") << ", side "
         << state.side << ", saved " << state.isSaved;
}

// The status a failure line gives: the hex digits after "status 0x".
std::optional<uint32_t> StatusOfLine(const std::string& line) {
    const std::size_t at = line.find("Status 0x");
    if (at == std::string::npos) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(std::strtoul(line.substr(at + 9, 8).c_str(), nullptr, 16));
}

class FailedSave : public EditorScenario {
  protected:
    EditorState State() const {
        EditorState state;
        for (int32_t field = id::FirstTextField; field <= id::LastTextField; ++field) {
            state.texts.push_back(user->Text(field));
        }
        state.dropCheat = user->IsChecked(id::DropCheatBox);
        state.slotTable = dialog->slotTable;
        state.filePath = dialog->filePath;
        state.caption = user->Caption();
        state.side = dialog->currentSide;
        state.isSaved = dialog->isSaved;
        state.generator = mission::ProcessPilotGenerator().State();
        return state;
    }

    // A fresh editor on the saved ridge.mpk, with edits of every kind that a Save would write, one of them
    // a mech without a pilot, which the Save's pilot draw would fill.
    void OpenAndEdit() {
        mission::ProcessPilotGenerator() = mission::PilotGenerator{};
        WriteFileText(path, previous);
        StartEditor();
        user->ChooseInNextFileDialog(path);
        ASSERT_TRUE(user->Click(id::OpenButton));
        ASSERT_TRUE(user->Type(id::MissionNameField, " and noon"));
        ASSERT_TRUE(user->Replace(id::ResourcePointsField, "900"));
        ASSERT_TRUE(user->Click(id::DropCheatBox));
        ASSERT_TRUE(user->Click(id::TypeButton(4, 1)));
        ASSERT_TRUE(user->Choose(id::UnitList(4), "Brute"));
        ASSERT_TRUE(user->Click(id::SideBButton));
        ASSERT_FALSE(dialog->isSaved);
    }

    const std::string path = SavegamePath("ridge.mpk");
    const std::string previous =
        BuildContainer({ScenarioMissionText("ridge_packet0.ini"), std::string("Dawn.\0", 6)});
};

struct FaultKind {
    FileCall call;
    uint32_t error;  // what the failing call reports
};

TEST_F(FailedSave, EveryFailingStepKeepsTheEditorItsStateAndThePreviousFile) {
    const FaultKind kinds[] = {
        {FileCall::Create, platform::files::ErrorAccessDenied},
        {FileCall::Open, platform::files::ErrorSharingViolation},
        {FileCall::Read, platform::files::ErrorIoDevice},
        {FileCall::Write, platform::files::ErrorDiskFull},
        {FileCall::Seek, platform::files::ErrorIoDevice},
        {FileCall::Close, platform::files::ErrorIoDevice},
        {FileCall::Copy, platform::files::ErrorDiskFull},
        {FileCall::Delete, platform::files::ErrorAccessDenied},
        {FileCall::Flush, platform::files::ErrorIoDevice},
        {FileCall::Replace, platform::files::ErrorWriteProtect},
        {FileCall::BeginReplace, platform::files::ErrorDiskFull},
        {FileCall::Size, platform::files::ErrorIoDevice},
    };
    int failedSaves = 0;
    for (const FaultKind& kind : kinds) {
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(testing::Message()
                         << "call kind " << static_cast<int>(kind.call) << ", call " << nth);
            ASSERT_LT(nth, 1000) << "a Save that never runs out of calls";
            OpenAndEdit();
            const EditorState before = State();
            const std::size_t questionsBefore = services.Questions().size();
            services.QueueAnswer(platform::ui::IdOk);
            int faultsHit = 0;
            {
                platform::files::FaultInjectingFileServices faults;
                platform::files::ScopedFileServices installed(faults);
                faults.FailCall(kind.call, nth, kind.error);
                ASSERT_TRUE(user->Click(id::SaveButton));
                faultsHit = faults.FaultsHit();
            }
            EXPECT_FALSE(user->Ended());
            const bool reported = services.Questions().size() > questionsBefore;
            if (faultsHit == 0 || !reported) {
                // The Save has no such call, or it went on past a failure it does not need to report (a
                // read-only handle's close): then it saved, and the file holds the edits.
                EXPECT_FALSE(reported);
                EXPECT_TRUE(dialog->isSaved);
                const std::vector<std::string> packets = SavedPackets(path);
                ASSERT_EQ(packets.size(), 2u);
                EXPECT_NE(packets[0].find("Ridge at Dawn and noon"), std::string::npos);
                EXPECT_EQ(DirectoryEntries(SavegameDirectory()), std::vector<std::string>{"ridge.mpk"});
                if (faultsHit == 0) {
                    break;
                }
                continue;
            }
            ++failedSaves;
            const platform::ui::MessageBoxRequest& message = services.Questions().back();
            EXPECT_EQ(message.caption, "tarsoq");
            EXPECT_EQ(message.buttons, platform::ui::MessageButtons::Ok);
            EXPECT_EQ(message.icon, platform::ui::MessageIcon::Warning);
            // A plain sentence naming the file; the status, its name and the full path in the details.
            const std::optional<uint32_t> status = StatusOfLine(message.details);
            ASSERT_TRUE(status.has_value()) << message.details;
            EXPECT_EQ(message.text,
                      "Could not save ridge.mpk: " +
                          mission::FileStatusSentence(*status, path, mission::FileAction::Write) + ".");
            EXPECT_EQ(message.text.find("0x"), std::string::npos) << message.text;
            EXPECT_NE(message.details.find("(" + mission::StatusName(*status) + ")"), std::string::npos);
            EXPECT_NE(message.details.find("File: " + path), std::string::npos) << message.details;
            // An operating-system code is the one the failing call gave (the file layer reports any failed
            // open of an existing file as FileNotFound), and has its name.
            if (*status != 0 && *status < 0x10000u && *status != platform::files::ErrorFileNotFound) {
                EXPECT_EQ(*status, kind.error) << message.text;
            }
            EXPECT_EQ(message.details.find("SystemError"), std::string::npos) << message.details;

            EXPECT_EQ(State(), before);
            EXPECT_EQ(ReadFileText(path), previous);
            EXPECT_FALSE(TemporaryTextLeft());
            EXPECT_EQ(DirectoryEntries(SavegameDirectory()), std::vector<std::string>{"ridge.mpk"});

            // The work is still there: the next Save writes it.
            ASSERT_TRUE(user->Click(id::SaveButton));
            EXPECT_TRUE(dialog->isSaved);
            EXPECT_NE(SavedPackets(path).at(0).find("Ridge at Dawn and noon"), std::string::npos);
        }
    }
    // Creating, writing and replacing the file are steps of every Save.
    EXPECT_GE(failedSaves, 3);
}

TEST_F(FailedSave, OfSaveAsKeepsTheNameAndCaptionItHad) {
    OpenAndEdit();
    const EditorState before = State();
    services.QueueAnswer(platform::ui::IdOk);
    user->ChooseInNextFileDialog(SavegamePath("elsewhere.mpk"));
    {
        platform::files::FaultInjectingFileServices faults;
        platform::files::ScopedFileServices installed(faults);
        faults.FailCallsFrom(FileCall::Create, 1, platform::files::ErrorWriteProtect);
        ASSERT_TRUE(user->Click(id::SaveAsButton));
    }
    ASSERT_EQ(services.Questions().size(), 1u);
    EXPECT_EQ(services.Questions()[0].text, "Could not save elsewhere.mpk: the disk is read-only.");
    EXPECT_NE(services.Questions()[0].details.find("Status 0x00000013 (WriteProtect)"), std::string::npos);
    EXPECT_NE(services.Questions()[0].details.find("File: " + SavegamePath("elsewhere.mpk")),
              std::string::npos);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(DirectoryEntries(SavegameDirectory()), std::vector<std::string>{"ridge.mpk"});
}

// New and Open ask before unsaved work is lost; when the Save of a Yes fails, going on would lose it.
TEST_F(FailedSave, UnderTheQuestionOfNewOrOpenStopsTheCommand) {
    for (const int32_t command : {id::NewButton, id::OpenButton}) {
        SCOPED_TRACE(command);
        OpenAndEdit();
        const EditorState before = State();
        services.QueueAnswer(platform::ui::IdYes);
        services.QueueAnswer(platform::ui::IdOk);
        {
            platform::files::FaultInjectingFileServices faults;
            platform::files::ScopedFileServices installed(faults);
            faults.FailCallsFrom(FileCall::Replace, 1, platform::files::ErrorSharingViolation);
            ASSERT_TRUE(user->Click(command));
        }
        ASSERT_GE(services.Questions().size(), 2u);
        EXPECT_EQ(services.Questions().back().text,
                  "Could not save ridge.mpk: another program has the file open.");
        EXPECT_EQ(State(), before);
        EXPECT_EQ(services.PendingFileChoices(), 0u);  // Open showed no file dialog
        EXPECT_EQ(ReadFileText(path), previous);
    }
}

}  // namespace
}  // namespace scenario_tests
