// Fuzz target of the mission reader: the input as a mission file, read with every check of the editor's
// Open. A read that succeeds has a description ending in the zero byte the reader appends.

#include <cstddef>
#include <cstdint>

#include "fuzz/ScratchFile.h"
#include "mission/MissionReader.h"
#include "mission/MissionValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzz::ScratchFile file("mission.mpk");
    if (!file.Write(data, size)) {
        return 0;
    }
    mission::MissionRecord record;
    mission::ReadFailure failure;
    if (mission::ReadMissionFile(file.path(), record, failure)) {
        fuzz::Require(!record.description.empty() && record.description.back() == 0,
                      "a description read ends in a zero byte");
        fuzz::Require(record.description.size() <= size, "a description lies within the file");
    } else {
        fuzz::Require(failure.packet == 0 || failure.packet == 1, "a failure names packet 0 or 1");
    }
    return 0;
}
