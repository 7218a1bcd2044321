// How the editor starts: its command line, the game folder it chooses and enters, the remembered folder in
// the settings file, and the answers it gives without starting at all.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameFolder.h"
#include "app/tarsoq.h"
#ifndef _WIN32
#include "tests/support/NamedPipe.h"
#endif
#include "tests/support/ScratchDirectory.h"
#include "tests/support/SettingsFolder.h"

namespace app_tests {

using namespace app;

namespace {

namespace fs = std::filesystem;

struct ParseCase {
    std::vector<std::string> arguments;
    std::optional<std::string> game;
    std::optional<std::string> file;
    bool help;
    bool version;
    std::string error;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    for (const std::string& argument : c.arguments) {
        *out << argument << ' ';
    }
}

class ParseArguments : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseArguments, GivesTheFolderTheFileAndTheRequests) {
    const app::CommandLine line = app::ParseCommandLine(GetParam().arguments);
    EXPECT_EQ(line.gameFolder, GetParam().game);
    EXPECT_EQ(line.missionFile, GetParam().file);
    EXPECT_EQ(line.help, GetParam().help);
    EXPECT_EQ(line.version, GetParam().version);
    EXPECT_EQ(line.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseArguments,
    ::testing::Values(
        ParseCase{{}, std::nullopt, std::nullopt, false, false, ""},
        ParseCase{{"ridge.mpk"}, std::nullopt, "ridge.mpk", false, false, ""},
        ParseCase{{"--game", "g", "m.mpk"}, "g", "m.mpk", false, false, ""},
        ParseCase{{"m.mpk", "--game=g h"}, "g h", "m.mpk", false, false, ""},
        ParseCase{{"--help"}, std::nullopt, std::nullopt, true, false, ""},
        ParseCase{{"-h"}, std::nullopt, std::nullopt, true, false, ""},
        ParseCase{{"--version"}, std::nullopt, std::nullopt, false, true, ""},
        ParseCase{{"--", "-odd.mpk"}, std::nullopt, "-odd.mpk", false, false, ""},
        ParseCase{{"--game"}, std::nullopt, std::nullopt, false, false, "--game needs a folder"},
        ParseCase{{"--game="}, std::nullopt, std::nullopt, false, false, "--game needs a folder"},
        ParseCase{{"--gamer"}, std::nullopt, std::nullopt, false, false, "unknown option --gamer"},
        ParseCase{{"a.mpk", "b.mpk"},
                  std::nullopt,
                  "a.mpk",
                  false,
                  false,
                  "one mission file at a time (a.mpk, b.mpk)"}));

TEST(CommandLine, HelpVersionAndWrongLongOptionsAreAnsweredBeforeTheWindowSystemStarts) {
    EXPECT_TRUE(app::AnsweredWithoutWindowSystem({"-platform", "xcb", "--version"}));
    EXPECT_TRUE(app::AnsweredWithoutWindowSystem({"x.mpk", "-h"}));
    EXPECT_TRUE(app::AnsweredWithoutWindowSystem({"--frobnicate"}));
    EXPECT_TRUE(app::AnsweredWithoutWindowSystem({"x.mpk", "--game"}));
    EXPECT_FALSE(app::AnsweredWithoutWindowSystem({"--", "--help"}));
    EXPECT_FALSE(app::AnsweredWithoutWindowSystem({"--game", "--odd-folder"}));
    EXPECT_FALSE(app::AnsweredWithoutWindowSystem({"--game=g", "-style", "fusion", "x.mpk"}));
}

// A scratch folder as the start folder, the settings folder pointed into it, and game folders made in it.
class GameFolderTest : public ::testing::Test {
  protected:
    GameFolderTest() : start(scratch.Path() / "start"), config(scratch.Path() / "config") {
        fs::create_directories(start);
        test_support::UseSettingsFolder(config);
    }
    ~GameFolderTest() override { test_support::ForgetSettingsFolder(); }

    // A game folder: `catalogueFolder` ("data/ostrel" in any letter case) with the three catalogues.
    fs::path MakeGame(const std::string& name, const std::string& catalogueFolder = "data/ostrel") const {
        for (const char* file : {"mech.dat", "vehicle.dat", "pilot.dat"}) {
            scratch.WriteFile(fs::path(name) / catalogueFolder / file, "");
        }
        return scratch.Path() / name;
    }

    app::StartPlace Choose(const std::vector<std::string>& arguments) const {
        return app::ChooseStartPlace(app::ParseCommandLine(arguments), start);
    }

    test_support::CurrentScratchDirectory scratch;
    fs::path start;
    fs::path config;
};

TEST_F(GameFolderTest, GameOptionNamesTheFolderAndAFileIsMadeAbsoluteAgainstTheStartFolder) {
    const fs::path game = MakeGame("game");
    const app::StartPlace place = Choose({"--game", "../game", "missions/x.mpk"});
    EXPECT_EQ(place.gameFolder, game);
    EXPECT_EQ(place.missionFile, (start / "missions" / "x.mpk").string());
}

TEST_F(GameFolderTest, AFileAloneChoosesTheNearestGameFolderAboveIt) {
    const fs::path outer = MakeGame("outer");
    const fs::path inner = MakeGame("outer/mods/inner", "Data/OSTREL");
    fs::create_directories(inner / "Data" / "savegame");
    EXPECT_EQ(Choose({(inner / "Data" / "savegame" / "m.mpk").string()}).gameFolder, inner);
    EXPECT_EQ(Choose({(outer / "m.mpk").string()}).gameFolder, outer);
    // Nothing above it: the start folder.
    EXPECT_EQ(Choose({(scratch.Path() / "loose.mpk").string()}).gameFolder, start);
    // --game wins over the file's folder.
    EXPECT_EQ(Choose({"--game", outer.string(), (inner / "m.mpk").string()}).gameFolder, outer);
}

TEST_F(GameFolderTest, WithoutArgumentsTheStartFolderOrElseTheRememberedOne) {
    EXPECT_EQ(Choose({}).gameFolder, start);  // nothing remembered yet
    const fs::path game = MakeGame("game");
    std::string error;
    ASSERT_TRUE(app::EnterGameFolder(Choose({"--game", game.string()}), error)) << error;
    EXPECT_EQ(fs::current_path(), game);
    EXPECT_EQ(app::RememberedGameFolder(), game);
    std::ifstream settings(config / "tarsoq" / "settings");
    std::string content((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    // The settings line writes a backslash doubled (so the separators of a Windows path are).
    std::string written;
    for (char c : game.string()) {
        written += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    EXPECT_EQ(content, "gameFolder=" + written + "\n");

    EXPECT_EQ(Choose({}).gameFolder, game);
    // A start folder that holds the catalogues itself is used as it is.
    const fs::path here = MakeGame("start");
    EXPECT_EQ(Choose({}).gameFolder, here);
}

// Remembering the folder the settings already name leaves the file as it is (no new file, no flush); a
// different folder replaces it.
TEST_F(GameFolderTest, RememberingTheSameFolderAgainLeavesTheSettingsFileAlone) {
    const fs::path game = MakeGame("game");
    const fs::path other = MakeGame("other");
    const fs::path settings = config / "tarsoq" / "settings";
    ASSERT_TRUE(app::RememberGameFolder(game));
    // A time long past, which only a new file would change (an inode number is no identity on Windows).
    const fs::file_time_type past = fs::last_write_time(settings) - std::chrono::hours(24 * 365);
    fs::last_write_time(settings, past);
    ASSERT_TRUE(app::RememberGameFolder(game));
    EXPECT_EQ(fs::last_write_time(settings), past);
    EXPECT_EQ(app::RememberedGameFolder(), game);
    ASSERT_TRUE(app::RememberGameFolder(other));
    EXPECT_NE(fs::last_write_time(settings), past);
    EXPECT_EQ(app::RememberedGameFolder(), other);
}

#ifndef _WIN32
// (POSIX: a Windows folder name can hold neither a newline nor a backslash.)
// A folder's name may hold any byte but zero: a newline or a backslash in it is remembered whole, and a
// settings file written before names were escaped reads as it did.
TEST_F(GameFolderTest, AFolderWithANewlineOrABackslashInItsNameIsRememberedWhole) {
    for (const std::string name : {"two\nlines", "back\\slash", "back\\n and\\\\ \r\x01\xff"}) {
        SCOPED_TRACE(name);
        const fs::path game = MakeGame(name);
        ASSERT_TRUE(app::RememberGameFolder(game));
        EXPECT_EQ(app::RememberedGameFolder(), game);
    }
    const fs::path settings = config / "tarsoq" / "settings";
    {
        std::ofstream older(settings, std::ios::binary | std::ios::trunc);
        older << "gameFolder=/games/back\\slash\n";
    }
    EXPECT_EQ(app::RememberedGameFolder(), fs::path("/games/back\\slash"));
}
#endif

#ifndef _WIN32
// A settings file that is a named pipe is passed over at once, as if there were none, and not replaced.
// (POSIX: a named pipe has no name among a Windows folder's files.)
TEST_F(GameFolderTest, ASettingsFileThatIsANamedPipeIsIgnored) {
    const fs::path game = MakeGame("game");
    fs::create_directories(config / "tarsoq");
    const test_support::NamedPipe pipe((config / "tarsoq" / "settings").string(),
                                       "gameFolder=" + game.string() + "\n");
    EXPECT_EQ(app::RememberedGameFolder(), std::nullopt);
    EXPECT_FALSE(app::RememberGameFolder(game));
    EXPECT_EQ(Choose({}).gameFolder, start);
    EXPECT_EQ(fs::status(config / "tarsoq" / "settings").type(), fs::file_type::fifo);
}
#endif

TEST_F(GameFolderTest, FoldersWithoutTheCataloguesAreNeitherRememberedNorUsedFromMemory) {
    const fs::path game = MakeGame("game");
    ASSERT_TRUE(app::RememberGameFolder(game));
    std::string error;
    ASSERT_TRUE(app::EnterGameFolder(Choose({"--game", start.string()}), error));
    EXPECT_EQ(app::RememberedGameFolder(), game);  // start holds no catalogues: not remembered

    fs::remove_all(game / "data");
    EXPECT_EQ(Choose({}).gameFolder, start);  // the remembered folder lost its catalogues
}

// The game folder for a mission file, layout by layout: --game, else the nearest folder above the file that
// holds all three catalogues, else the remembered folder while it still holds them, else the start folder.
// A file outside every game tree (a download) takes the remembered folder, not the start folder.
TEST_F(GameFolderTest, TheGameFolderForAFileFollowsItsOrderInEveryLayout) {
    struct Layout {
        const char* name;
        bool gameAboveFile;      // downloads/ lies inside a game folder of its own
        bool halfGameAboveFile;  // downloads/ holds data/ostrel/ without vehicle.dat
        bool remembered;         // a game folder elsewhere is remembered
        bool rememberedIntact;   // and still holds its catalogues
        bool gameOption;         // --game names a third folder
        const char* expected;    // "above", "remembered", "option" or "start"
    };
    const Layout layouts[] = {
        {"InsideAGameTree", true, false, true, true, false, "above"},
        {"OutsideWithARememberedFolder", false, false, true, true, false, "remembered"},
        {"OutsideAHalfGameFolder", false, true, true, true, false, "remembered"},
        {"OutsideWithARememberedFolderThatLostItsCatalogues", false, false, true, false, false, "start"},
        {"OutsideWithNothingRemembered", false, false, false, false, false, "start"},
        {"TheOptionWinsOverTheTree", true, false, true, true, true, "option"},
        {"TheOptionWinsOverMemory", false, false, true, true, true, "option"},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const fs::path root = scratch.Path() / layout.name;
        const fs::path remembered = MakeGame(std::string(layout.name) + "/velkora");
        const fs::path option = MakeGame(std::string(layout.name) + "/other");
        fs::path downloads = root / "downloads";
        if (layout.gameAboveFile) {
            downloads = MakeGame(std::string(layout.name) + "/tree") / "data" / "savegame";
        }
        fs::create_directories(downloads);
        if (layout.halfGameAboveFile) {
            scratch.WriteFile(fs::path(layout.name) / "downloads/data/ostrel/mech.dat", "");
            scratch.WriteFile(fs::path(layout.name) / "downloads/data/ostrel/pilot.dat", "");
        }
        fs::remove(config / "tarsoq" / "settings");
        if (layout.remembered) {
            ASSERT_TRUE(app::RememberGameFolder(remembered));
        }
        if (!layout.rememberedIntact) {
            fs::remove(remembered / "data" / "ostrel" / "pilot.dat");
        }
        std::vector<std::string> arguments;
        if (layout.gameOption) {
            arguments = {"--game", option.string()};
        }
        arguments.push_back((downloads / "saltmarsh_convoy.mpk").string());
        const fs::path expected = std::string(layout.expected) == "above"        ? root / "tree"
                                  : std::string(layout.expected) == "remembered" ? remembered
                                  : std::string(layout.expected) == "option"     ? option
                                                                                 : start;
        EXPECT_EQ(Choose(arguments).gameFolder, expected);
    }
}

TEST_F(GameFolderTest, MissingCatalogueFilesAreNamedInTheirOrder) {
    const fs::path game = MakeGame("game", "Data/Ostrel");
    EXPECT_TRUE(app::MissingCatalogueFiles(game).empty());  // found without regard to letter case
    fs::remove(game / "Data" / "Ostrel" / "vehicle.dat");
    EXPECT_EQ(app::MissingCatalogueFiles(game), (std::vector<std::string>{"data/ostrel/vehicle.dat"}));
    fs::create_directories(scratch.Path() / "empty");
    EXPECT_EQ(app::MissingCatalogueFiles(scratch.Path() / "empty"),
              (std::vector<std::string>{"data/ostrel/mech.dat", "data/ostrel/vehicle.dat",
                                        "data/ostrel/pilot.dat"}));
}

#ifdef _WIN32
TEST_F(GameFolderTest, TheSettingsFolderIsTheUsersApplicationData) {
    EXPECT_EQ(app::SettingsFolder(), config / "tarsoq");
    const std::string saved = std::getenv("APPDATA") != nullptr ? std::getenv("APPDATA") : "";
    (void)_putenv_s("APPDATA", "");
    EXPECT_EQ(app::SettingsFolder(), std::nullopt);
    (void)_putenv_s("APPDATA", saved.c_str());
}
#else
TEST_F(GameFolderTest, TheSettingsFolderFallsBackToTheHomeConfigFolder) {
    EXPECT_EQ(app::SettingsFolder(), config / "tarsoq");
    const char* home = getenv("HOME");
    const std::string savedHome = home ? home : "";
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", scratch.Path().c_str(), 1);
    EXPECT_EQ(app::SettingsFolder(), scratch.Path() / ".config" / "tarsoq");
    setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: ignored
    EXPECT_EQ(app::SettingsFolder(), scratch.Path() / ".config" / "tarsoq");
    setenv("HOME", savedHome.c_str(), 1);
}
#endif

TEST_F(GameFolderTest, AGameFolderThatCannotBeEnteredIsNamed) {
    std::string error;
    EXPECT_FALSE(app::EnterGameFolder(Choose({"--game", "nowhere"}), error));
    EXPECT_NE(error.find((start / "nowhere").string()), std::string::npos) << error;
}

TEST_F(GameFolderTest, PrepareStartAnswersHelpVersionAndWrongUsageWithoutStarting) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string out;
        std::string errStart;
    };
    const Case cases[] = {
        {{"--version"}, 0, "tarsoq 1.0.0\n", ""},
        {{"--help"}, 0, app::UsageText("tarsoq"), ""},
        {{"--frobnicate"}, 2, "", "tarsoq: unknown option --frobnicate\nTry 'tarsoq --help'.\n"},
        {{"--game", "nowhere"}, 2, "", "tarsoq: cannot use the game folder "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        std::ostringstream out;
        std::ostringstream err;
        const app::StartDecision decision = app::PrepareStart(c.arguments, "tarsoq", out, err);
        EXPECT_FALSE(decision.runEditor);
        EXPECT_EQ(decision.exitCode, c.exitCode);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str().substr(0, c.errStart.size()), c.errStart);
        EXPECT_EQ(err.str().empty(), c.errStart.empty());
    }
    EXPECT_NE(app::UsageText("tarsoq").find("Usage: tarsoq [--game DIR] [FILE.mpk]"), std::string::npos);
}

TEST_F(GameFolderTest, PrepareStartEntersTheFoldersOfAFileAndGivesItBack) {
    const fs::path game = MakeGame("game");
    std::ostringstream out;
    std::ostringstream err;
    const std::string file = (game / "data" / "savegame" / "m.mpk").string();
    const app::StartDecision decision = app::PrepareStart({file}, "tarsoq", out, err);
    EXPECT_TRUE(decision.runEditor);
    EXPECT_EQ(decision.missionFile, file);
    EXPECT_EQ(fs::current_path(), game);
    EXPECT_TRUE(out.str().empty());
    EXPECT_TRUE(err.str().empty());
}

}  // namespace

}  // namespace app_tests
