#pragma once

// Writing a whole container through a safe save: the packets go into a new file beside the target through
// the file layer, the new file is read back and flushed, and only then renamed over the target in one step.

#include <cstdint>
#include <string>
#include <vector>

namespace mpk {

struct PacketData {
    uint32_t type = 0;  // 0 to 7; a packet of type 7 (empty) has no bytes and is left as reserved
    std::vector<uint8_t> bytes;
};

// Writes `packets` as a container at `target` (created or replaced). A finished container gets its
// checksum as the check word; an unfinished one keeps the mark. On failure returns false with the reason
// in `error`; `target` is then as it was and the new file is removed.
bool WriteContainerSafely(const std::string& target, const std::vector<PacketData>& packets, bool finished,
                          std::string& error);

}  // namespace mpk
