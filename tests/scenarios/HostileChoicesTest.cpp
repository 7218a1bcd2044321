// What the user may choose that no mission file is: a path chosen in the open or save dialog that is longer
// than a mission path may be is refused with a message that says so (before, the dialog's result counted as
// cancelled and nothing was said at all); a named pipe chosen, dropped or named on the command line is
// refused at once with the plain sentence, where the editor once waited on it for ever.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/tarsoqDlg.h"
#include "tests/scenarios/EditorScenario.h"
#include "tests/support/NamedPipe.h"

namespace scenario_tests {
namespace {

namespace id = app::id;

// A path of `length` bytes that names a mission file in data/savegame.
std::string PathOfLength(const std::string& folder, std::size_t length) {
    std::string path = (std::filesystem::path(folder) / "").string();
    return path + std::string(length - path.size() - 4, 'm') + ".mpk";
}

class LongPath : public EditorScenario {};

TEST_F(LongPath, OpenAndSaveAsOfAPathBeyondTheLimitSayWhyAndChangeNothing) {
    StartEditor();
    const std::string folder = SavegameDirectory().string();
    const std::string longest = PathOfLength(folder, 253);
    const std::string tooLong = PathOfLength(folder, 254);
    const std::string tooLongName = std::filesystem::path(tooLong).filename().string();
    const std::string expected = tooLongName +
                                 " cannot be %s: its path is 254 bytes long, and a mission path "
                                 "may have at most 253.";
    for (const int32_t command : {id::OpenButton, id::SaveAsButton}) {
        SCOPED_TRACE(command);
        const std::size_t questions = services.Questions().size();
        services.QueueAnswer(platform::ui::IdOk);
        user->ChooseInNextFileDialog(tooLong);
        ASSERT_TRUE(user->Click(command));
        ASSERT_EQ(services.Questions().size(), questions + 1);
        std::string sentence = expected;
        sentence.replace(sentence.find("%s"), 2, command == id::OpenButton ? "opened" : "saved");
        EXPECT_EQ(services.Questions().back().text, sentence);
        EXPECT_NE(services.Questions().back().details.find("File: " + tooLong), std::string::npos);
        EXPECT_FALSE(dialog->filePath.has_value());
        EXPECT_FALSE(std::filesystem::exists(tooLong));
    }
    // The longest path a mission may have is taken as it is.
    user->ChooseInNextFileDialog(longest);
    ASSERT_TRUE(user->Click(id::SaveAsButton));
    EXPECT_EQ(dialog->filePath, longest);
    EXPECT_TRUE(std::filesystem::exists(longest));
}

TEST_F(EditorScenario, ANamedPipeIsRefusedAtOnceHoweverItIsChosen) {
    const std::string path = SavegamePath("pipe.mpk");
    const test_support::NamedPipe pipe(path, "not a mission");
    const std::string sentence =
        "pipe.mpk could not be opened: it is not a regular file but a folder, a pipe or "
        "a device.";
    services.QueueAnswer(platform::ui::IdOk);
    user = nullptr;
    StartEditorWithFile(path);
    ASSERT_EQ(services.Questions().size(), 1u);
    EXPECT_EQ(services.Questions()[0].text, sentence);

    services.QueueAnswer(platform::ui::IdOk);
    user->ChooseInNextFileDialog(path);
    ASSERT_TRUE(user->Click(id::OpenButton));
    services.QueueAnswer(platform::ui::IdOk);
    ASSERT_TRUE(user->DropFiles({path}));
    ASSERT_EQ(services.Questions().size(), 3u);
    EXPECT_EQ(services.Questions()[1].text, sentence);
    EXPECT_EQ(services.Questions()[2].text, sentence);
    EXPECT_FALSE(dialog->filePath.has_value());
    EXPECT_TRUE(dialog->isSaved);
}

}  // namespace
}  // namespace scenario_tests
