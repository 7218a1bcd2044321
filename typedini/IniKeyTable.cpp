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
