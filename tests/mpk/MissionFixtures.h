#pragma once

// The mission files the mpk tests run on, made in a fresh folder for each test program: good missions
// saved through the mission layer's Save, and damaged variants made from them by editing their mission
// text or their bytes. The catalogues and the hand-written JSON documents are copied from tests/data/mpk.
//
// The folder, relative to its root's work/ folder, where mpk runs:
//   game/                     the test catalogues (tests/data/mpk/game)
//   json/                     the JSON documents (tests/data/mpk/json)
//   packs/                    folders of packets with damaged manifests (tests/data/mpk/packs)
//   missions/good.mpk         a mission as the editor saves it (GoodMission)
//   missions/odd.mpk          slot values the editor would not show (OddMission)
//   missions/latin.mpk        8-bit texts, drop cheat, resource points above 2^31 (LatinMission)
//   missions/no-quickstart.mpk  good.mpk without its MPQuickStart block
//   missions/changed.mpk      good.mpk with every kind of field changed (ChangedMission in the .cpp)
//   missions/no-profiles.mpk  good.mpk saved without catalogues: no profile keys
//   missions/stale-profiles.mpk  good.mpk saved with other catalogues: profiles differ, one is missing
//   missions/good-copy.mpk    a copy of good.mpk
//   hostile/                  a folder named folder.mpk, a named pipe fifo.mpk, and a packet folder whose
//                             packet file is a folder
//   containers/many-entries.mpk  a table of 1000 entries, 100 of them in the file, all inside the table
//   damaged/*.mpk             one kind of damage each, every one failing Open at another step
//   batch/                    three good files (one in sub/, named .MPK), one damaged file and a note
//   containers/*.mpk          containers for info, unpack and pack, sound and damaged

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "mission/MissionValues.h"

namespace mpktest {

// The mission of missions/good.mpk: every manned mech slot has its pilot, so Save draws none.
mission::MissionSaveInput GoodMission();

// Saves `input` at `path` through mission::SaveMissionFile.
void SaveMission(const std::filesystem::path& path, const mission::MissionSaveInput& input);

// The bytes of packet `index` of the container at `path`.
std::string ReadPacketBytes(const std::filesystem::path& path, int index);

// Writes a container through the file layer with the packets' types and bytes (type 7 left reserved),
// finished (with its checksum) or unfinished (with the mark).
struct FixturePacket {
    uint32_t type = 0;
    std::string bytes;
};
void WriteContainer(const std::filesystem::path& path, const std::vector<FixturePacket>& packets,
                    bool finished);

// A folder of fixtures under a fresh temporary root; removed again by the destructor.
class Workspace {
  public:
    Workspace();
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // Where mpk runs: every fixture path is relative to it.
    const std::filesystem::path& work() const { return work_; }
    // Outside work(): for what a run prints and for files a test keeps apart.
    const std::filesystem::path& scratch() const { return scratch_; }

  private:
    std::filesystem::path root_;
    std::filesystem::path work_;
    std::filesystem::path scratch_;
};

}  // namespace mpktest
