#include "typedini/IniKeyLines.h"

#include <algorithm>

#include "typedini/IniLineMatch.h"

namespace typedini {

namespace {

// The table is never more than half full, so every probe sequence meets a free slot soon.
constexpr std::size_t FirstSlotCount = 256;
// About the shortest lines and key lines of a written file, for sizing the storage from the data's length.
constexpr uint32_t BytesPerLineHint = 16;
constexpr uint32_t BytesPerKeyLineHint = 20;
// The most key lines whose storage a table leaves to the next one.
constexpr std::size_t SpareKeyLinesLimit = 4096;

}  // namespace

thread_local IniKeyLines::Storage IniKeyLines::spare_;

IniKeyLines::~IniKeyLines() {
    // Only storage of an ordinary size is kept: a huge window's would stay taken for the thread's life.
    if (keyLines_.capacity() > spare_.keyLines.capacity() && keyLines_.capacity() <= SpareKeyLinesLimit) {
        spare_.lineEnds.swap(lineEnds_);
        spare_.keyLines.swap(keyLines_);
        spare_.slots.swap(slots_);
    }
}

void IniKeyLines::Clear(uint32_t passStart, uint32_t lengthHint) {
    if (keyLines_.capacity() == 0 && spare_.keyLines.capacity() > 0) {
        lineEnds_.swap(spare_.lineEnds);
        keyLines_.swap(spare_.keyLines);
        slots_.swap(spare_.slots);
    }
    passStart_ = passStart;
    start_ = 0;
    end_ = 0;
    dataLength_ = 0;
    startIsLineStart_ = true;
    cursor_ = 0;
    lineEnds_.clear();
    keyLines_.clear();
    lineEnds_.reserve(lengthHint / BytesPerLineHint + 1);
    keyLines_.reserve(lengthHint / BytesPerKeyLineHint + 1);
    std::size_t slots = FirstSlotCount;
    while (slots < 2 * keyLines_.capacity()) {
        slots *= 2;
    }
    if (slots_.size() == slots) {
        std::fill(slots_.begin(), slots_.end(), 0u);
    } else {
        slots_.assign(slots, 0u);
    }
}

inline std::size_t IniKeyLines::SlotOf(std::string_view keyText, uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    while (slots_[slot] != 0) {
        const KeyLine& line = keyLines_[slots_[slot] - 1];
        if (line.hash == hash && EqualIgnoringCase(std::string_view(line.text, line.keyLength), keyText)) {
            break;
        }
        slot = (slot + 1) & mask;
    }
    return slot;
}

void IniKeyLines::Grow() {
    slots_.assign(slots_.size() * 2, 0u);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = 0; i < keyLines_.size(); ++i) {
        // Only the first line of each key has a slot; the others hang on it.
        if (keyLines_[i].lastSame < 0) {
            continue;
        }
        std::size_t slot = keyLines_[i].hash & mask;
        while (slots_[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        slots_[slot] = static_cast<uint32_t>(i + 1);
    }
}

void IniKeyLines::Add(std::string_view text, uint32_t next, bool inBlock) {
    const uint32_t start = lineEnds_.empty() ? passStart_ : lineEnds_.back();
    lineEnds_.push_back(next);
    if (!inBlock || text.empty() || text.front() == '[') {
        return;
    }
    const auto keyLine = ScalarKeyLineOf(text);
    if (!keyLine) {
        return;
    }
    const std::string_view key = keyLine->key;
    const uint32_t hash = KeyHash(key);
    const std::size_t slot = SlotOf(key, hash);
    const auto index = static_cast<int32_t>(keyLines_.size());
    keyLines_.push_back(KeyLine{text.data(), static_cast<uint32_t>(key.size()),
                                static_cast<uint32_t>(keyLine->value.data() - text.data()),
                                static_cast<uint32_t>(keyLine->value.size()), hash, start, next, -1, -1, -1});
    if (slots_[slot] != 0) {
        KeyLine& first = keyLines_[slots_[slot] - 1];
        keyLines_[static_cast<std::size_t>(first.lastSame)].sameKey = index;
        keyLines_.back().previousSame = first.lastSame;
        first.lastSame = index;  // the new line keeps lastSame -1: it is not the first of its key
        return;
    }
    keyLines_.back().lastSame = index;
    slots_[slot] = static_cast<uint32_t>(index + 1);
    if (keyLines_.size() * 2 > slots_.size()) {
        Grow();
    }
}

void IniKeyLines::Select(uint32_t start, uint32_t end, uint32_t dataLength) {
    start_ = start;
    end_ = end;
    dataLength_ = dataLength;
    // The walk must begin where a line of the pass begins, or it would read other lines.
    startIsLineStart_ =
        start >= end || start == passStart_ || std::binary_search(lineEnds_.begin(), lineEnds_.end(), start);
    cursor_ = static_cast<std::size_t>(
        std::lower_bound(keyLines_.begin(), keyLines_.end(), start,
                         [](const KeyLine& line, uint32_t offset) { return line.start < offset; }) -
        keyLines_.begin());
}

bool IniKeyLines::Examined(const KeyLine& line) const {
    return line.start >= start_ && line.start < end_ && (line.next < end_ || line.next >= dataLength_);
}

bool IniKeyLines::FirstOfItsKey(const KeyLine& line) const {
    return line.previousSame < 0 || keyLines_[static_cast<std::size_t>(line.previousSame)].start < start_;
}

void IniKeyLines::Found(std::size_t index, Answer& answer) {
    const KeyLine& line = keyLines_[index];
    answer.found = true;
    answer.value = std::string_view(line.text + line.valueOffset, line.valueLength);
    answer.lineStart = line.start;
    answer.next = line.next;
    cursor_ = index + 1;
}

bool IniKeyLines::Find(std::string_view typeCode, std::string_view keyName, Answer& answer) {
    answer = Answer{};
    if (start_ >= end_ && IsSingleKeyText(typeCode, keyName)) {
        // The walk reads nothing and stays at the range's start.
        answer.lineStart = start_;
        answer.next = start_;
        return true;
    }
    if (!startIsLineStart_) {
        return false;
    }
    // The next few key lines first: a key passed over (one the reads skip) costs a comparison of lengths.
    // A line's key is a single key text, so one that equals the wanted key text shows that text single.
    constexpr std::size_t LinesTriedAhead = 4;
    for (std::size_t i = cursor_; i < keyLines_.size() && i < cursor_ + LinesTriedAhead; ++i) {
        const KeyLine& line = keyLines_[i];
        if (!Examined(line)) {
            break;
        }
        if (EqualsKeyTextIgnoringCase(std::string_view(line.text, line.keyLength), typeCode, keyName) &&
            FirstOfItsKey(line)) {
            Found(i, answer);
            return true;
        }
    }
    if (!IsSingleKeyText(typeCode, keyName)) {
        return false;
    }
    ScalarKeyText(typeCode, keyName, keyText_);
    const uint32_t hash = KeyHash(keyText_);
    const std::size_t slot = SlotOf(keyText_, hash);
    for (int32_t i = slots_[slot] != 0 ? static_cast<int32_t>(slots_[slot] - 1) : -1; i >= 0;) {
        const KeyLine& line = keyLines_[static_cast<std::size_t>(i)];
        if (line.start < start_) {
            i = line.sameKey;
            continue;
        }
        // The first line of the key from the range's start on: it is the walk's find when the walk examines
        // it, and otherwise no later line can be.
        if (Examined(line)) {
            Found(static_cast<std::size_t>(i), answer);
            return true;
        }
        break;
    }
    // Not found: the walk ends after the first line that ends at or past the range's end.
    const auto last = std::lower_bound(lineEnds_.begin(), lineEnds_.end(), end_);
    if (last == lineEnds_.end()) {
        return false;
    }
    answer.lineStart = last == lineEnds_.begin() ? passStart_ : *(last - 1);
    answer.next = *last;
    return true;
}

}  // namespace typedini
