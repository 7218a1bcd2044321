#pragma once

// The weight of every byte in the list order (ListCollation.h describes the order), for the comparison of
// the list collation. Internal to platform/text.

#include <array>
#include <cstdint>

namespace platform::text::detail {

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

}  // namespace platform::text::detail
