// What mpk writes: the byte-for-byte round trips (unpack then pack, show --json then build), the file a
// build from names gives, replace and append, and the help of every command.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "mission/MissionValues.h"
#include "tests/mpk/MissionFixtures.h"
#include "tests/mpk/MpkRun.h"

namespace mpktest {
namespace {

namespace fs = std::filesystem;

// Fixture whose tests share one Workspace: SetUpTestSuite creates it once and the tests run mpk in
// it one after another. Files a test writes stay there for the tests that follow, so each test
// picks output names of its own and copies a shared input before changing it. Run, Bytes and
// Exists are given names relative to work(), so a name passed to mpk also finds the result.
class MpkFilesTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { workspace_ = std::make_unique<Workspace>(); }
    static void TearDownTestSuite() { workspace_.reset(); }

    MpkResult Run(const std::vector<std::string>& arguments) {
        return RunMpk(workspace_->work(), workspace_->scratch(), arguments);
    }
    std::string Bytes(const std::string& relative) { return ReadFileText(workspace_->work() / relative); }
    bool Exists(const std::string& relative) { return fs::exists(workspace_->work() / relative); }

    static std::unique_ptr<Workspace> workspace_;
};

// Null until SetUpTestSuite runs, so the helpers can only be called from inside a test of this
// suite.
std::unique_ptr<Workspace> MpkFilesTest::workspace_;

TEST_F(MpkFilesTest, PackOfUnpackGivesTheContainerBackByteForByte) {
    // Finished and unfinished containers, and one with an empty packet between two stored ones.
    for (const std::string file :
         {"missions/good.mpk", "containers/unfinished.mpk", "containers/three-packets.mpk"}) {
        SCOPED_TRACE(file);
        // The stem keeps the rounds apart: missions/good.mpk unpacks into unpacked-good and is
        // packed to unpacked-good.mpk, so the source is never overwritten and the comparison below
        // is between two different files.
        const std::string dir = "unpacked-" + fs::path(file).stem().string();
        const std::string copy = dir + ".mpk";
        ASSERT_EQ(Run({"unpack", file, dir}).exitStatus, 0);
        MpkResult packed = Run({"pack", dir, copy});
        ASSERT_EQ(packed.exitStatus, 0) << packed.err;
        EXPECT_EQ(Bytes(copy), Bytes(file));
    }
}

TEST_F(MpkFilesTest, UnpackWritesEachPacketAndTheManifest) {
    ASSERT_EQ(Run({"unpack", "containers/three-packets.mpk", "three"}).exitStatus, 0);
    EXPECT_EQ(Bytes("three/packet-0.bin"), "alpha");
    // An empty packet still has its place in the numbering, so the text after it is packet-2, not
    // packet-1.
    EXPECT_EQ(Bytes("three/packet-1.bin"), "");
    EXPECT_EQ(Bytes("three/packet-2.bin"), "omega!");
    EXPECT_EQ(Bytes("three/manifest.json"),
              ReadFileText(fs::path(MPK_TEST_DATA) / "expected/three-packets.manifest"));
}

std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives entries in no specified order; sorting makes the list comparable
    // with a fixed one.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(MpkFilesTest, PackReplacesAnExistingFileAndLeavesNothingBesideIt) {
    ASSERT_EQ(Run({"unpack", "containers/three-packets.mpk", "over"}).exitStatus, 0);
    // A folder of its own, because work() also holds the files of other tests and a listing of it
    // would prove nothing.
    fs::create_directories(workspace_->work() / "target");
    // The existing file has other contents than the packed one, so the byte comparison fails if
    // pack leaves it in place.
    fs::copy_file(workspace_->work() / "missions/good.mpk", workspace_->work() / "target/over.mpk");
    ASSERT_EQ(Run({"pack", "over", "target/over.mpk"}).exitStatus, 0);
    EXPECT_EQ(Bytes("target/over.mpk"), Bytes("containers/three-packets.mpk"));
    // A temporary file left next to the output would show up here as a second name.
    EXPECT_EQ(Entries(workspace_->work() / "target"), std::vector<std::string>{"over.mpk"});
}

TEST_F(MpkFilesTest, BuildOfShowJsonGivesASavedFileBackByteForByte) {
    // good.mpk and latin.mpk are written by the mission layer's Save; latin.mpk holds 8-bit texts, the drop
    // cheat and resource points above 2^31.
    for (const std::string file : {"missions/good.mpk", "missions/latin.mpk"}) {
        SCOPED_TRACE(file);
        MpkResult shown = Run({"show", "--json", "--catalogues", "game", file});
        ASSERT_EQ(shown.exitStatus, 0) << shown.err;
        const fs::path json = workspace_->work() / (fs::path(file).stem().string() + "-shown.json");
        {
            // The inner scope closes the stream, and so flushes it, before build opens the file;
            // binary mode keeps the bytes as show printed them.
            std::ofstream out(json, std::ios::binary);
            out << shown.out;
        }
        const std::string rebuilt = fs::path(file).stem().string() + "-rebuilt.mpk";
        MpkResult built = Run({"build", "--catalogues", "game", "-o", rebuilt, json.filename().string()});
        ASSERT_EQ(built.exitStatus, 0) << built.err;
        // Zero draws matter for the round trip: a pilot picked at random could differ from the one
        // in the saved file.
        EXPECT_EQ(built.out, rebuilt + ": built from " + json.filename().string() + ", 0 pilots drawn\n");
        EXPECT_EQ(Bytes(rebuilt), Bytes(file));
    }
}

// The mission of json/desert.json as the editor's Save writes it: names turned into list positions, and
// the pilots of the process's first three draws (41, 18467, 6334 give positions 2, 4 and 3 among five
// pilots) in the mech slots that have a unit and no pilot.
mission::MissionSaveInput DesertAsSaved() {
    mission::MissionSaveInput input;
    input.purchaseFile = "std_buy";
    input.missionName = "desert_run";
    input.longMissionName = "Desert Run";
    input.longMapName = "Dune Sea";
    input.mapFileName = "dunes";
    // The largest unsigned 32-bit value, 4294967295; handled as a signed 32-bit number it would
    // become -1.
    input.numPoints = 0xFFFFFFFFu;
    input.dropCheat = true;
    input.slotTable[0][0] = {2, 0, 1};
    input.profiles[0][0] = {"brakhound_a", "p_anik"};
    // The third value goes with the pilot's name: 1 with p_anik, 2 with p_corr, 3 with p_rhu, 4
    // with p_vessa. The draws 2, 4 and 3 therefore land in [0][1], [0][11] and [1][1], in table
    // order.
    input.slotTable[0][1] = {1, 1, 2};
    input.profiles[0][1] = {"aurel_w", "p_corr"};
    // Both entries whose second value is 3 have no pilot: the third value is 0, the profile's
    // pilot is nullopt, and no draw is spent on them.
    input.slotTable[0][2] = {2, 3, 0};
    input.profiles[0][2] = {"skarn_v", std::nullopt};
    input.slotTable[0][11] = {4, 2, 4};
    input.profiles[0][11] = {"tessering_j", "p_vessa"};
    input.slotTable[1][0] = {1, 3, 0};
    input.profiles[1][0] = {"mule_v", std::nullopt};
    input.slotTable[1][1] = {3, 0, 3};
    input.profiles[1][1] = {"cinderjack_a", "p_rhu"};
    // No unit here, so profiles[1][11] keeps its default and the 3 is not one of the draws.
    input.slotTable[1][11] = {0, 0, 3};
    input.description = "Cross the dunes.\nNo water until the oasis.";
    return input;
}

TEST_F(MpkFilesTest, BuildWritesWhatTheEditorsFirstSaveWrites) {
    MpkResult built = Run({"build", "--catalogues", "game", "-o", "desert.mpk", "json/desert.json"});
    ASSERT_EQ(built.exitStatus, 0) << built.err;
    EXPECT_EQ(built.out, "desert.mpk: built from json/desert.json, 3 pilots drawn\n");
    const fs::path expected = workspace_->scratch() / "desert-expected.mpk";
    // SaveMission writes the expected file from the test process, without mpk's build command, so
    // the two files come from separate paths.
    SaveMission(expected, DesertAsSaved());
    EXPECT_EQ(Bytes("desert.mpk"), ReadFileText(expected));
    EXPECT_FALSE(Exists("tmp.dat"));
}

TEST_F(MpkFilesTest, BuildWithoutOutputNamesTheFileAfterTheMission) {
    // The workspace is shared, so this makes sure the file verified below comes from this build.
    // Its name follows the mission name desert_run, not the input's desert.json.
    ASSERT_FALSE(Exists("desert_run.mpk"));
    MpkResult built = Run({"build", "--catalogues", "game", "json/desert.json"});
    ASSERT_EQ(built.exitStatus, 0) << built.err;
    EXPECT_EQ(built.out, "desert_run.mpk: built from json/desert.json, 3 pilots drawn\n");
    EXPECT_EQ(Run({"verify", "desert_run.mpk"}).exitStatus, 0);
}

TEST_F(MpkFilesTest, BuildThatFailsLeavesThePreviousFileAlone) {
    fs::copy_file(workspace_->work() / "missions/good.mpk", workspace_->work() / "kept.mpk");
    EXPECT_EQ(Run({"build", "--catalogues", "game", "-o", "kept.mpk", "json/vehicle-pilot.json"}).exitStatus,
              1);
    // The target existed before the failed build, so a build that truncated or removed it early
    // would be caught here.
    EXPECT_EQ(Bytes("kept.mpk"), Bytes("missions/good.mpk"));
}

TEST_F(MpkFilesTest, ReplaceChangesOnePacketAndAppendAddsOne) {
    fs::copy_file(workspace_->work() / "missions/good.mpk", workspace_->work() / "replaced.mpk");
    // The JSON text serves as plain packet bytes; replace is not asked to interpret it.
    const std::string text = Bytes("json/desert.json");

    MpkResult replaced = Run({"replace", "replaced.mpk", "1", "json/desert.json"});
    ASSERT_EQ(replaced.exitStatus, 0) << replaced.err;
    EXPECT_EQ(replaced.out, "replaced.mpk: packet 1 replaced, " + std::to_string(text.size()) + " bytes\n");
    // The neighbouring packet must come through unchanged even though the size of packet 1
    // changes.
    EXPECT_EQ(ReadPacketBytes(workspace_->work() / "replaced.mpk", 0),
              ReadPacketBytes(workspace_->work() / "missions/good.mpk", 0));
    EXPECT_EQ(ReadPacketBytes(workspace_->work() / "replaced.mpk", 1), text);

    // Index 2 is one past the last packet, 1, and that is what turns a replace into an append.
    MpkResult appended = Run({"replace", "replaced.mpk", "2", "game/data/ostrel/pilot.dat"});
    ASSERT_EQ(appended.exitStatus, 0) << appended.err;
    EXPECT_EQ(ReadPacketBytes(workspace_->work() / "replaced.mpk", 2), Bytes("game/data/ostrel/pilot.dat"));
    // Packet 1 is read again because the append must also keep what the earlier replace stored.
    EXPECT_EQ(ReadPacketBytes(workspace_->work() / "replaced.mpk", 1), text);
    EXPECT_EQ(Run({"info", "replaced.mpk"}).exitStatus, 0);
    EXPECT_FALSE(Exists("AF3456AF.788"));
}

TEST_F(MpkFilesTest, EveryCommandHasHelpWithAnExample) {
    for (const std::string command :
         {"info", "verify", "show", "diff", "build", "unpack", "pack", "replace"}) {
        SCOPED_TRACE(command);
        MpkResult help = Run({command, "--help"});
        EXPECT_EQ(help.exitStatus, 0);
        EXPECT_NE(help.out.find("Usage: mpk " + command), std::string::npos);
        // The space after the command requires the example to go on with arguments; the bare
        // command name would not match.
        EXPECT_NE(help.out.find("Example:\n  mpk " + command + " "), std::string::npos);
        EXPECT_EQ(help.err, "");
    }
}

}  // namespace
}  // namespace mpktest
