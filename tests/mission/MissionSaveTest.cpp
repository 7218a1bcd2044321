#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "MissionTestSupport.h"
#include "mission/CheckOrExit.h"
#include "mission/FieldText.h"
#include "mission/MissionReader.h"
#include "mission/MissionSchema.h"
#include "mission/MissionWriter.h"
#include "mission/PilotDraw.h"
#include "platform/files/FileErrors.h"
#include "tests/support/Bytes.h"
#include "tests/support/Containers.h"
#include "tests/support/FaultInjectingFileServices.h"
#include "tests/support/ScratchDirectory.h"

namespace mission_tests {

using namespace mission;
namespace {

using namespace test_support;

// A small stand-in for the catalogues: list positions to profile texts. Position 4 of the pilot list and
// position 3 of the mech list lead to no record.
const std::map<int32_t, std::string> kMechs = {{1, "adder"}, {2, "kestrel"}, {5, "warden"}, {7, "lancer"}};
const std::map<int32_t, std::string> kVehicles = {{1, "scout_car"}, {2, "hauler"}};
const std::map<int32_t, std::string> kPilots = {
    {1, "pilot_ada"}, {2, "pilot_ren"}, {3, "pilot_sana"}, {5, "pilot_oda"}, {6, "pilot_kai"}};
constexpr uint32_t kPilotRecords = 6;

std::optional<std::string> Lookup(const std::map<int32_t, std::string>& list, int32_t position) {
    const auto found = list.find(position);
    return found == list.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// The profiles as the editor resolves them for a slot table: a mech's unit profile for its variant, a
// vehicle's, and the pilot's; a position without a record gives none.
ProfileTable ResolveProfiles(const SlotTable& table) {
    ProfileTable profiles{};
    for (int side = 0; side < kSideCount; ++side) {
        for (int slot = 0; slot < kSlotsPerSide; ++slot) {
            const SlotEntry& entry = table[side][slot];
            SlotProfiles& p = profiles[side][slot];
            if (IsMechType(entry.unitType)) {
                if (auto mech = Lookup(kMechs, entry.unitPosition)) {
                    p.unitProfile = *mech + "_" + "awj"[entry.unitType];
                }
            } else {
                p.unitProfile = Lookup(kVehicles, entry.unitPosition);
            }
            p.pilotProfile = Lookup(kPilots, entry.pilotPosition);
        }
    }
    return profiles;
}

// The known mission of known_mission_packet0.ini, as the editor's fields and state hold it before Save.
MissionSaveInput KnownMissionBeforeDraw() {
    MissionSaveInput input;
    input.purchaseFile = FileNamePart("C:\\velkora\\purchase\\standard.pur");
    input.missionName = FileNamePart("D:\\missions\\duststorm.mpk");
    input.longMissionName = "Dust Storm over Tessa";
    input.longMapName = "Tessa Flats";
    input.mapFileName = FileNamePart("E:/maps/tessa.map");
    input.numPoints = TextToNumber("3000000000");
    input.dropCheat = true;
    SlotTable& t = input.slotTable;
    t[0][0] = SlotEntry{2, kUnitTypeA, 0};        // drawn: 41 % 5 + 1 = 2
    t[0][1] = SlotEntry{5, kUnitTypeW, 2};        // has its pilot
    t[0][2] = SlotEntry{1, kUnitTypeJ, 0};        // drawn: 18467 % 5 + 1 = 3
    t[0][3] = SlotEntry{2, kUnitTypeVehicle, 0};  // vehicle: unit profile only
    t[1][0] = SlotEntry{1, kUnitTypeVehicle, 0};
    t[1][5] = SlotEntry{7, kUnitTypeJ, 0};   // drawn: 6334 % 5 + 1 = 5
    t[1][11] = SlotEntry{2, kUnitTypeA, 4};  // pilot 4 has no record: no pilot profile
    input.description = std::string("Hold the pass.\0ignored", 22);
    return input;
}

// The editor's Save up to SaveMissionFile: the draw from a fresh generator, then the profiles.
MissionSaveInput KnownMission() {
    MissionSaveInput input = KnownMissionBeforeDraw();
    PilotGenerator generator;
    DrawPilots(input.slotTable, kPilotRecords, generator);
    input.profiles = ResolveProfiles(input.slotTable);
    // Profiles where the schema has no key are not written, whatever the caller passes.
    input.profiles[0][3].pilotProfile = "pilot_for_a_vehicle";
    input.profiles[0][4].unitProfile = "unit_for_an_empty_slot";
    input.profiles[0][4].pilotProfile = "pilot_for_an_empty_slot";
    return input;
}

Bytes KnownDescriptionPacket() {
    return ToBytes(std::string("Hold the pass.\0", 15));
}

class MissionSaveTest : public test_support::ScratchDirectoryTest {};

TEST_F(MissionSaveTest, KnownMissionGivesTheGoldenFileByteForByte) {
    const MissionSaveInput input = KnownMission();
    SaveFailure failure;
    ASSERT_TRUE(SaveMissionFile("known.mpk", input, failure)) << failure.what << " " << failure.statusName;
    const Bytes golden = ReadTestData("known_mission_packet0.ini");
    const Bytes saved = ReadFileBytes("known.mpk");
    EXPECT_EQ(saved, BuildMissionContainer(golden, KnownDescriptionPacket()));
    // The header in plain numbers: data start 16, packet 0 at 16, packet 1 right after it, both type 0.
    ASSERT_GE(saved.size(), 16u);
    const auto word = [&](std::size_t at) {
        return uint32_t{saved[at]} | uint32_t{saved[at + 1]} << 8 | uint32_t{saved[at + 2]} << 16 |
               uint32_t{saved[at + 3]} << 24;
    };
    EXPECT_EQ(word(4), 16u);
    EXPECT_EQ(word(8), 16u);
    EXPECT_EQ(word(12), 16u + golden.size());
    EXPECT_EQ(saved.size(), 16u + golden.size() + 15u);
    EXPECT_EQ(DirectoryEntries("."), std::vector<std::string>{"known.mpk"});
}

TEST_F(MissionSaveTest, SavedFileReadsBackWithTheSameValues) {
    const MissionSaveInput input = KnownMission();
    SaveFailure failure;
    ASSERT_TRUE(SaveMissionFile("known.mpk", input, failure)) << failure.what;
    MissionRecord record;
    ReadFailure readFailure;
    ASSERT_TRUE(ReadMissionFile("known.mpk", record, readFailure)) << readFailure.statusName;
    EXPECT_EQ(record.purchaseFile, "standard");
    EXPECT_EQ(record.missionName, "duststorm");
    EXPECT_EQ(record.longMissionName, input.longMissionName);
    EXPECT_EQ(record.longMapName, input.longMapName);
    EXPECT_EQ(record.mapFileName, "tessa");
    EXPECT_EQ(record.numPoints, 3000000000u);
    EXPECT_TRUE(record.hasQuickStart);
    EXPECT_TRUE(record.hasDropCheat);
    EXPECT_EQ(record.slotTable, input.slotTable);
    EXPECT_EQ(record.description, ToBytes(std::string("Hold the pass.\0\0", 16)));
}

TEST_F(MissionSaveTest, ReadingAndSavingAgainUnchangedGivesTheSamePacket0) {
    const Bytes golden = ReadTestData("known_mission_packet0.ini");
    WriteFileBytes("known.mpk", BuildMissionContainer(golden, KnownDescriptionPacket()));
    MissionRecord record;
    ReadFailure readFailure;
    ASSERT_TRUE(ReadMissionFile("known.mpk", record, readFailure)) << readFailure.statusName;

    // What the editor does with the record: fields as read, then Save with nothing changed.
    MissionSaveInput input;
    input.purchaseFile = FileNamePart(record.purchaseFile);
    input.missionName = FileNamePart(record.missionName);
    input.longMissionName = record.longMissionName;
    input.longMapName = record.longMapName;
    input.mapFileName = FileNamePart(record.mapFileName);
    input.numPoints = TextToNumber(std::to_string(static_cast<int32_t>(record.numPoints)));
    input.dropCheat = record.hasDropCheat;
    input.slotTable = record.slotTable;
    PilotGenerator generator;
    EXPECT_EQ(DrawPilots(input.slotTable, kPilotRecords, generator), 0);  // every manned mech has its pilot
    input.profiles = ResolveProfiles(input.slotTable);
    input.description = std::string(record.description.begin(), record.description.end());
    SaveFailure failure;
    ASSERT_TRUE(SaveMissionFile("known.mpk", input, failure)) << failure.what;
    EXPECT_EQ(ReadFileBytes("known.mpk"), BuildMissionContainer(golden, KnownDescriptionPacket()));
}

// The text of packet 0 of a saved file (the file as Save wrote it, header words skipped).
std::string SavedMissionText(const std::string& path) {
    const Bytes saved = ReadFileBytes(path);
    const uint32_t end = uint32_t{saved[12]} | uint32_t{saved[13]} << 8;
    return std::string(saved.begin() + 16, saved.begin() + end);
}

Bytes SavedDescription(const std::string& path) {
    const Bytes saved = ReadFileBytes(path);
    const uint32_t start = uint32_t{saved[12]} | uint32_t{saved[13]} << 8;
    return Bytes(saved.begin() + start, saved.end());
}

TEST_F(MissionSaveTest, NoDescriptionAndNoLongMapNameHaveTheirDefaults) {
    MissionSaveInput input;  // a mission that was never opened
    SaveFailure failure;
    ASSERT_TRUE(SaveMissionFile("new.mpk", input, failure)) << failure.what;
    EXPECT_EQ(SavedDescription("new.mpk"), ToBytes(std::string("No Description Provided\0", 24)));
    const std::string text = SavedMissionText("new.mpk");
    EXPECT_NE(text.find("\r\nst LongMapName=\"\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nul numPoints=0\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n[HammerDown0]\r\n"), std::string::npos);
    EXPECT_EQ(text.find("HammerDown1"), std::string::npos);
    EXPECT_EQ(text.find("Profile"), std::string::npos);  // every slot empty: numbers only
}

TEST_F(MissionSaveTest, TooLongValuesAreCutToFitTheirKeyLine) {
    MissionSaveInput input;
    input.longMissionName = std::string(300, 'm');
    input.purchaseFile = std::string(235, 'p');  // exactly fits: 12 + 235 = 247
    input.slotTable[1][11] = SlotEntry{1, kUnitTypeA, 1};
    input.profiles[1][11].pilotProfile = std::string(260, 'q');
    SaveFailure failure;
    ASSERT_TRUE(SaveMissionFile("long.mpk", input, failure)) << failure.what;
    const std::string text = SavedMissionText("long.mpk");
    const std::string missionLine = "\r\nst LongMissionName=\"" + std::string(232, 'm') + "\"\r\n";
    EXPECT_NE(text.find(missionLine), std::string::npos);
    EXPECT_EQ(missionLine.size() - 4, 253u);  // the longest key line the reader takes whole
    EXPECT_NE(text.find("\r\nst PurchaseFile=\"" + std::string(235, 'p') + "\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nst Slot11PilotProfile=\"" + std::string(229, 'q') + "\"\r\n"),
              std::string::npos);

    MissionRecord record;
    ReadFailure readFailure;
    ASSERT_TRUE(ReadMissionFile("long.mpk", record, readFailure)) << readFailure.statusName;
    EXPECT_EQ(record.longMissionName, std::string(232, 'm'));
    EXPECT_EQ(record.purchaseFile, std::string(235, 'p'));
}

// The room ValueRoom states is the room Save leaves: every text key's line, with a value longer than any
// room, comes out at the 253 characters the reader takes whole.
TEST_F(MissionSaveTest, EveryTextValueIsCutToTheRoomItsKeyHas) {
    MissionSaveInput input;
    const std::string tooLong(300, 'v');
    input.purchaseFile = input.missionName = input.longMissionName = input.longMapName = input.mapFileName =
        tooLong;
    SaveFailure failure;
    ASSERT_TRUE(SaveMissionFile("room.mpk", input, failure)) << failure.what;
    const std::string text = SavedMissionText("room.mpk");
    for (const char* key :
         {kKeyPurchaseFile, kKeyMissionName, kKeyLongMissionName, kKeyLongMapName, kKeyMapFileName}) {
        const std::string line = std::string("st ") + key + "=\"" + std::string(ValueRoom(key), 'v') + "\"";
        EXPECT_EQ(line.size(), 253u) << key;
        EXPECT_NE(text.find("\r\n" + line + "\r\n"), std::string::npos) << key;
    }
}

TEST_F(MissionSaveTest, ReplacesAnyPreviousFileWithExactlyTwoPackets) {
    WriteFileBytes("old.mpk", test_support::BuildContainer({{ToBytes("a")}, {ToBytes("b")}, {ToBytes("c")}}));
    const MissionSaveInput input = KnownMission();
    SaveFailure failure;
    ASSERT_TRUE(SaveMissionFile("old.mpk", input, failure)) << failure.what;
    EXPECT_EQ(ReadFileBytes("old.mpk"),
              BuildMissionContainer(ReadTestData("known_mission_packet0.ini"), KnownDescriptionPacket()));
}

TEST_F(MissionSaveTest, FollowsASymbolicLinkAndKeepsThePermissions) {
    std::filesystem::create_directory("real");
    WriteFileBytes("real/target.mpk", ToBytes("previous"));
    ASSERT_EQ(chmod("real/target.mpk", 0640), 0);
    std::filesystem::create_symlink("real/target.mpk", "link.mpk");
    SaveFailure failure;
    ASSERT_TRUE(SaveMissionFile("link.mpk", KnownMission(), failure)) << failure.what;
    EXPECT_TRUE(std::filesystem::is_symlink("link.mpk"));
    EXPECT_EQ(ReadFileBytes("real/target.mpk"),
              BuildMissionContainer(ReadTestData("known_mission_packet0.ini"), KnownDescriptionPacket()));
    struct stat info {};
    ASSERT_EQ(stat("real/target.mpk", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(DirectoryEntries("real"), std::vector<std::string>{"target.mpk"});
    EXPECT_EQ(DirectoryEntries("."), (std::vector<std::string>{"link.mpk", "real"}));
}

// A target Save must not replace is refused with a status that says why, the step and the path named, and
// nothing changed: another process's lock (two editors saving one file), a FIFO, a folder.
TEST_F(MissionSaveTest, ATargetItMayNotReplaceIsRefusedByNameAndLeftAlone) {
    WriteFileBytes("held.mpk", ToBytes("someone else's"));
    const int holder = ::open("held.mpk", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    ASSERT_EQ(::mkfifo("pipe.mpk", 0644), 0);
    std::filesystem::create_directory("folder.mpk");
    struct Case {
        const char* target;
        uint32_t status;
        const char* name;
    };
    for (const Case& c : {Case{"held.mpk", platform::files::ErrorSharingViolation, "SharingViolation"},
                          Case{"pipe.mpk", platform::files::ErrorNotRegularFile, "NotARegularFile"},
                          Case{"folder.mpk", platform::files::ErrorNotRegularFile, "NotARegularFile"}}) {
        SCOPED_TRACE(c.target);
        SaveFailure failure;
        EXPECT_FALSE(SaveMissionFile(c.target, KnownMission(), failure));
        EXPECT_EQ(failure.status, c.status);
        EXPECT_EQ(failure.statusName, c.name);
        EXPECT_EQ(failure.what, std::string("open ") + c.target);
    }
    ::close(holder);
    EXPECT_EQ(ReadFileBytes("held.mpk"), ToBytes("someone else's"));
    EXPECT_TRUE(std::filesystem::is_fifo("pipe.mpk"));
    EXPECT_EQ(DirectoryEntries("."), (std::vector<std::string>{"folder.mpk", "held.mpk", "pipe.mpk"}));
}

TEST_F(MissionSaveTest, AFullDiskIsNamedWithTheStepAndThePath) {
    WriteFileBytes("m.mpk", ToBytes("previous"));
    platform::files::FaultInjectingFileServices faults;
    // The header line is the first write; the disk fills up after it.
    faults.FailCallsFrom(platform::files::FileCall::Write, 2, platform::files::ErrorDiskFull);
    SaveFailure failure;
    {
        platform::files::ScopedFileServices installed(faults);
        EXPECT_FALSE(SaveMissionFile("m.mpk", KnownMission(), failure));
    }
    EXPECT_EQ(failure.statusName, "DiskFull");
    EXPECT_EQ(failure.what, "write block General for m.mpk");
    EXPECT_EQ(ReadFileBytes("m.mpk"), ToBytes("previous"));
}

// Forwards to the real services and records every path opened or created.
class RecordingFileServices : public platform::files::FaultInjectingFileServices {
  public:
    platform::files::FileHandle CreateFile(std::string_view path, platform::files::FileAccess access,
                                           platform::files::FileDisposition disposition) override {
        opened.emplace_back(path);
        return FaultInjectingFileServices::CreateFile(path, access, disposition);
    }

    std::vector<std::string> opened;
};

// The mission text and the container go into the safe writer's private file in the target's folder: no
// "tmp.dat" or other name in the current directory, which another Save could take over meanwhile.
TEST_F(MissionSaveTest, TheOnlyFileSaveWritesIsThePrivateNewFileBesideItsTarget) {
    std::filesystem::create_directory("out");
    RecordingFileServices recording;
    {
        platform::files::ScopedFileServices installed(recording);
        SaveFailure failure;
        ASSERT_TRUE(SaveMissionFile("out/m.mpk", KnownMission(), failure)) << failure.what;
    }
    ASSERT_FALSE(recording.opened.empty());
    for (const std::string& path : recording.opened) {
        EXPECT_EQ(path, recording.opened.front());
    }
    EXPECT_EQ(recording.CallCount(platform::files::FileCall::Delete), 0);
    EXPECT_EQ(DirectoryEntries("."), std::vector<std::string>{"out"});
    EXPECT_EQ(DirectoryEntries("out"), std::vector<std::string>{"m.mpk"});
    EXPECT_EQ(ReadFileBytes("out/m.mpk"),
              BuildMissionContainer(ReadTestData("known_mission_packet0.ini"), KnownDescriptionPacket()));
}

// Save under injected faults. A fault in a create, write, flush or rename must fail the Save; a fault in an
// open, read or pointer move may be harmless, but then the Save must have written the right file.
struct FaultKind {
    platform::files::FileCall call;
    const char* name;
    bool mustFail;
};

constexpr FaultKind kFaultKinds[] = {
    {platform::files::FileCall::Create, "create", true},
    {platform::files::FileCall::Write, "write", true},
    {platform::files::FileCall::Flush, "flush", true},
    {platform::files::FileCall::Replace, "replace", true},
    {platform::files::FileCall::BeginReplace, "begin replace", true},
    {platform::files::FileCall::Open, "open", false},
    {platform::files::FileCall::Read, "read", false},
    {platform::files::FileCall::Seek, "seek", false},
    {platform::files::FileCall::Size, "size", false},
    {platform::files::FileCall::Close, "close", false},
};

class MissionSaveFaultTest : public MissionSaveTest {
  protected:
    void SetUp() override {
        MissionSaveTest::SetUp();
        golden_ = BuildMissionContainer(ReadTestData("known_mission_packet0.ini"), KnownDescriptionPacket());
    }

    // How many calls of `call` one Save over an existing file makes.
    int CallsOfOneSave(platform::files::FileCall call) {
        WriteFileBytes("m.mpk", previous_);
        platform::files::FaultInjectingFileServices counting;
        platform::files::ScopedFileServices installed(counting);
        SaveFailure failure;
        EXPECT_TRUE(SaveMissionFile("m.mpk", KnownMission(), failure)) << failure.what;
        return counting.CallCount(call);
    }

    // One Save over the previous file with the faults `arrange` sets up; checks what it left.
    template <typename Arrange>
    void SaveWithFault(const std::string& label, bool mustFail, std::optional<uint32_t> status,
                       Arrange arrange) {
        SCOPED_TRACE(label);
        WriteFileBytes("m.mpk", previous_);
        platform::files::FaultInjectingFileServices faults;
        arrange(faults);
        SaveFailure failure;
        bool saved = false;
        {
            platform::files::ScopedFileServices installed(faults);
            saved = SaveMissionFile("m.mpk", KnownMission(), failure);
        }
        EXPECT_EQ(faults.FaultsHit(), 1);
        if (mustFail) {
            EXPECT_FALSE(saved);
        }
        if (saved) {
            EXPECT_EQ(ReadFileBytes("m.mpk"), golden_);
        } else {
            EXPECT_EQ(ReadFileBytes("m.mpk"), previous_);
            EXPECT_NE(ExitCodeForStatus(failure.status), 0);
            EXPECT_FALSE(failure.what.empty());
            if (status.has_value()) {
                EXPECT_EQ(failure.status, *status) << failure.what;
            }
        }
        EXPECT_EQ(DirectoryEntries("."), std::vector<std::string>{"m.mpk"});
    }

    const Bytes previous_ = ToBytes("the previous mission file");
    Bytes golden_;
};

TEST_F(MissionSaveFaultTest, EachFailingCallLeavesThePreviousFileAndNothingElse) {
    for (const FaultKind& kind : kFaultKinds) {
        const int calls = CallsOfOneSave(kind.call);
        if (kind.mustFail) {
            EXPECT_GT(calls, 0) << kind.name;
        }
        for (int nth = 1; nth <= calls; ++nth) {
            // A failed create, flush or rename reports the system's code. A failed write shows either in a
            // count check (0) or when the container is read back (its check word is wrong).
            std::optional<uint32_t> status;
            if (kind.mustFail && kind.call != platform::files::FileCall::Write) {
                status = platform::files::ErrorDiskFull;
            }
            SaveWithFault(std::string(kind.name) + " " + std::to_string(nth), kind.mustFail, status,
                          [&](platform::files::FaultInjectingFileServices& faults) {
                              faults.FailCall(kind.call, nth, platform::files::ErrorDiskFull);
                          });
        }
    }
}

TEST_F(MissionSaveFaultTest, EachShortWriteFailsTheSave) {
    const int writes = CallsOfOneSave(platform::files::FileCall::Write);
    for (int nth = 1; nth <= writes; ++nth) {
        SaveWithFault(
            "short write " + std::to_string(nth), true, std::nullopt,
            [&](platform::files::FaultInjectingFileServices& faults) { faults.ShortWrite(nth, 1); });
    }
}

TEST_F(MissionSaveFaultTest, AFailedFirstSaveLeavesNoFile) {
    platform::files::FaultInjectingFileServices faults;
    faults.FailCall(platform::files::FileCall::Replace, 1, platform::files::ErrorAccessDenied);
    SaveFailure failure;
    {
        platform::files::ScopedFileServices installed(faults);
        EXPECT_FALSE(SaveMissionFile("new.mpk", KnownMission(), failure));
    }
    EXPECT_EQ(failure.status, platform::files::ErrorAccessDenied);
    EXPECT_TRUE(DirectoryEntries(".").empty());
}

TEST_F(MissionSaveFaultTest, CheckOrExitEndsTheEditorWithTheMappedCode) {
    WriteFileBytes("m.mpk", previous_);
    struct ExitCase {
        platform::files::FileCall call;
        int exitCode;
        const char* line;
    };
    const ExitCase cases[] = {
        {platform::files::FileCall::Create, 3, "^tarsoq: status 0x00000070 \\(DiskFull\\)\n$"},
        {platform::files::FileCall::Write, 3, "^tarsoq: status 0x00000070 \\(DiskFull\\)\n$"},
    };
    for (const ExitCase& c : cases) {
        EXPECT_EXIT(
            {
                platform::files::FaultInjectingFileServices faults;
                faults.FailCall(c.call, 1, platform::files::ErrorDiskFull);
                platform::files::ScopedFileServices installed(faults);
                SaveFailure failure;
                const bool saved = SaveMissionFile("m.mpk", KnownMission(), failure);
                CheckOrExit(saved, failure.status);
                std::exit(0);
            },
            ::testing::ExitedWithCode(c.exitCode), c.line);
        EXPECT_EQ(ReadFileBytes("m.mpk"), previous_);
        EXPECT_EQ(DirectoryEntries("."), std::vector<std::string>{"m.mpk"});
    }
}

}  // namespace
}  // namespace mission_tests
