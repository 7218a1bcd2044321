#pragma once

// The scalar key lines of the selected block, found as a scan from the block's start finds them but with
// each line of the block read once per selection instead of once per lookup.
//
// A scan reads the block's lines (typedini/IniBlockLines.h) until one matches the key text or the range
// ends. The index walks the same lines with the same reads, but records every key line it passes
// (typedini/IniLineMatch.h: ScalarKeyOf) and stops where the scan would; the next lookup first asks the
// record and only then walks on from where the last walk stopped. So a lookup gives the same line, the
// same value text and the same "not found" as the scan, and leaves the file's position where the scan would
// have: after the matched line (which a recorded hit reads again, so it also yields the value), or where the
// walk of the whole range ended.
//
// It answers only key texts that at most one text of a line can match (IsSingleKeyText); the caller scans
// for the others. It relies on the block's bytes staying as they are while the block is selected, which
// holds for windows and for files opened in ModeRead. A walk whose read fails (it makes no progress)
// answers "not found", as the scan does at that read, and the record is dropped, so the next lookup walks
// again from the block's start.

#include <cstdint>
#include <string>
#include <string_view>

#include "typedini/IniKeyTable.h"
#include "typedini/IniLineFormat.h"

class DataFile;

namespace typedini {

class IniKeyIndex {
  public:
    enum class Answer {
        Found,      // the value text is in `value`
        NotFound,   // no line of the range matches
        Unanswered  // the caller must scan
    };

    // Forgets every line and makes [start, end) the range of the next lookups.
    void Select(uint32_t start, uint32_t end);

    // Finds the first line of the range that is a scalar key line for `keyText` (ScalarValue) and sets
    // `value` to its value text.
    Answer Find(DataFile& file, std::string_view keyText, std::string& value);

  private:
    Answer FindRecorded(DataFile& file, uint32_t lineStart, std::string_view keyText, std::string& value);
    Answer WalkOn(DataFile& file, std::string_view keyText, uint32_t keyHash, std::string& value);
    Answer AfterWholeRange(DataFile& file);

    uint32_t start_ = 0;
    uint32_t end_ = 0;
    IniKeyTable keys_;
    bool walkBegun_ = false;
    bool walkFinished_ = false;
    uint32_t resumeAt_ = 0;       // the position after the last line walked
    uint32_t lastLineStart_ = 0;  // where the last line walked began
    uint32_t finalPosition_ = 0;  // the position the walk of the whole range ended at
    char buffer_[MaxLineLength + 1] = {};
};

}  // namespace typedini
