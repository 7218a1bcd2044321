// Fuzz target of the mission reader, read with every check of the editor's Open: the input as a mission
// file, and the input as the mission text of a sound container (packet 0, with a short description as
// packet 1), so that mutations of the text reach the block and key checks instead of being stopped by the
// container's. A read that succeeds has a description ending in the zero byte the reader appends.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fileio/PacketedFile.h"
#include "fuzz/ScratchFile.h"
#include "mission/MissionReader.h"
#include "mission/MissionValues.h"

namespace fuzz {

namespace {

constexpr char kDescription[] = "A description";

// An unfinished container (the mark, so no checksum) of two stored packets: `text` and kDescription.
std::vector<uint8_t> ContainerAround(const uint8_t* text, std::size_t size) {
    const uint32_t dataStart = fileio::DataStartFor(2);
    std::vector<uint8_t> bytes(dataStart);
    fileio::PutLittleEndian32(&bytes[fileio::CheckWordOffset], fileio::PacketFileMark);
    fileio::PutLittleEndian32(&bytes[fileio::DataStartOffset], dataStart);
    fileio::PutLittleEndian32(&bytes[fileio::TableOffset], dataStart);
    fileio::PutLittleEndian32(&bytes[fileio::TableOffset + fileio::EntrySize],
                              dataStart + static_cast<uint32_t>(size));
    bytes.insert(bytes.end(), text, text + size);
    bytes.insert(bytes.end(), kDescription, kDescription + sizeof kDescription);
    return bytes;
}

void ReadAndCheck(const fuzz::ScratchFile& file, std::size_t size) {
    mission::MissionRecord record;
    mission::ReadFailure failure;
    if (mission::ReadMissionFile(file.path(), record, failure)) {
        fuzz::Require(!record.description.empty() && record.description.back() == 0,
                      "a description read ends in a zero byte");
        fuzz::Require(record.description.size() <= size, "a description lies within the file");
    } else {
        fuzz::Require(failure.packet == 0 || failure.packet == 1, "a failure names packet 0 or 1");
    }
}

}  // namespace

}  // namespace fuzz

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzz::ScratchFile file("mission.mpk");
    if (size > fileio::OffsetMask / 2) {
        return 0;
    }
    if (file.Write(data, size)) {
        ReadAndCheck(file, size);
    }
    const std::vector<uint8_t> container = ContainerAround(data, size);
    if (file.Write(container.data(), container.size())) {
        ReadAndCheck(file, container.size());
    }
    return 0;
}
