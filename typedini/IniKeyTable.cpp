#include "typedini/IniKeyTable.h"

#include <algorithm>
#include <cstring>

#include "typedini/IniLineMatch.h"

namespace typedini {

namespace {

// The table is never more than half full, so every probe sequence meets a free slot soon.
constexpr std::size_t FirstSlotCount = 64;

}  // namespace

void IniKeyTable::Clear() {
    entries_.clear();
    keys_.clear();
    std::fill(slots_.begin(), slots_.end(), 0u);
}

uint32_t IniKeyTable::HashOf(std::string_view keyText) {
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

bool IniKeyTable::Holds(const Entry& entry, std::string_view keyText, uint32_t hash) const {
    return entry.hash == hash &&
           EqualIgnoringCase(std::string_view(keys_).substr(entry.keyOffset, entry.keyLength), keyText);
}

std::size_t IniKeyTable::SlotOf(std::string_view keyText, uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    while (slots_[slot] != 0 && !Holds(entries_[slots_[slot] - 1], keyText, hash)) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void IniKeyTable::Grow() {
    slots_.assign(slots_.empty() ? FirstSlotCount : slots_.size() * 2, 0u);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::size_t slot = entries_[i].hash & mask;
        while (slots_[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        slots_[slot] = static_cast<uint32_t>(i + 1);
    }
}

void IniKeyTable::Add(std::string_view keyText, uint32_t lineStart) {
    Add(keyText, lineStart, HashOf(keyText));
}

void IniKeyTable::Add(std::string_view keyText, uint32_t lineStart, uint32_t hash) {
    if ((entries_.size() + 1) * 2 > slots_.size()) {
        Grow();
    }
    const std::size_t slot = SlotOf(keyText, hash);
    if (slots_[slot] != 0) {
        return;  // the first line of a key keeps it
    }
    const std::size_t offset = keys_.size();
    keys_.append(keyText);
    entries_.push_back(
        Entry{hash, static_cast<uint32_t>(offset), static_cast<uint32_t>(keyText.size()), lineStart});
    slots_[slot] = static_cast<uint32_t>(entries_.size());
}

std::optional<uint32_t> IniKeyTable::Find(std::string_view keyText) const {
    return Find(keyText, HashOf(keyText));
}

std::optional<uint32_t> IniKeyTable::Find(std::string_view keyText, uint32_t hash) const {
    if (entries_.empty()) {
        return std::nullopt;
    }
    const std::size_t slot = SlotOf(keyText, hash);
    if (slots_[slot] == 0) {
        return std::nullopt;
    }
    return entries_[slots_[slot] - 1].lineStart;
}

}  // namespace typedini
