#include "typedini/IniKeyIndex.h"

#include "fileio/DataFile.h"
#include "typedini/IniBlockLines.h"
#include "typedini/IniLineMatch.h"

namespace typedini {

namespace {

// Seeks `file` to `offset` and says whether it got there.
bool SeekTo(DataFile& file, uint32_t offset) {
    return file.Seek(static_cast<int32_t>(offset), 0) == 0 && file.GetPosition() == offset;
}

}  // namespace

void IniKeyIndex::Select(uint32_t start, uint32_t end) {
    start_ = start;
    end_ = end;
    keys_.Clear();
    walkBegun_ = false;
    walkFinished_ = false;
    resumeAt_ = 0;
    lastLineStart_ = 0;
    finalPosition_ = 0;
}

IniKeyIndex::Answer IniKeyIndex::Find(DataFile& file, std::string_view keyText, std::string& value) {
    if (!IsSingleKeyText(keyText)) {
        return Answer::Unanswered;
    }
    const uint32_t hash = IniKeyTable::HashOf(keyText);
    if (const auto lineStart = keys_.Find(keyText, hash)) {
        return FindRecorded(file, *lineStart, keyText, value);
    }
    if (walkFinished_) {
        return AfterWholeRange(file);
    }
    return WalkOn(file, keyText, hash, value);
}

IniKeyIndex::Answer IniKeyIndex::FindRecorded(DataFile& file, uint32_t lineStart, std::string_view keyText,
                                              std::string& value) {
    // Reading the line again yields its value and leaves the position after it, where the scan stops.
    std::string_view line;
    if (SeekTo(file, lineStart) && ReadIniLine(file, buffer_, line)) {
        if (const auto found = ScalarValue(line, keyText)) {
            value.assign(*found);
            return Answer::Found;
        }
    }
    // A failed read: the record can no longer be trusted.
    Select(start_, end_);
    return Answer::Unanswered;
}

IniKeyIndex::Answer IniKeyIndex::AfterWholeRange(DataFile& file) {
    if (finalPosition_ <= file.GetLength()) {
        if (SeekTo(file, finalPosition_)) {
            return Answer::NotFound;
        }
    } else {
        // Only the last line of data without its CR leaves the position past the end, where no seek goes;
        // reading that line again puts it there.
        std::string_view line;
        if (SeekTo(file, lastLineStart_) && ReadIniLine(file, buffer_, line) &&
            file.GetPosition() == finalPosition_) {
            return Answer::NotFound;
        }
    }
    Select(start_, end_);
    return Answer::Unanswered;
}

IniKeyIndex::Answer IniKeyIndex::WalkOn(DataFile& file, std::string_view keyText, uint32_t keyHash,
                                        std::string& value) {
    if (walkBegun_ && resumeAt_ >= end_) {
        // The scan stops here without reading another line.
        walkFinished_ = true;
        finalPosition_ = resumeAt_;
        return AfterWholeRange(file);
    }
    IniBlockLines lines(file, walkBegun_ ? resumeAt_ : start_, end_);
    walkBegun_ = true;
    for (;;) {
        const uint32_t lineStart = file.GetPosition();
        if (!lines.Next()) {
            break;
        }
        lastLineStart_ = lineStart;
        resumeAt_ = file.GetPosition();
        const auto keyLine = ScalarKeyLineOf(lines.Line());
        if (!keyLine) {
            continue;
        }
        // Reads in the order of the lines find their key on the next line: its hash is the wanted key's,
        // and its value the one ScalarValue gives for the key text.
        if (EqualIgnoringCase(keyLine->key, keyText)) {
            keys_.Add(keyLine->key, lineStart, keyHash);
            value.assign(keyLine->value);
            return Answer::Found;
        }
        keys_.Add(keyLine->key, lineStart);
    }
    if (lines.Failed()) {
        Select(start_, end_);
        return Answer::NotFound;
    }
    walkFinished_ = true;
    finalPosition_ = file.GetPosition();
    return Answer::NotFound;
}

}  // namespace typedini
