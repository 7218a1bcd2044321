#pragma once

// The header and table of a container as they stand on disk, read byte by byte and bounded by the file's
// size, so that a damaged container can still be described: which parts are there, which are missing, and
// what a reader would make of them. Used by `mpk info` and `mpk unpack`; opening a container for its
// packets is the file layer's business (fileio/PacketedFile.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mpk {

// What the check word says about the file.
enum class CheckWordState {
    None,        // the file is too short to hold one
    Unfinished,  // PacketFileMark: the checksum is not tested
    Holds,       // the word equals the byte sum from offset 4 to the end
    Fails,       // neither the mark nor the sum
};

// One table entry as it stands in the file, with the bounds a reader gives its packet.
struct PacketEntry {
    uint32_t index = 0;
    uint32_t type = 0;    // bits 31..29 of the entry
    uint32_t offset = 0;  // bits 28..0 of the entry
    // The next entry's offset, or the file's size for the last entry of the table.
    uint64_t end = 0;
    // end - offset; negative when the next packet starts before this one.
    int64_t StoredSize() const { return static_cast<int64_t>(end) - static_cast<int64_t>(offset); }
};

struct ContainerLayout {
    uint64_t fileSize = 0;
    CheckWordState checkState = CheckWordState::None;
    uint32_t checkWord = 0;
    // The byte sum from offset 4 to the end (wrapping at 32 bits); 0 for a file of 4 bytes or fewer.
    uint32_t checksum = 0;
    // The data start word, when the file holds one (8 bytes or more).
    std::optional<uint32_t> dataStart;
    // The number of entries the data start declares (data start / 4 - 2); negative below 8.
    int64_t declaredCount = 0;
    // The declared entries that lie within the file, in index order.
    std::vector<PacketEntry> entries;
    // What is wrong, one sentence each, in the order found; empty for a sound container.
    std::vector<std::string> problems;
};

// Reads the layout of the file at `path` (a host path). Returns false with a reason in `error` when the
// file cannot be opened or read; a file that opens is always described, however damaged.
bool ReadContainerLayout(const std::string& path, ContainerLayout& layout, std::string& error);

// Whether the container is laid out exactly as the file layer writes one (data start 8 + 4 × count,
// packets back to back from the data start, empty packets holding no bytes, a check word that is the mark
// or a checksum that holds), so that writing its packets again gives the same bytes. Otherwise returns
// false with the first reason in `why`.
bool IsRebuildable(const ContainerLayout& layout, std::string& why);

}  // namespace mpk
