#include "tools/mpk/ContainerLayout.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "fileio/PacketedFile.h"

namespace mpk {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

// The entries are read in chunks so that a data start that promises a huge table costs no more memory than
// the file actually holds.
constexpr std::size_t kChunkSize = 64 * 1024;

bool ReadExactly(std::FILE* file, uint64_t offset, uint8_t* buffer, std::size_t count) {
    if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) {
        return false;
    }
    return std::fread(buffer, 1, count, file) == count;
}

bool SumFrom(std::FILE* file, uint64_t offset, uint32_t& sum) {
    if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) {
        return false;
    }
    std::vector<uint8_t> chunk(kChunkSize);
    sum = 0;
    for (;;) {
        std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        sum = packetfile::AddBytes(sum, chunk.data(), got);
        if (got < chunk.size()) {
            return std::ferror(file) == 0;
        }
    }
}

bool ReadEntries(std::FILE* file, ContainerLayout& layout, uint64_t presentCount) {
    std::vector<uint8_t> chunk;
    for (uint64_t first = 0; first < presentCount;) {
        uint64_t count = std::min<uint64_t>(presentCount - first, kChunkSize / packetfile::EntrySize);
        chunk.resize(count * packetfile::EntrySize);
        if (!ReadExactly(file, packetfile::TableOffset + first * packetfile::EntrySize, chunk.data(),
                         chunk.size())) {
            return false;
        }
        for (uint64_t i = 0; i < count; ++i) {
            uint32_t word = packetfile::GetLittleEndian32(&chunk[i * packetfile::EntrySize]);
            PacketEntry entry;
            entry.index = static_cast<uint32_t>(first + i);
            entry.type = packetfile::EntryType(word);
            entry.offset = packetfile::EntryOffset(word);
            layout.entries.push_back(entry);
        }
        first += count;
    }
    // A packet ends where the next one starts; the last entry of the table ends at the end of the file.
    for (std::size_t i = 0; i < layout.entries.size(); ++i) {
        bool last = i + 1 == layout.entries.size();
        layout.entries[i].end = last ? layout.fileSize : layout.entries[i + 1].offset;
    }
    return true;
}

void FindEntryProblems(ContainerLayout& layout) {
    auto& problems = layout.problems;
    uint32_t dataStart = *layout.dataStart;
    for (const PacketEntry& entry : layout.entries) {
        std::string packet = "packet " + std::to_string(entry.index);
        if (entry.type != PacketTypeStored && entry.type != PacketTypeEmpty) {
            problems.push_back(packet + " has type " + std::to_string(entry.type) + ", which cannot be read");
        }
        if (entry.offset < dataStart) {
            problems.push_back(packet + " starts at " + std::to_string(entry.offset) +
                               ", inside the header and table (data start " + std::to_string(dataStart) +
                               ")");
        }
        if (entry.offset > layout.fileSize) {
            problems.push_back(packet + " starts at " + std::to_string(entry.offset) +
                               ", beyond the end of the file (" + std::to_string(layout.fileSize) +
                               " bytes)");
        } else if (entry.StoredSize() < 0) {
            problems.push_back(packet + " starts at " + std::to_string(entry.offset) +
                               ", after the next packet, which starts at " + std::to_string(entry.end));
        } else if (entry.type == PacketTypeEmpty && entry.StoredSize() > 0) {
            problems.push_back(packet + " is empty (type 7) but " + std::to_string(entry.StoredSize()) +
                               " bytes lie between it and the next packet");
        }
    }
    if (!layout.entries.empty() && layout.entries.front().offset > dataStart &&
        layout.entries.front().offset <= layout.fileSize) {
        problems.push_back(std::to_string(layout.entries.front().offset - dataStart) +
                           " bytes between the table and packet 0 belong to no packet");
    }
}

void FindTableProblems(ContainerLayout& layout) {
    auto& problems = layout.problems;
    uint32_t dataStart = *layout.dataStart;
    if (dataStart < packetfile::TableOffset) {
        problems.push_back("data start " + std::to_string(dataStart) +
                           " lies inside the header, so the table cannot be read");
        return;
    }
    if (dataStart % packetfile::EntrySize != 0) {
        problems.push_back("data start " + std::to_string(dataStart) + " is not 8 + 4 × a packet count");
    }
    uint64_t tableEnd = packetfile::TableOffset + uint64_t(layout.declaredCount) * packetfile::EntrySize;
    if (tableEnd > layout.fileSize) {
        problems.push_back("the table of " + std::to_string(layout.declaredCount) +
                           " entries ends at offset " + std::to_string(tableEnd) +
                           ", beyond the end of the file, which holds " +
                           std::to_string(layout.entries.size()) + " of them");
    }
    FindEntryProblems(layout);
}

}  // namespace

bool ReadContainerLayout(const std::string& path, ContainerLayout& layout, std::string& error) {
    layout = ContainerLayout{};
    FilePointer file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    if (fseeko(file.get(), 0, SEEK_END) != 0) {
        error = std::strerror(errno);
        return false;
    }
    off_t size = ftello(file.get());
    if (size < 0) {
        error = std::strerror(errno);
        return false;
    }
    layout.fileSize = static_cast<uint64_t>(size);
    if (layout.fileSize > 0xFFFFFFFFu) {
        layout.problems.push_back("the file is larger than the 4 GiB a container can have");
    }

    uint8_t header[8] = {};
    std::size_t headerBytes = static_cast<std::size_t>(std::min<uint64_t>(layout.fileSize, sizeof header));
    if (!ReadExactly(file.get(), 0, header, headerBytes)) {
        error = "read error";
        return false;
    }
    if (headerBytes >= 4) {
        layout.checkWord = packetfile::GetLittleEndian32(header);
        if (!SumFrom(file.get(), packetfile::DataStartOffset, layout.checksum)) {
            error = "read error";
            return false;
        }
        if (layout.checkWord == PacketFileMark) {
            layout.checkState = CheckWordState::Unfinished;
        } else if (layout.checkWord == layout.checksum) {
            layout.checkState = CheckWordState::Holds;
        } else {
            layout.checkState = CheckWordState::Fails;
            // A file too short for a table opens without its check word being tested.
            if (layout.fileSize >= packetfile::MinimumTableFileLength) {
                layout.problems.push_back("the checksum fails, so the file does not open");
            }
        }
    }
    if (layout.fileSize < packetfile::MinimumTableFileLength) {
        layout.problems.push_back(
            "the file has " + std::to_string(layout.fileSize) +
            " bytes, fewer than the 12 of a header with a table: it opens with no packets");
    }
    if (headerBytes < 8) {
        return true;
    }
    layout.dataStart = packetfile::GetLittleEndian32(header + 4);
    layout.declaredCount = int64_t{*layout.dataStart / packetfile::EntrySize} - 2;
    if (layout.declaredCount > 0) {
        uint64_t room = (layout.fileSize - packetfile::TableOffset) / packetfile::EntrySize;
        if (!ReadEntries(file.get(), layout, std::min<uint64_t>(room, uint64_t(layout.declaredCount)))) {
            error = "read error";
            return false;
        }
    }
    FindTableProblems(layout);
    return true;
}

bool IsRebuildable(const ContainerLayout& layout, std::string& why) {
    if (layout.checkState == CheckWordState::None || layout.checkState == CheckWordState::Fails) {
        why =
            layout.checkState == CheckWordState::None ? "the file holds no check word" : "the checksum fails";
        return false;
    }
    if (!layout.dataStart || *layout.dataStart < packetfile::TableOffset) {
        why = "the file holds no table";
        return false;
    }
    if (*layout.dataStart % packetfile::EntrySize != 0) {
        why = "the data start is not 8 + 4 × a packet count";
        return false;
    }
    if (layout.entries.size() != uint64_t(layout.declaredCount)) {
        why = "the table runs past the end of the file";
        return false;
    }
    uint64_t expectedOffset = *layout.dataStart;
    for (const PacketEntry& entry : layout.entries) {
        if (entry.offset != expectedOffset || entry.StoredSize() < 0 || entry.end > layout.fileSize) {
            why = "packet " + std::to_string(entry.index) +
                  (entry.index == 0 ? " does not start where the table ends"
                                    : " does not follow the one before it");
            return false;
        }
        if (entry.type == PacketTypeEmpty && entry.StoredSize() != 0) {
            why = "packet " + std::to_string(entry.index) + " is empty but holds bytes";
            return false;
        }
        expectedOffset = entry.end;
    }
    if (expectedOffset != layout.fileSize) {
        why = "bytes after the table belong to no packet";
        return false;
    }
    return true;
}

}  // namespace mpk
