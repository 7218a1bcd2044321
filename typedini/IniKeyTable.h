#pragma once

// A table from key texts, compared without regard to letter case, to the offset of the line that carries
// each; the first line recorded for a key keeps it. Open addressing, with the keys' bytes in one string, so
// that refilling the table for the next block allocates nothing once it has grown to the largest block.

#include <cstdint>
#include <cstring>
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
    static inline uint32_t HashOf(std::string_view keyText);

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

// Inline: the indexing pass of a window hashes the key of every line.
inline uint32_t IniKeyTable::HashOf(std::string_view keyText) {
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
