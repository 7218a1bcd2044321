#pragma once

// Reading a container that was just written back against what it was meant to hold, before it may replace
// anything: closing a container reports nothing of its own, and a read that failed while the checksum was
// summed leaves a wrong check word behind. The check reads the file through its own DataFile, so a failure
// of any read, seek or size query makes it fail rather than pass.

#include "fileio/PacketedFile.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace fileio {

// One packet as the written container must hold it.
struct ExpectedPacket {
    uint32_t type = PacketTypeStored;  // the type its entry must carry
    uint32_t size = 0;                 // its stored size
    // Copies `count` bytes of the packet from `offset` on into `into`; false when they cannot be had.
    std::function<bool(uint32_t offset, uint8_t* into, uint32_t count)> read;
};

// A packet of `type` whose bytes are the `size` bytes at `bytes`, which stay alive during the check.
ExpectedPacket PacketInMemory(uint32_t type, const void* bytes, uint32_t size);

// Checks that the file at `path` is exactly the container of `packets` in index order, as the file layer
// writes one: data start 8 + 4 × count, each entry the expected type at the offset where the packet before
// it ends, the packets' bytes, nothing after the last one, and a check word that is the checksum (finished)
// or PacketFileMark (unfinished). Returns 0; BadPacketFile when the file differs; the status of a failed
// open (the services' code of its cause, not FileNotFound: the file was just written), or of a failed read
// (the services' code) or comparison source (BadPacketFile).
[[nodiscard]] uint32_t CheckWrittenContainer(const char* path, const std::vector<ExpectedPacket>& packets,
                                             bool finished);

}  // namespace fileio
