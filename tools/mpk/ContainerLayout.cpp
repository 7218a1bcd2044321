/*
 * Reads the header and packet table of a container into a ContainerLayout and judges them.
 * ReadContainerLayout opens the file, sums it, reads the table through ReadEntries and lets
 * FindTableProblems write the findings down. Damage is no failure: it goes into `problems` and the
 * call returns true, while false with `error` is for a file that is refused or cannot be read.
 * Findings on single entries gather in an EntryProblems, which lists or summarises them.
 * HasTableProblems and IsRebuildable then work on the finished layout alone, without the file.
 */
#include "tools/mpk/ContainerLayout.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "fileio/PacketedFile.h"
#include "tools/mpk/InputFiles.h"
#include "tools/mpk/InputOpen.h"

namespace mpk {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

// Opens the file for reading without waiting (a named pipe would wait for a writer) and refuses anything
// but a regular file.
FilePointer OpenRegularFile(const std::string& path, std::string& error) {
    int fd = open(path.c_str(), kInputOpenFlags);
    if (fd < 0) {
        error = std::string("cannot read: ") + std::strerror(errno);
        return nullptr;
    }
    struct stat status;
    // fstat asks about the descriptor already open, so the answer holds for the file that will be
    // read even if the path is replaced meanwhile.
    if (fstat(fd, &status) != 0) {
        // The text is made before close(), which may change errno.
        error = std::string("cannot read: ") + std::strerror(errno);
        close(fd);
        return nullptr;
    }
    if (!S_ISREG(status.st_mode)) {
        error = RefusalOf(path);
        if (error.empty()) {
            error = "is not a regular file";
        }
        close(fd);
        return nullptr;
    }
    // On success the FILE takes over the descriptor and fclose closes both; on failure the
    // descriptor still has to be closed here.
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        error = std::string("cannot read: ") + std::strerror(errno);
        close(fd);
    }
    return FilePointer(file);
}

// The entries are read in chunks so that a data start that promises a huge table costs no more memory than
// the file actually holds.
constexpr std::size_t kChunkSize = 64 * 1024;

// A short read counts as failure, but a count of 0 succeeds, which is how an empty file gets past
// the header read.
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
        // fread comes up short at the end of the file or on an error, and ferror tells the two
        // apart. When the summed bytes are an exact multiple of the chunk, one more round adds
        // nothing and ends the loop.
        std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        sum = fileio::AddBytes(sum, chunk.data(), got);
        if (got < chunk.size()) {
            return std::ferror(file) == 0;
        }
    }
}

// Problems of single entries, named one by one while they are few and summed up by kind when they are many.
class EntryProblems {
  public:
    // The order has to match kWhat in AppendTo, which is indexed by kind; KindCount stays last
    // because it sizes the arrays.
    enum Kind { BadType, InsideHeader, BeyondEnd, AfterNext, EmptyHoldsBytes, KindCount };

    // Counts a problem of `kind`; its text, made by `text()`, is kept only while it may still be shown.
    template <typename MakeText>
    void Add(Kind kind, MakeText text) {
        ++total_;
        ++count_[kind];
        // An empty string marks a kind not seen yet, so `text()` must not return an empty one.
        const bool first = first_[kind].empty();
        // Text is built for the first of a kind or while the list may still be printed whole, so a
        // huge damaged table costs counters and not strings.
        const bool listed = listed_.size() <= kListedProblems;
        if (!first && !listed) {
            return;
        }
        std::string made = text();
        if (first) {
            first_[kind] = made;
        }
        if (listed) {
            listed_.push_back(std::move(made));
        }
    }

    void AppendTo(std::vector<std::string>& problems) const {
        // Up to 16 problems appear one by one in the order found. From 17 on there is one line per
        // kind instead: 20 unreadable types and 3 starts beyond the end give two lines.
        if (total_ <= kListedProblems) {
            problems.insert(problems.end(), listed_.begin(), listed_.end());
            return;
        }
        static constexpr const char* kWhat[KindCount] = {
            "have a type that cannot be read", "start inside the header and table",
            "start beyond the end of the file", "start after the next packet",
            "are empty (type 7) but hold bytes"};
        for (int kind = 0; kind < KindCount; ++kind) {
            if (count_[kind] > 0) {
                problems.push_back(std::to_string(count_[kind]) +
                                   (count_[kind] == 1 ? " packet " : " packets ") + kWhat[kind] +
                                   "; the first: " + first_[kind]);
            }
        }
    }

  private:
    // More problems of single entries than this are summed up.
    static constexpr std::size_t kListedProblems = 16;

    uint64_t total_ = 0;
    uint64_t count_[KindCount] = {};
    std::string first_[KindCount];
    std::vector<std::string> listed_;
};

void FindEntryProblems(const PacketEntry& entry, uint32_t dataStart, uint64_t fileSize,
                       EntryProblems& found) {
    const auto packet = [&entry] { return "packet " + std::to_string(entry.index); };
    if (entry.type != fileio::PacketTypeStored && entry.type != fileio::PacketTypeEmpty) {
        found.Add(EntryProblems::BadType, [&] {
            return packet() + " has type " + std::to_string(entry.type) + ", which cannot be read";
        });
    }
    if (entry.offset < dataStart) {
        found.Add(EntryProblems::InsideHeader, [&] {
            return packet() + " starts at " + std::to_string(entry.offset) +
                   ", inside the header and table (data start " + std::to_string(dataStart) + ")";
        });
    }
    // At most one of these three is added, and the order matters. In a file of 100 bytes, a last
    // packet at 120 gets the end 100 and so a negative size; without the first test it would be
    // blamed on a next packet that does not exist.
    if (entry.offset > fileSize) {
        found.Add(EntryProblems::BeyondEnd, [&] {
            return packet() + " starts at " + std::to_string(entry.offset) +
                   ", beyond the end of the file (" + std::to_string(fileSize) + " bytes)";
        });
    } else if (entry.StoredSize() < 0) {
        found.Add(EntryProblems::AfterNext, [&] {
            return packet() + " starts at " + std::to_string(entry.offset) +
                   ", after the next packet, which starts at " + std::to_string(entry.end);
        });
    } else if (entry.type == fileio::PacketTypeEmpty && entry.StoredSize() > 0) {
        found.Add(EntryProblems::EmptyHoldsBytes, [&] {
            return packet() + " is empty (type 7) but " + std::to_string(entry.StoredSize()) +
                   " bytes lie between it and the next packet";
        });
    }
}

// Reads the `present` entries that lie within the file in chunks, so that a data start that promises a huge
// table costs no more memory than a chunk and the entries kept. A packet ends where the next one starts; the
// last entry of the table ends at the end of the file.
bool ReadEntries(std::FILE* file, ContainerLayout& layout, uint64_t present, uint64_t entryLimit,
                 EntryProblems& found) {
    std::vector<uint8_t> chunk;
    // An entry's end is known once the next one is read, so one entry is held back, also across
    // chunks. With offsets 16 and 30 in a file of 40 bytes, packet 0 ends at 30 and packet 1 at
    // 40.
    std::optional<PacketEntry> pending;
    auto finish = [&](PacketEntry& entry, uint64_t end) {
        entry.end = end;
        FindEntryProblems(entry, *layout.dataStart, layout.fileSize, found);
        // The limit caps what is kept; entries past it are still checked for problems.
        if (layout.entries.size() < entryLimit) {
            layout.entries.push_back(entry);
        }
    };
    for (uint64_t first = 0; first < present;) {
        uint64_t count = std::min<uint64_t>(present - first, kChunkSize / fileio::EntrySize);
        chunk.resize(count * fileio::EntrySize);
        if (!ReadExactly(file, fileio::TableOffset + first * fileio::EntrySize, chunk.data(), chunk.size())) {
            return false;
        }
        for (uint64_t i = 0; i < count; ++i) {
            uint32_t word = fileio::GetLittleEndian32(&chunk[i * fileio::EntrySize]);
            PacketEntry entry;
            entry.index = static_cast<uint32_t>(first + i);
            entry.type = fileio::EntryType(word);
            entry.offset = fileio::EntryOffset(word);
            if (pending) {
                finish(*pending, entry.offset);
            }
            pending = entry;
        }
        first += count;
    }
    if (pending) {
        finish(*pending, layout.fileSize);
    }
    layout.entriesInFile = present;
    return true;
}

void FindTableProblems(ContainerLayout& layout, const EntryProblems& found, uint32_t firstOffset) {
    auto& problems = layout.problems;
    uint32_t dataStart = *layout.dataStart;
    // tableProblems counts what is added from here on, leaving out the size and checksum problems
    // recorded earlier.
    std::size_t before = problems.size();
    // Without a table the rest has no meaning: declaredCount is negative here and would wrap round
    // in the unsigned arithmetic below.
    if (dataStart < fileio::TableOffset) {
        problems.push_back("data start " + std::to_string(dataStart) +
                           " lies inside the header, so the table cannot be read");
        layout.tableProblems = problems.size() - before;
        return;
    }
    if (dataStart % fileio::EntrySize != 0) {
        problems.push_back("data start " + std::to_string(dataStart) + " is not 8 + 4 × a packet count");
    }
    // Computed from the count and not taken from the data start, which may be uneven: data start
    // 23 gives 3 entries and a table end of 20.
    uint64_t tableEnd = fileio::TableOffset + uint64_t(layout.declaredCount) * fileio::EntrySize;
    if (tableEnd > layout.fileSize) {
        problems.push_back("the table of " + std::to_string(layout.declaredCount) +
                           " entries ends at offset " + std::to_string(tableEnd) +
                           ", beyond the end of the file, which holds " +
                           std::to_string(layout.entriesInFile) + " of them");
    }
    found.AppendTo(problems);
    // FindEntryProblems has already named a start beyond the end of the file, so the gap is
    // reported for a start within it: data start 20 and packet 0 at 24 leave 4 bytes.
    if (layout.entriesInFile > 0 && firstOffset > dataStart && firstOffset <= layout.fileSize) {
        problems.push_back(std::to_string(firstOffset - dataStart) +
                           " bytes between the table and packet 0 belong to no packet");
    }
    layout.tableProblems = problems.size() - before;
}

}  // namespace

bool ReadContainerLayout(const std::string& path, ContainerLayout& layout, std::string& error,
                         uint64_t entryLimit) {
    layout = ContainerLayout{};
    FilePointer file = OpenRegularFile(path, error);
    if (!file) {
        return false;
    }
    if (fseeko(file.get(), 0, SEEK_END) != 0) {
        error = std::string("cannot read: ") + std::strerror(errno);
        return false;
    }
    off_t size = ftello(file.get());
    if (size < 0) {
        error = std::string("cannot read: ") + std::strerror(errno);
        return false;
    }
    layout.fileSize = static_cast<uint64_t>(size);
    if (layout.fileSize > 0xFFFFFFFFu) {
        layout.problems.push_back("the file is larger than the 4 GiB a container can have");
    }

    uint8_t header[8] = {};
    // A shorter file leaves the rest of `header` zero; the tests of headerBytes below keep those
    // bytes from being taken for file content.
    std::size_t headerBytes = static_cast<std::size_t>(std::min<uint64_t>(layout.fileSize, sizeof header));
    if (!ReadExactly(file.get(), 0, header, headerBytes)) {
        error = "cannot read: read error";
        return false;
    }
    if (headerBytes >= 4) {
        layout.checkWord = fileio::GetLittleEndian32(header);
        // The sum begins behind the check word, which cannot cover itself.
        if (!SumFrom(file.get(), fileio::DataStartOffset, layout.checksum)) {
            error = "cannot read: read error";
            return false;
        }
        // The mark is tested first, so a file that carries it counts as unfinished even if its sum
        // happens to match.
        if (layout.checkWord == fileio::PacketFileMark) {
            layout.checkState = CheckWordState::Unfinished;
        } else if (layout.checkWord == layout.checksum) {
            layout.checkState = CheckWordState::Holds;
        } else {
            layout.checkState = CheckWordState::Fails;
            // A file too short for a table opens without its check word being tested.
            if (layout.fileSize >= fileio::MinimumTableFileLength) {
                layout.problems.push_back("the checksum fails, so the file does not open");
            }
        }
    }
    if (layout.fileSize < fileio::MinimumTableFileLength) {
        layout.problems.push_back(
            "the file has " + std::to_string(layout.fileSize) +
            " bytes, fewer than the 12 of a header with a table: it opens with no packets");
    }
    if (headerBytes < 8) {
        return true;
    }
    layout.dataStart = fileio::GetLittleEndian32(header + 4);
    // The header takes the room of two entries: data start 20 gives 20 / 4 - 2 = 3 packets. The
    // count is signed because a data start below 8 makes it negative, which skips the table.
    layout.declaredCount = int64_t{*layout.dataStart / fileio::EntrySize} - 2;
    EntryProblems found;
    uint32_t firstOffset = 0;
    if (layout.declaredCount > 0) {
        // The declared count comes from the file and may be far too high, so it is capped by the
        // entries that fit. The subtraction cannot wrap, since the file has at least 8 bytes here.
        uint64_t room = (layout.fileSize - fileio::TableOffset) / fileio::EntrySize;
        uint64_t present = std::min<uint64_t>(room, uint64_t(layout.declaredCount));
        if (!ReadEntries(file.get(), layout, present, entryLimit, found)) {
            error = "cannot read: read error";
            return false;
        }
        // With an entryLimit of 0 no entry is kept, so the first offset is read again for the gap
        // test.
        if (!layout.entries.empty()) {
            firstOffset = layout.entries.front().offset;
        } else if (present > 0) {
            uint8_t word[4];
            if (!ReadExactly(file.get(), fileio::TableOffset, word, sizeof word)) {
                error = "cannot read: read error";
                return false;
            }
            firstOffset = fileio::EntryOffset(fileio::GetLittleEndian32(word));
        }
    }
    FindTableProblems(layout, found, firstOffset);
    return true;
}

bool HasTableProblems(const ContainerLayout& layout) {
    return layout.tableProblems > 0;
}

bool IsRebuildable(const ContainerLayout& layout, std::string& why) {
    // A file that still carries the unfinished mark passes; a missing or failing check word does
    // not.
    if (layout.checkState == CheckWordState::None || layout.checkState == CheckWordState::Fails) {
        why =
            layout.checkState == CheckWordState::None ? "the file holds no check word" : "the checksum fails";
        return false;
    }
    if (!layout.dataStart || *layout.dataStart < fileio::TableOffset) {
        why = "the file holds no table";
        return false;
    }
    if (*layout.dataStart % fileio::EntrySize != 0) {
        why = "the data start is not 8 + 4 × a packet count";
        return false;
    }
    // The second test also refuses a layout that entryLimit cut short, since the loop below needs
    // the complete table.
    if (layout.entriesInFile != uint64_t(layout.declaredCount) ||
        layout.entries.size() != layout.entriesInFile) {
        why = "the table runs past the end of the file";
        return false;
    }
    // Packets must lie back to back from the data start to the end of the file. As `end` is the
    // next packet's offset, a negative size is what reveals packets out of order.
    uint64_t expectedOffset = *layout.dataStart;
    for (const PacketEntry& entry : layout.entries) {
        if (entry.offset != expectedOffset || entry.StoredSize() < 0 || entry.end > layout.fileSize) {
            why = "packet " + std::to_string(entry.index) +
                  (entry.index == 0 ? " does not start where the table ends"
                                    : " does not follow the one before it");
            return false;
        }
        if (entry.type == fileio::PacketTypeEmpty && entry.StoredSize() != 0) {
            why = "packet " + std::to_string(entry.index) + " is empty but holds bytes";
            return false;
        }
        expectedOffset = entry.end;
    }
    // With packets, the last one ends at the file size, so this catches bytes behind a table
    // without packets, such as data start 8 in a file of 12 bytes.
    if (expectedOffset != layout.fileSize) {
        why = "bytes after the table belong to no packet";
        return false;
    }
    return true;
}

}  // namespace mpk
