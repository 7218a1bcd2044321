#include "typedini/TypedIniFile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "fileio/Allocation.h"
#include "typedini/IniBlockLines.h"
#include "typedini/IniLineFormat.h"
#include "typedini/IniLineMatch.h"

namespace typedini {

static_assert(sizeof(TypedIniFile::BlockEntry::name) == typedini::MaxBlockNameLength + 1);

namespace {

// The header check reads the first line only this far.
constexpr int32_t HeaderCheckLength = 11;
// The largest window whose key lines the indexing pass gathers. Their table takes up to about 20 bytes
// for each byte of a window of the shortest key lines; the readers of a larger window scan its blocks.
constexpr uint32_t KeyLinesLimit = 1 << 20;

}  // namespace

TypedIniFile::TypedIniFile() = default;

TypedIniFile::~TypedIniFile() {
    TypedIniFile::Close();
}

uint32_t TypedIniFile::OpenChild(fileio::DataFile* parent, uint32_t length, int32_t /*childSlots*/) {
    ForgetBlocks();
    const uint32_t status = fileio::DataFile::OpenChild(parent, length, fileio::MemoryBackedWindow);
    if (status != 0) {
        return status;
    }
    return StartFile();
}

uint32_t TypedIniFile::Open(const char* fileName, int32_t mode, int32_t childSlots) {
    ForgetBlocks();
    const uint32_t status = fileio::DataFile::Open(fileName, mode, childSlots);
    if (status != 0) {
        return status;
    }
    Seek(0, 0);
    return StartFile();
}

uint32_t TypedIniFile::Create(const char* fileName) {
    return fileio::DataFile::Create(fileName);
}

void TypedIniFile::Close() {
    // Only an open file gets the footer, so the Close after the first (the destructor's) writes nothing.
    if (GetMode() == fileio::ModeCreate && GetParent() == nullptr && IsOpen()) {
        Seek(0, 2);
        const std::string footer = typedini::FooterLine();
        Write(footer.data(), static_cast<int32_t>(footer.size()));
    }
    ForgetBlocks();
    fileio::DataFile::Close();
}

void TypedIniFile::ForgetBlocks() {
    blockTable_.reset();
    blockCount_ = 0;
    currentBlockStart_ = 0;
    currentBlockLength_ = 0;
    keyLinesReady_ = false;
}

const char* TypedIniFile::BlockName(int32_t index) const {
    if (index < 0 || index >= blockCount_) {
        return nullptr;
    }
    return blockTable_[index].name;
}

uint32_t TypedIniFile::StartFile() {
    if (GetMode() == fileio::ModeCreate && GetParent() == nullptr) {
        // The header's write result is not reported: a failed write shows in the writers' results.
        const std::string header = typedini::HeaderLine();
        Write(header.data(), static_cast<int32_t>(header.size()));
        return 0;
    }
    char buffer[typedini::MaxLineLength + 1];
    std::string_view firstLine;
    if (!typedini::ReadIniLine(*this, buffer, firstLine, HeaderCheckLength) ||
        !typedini::HasHeaderMarker(firstLine)) {
        return IniBadHeader;
    }
    return IndexBlocks();
}

uint32_t TypedIniFile::NextBlockHeader(char* buffer, std::string_view& line) {
    while (!AtEnd() && typedini::ReadIniLine(*this, buffer, line)) {
        // A header line is taken even when it is the last line of the data (a file without its footer).
        if (typedini::IsBlockHeader(line)) {
            return 0;
        }
    }
    return IniEndOfFile;
}

uint32_t TypedIniFile::IndexBlocks() {
    return IsMemoryBacked() ? IndexBlocksInOnePass() : IndexBlocksInTwoPasses();
}

uint32_t TypedIniFile::IndexBlocksInTwoPasses() {
    char buffer[typedini::MaxLineLength + 1];
    std::string_view line;
    const uint32_t afterHeader = GetPosition();

    // Counting pass: the table is sized to the file.
    uint32_t counted = 0;
    while (NextBlockHeader(buffer, line) == 0) {
        ++counted;
    }
    if (counted > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
        return IniOutOfMemory;
    }
    Seek(static_cast<int32_t>(afterHeader), 0);
    blockTable_ = fileio::TryAllocate<BlockEntry>(counted);
    if (blockTable_ == nullptr) {
        return IniOutOfMemory;
    }

    // Indexing pass. It reads the data a second time; a read that fails in either pass (a file read by name)
    // makes the passes disagree, hence the two checks on the count.
    const uint32_t length = GetLength();
    int32_t indexed = 0;
    std::string name;
    while (NextBlockHeader(buffer, line) == 0) {
        if (static_cast<uint32_t>(indexed) == counted) {
            blockCount_ = indexed;
            return IniTooManyBlocks;
        }
        BlockEntry& entry = blockTable_[indexed];
        const uint32_t status = typedini::BlockNameOf(line, name);
        std::memcpy(entry.name, name.data(), name.size());
        entry.name[name.size()] = '\0';
        if (status != 0) {
            blockCount_ = indexed;
            return status;
        }
        // The last line of a file without a CR leaves the position one past the end.
        entry.start = std::min(GetPosition(), length);
        ++indexed;
    }
    blockCount_ = indexed;
    return static_cast<uint32_t>(indexed) < counted ? IniTooFewBlocks : 0;
}

uint32_t TypedIniFile::IndexBlocksInOnePass() {
    // The bytes of a memory-backed window cannot change or fail to read, so both passes of the plain path
    // see the same headers: one pass gathers them, and the table, the statuses and the position come out
    // as the two passes leave them. The same pass gathers the key lines for the scalar readers.
    const uint32_t afterHeader = GetPosition();
    const std::string_view bytes = MemoryBytes();
    const auto length = static_cast<uint32_t>(bytes.size());
    const bool gatherKeys = length <= KeyLinesLimit;
    keyLines_.Clear(afterHeader, gatherKeys ? length - std::min(afterHeader, length) : 0);
    // A line's text ends at its first NUL; most windows hold none, and their lines need no search for one.
    const bool holdsNul = bytes.find('\0', afterHeader) != std::string_view::npos;
    std::vector<BlockEntry> found;
    found.reserve(16);  // a mission's blocks, in one allocation
    std::string name;
    uint32_t nameStatus = 0;  // the first header without a name, where the plain indexing pass stops
    uint32_t positionAfterFailure = 0;
    std::size_t counted = 0;
    bool inBlock = false;
    uint32_t lineStart = afterHeader;
    uint32_t next = afterHeader;
    while (next < length) {
        lineStart = next;
        const std::string_view raw = typedini::NextWindowLine(bytes, lineStart, next);
        const std::string_view line = holdsNul ? raw.substr(0, std::min(raw.size(), raw.find('\0'))) : raw;
        if (gatherKeys) {
            keyLines_.Add(line, next, inBlock);
        }
        // A header line is one whose first byte is "[" (taken even when it is the last line of the data).
        if (raw.empty() || raw.front() != '[') {
            continue;
        }
        inBlock = true;
        ++counted;
        if (nameStatus != 0) {
            continue;
        }
        nameStatus = typedini::BlockNameOf(line, name);
        if (nameStatus != 0) {
            positionAfterFailure = next;
            continue;
        }
        BlockEntry entry{};
        std::memcpy(entry.name, name.data(), name.size());
        entry.name[name.size()] = '\0';
        entry.start = std::min(next, length);
        found.push_back(entry);
    }
    keyLinesReady_ = gatherKeys;
    // Where reading every line leaves the window (the position has not moved since the header line).
    if (next != afterHeader) {
        PlaceAfterLine(lineStart, next);
    }
    if (counted > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        return IniOutOfMemory;
    }
    blockTable_ = fileio::TryAllocate<BlockEntry>(counted);
    if (blockTable_ == nullptr) {
        Seek(static_cast<int32_t>(afterHeader), 0);
        return IniOutOfMemory;
    }
    std::copy(found.begin(), found.end(), blockTable_.get());
    blockCount_ = static_cast<int32_t>(found.size());
    if (nameStatus != 0) {
        Seek(static_cast<int32_t>(positionAfterFailure), 0);
    }
    return nameStatus;
}

uint32_t TypedIniFile::SeekBlock(const char* blockName) {
    const std::string_view wanted = typedini::NameText(blockName);
    for (int32_t i = 0; i < blockCount_; ++i) {
        if (wanted == blockTable_[i].name) {
            const uint32_t end = i + 1 < blockCount_ ? blockTable_[i + 1].start : GetLength();
            currentBlockStart_ = blockTable_[i].start;
            currentBlockLength_ = end > currentBlockStart_ ? end - currentBlockStart_ : 0;
            if (keyLinesReady_) {
                keyLines_.Select(currentBlockStart_, currentBlockStart_ + currentBlockLength_, GetLength());
            }
            Seek(static_cast<int32_t>(currentBlockStart_), 0);
            return 0;
        }
    }
    return IniBlockNotFound;
}

}  // namespace typedini
