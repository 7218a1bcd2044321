#pragma once

// The words of 6-bit collation codes that the list sort (ListSort.h) sorts texts by. Internal to
// platform/text, for ListSort.cpp alone: the definitions are in an unnamed namespace, so that the compiler
// weighs inlining them there as it would the file's own functions (as functions of external linkage they
// were called out of line, and the sort took 4 % longer).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text/ListWeights.h"

namespace platform::text::detail {
namespace {

// Characters become 6-bit codes in weight order, 10 to a word of 60 bits.
inline constexpr unsigned kCodeBits = 6;
inline constexpr unsigned kWordCharacters = 10;
inline constexpr unsigned kWordBits = kCodeBits * kWordCharacters;

// A code of 6 bits for every byte, ordered as the weights: 0 is the end of a text (which sorts first, as
// the end of a shorter text does); space, digits, letters (a letter's two cases alike) and the punctuation
// names use get a code each; every other run of neighbouring weights shares one class code. A class code
// ends the words of a text: texts whose words agree up to it are compared in full. Hyphen and apostrophe,
// which the first comparison pass leaves out, are left out of the words too.
inline constexpr uint8_t kClassCode = 0x40;  // flag beside the code
inline constexpr uint8_t kLeftOut = 0x80;

// The punctuation that names use, given a code of its own.
inline constexpr const char* kOwnPunctuation = "!\"#$%&()*+,./:;?@[]_";

constexpr std::array<uint8_t, 256> BuildCodes() {
    const auto ownCode = [](int b) {
        if (b == ' ' || IsDigit(static_cast<unsigned char>(b)) || IsLower(static_cast<unsigned char>(b)) ||
            IsUpper(static_cast<unsigned char>(b))) {
            return true;
        }
        for (const char* p = kOwnPunctuation; *p != '\0'; ++p) {
            if (*p == b) {
                return true;
            }
        }
        return false;
    };
    std::array<uint8_t, 256> codes{};
    uint8_t next = 0;  // the last code given; 0 is the end
    bool inClass = false;
    for (int w = 0; w < 256; ++w) {
        bool any = false;
        bool own = false;
        for (int b = 0; b < 256; ++b) {
            if (kWeights[b] == w && !IsPassedOver(static_cast<unsigned char>(b))) {
                any = true;
                own = ownCode(b);
            }
        }
        if (!any) {
            continue;
        }
        if (own || !inClass) {
            ++next;
        }
        inClass = !own;
        for (int b = 0; b < 256; ++b) {
            if (kWeights[b] == w && !IsPassedOver(static_cast<unsigned char>(b))) {
                codes[b] = static_cast<uint8_t>(next | (own ? 0 : kClassCode));
            }
        }
    }
    codes['-'] = kLeftOut;
    codes['\''] = kLeftOut;
    return codes;
}

inline constexpr std::array<uint8_t, 256> kCodes = BuildCodes();
static_assert((kCodes[0xFF] & ~kClassCode) < (1u << kCodeBits), "the codes must fit in 6 bits");
static_assert(kCodes['z'] == kCodes['Z'] && kCodes['a'] + 25 == kCodes['z']);

// Where a text's next word begins when its words have ended.
inline constexpr uint32_t kNoMore = ~0u;

// WordOf where a character is left out or ends the word.
uint64_t WordOfRare(std::string_view text, uint32_t from, uint32_t& resume) {
    uint64_t word = 0;
    unsigned taken = 0;
    resume = kNoMore;
    const char* at = text.data() + from;
    const char* const end = text.data() + text.size();
    while (at < end) {
        const uint8_t code = kCodes[static_cast<unsigned char>(*at++)];
        if (code == kLeftOut) {
            continue;
        }
        word = (word << kCodeBits) | (code & ~kClassCode);
        ++taken;
        if ((code & kClassCode) != 0) {
            break;
        }
        if (taken == kWordCharacters) {
            resume = static_cast<uint32_t>(at - text.data());
            break;
        }
    }
    return word << (kCodeBits * (kWordCharacters - taken));
}

// The codes of the ten characters from `at` on, in the places WordOf gives them, and the flags of all of
// them in `flags`: ten loads that do not wait for one another, each code put in place by a constant shift.
// With kClamp, a character past `last` is read as the one at `last` (the caller clears its code), so that
// nothing past the text is read and the flags are those of the text's characters alone.
template <bool kClamp>
inline uint64_t TenCodes(const unsigned char* at, const unsigned char* last, uint64_t& flags) {
    const auto code = [=](std::size_t i) -> uint64_t {
        const unsigned char* c = at + i;
        if constexpr (kClamp) {
            c = c < last ? c : last;
        }
        return kCodes[*c];
    };
    const uint64_t c0 = code(0), c1 = code(1), c2 = code(2), c3 = code(3), c4 = code(4), c5 = code(5),
                   c6 = code(6), c7 = code(7), c8 = code(8), c9 = code(9);
    flags = ((c0 | c1) | (c2 | c3)) | ((c4 | c5) | (c6 | c7)) | (c8 | c9);
    return (((c0 << 54) | (c1 << 48)) | ((c2 << 42) | (c3 << 36))) |
           (((c4 << 30) | (c5 << 24)) | ((c6 << 18) | (c7 << 12))) | ((c8 << 6) | c9);
}
static_assert(kWordCharacters == 10 && kCodeBits == 6, "TenCodes places ten codes of 6 bits");

// The bits of a word that the codes of its first n characters take.
constexpr std::array<uint64_t, kWordCharacters + 1> BuildFirstCodes() {
    std::array<uint64_t, kWordCharacters + 1> masks{};
    for (unsigned n = 1; n <= kWordCharacters; ++n) {
        masks[n] = masks[n - 1] | (uint64_t{0x3F} << (kCodeBits * (kWordCharacters - n)));
    }
    return masks;
}
inline constexpr std::array<uint64_t, kWordCharacters + 1> kFirstCodes = BuildFirstCodes();

// The word of codes of the next kWordCharacters characters of a text that the first comparison pass
// compares, from byte `from` on, each code in kCodeBits bits, the first one highest; a text with fewer
// has 0 in the remaining places. `resume` is where the next word begins, or kNoMore when the text ended or
// a class code ended the word. When the words of two texts (taken from the same point) differ, the first
// difference is a character of different weight in both or the end of one of them, so the words are
// ordered as the texts are. The common case, no character that is left out or ends the word, takes no
// branch that depends on the characters.
inline uint64_t WordOf(std::string_view text, uint32_t from, uint32_t& resume) {
    const std::size_t left = text.size() - from;
    const unsigned char* const at = reinterpret_cast<const unsigned char*>(text.data()) + from;
    uint64_t flags;
    uint64_t word;
    if (left >= kWordCharacters) {
        word = TenCodes<false>(at, at, flags);
        resume = from + kWordCharacters;
    } else {
        if (left == 0) {
            resume = kNoMore;
            return 0;
        }
        word = TenCodes<true>(at, at + left - 1, flags) & kFirstCodes[left];
        resume = kNoMore;
    }
    if ((flags & (kClassCode | kLeftOut)) != 0) {
        return WordOfRare(text, from, resume);
    }
    return word;
}

// The codes of the first two characters of the word from `from` on, as the top bits of WordOf's word:
// WordOf(text, from) >> kTopShift, or 0 when `from` is kNoMore.
inline constexpr unsigned kTopBits = 2 * kCodeBits;
inline constexpr unsigned kTopShift = kWordBits - kTopBits;

inline uint16_t NextWordTop(std::string_view text, uint32_t from) {
    if (from == kNoMore) {
        return 0;
    }
    const std::size_t left = text.size() - from;
    if (left == 0) {
        return 0;
    }
    const uint8_t a = kCodes[static_cast<unsigned char>(text[from])];
    const uint8_t b = left >= 2 ? kCodes[static_cast<unsigned char>(text[from + 1])] : 0;
    if (((a | b) & (kClassCode | kLeftOut)) == 0) {
        return static_cast<uint16_t>(a << kCodeBits | b);
    }
    uint32_t resume;
    return static_cast<uint16_t>(WordOf(text, from, resume) >> kTopShift);
}

}  // namespace
}  // namespace platform::text::detail
