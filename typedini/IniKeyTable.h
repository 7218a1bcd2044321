#pragma once

// A table from key texts, compared without regard to letter case, to the offset of the line that carries
// each; the first line recorded for a key keeps it. Open addressing, with the keys' bytes in one string, so
// that refilling the table for the next block allocates nothing once it has grown to the largest block.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace typedini {

class IniKeyTable {
  public:
    // Forgets every key; the storage is kept for the next filling.
    void Clear();

    // The hash the table files `keyText` under; texts equal without regard to letter case share it.
    static uint32_t HashOf(std::string_view keyText);

    // Records `keyText` for the line at `lineStart` unless the key is already recorded. `hash` is
    // HashOf(keyText), for a caller that has it already.
    void Add(std::string_view keyText, uint32_t lineStart);
    void Add(std::string_view keyText, uint32_t lineStart, uint32_t hash);

    // The line recorded for `keyText`, or nothing; `hash` as for Add.
    std::optional<uint32_t> Find(std::string_view keyText) const;
    std::optional<uint32_t> Find(std::string_view keyText, uint32_t hash) const;

    std::size_t Size() const { return entries_.size(); }

  private:
    struct Entry {
        uint32_t hash;
        uint32_t keyOffset;  // into keys_
        uint32_t keyLength;
        uint32_t lineStart;
    };

    // The slot holding `keyText`, or the empty slot where it belongs.
    std::size_t SlotOf(std::string_view keyText, uint32_t hash) const;
    bool Holds(const Entry& entry, std::string_view keyText, uint32_t hash) const;
    void Grow();

    std::vector<Entry> entries_;
    std::string keys_;             // the recorded keys as the lines spell them, one after another
    std::vector<uint32_t> slots_;  // an entry's index + 1, or 0 for a free slot; the size is a power of 2
};

}  // namespace typedini
