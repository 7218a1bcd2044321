#include "platform/text/ListCollation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

namespace collation {
namespace {

constexpr bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
constexpr bool IsUpper(unsigned char c) {
    return c >= 'A' && c <= 'Z';
}
constexpr bool IsLower(unsigned char c) {
    return c >= 'a' && c <= 'z';
}
constexpr bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}
constexpr bool IsPassedOver(unsigned char c) {
    return c == '-' || c == '\'';
}

// Weight of every byte in the list order; upper-case letters take their lower-case letter's weight, so equal
// weights mean equal bytes up to ASCII case. Built by walking the classes in their order, at compile time,
// so that a comparison looks a byte up in a plain table.
constexpr std::array<uint8_t, 256> BuildWeights() {
    std::array<uint8_t, 256> weights{};
    uint8_t next = 0;
    for (int c = 0; c < 256; ++c) {
        if (IsControl(static_cast<unsigned char>(c))) {
            weights[c] = next++;
        }
    }
    weights[' '] = next++;
    for (int c = 0x21; c < 0x7F; ++c) {
        unsigned char b = static_cast<unsigned char>(c);
        if (!IsDigit(b) && !IsUpper(b) && !IsLower(b)) {
            weights[c] = next++;
        }
    }
    for (int c = '0'; c <= '9'; ++c) {
        weights[c] = next++;
    }
    for (int c = 'a'; c <= 'z'; ++c) {
        weights[c] = next;
        weights[c - 'a' + 'A'] = next;
        ++next;
    }
    for (int c = 0x80; c < 256; ++c) {
        weights[c] = next++;
    }
    return weights;
}

constexpr std::array<uint8_t, 256> kWeights = BuildWeights();
// 230 distinct weights: one byte each, with room for the sort keys' weight + 1 and their 0 separator.
static_assert(kWeights[0xFF] == 229);

inline uint8_t WeightOf(char c) {
    return kWeights[static_cast<unsigned char>(c)];
}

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

std::string SortKey(std::string_view text) {
    // Both passes one after the other, each weight raised by one so that the 0 that ends the first pass
    // sorts before every byte: a text that is a prefix of another ends its pass first.
    std::string key;
    key.reserve(2 * text.size() + 1);
    for (char c : text) {
        if (!IsPassedOver(static_cast<unsigned char>(c))) {
            key.push_back(static_cast<char>(WeightOf(c) + 1));
        }
    }
    key.push_back('\0');
    for (char c : text) {
        key.push_back(static_cast<char>(WeightOf(c) + 1));
    }
    return key;
}

std::vector<std::size_t> SortedOrder(std::span<const std::string> texts) {
    // A stable sort gives the same order as inserting one by one after every equal text. The texts are
    // compared through their sort keys: the first sixteen key bytes as two integers, the rest byte by byte,
    // and equal keys by index, which keeps the sort stable.
    struct Entry {
        uint64_t high;
        uint64_t low;
        std::size_t index;
    };
    std::vector<std::string> keys;
    keys.reserve(texts.size());
    std::vector<Entry> entries;
    entries.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        keys.push_back(SortKey(texts[i]));
        const std::string& key = keys.back();
        uint64_t words[2] = {0, 0};
        for (std::size_t b = 0; b < 16 && b < key.size(); ++b) {
            words[b / 8] |= uint64_t{static_cast<unsigned char>(key[b])} << (56 - 8 * (b % 8));
        }
        entries.push_back({words[0], words[1], i});
    }
    std::sort(entries.begin(), entries.end(), [&keys](const Entry& x, const Entry& y) {
        if (x.high != y.high) {
            return x.high < y.high;
        }
        if (x.low != y.low) {
            return x.low < y.low;
        }
        const std::string& a = keys[x.index];
        const std::string& b = keys[y.index];
        const int beyond = a.size() > 16 || b.size() > 16
                               ? std::string_view(a)
                                     .substr(std::min<std::size_t>(16, a.size()))
                                     .compare(std::string_view(b).substr(std::min<std::size_t>(16, b.size())))
                               : 0;
        return beyond != 0 ? beyond < 0 : x.index < y.index;
    });
    std::vector<std::size_t> order;
    order.reserve(entries.size());
    for (const Entry& entry : entries) {
        order.push_back(entry.index);
    }
    return order;
}

}  // namespace collation
