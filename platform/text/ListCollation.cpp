#include "platform/text/ListCollation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>

#include "platform/text/ListWeights.h"

namespace platform::text {
namespace {

using namespace detail;

// One comparison pass; with `skipPassedOver` hyphen and apostrophe are left out of both texts.
int ComparePass(std::string_view a, std::string_view b, bool skipPassedOver) {
    std::size_t i = 0;
    std::size_t j = 0;
    for (;;) {
        if (skipPassedOver) {
            while (i < a.size() && IsPassedOver(static_cast<unsigned char>(a[i]))) {
                ++i;
            }
            while (j < b.size() && IsPassedOver(static_cast<unsigned char>(b[j]))) {
                ++j;
            }
        }
        bool aEnded = i == a.size();
        bool bEnded = j == b.size();
        if (aEnded || bEnded) {
            return static_cast<int>(bEnded) - static_cast<int>(aEnded);
        }
        int difference = static_cast<int>(WeightOf(a[i])) - static_cast<int>(WeightOf(b[j]));
        if (difference != 0) {
            return difference < 0 ? -1 : 1;
        }
        ++i;
        ++j;
    }
}

}  // namespace

int Compare(std::string_view a, std::string_view b) {
    int first = ComparePass(a, b, true);
    return first != 0 ? first : ComparePass(a, b, false);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (WeightOf(a[i]) != WeightOf(b[i])) {
            return false;
        }
    }
    return true;
}

std::size_t InsertPosition(std::span<const std::string> sorted, std::string_view text) {
    auto after =
        std::upper_bound(sorted.begin(), sorted.end(), text,
                         [](std::string_view t, const std::string& entry) { return Compare(t, entry) < 0; });
    return static_cast<std::size_t>(after - sorted.begin());
}

namespace {

// Writes the sort key of `text` at `key`, which has room for 2 * size + 1 bytes; returns its length. Both
// passes one after the other, each weight raised by one so that the 0 that ends the first pass sorts before
// every byte: a text that is a prefix of another ends its pass first.
std::size_t WriteSortKey(std::string_view text, unsigned char* key) {
    std::size_t length = 0;
    for (char c : text) {
        key[length] = static_cast<unsigned char>(WeightOf(c) + 1);
        length += IsPassedOver(static_cast<unsigned char>(c)) ? 0 : 1;
    }
    key[length++] = 0;
    for (char c : text) {
        key[length++] = static_cast<unsigned char>(WeightOf(c) + 1);
    }
    return length;
}

}  // namespace

std::string SortKey(std::string_view text) {
    std::string key(2 * text.size() + 1, '\0');
    key.resize(WriteSortKey(text, reinterpret_cast<unsigned char*>(key.data())));
    return key;
}

std::vector<uint32_t> SortedOrderOf(std::size_t count,
                                    const std::function<std::string_view(std::size_t)>& textOf,
                                    std::size_t keyBudget) {
    // A stable sort gives the same order as inserting one by one after every equal text.
    std::size_t room = 0;
    std::vector<std::string_view> texts;
    for (std::size_t i = 0; i < count && room <= keyBudget; ++i) {
        texts.push_back(textOf(i));
        room += 2 * texts.back().size() + 1 + 48;  // the key, its entry and its text's view
    }
    if (room > keyBudget) {
        std::vector<uint32_t> order(count);
        std::iota(order.begin(), order.end(), uint32_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&textOf](uint32_t x, uint32_t y) { return Compare(textOf(x), textOf(y)) < 0; });
        return order;
    }
    // Through sort keys, all in one buffer: the first sixteen key bytes compared as two integers, the rest
    // byte by byte, and equal keys by index, which keeps the sort stable.
    struct Entry {
        uint64_t high;
        uint64_t low;
        uint32_t index;
        uint32_t length;  // of the key
        std::size_t at;   // where the key begins in `keys`
    };
    const std::unique_ptr<unsigned char[]> keys(new unsigned char[room]);  // every byte used is written
    std::vector<Entry> entries(count);
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = WriteSortKey(texts[i], keys.get() + at);
        // A key shorter than sixteen bytes reads as if 0 followed it.
        unsigned char first[16] = {};
        std::memcpy(first, keys.get() + at, std::min<std::size_t>(length, 16));
        uint64_t high = 0;
        uint64_t low = 0;
        for (int b = 0; b < 8; ++b) {
            high = (high << 8) | first[b];
            low = (low << 8) | first[8 + b];
        }
        entries[i] = {high, low, static_cast<uint32_t>(i), static_cast<uint32_t>(length), at};
        at += length;
    }
    const unsigned char* base = keys.get();
    std::sort(entries.begin(), entries.end(), [base](const Entry& x, const Entry& y) {
        if (x.high != y.high) {
            return x.high < y.high;
        }
        if (x.low != y.low) {
            return x.low < y.low;
        }
        if (x.length > 16 || y.length > 16) {
            const uint32_t restX = x.length > 16 ? x.length - 16 : 0;
            const uint32_t restY = y.length > 16 ? y.length - 16 : 0;
            const int beyond = std::memcmp(base + x.at + 16, base + y.at + 16, std::min(restX, restY));
            if (beyond != 0) {
                return beyond < 0;
            }
            if (restX != restY) {
                return restX < restY;
            }
        }
        return x.index < y.index;
    });
    std::vector<uint32_t> order(count);
    for (std::size_t p = 0; p < count; ++p) {
        order[p] = entries[p].index;
    }
    return order;
}

std::vector<std::size_t> SortedOrder(std::span<const std::string> texts) {
    const std::vector<uint32_t> order =
        SortedOrderOf(texts.size(), [&texts](std::size_t i) { return std::string_view(texts[i]); });
    return std::vector<std::size_t>(order.begin(), order.end());
}

}  // namespace platform::text
