/*
 * Steps through a block's lines using the file's own position as the cursor: the constructor seeks
 * to the start, and each Next reads a line through ReadIniLine, then judges by the new position
 * whether it belongs to the range.
 */
#include "typedini/IniBlockLines.h"

#include <cstring>

#include "fileio/DataFile.h"

namespace typedini {

bool ReadIniLine(DataFile& file, char* buffer, std::string_view& line, int32_t limit) {
    const uint32_t before = file.GetPosition();
    if (file.IsMemoryBacked()) {
        // The window's bytes are read where they lie; the same line as the copy below gives.
        std::string_view inPlace;
        if (file.ReadLineInPlace(inPlace, limit) <= 0 || file.GetPosition() <= before) {
            return false;
        }
        // An empty view may hold a null pointer, which memchr must not be given.
        const void* nul = inPlace.empty() ? nullptr : std::memchr(inPlace.data(), '\0', inPlace.size());
        line =
            nul != nullptr
                ? inPlace.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - inPlace.data()))
                : inPlace;
        return true;
    }
    const int32_t stored = file.ReadLine(buffer, limit);
    if (stored <= 0 || file.GetPosition() <= before) {
        return false;
    }
    // The count includes one byte beyond the text: 1 is an empty line, 6 is five characters.
    const std::size_t length = static_cast<std::size_t>(stored - 1);
    const void* nul = std::memchr(buffer, '\0', length);
    line = std::string_view(buffer, nul != nullptr ? static_cast<const char*>(nul) - buffer : length);
    return true;
}

IniBlockLines::IniBlockLines(DataFile& file, uint32_t start, uint32_t end)
    : file_(file), end_(end), dataLength_(file.GetLength()) {
    // A start the file cannot reach would leave the walk at some other place: walk nothing instead.
    finished_ = file_.Seek(static_cast<int32_t>(start), 0) != 0 || file_.GetPosition() != start;
    failed_ = finished_;
}

bool IniBlockLines::Next() {
    if (finished_ || file_.GetPosition() >= end_) {
        finished_ = true;
        return false;
    }
    if (!ReadIniLine(file_, buffer_, line_)) {
        finished_ = true;
        failed_ = true;
        return false;
    }
    const uint32_t after = file_.GetPosition();
    // With end_ at 100 and 250 bytes of data, a line leaving the position at 100 is dropped; with
    // 100 bytes of data it is returned, and the next call stops at the position test.
    if (after >= end_ && after < dataLength_) {
        finished_ = true;
        return false;
    }
    return true;
}

}  // namespace typedini
