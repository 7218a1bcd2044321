#pragma once

// The lines of a memory-backed window, gathered by the one pass that indexes its blocks, so that a scalar
// or string read of the selected block is one table lookup instead of a walk over the block's lines.
//
// The pass reads every line of the window once, from the end of the header line on, with
// DataFile::ReadLineInPlace and the reader's line limit. Every block starts where a line of the pass
// starts, so a walk of a block range (typedini/IniBlockLines.h) reads lines of the pass, one after the
// other: it examines those that begin in the range and end before its end or at or past the end of the
// data, and stops after the first that ends at or past the range's end. For a key text that IsSingleKeyText
// accepts, the line a scan finds is the first examined line whose ScalarKeyOf text equals the key text
// without regard to letter case (typedini/IniLineMatch.h), and that is what Find gives. Header lines begin
// with "[", which no type code does, so no scalar read finds them; they count only for where lines end.
//
// The window's bytes must stay as they are, and in place, until Clear: the table views them.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace typedini {

class IniKeyLines {
  public:
    IniKeyLines() = default;
    // Leaves the storage to the next table made on this thread.
    ~IniKeyLines();
    IniKeyLines(const IniKeyLines&) = delete;
    IniKeyLines& operator=(const IniKeyLines&) = delete;

    // Forgets every line; the pass's lines are recorded from `passStart` on. `lengthHint`, the length of
    // the data, sizes the storage once so that an ordinary file grows it not at all.
    void Clear(uint32_t passStart = 0, uint32_t lengthHint = 0);

    // Records the next line of the pass: `text` up to its first NUL, with the place where the next line
    // begins. Only key lines of a block (`inBlock`, past the first block header) go into the table.
    void Add(std::string_view text, uint32_t next, bool inBlock);

    // Makes [start, end) the range of the next lookups; `start` is 0 or a place where a line of the pass
    // begins (otherwise the lookups do not answer), `dataLength` the length of the window.
    void Select(uint32_t start, uint32_t end, uint32_t dataLength);

    // Where a walk of the range leaves the position: after `line`, the line it found or the last it read,
    // which begins at `lineStart` and ends (its ending included) at `next`. A range without lines leaves the
    // position at its start: then lineStart and next are both that start.
    struct Answer {
        bool found = false;
        std::string_view value;  // the found line's value text: everything after its first "="
        uint32_t lineStart = 0;
        uint32_t next = 0;
    };

    // The walk of the selected range for the key text ScalarKeyText(typeCode, keyName). False when the
    // lines recorded cannot answer (a key text that IsSingleKeyText refuses, a range that does not begin
    // where a line does, or one that no line ends past): the caller then walks.
    bool Find(std::string_view typeCode, std::string_view keyName, Answer& answer);

    std::size_t KeyLineCount() const { return keyLines_.size(); }

  private:
    struct KeyLine {
        const char* text;  // the line's first byte: the key text begins the line
        uint32_t keyLength;
        uint32_t valueOffset;  // from the line's start
        uint32_t valueLength;
        uint32_t hash;
        uint32_t start;
        uint32_t next;
        int32_t sameKey;       // the next key line with an equal key text, or -1
        int32_t previousSame;  // the key line before it with an equal key text, or -1
        int32_t lastSame;      // on the first line of a key: the last key line recorded with it
    };

    // The slot holding the first line of `keyText`, or the free slot where it belongs.
    std::size_t SlotOf(std::string_view keyText, uint32_t hash) const;
    void Grow();
    // Whether a walk of the selected range examines the key line, and finds it for its key text: no line
    // of the range before it has the same key.
    bool Examined(const KeyLine& line) const;
    bool FirstOfItsKey(const KeyLine& line) const;
    void Found(std::size_t index, Answer& answer);

    // The storage of a table that is gone, kept for the next one made on the same thread: reading file
    // after file then allocates it once.
    struct Storage {
        std::vector<uint32_t> lineEnds;
        std::vector<KeyLine> keyLines;
        std::vector<uint32_t> slots;
    };
    static thread_local Storage spare_;

    uint32_t passStart_ = 0;
    uint32_t start_ = 0;
    uint32_t end_ = 0;
    uint32_t dataLength_ = 0;
    bool startIsLineStart_ = true;
    // Reads of a block in the order of its lines find their key on the line after the last one found:
    // the key lines from here on are tried before the table.
    std::size_t cursor_ = 0;
    std::string keyText_;  // the key text of a lookup in the table, kept so that its storage is reused
    std::vector<uint32_t> lineEnds_;  // where each line of the pass ends, in order (so ascending)
    std::vector<KeyLine> keyLines_;
    std::vector<uint32_t> slots_;  // a key's first line's index + 1, or 0 for a free slot; a power of 2
};

// The hash the table files `keyText` under: texts equal without regard to letter case share it. Inline: the
// indexing pass of a window hashes the key of every line.
inline uint32_t KeyHash(std::string_view keyText) {
    // A letter and its other case differ only in the bit 0x20, so with that bit set in every byte texts
    // that are equal without regard to letter case hash alike (a few others do too; Holds tells them
    // apart). Eight bytes at a time, then a final mix so that every byte reaches the low bits.
    constexpr uint64_t CaseBits = 0x2020202020202020u;
    constexpr uint64_t Multiplier = 0x9E3779B97F4A7C15u;
    uint64_t hash = keyText.size();
    const auto mix = [&hash](uint64_t word) {
        hash = (hash ^ (word | CaseBits)) * Multiplier;
        hash = (hash << 31) | (hash >> 33);
    };
    const char* bytes = keyText.data();
    const std::size_t size = keyText.size();
    const auto load8 = [bytes](std::size_t at) {
        uint64_t word;
        std::memcpy(&word, bytes + at, 8);
        return word;
    };
    const auto load4 = [bytes](std::size_t at) {
        uint32_t word;
        std::memcpy(&word, bytes + at, 4);
        return uint64_t{word};
    };
    if (size >= 8) {
        std::size_t at = 0;
        for (; at + 8 <= size; at += 8) {
            mix(load8(at));
        }
        // The last bytes as one word that overlaps the one before: texts of one length are loaded alike.
        if (at < size) {
            mix(load8(size - 8));
        }
    } else if (size >= 4) {
        mix(load4(0) | (load4(size - 4) << 32));
    } else if (size > 0) {
        uint64_t word = 0;
        for (std::size_t i = 0; i < size; ++i) {
            word |= uint64_t{static_cast<uint8_t>(bytes[i])} << (8 * i);
        }
        mix(word);
    }
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDu;
    hash ^= hash >> 33;
    return static_cast<uint32_t>(hash);
}

}  // namespace typedini
