#include "tests/mpk/MissionFixtures.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "fileio/PacketedFile.h"
#include "mission/MissionWriter.h"
#include "tests/mpk/MpkRun.h"
#include "tests/support/ScratchDirectory.h"

namespace mpk_tests {

namespace fs = std::filesystem;

namespace {

mission::SlotEntry Slot(uint32_t type, int32_t unit, int32_t pilot) {
    return mission::SlotEntry{unit, type, pilot};
}

void SetSlot(mission::MissionSaveInput& input, int side, int slot, mission::SlotEntry entry,
             std::optional<std::string> unitProfile, std::optional<std::string> pilotProfile) {
    input.slotTable[side][slot] = entry;
    input.profiles[side][slot] = {std::move(unitProfile), std::move(pilotProfile)};
}

// Slot values that the roster cannot show; the profiles are what Save finds for them, where it finds any.
mission::MissionSaveInput OddMission() {
    mission::MissionSaveInput input = GoodMission();
    input.slotTable = {};
    input.profiles = {};
    SetSlot(input, 0, 0, Slot(5, 1, 1), "mule_v", std::nullopt);
    SetSlot(input, 0, 1, Slot(0, 9, 1), std::nullopt, "p_anik");
    SetSlot(input, 0, 2, Slot(1, 1, 7), "aurel_w", std::nullopt);
    SetSlot(input, 0, 3, Slot(3, 1, 2), "mule_v", std::nullopt);
    SetSlot(input, 1, 4, Slot(2, -1, 0), std::nullopt, "p_none");
    SetSlot(input, 1, 5, Slot(3, 3, 0), std::nullopt, std::nullopt);
    input.description = "Nothing here adds up.";
    return input;
}

// GoodMission with a change in every kind of field the editor shows: texts, resource points, drop cheat, a
// slot's type, a unit, a pilot, a slot that changes list (vehicle to mech), and the description.
mission::MissionSaveInput ChangedMission() {
    mission::MissionSaveInput input = GoodMission();
    input.missionName = "oasis_siege";
    input.purchaseFile = "big_buy";
    input.longMissionName = "Siege of the Oasis";
    input.longMapName = "Glass Dunes";
    input.numPoints = 0xFFFFFFFFu;
    input.dropCheat = true;
    SetSlot(input, 0, 0, Slot(1, 2, 1), "brakhound_w", "p_anik");
    SetSlot(input, 0, 2, Slot(3, 1, 0), "mule_v", std::nullopt);
    SetSlot(input, 0, 11, Slot(2, 4, 2), "tessering_j", "p_corr");
    SetSlot(input, 1, 0, Slot(0, 1, 1), "aurel_a", "p_anik");
    input.description = "Hold the oasis.\r\nNo air support.";
    return input;
}

// GoodMission as the editor saves it without its catalogues: the same slots, and no profile keys.
mission::MissionSaveInput NoProfilesMission() {
    mission::MissionSaveInput input = GoodMission();
    input.profiles = {};
    return input;
}

// GoodMission saved with other catalogues: a unit profile and a pilot profile differ from the test
// catalogues', and one pilot profile is missing.
mission::MissionSaveInput StaleProfilesMission() {
    mission::MissionSaveInput input = GoodMission();
    input.profiles[0][1].unitProfile = "aurel_a";
    input.profiles[0][11].pilotProfile = std::nullopt;
    input.profiles[1][1].pilotProfile = "p_old_rhu";
    return input;
}

mission::MissionSaveInput LatinMission() {
    mission::MissionSaveInput input = GoodMission();
    input.longMissionName = "Caf\xE9 Siege";
    input.numPoints = 3000000000u;
    input.dropCheat = true;
    input.description = "Ni\xF1o's last stand \xA7 7.";
    return input;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    if (at == std::string::npos) {
        throw std::runtime_error("fixture text lacks " + from);
    }
    return text.replace(at, from.size(), to);
}

// The description packet as Save writes it: the text and its zero byte.
std::string DescriptionPacket(const std::string& text) {
    return text + std::string(1, '\0');
}

std::string Words(std::initializer_list<uint32_t> words) {
    std::string bytes;
    for (uint32_t word : words) {
        uint8_t le[4];
        fileio::PutLittleEndian32(le, word);
        bytes.append(reinterpret_cast<const char*>(le), 4);
    }
    return bytes;
}

// A container written byte by byte, for layouts the file layer never writes.
void WriteRawContainer(const fs::path& path, uint32_t checkWord, std::initializer_list<uint32_t> tableWords,
                       const std::string& data) {
    test_support::WriteFileText(path, Words({checkWord}) + Words(tableWords) + data);
}

void MakeDamaged(const fs::path& dir, const std::string& goodText, const std::string& goodFile) {
    const std::string description = DescriptionPacket("Hold the oasis until the convoy arrives.");
    auto withText = [&](const char* name, const std::string& text) {
        WriteContainer(dir / name,
                       {{fileio::PacketTypeStored, text}, {fileio::PacketTypeStored, description}}, true);
    };
    // One byte of the description changed after the checksum was written.
    std::string corrupted = goodFile;
    corrupted[corrupted.size() - 3] ^= 0x20;
    test_support::WriteFileText(dir / "bad-checksum.mpk", corrupted);
    WriteContainer(dir / "one-packet.mpk", {{fileio::PacketTypeStored, goodText}}, true);
    withText("not-ini.mpk", "Hold the oasis\r\n");
    withText("no-multiplayer.mpk", Replaced(goodText, "[Multiplayer]", "[Multiplayr]"));
    withText("no-long-map-name.mpk", Replaced(goodText, "st LongMapName=\"Dune Sea\"\r\n", ""));
    withText("broken-quote.mpk",
             Replaced(goodText, "st MissionName=\"oasis_hold\"", "st MissionName=\"oasis_hold"));
    withText("no-slot-key.mpk", Replaced(goodText, "[Side1Units]\r\nul Slot0Type=3\r\n", "[Side1Units]\r\n"));
    WriteContainer(dir / "empty-description.mpk",
                   {{fileio::PacketTypeStored, goodText}, {fileio::PacketTypeStored, ""}}, true);
    WriteContainer(dir / "type3-packet.mpk", {{3, goodText}, {fileio::PacketTypeStored, description}}, true);
    test_support::WriteFileText(dir / "short.mpk", "KELin");
    // A text file given the extension: long enough for a header, but its words make no table.
    test_support::WriteFileText(dir / "text.mpk", "These are the notes of the oasis mission.\n");
}

void MakeContainers(const fs::path& dir, const std::string& goodFile) {
    std::string unfinished = goodFile;
    unfinished.replace(0, 4, Words({fileio::PacketFileMark}));
    test_support::WriteFileText(dir / "unfinished.mpk", unfinished);
    WriteContainer(dir / "three-packets.mpk",
                   {{fileio::PacketTypeStored, "alpha"},
                    {fileio::PacketTypeEmpty, ""},
                    {fileio::PacketTypeStored, "omega!"}},
                   true);
    // Data start 4000 promises a table of 998 entries in a file of 12 bytes, which holds one of them.
    WriteRawContainer(dir / "table-past-end.mpk", fileio::PacketFileMark, {4000, 0xE000000C}, "");
    // Four bytes between the table and packet 0, a packet of type 3, and an empty packet that holds bytes.
    WriteRawContainer(dir / "strange.mpk", fileio::PacketFileMark, {20, 0x60000018, 0xE000001A, 0x0000001E},
                      "gap!"
                      "ab"
                      "cdef");
    // Packet 0 starts beyond the end of the file; packet 1 starts inside the header.
    WriteRawContainer(dir / "backwards.mpk", fileio::PacketFileMark, {16, 0x00000040, 0x00000004}, "abcd");
    // Data start 4: no table at all.
    WriteRawContainer(dir / "no-table.mpk", fileio::PacketFileMark, {4, 0}, "abcd");
}

// Entries that are no regular file where a file is read: a folder named like a mission, a named pipe, and a
// packet folder whose packet file is a folder.
void MakeHostile(const fs::path& dir) {
    fs::create_directories(dir / "folder.mpk");
    if (mkfifo((dir / "fifo.mpk").c_str(), 0644) != 0) {
        throw std::runtime_error("cannot make a named pipe");
    }
    fs::create_directories(dir / "folder-packet/packet-0.bin");
    test_support::WriteFileText(
        dir / "folder-packet/manifest.json",
        "{ \"container\": \"finished\",\n"
        "  \"packets\": [ { \"index\": 0, \"type\": 0, \"file\": \"packet-0.bin\" } ] }\n");
}

// A table that declares 1000 entries in a file that holds 100 of them, each starting at 16, inside the
// header and table: more entries than info lists, and more problems than it names one by one.
void MakeManyEntries(const fs::path& path) {
    std::string words = Words({fileio::PacketFileMark, 8 + 4 * 1000});
    for (int i = 0; i < 100; ++i) {
        words += Words({16});
    }
    test_support::WriteFileText(path, words);
}

void CopyFolder(const fs::path& from, const fs::path& to) {
    fs::copy(from, to, fs::copy_options::recursive);
}

// Runs the generation in `dir`, since Save writes its temporary mission text in the current directory.
}  // namespace

mission::MissionSaveInput GoodMission() {
    mission::MissionSaveInput input;
    input.purchaseFile = "std_buy";
    input.missionName = "oasis_hold";
    input.longMissionName = "Hold the Oasis";
    input.longMapName = "Dune Sea";
    input.mapFileName = "dunes";
    input.numPoints = 12000;
    input.dropCheat = false;
    // Mech list: (none), Aurel, Brakhound, Cinderjack, Tessering; vehicles: (none), Mule Hauler, Skarn
    // Tracker; pilots: (none), Anik Tor, Corr Maddox, Rhu Delane, Vessa Ord.
    SetSlot(input, 0, 0, Slot(0, 2, 1), "brakhound_a", "p_anik");
    SetSlot(input, 0, 1, Slot(1, 1, 2), "aurel_w", "p_corr");
    SetSlot(input, 0, 2, Slot(3, 2, 0), "skarn_v", std::nullopt);
    SetSlot(input, 0, 11, Slot(2, 4, 4), "tessering_j", "p_vessa");
    SetSlot(input, 1, 0, Slot(3, 1, 0), "mule_v", std::nullopt);
    SetSlot(input, 1, 1, Slot(0, 3, 3), "cinderjack_a", "p_rhu");
    input.description = "Hold the oasis until the convoy arrives.\r\nNo air support.";
    return input;
}

void SaveMission(const fs::path& path, const mission::MissionSaveInput& input) {
    mission::SaveFailure failure;
    if (!mission::SaveMissionFile(path.string(), input, failure)) {
        throw std::runtime_error("cannot save " + path.string() + ": " + failure.what);
    }
}

std::string ReadPacketBytes(const fs::path& path, int index) {
    fileio::PacketedFile container;
    if (container.Open(path.c_str(), fileio::ModeRead, fileio::StandardChildSlots) != 0 ||
        container.SeekPacket(index) != 0) {
        throw std::runtime_error("cannot read packet " + std::to_string(index) + " of " + path.string());
    }
    std::string bytes(container.GetPacketStoredSize(), '\0');
    container.ReadPacket(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
}

void WriteContainer(const fs::path& path, const std::vector<FixturePacket>& packets, bool finished) {
    {
        fileio::PacketedFile container;
        if (container.Create(path.c_str()) != 0) {
            throw std::runtime_error("cannot create " + path.string());
        }
        container.ReserveTable(static_cast<int32_t>(packets.size()), 0);
        for (std::size_t i = 0; i < packets.size(); ++i) {
            if (packets[i].type != fileio::PacketTypeEmpty) {
                container.WritePacket(static_cast<int32_t>(i), packets[i].bytes.data(),
                                      static_cast<int32_t>(packets[i].bytes.size()), packets[i].type);
            }
        }
    }
    if (!finished) {
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        file.write(Words({fileio::PacketFileMark}).data(), 4);
    }
}

Workspace::Workspace() : work_(root_.Path() / "work"), scratch_(root_.Path() / "scratch") {
    for (const char* dir : {"missions", "damaged", "batch/sub", "containers"}) {
        fs::create_directories(work_ / dir);
    }
    fs::create_directories(scratch_);
    CopyFolder(fs::path(MPK_TEST_DATA) / "game", work_ / "game");
    CopyFolder(fs::path(MPK_TEST_DATA) / "bad-game", work_ / "bad-game");
    CopyFolder(fs::path(MPK_TEST_DATA) / "json", work_ / "json");
    CopyFolder(fs::path(MPK_TEST_DATA) / "packs", work_ / "packs");

    test_support::ScopedCurrentDirectory inWork(work_);
    SaveMission("missions/good.mpk", GoodMission());
    SaveMission("missions/odd.mpk", OddMission());
    SaveMission("missions/latin.mpk", LatinMission());
    SaveMission("missions/changed.mpk", ChangedMission());
    SaveMission("missions/no-profiles.mpk", NoProfilesMission());
    SaveMission("missions/stale-profiles.mpk", StaleProfilesMission());
    fs::copy_file("missions/good.mpk", "missions/good-copy.mpk");
    const std::string goodFile = ReadFileTextOrEmpty("missions/good.mpk");
    const std::string goodText = ReadPacketBytes("missions/good.mpk", 0);
    WriteContainer("missions/no-quickstart.mpk",
                   {{fileio::PacketTypeStored, Replaced(goodText, "\r\n[MPQuickStart]\r\n", "")},
                    {fileio::PacketTypeStored, ReadPacketBytes("missions/good.mpk", 1)}},
                   true);
    // The same values in other bytes: a game state name that no field shows and Save writes as its own.
    WriteContainer(
        "missions/other-bytes.mpk",
        {{fileio::PacketTypeStored, Replaced(goodText, "Test Multiplayer Mission", "Another State")},
         {fileio::PacketTypeStored, ReadPacketBytes("missions/good.mpk", 1)}},
        true);
    MakeDamaged("damaged", goodText, goodFile);
    MakeContainers("containers", goodFile);
    for (const char* copy : {"batch/a.mpk", "batch/b.mpk", "batch/sub/d.MPK"}) {
        fs::copy_file("missions/good.mpk", copy);
    }
    fs::copy_file("damaged/no-long-map-name.mpk", "batch/c.mpk");
    test_support::WriteFileText("batch/notes.txt", "not a mission\n");
    MakeHostile("hostile");
    MakeManyEntries("containers/many-entries.mpk");
}

Workspace::~Workspace() = default;

}  // namespace mpk_tests
