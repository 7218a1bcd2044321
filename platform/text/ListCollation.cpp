#include "platform/text/ListCollation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

namespace collation {
namespace {

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool IsUpper(unsigned char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(unsigned char c) {
    return c >= 'a' && c <= 'z';
}
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}
bool IsPassedOver(unsigned char c) {
    return c == '-' || c == '\'';
}

// Weight of every byte in the list order; upper-case letters take their lower-case letter's weight, so equal
// weights mean equal bytes up to ASCII case. Built once by walking the classes in their order.
std::array<uint16_t, 256> BuildWeights() {
    std::array<uint16_t, 256> weights{};
    uint16_t next = 0;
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

const std::array<uint16_t, 256>& Weights() {
    static const std::array<uint16_t, 256> weights = BuildWeights();
    return weights;
}

uint16_t WeightOf(char c) {
    return Weights()[static_cast<unsigned char>(c)];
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

std::vector<std::size_t> SortedOrder(std::span<const std::string> texts) {
    // A stable sort gives the same order as inserting one by one after every equal text.
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&texts](std::size_t x, std::size_t y) { return Compare(texts[x], texts[y]) < 0; });
    return order;
}

}  // namespace collation
