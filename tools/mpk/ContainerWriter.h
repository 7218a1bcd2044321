#pragma once

// Writing a whole container through the safe writer (platform/files/ReplacementFile.h): the packets go into
// its private new file beside the target through the file layer, the new file is flushed and read back
// against the packets, and only then renamed over the target in one step.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mpk {

struct PacketData {
    uint32_t type = 0;  // 0 to 7; a packet of type 7 (empty) has no bytes and is left as reserved
    std::vector<uint8_t> bytes;
    // When not empty, the packet's bytes are the `fileSize` bytes of this file instead of `bytes`: they are
    // copied into the container and compared with it piece by piece, never held whole.
    std::string file;
    uint32_t fileSize = 0;
    // What the manifest says of the file, when it says it: its size, and the byte sum of its bytes, which
    // the copy checks (a file that differs is refused).
    std::optional<uint64_t> expectedSize;
    std::optional<uint32_t> fileSum;

    uint32_t Size() const { return file.empty() ? static_cast<uint32_t>(bytes.size()) : fileSize; }
};

// Writes `packets` as a container at `target` (created or replaced). A finished container gets its
// checksum as the check word; an unfinished one keeps the mark. Returns true exactly when the new container
// is in place. On failure returns false with the reason and its status by name in `error` (a target held by
// another writer or under an exclusive lock: SharingViolation; a full disk: DiskFull; a target that is no
// regular file: NotARegularFile); `target` is then as it was and nothing is left beside it.
[[nodiscard]] bool WriteContainerSafely(const std::string& target, const std::vector<PacketData>& packets,
                                        bool finished, std::string& error);

}  // namespace mpk
