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
    // The number of declared entries that lie within the file.
    uint64_t entriesInFile = 0;
    // The first of them, in index order: all of them, or as many as the reader was asked to keep.
    std::vector<PacketEntry> entries;
    // What is wrong, one sentence each, in the order found; empty for a sound container.
    std::vector<std::string> problems;
    // How many of `problems` are about the table and its entries rather than the size and the check word.
    std::size_t tableProblems = 0;
};

// Reads the layout of the file at `path` (a host path), keeping at most `entryLimit` entries; the problems
// are those of every entry all the same. Problems of single entries are named one by one while there are
// few; many are summed up by kind, with the first of each kind. Returns false with the reason in `error`
// ("cannot read: ...", "is a named pipe, not a regular file ...") when the file cannot be opened or read, or
// is no regular file; a file that opens is always described, however damaged.
bool ReadContainerLayout(const std::string& path, ContainerLayout& layout, std::string& error,
                         uint64_t entryLimit = UINT64_MAX);

// Whether the table itself has a problem (beyond the check word): then `mpk info` lists only the first
// entries.
bool HasTableProblems(const ContainerLayout& layout);

// Whether the container is laid out exactly as the file layer writes one (data start 8 + 4 × count,
// packets back to back from the data start, empty packets holding no bytes, a check word that is the mark
// or a checksum that holds), so that writing its packets again gives the same bytes. Otherwise returns
// false with the first reason in `why`.
bool IsRebuildable(const ContainerLayout& layout, std::string& why);

}  // namespace mpk
