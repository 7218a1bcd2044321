#include "platform/text/ListSort.h"

#include <algorithm>
#include <array>

#include "platform/text/ListCollation.h"
#include "platform/text/ListWeights.h"

namespace platform::text {
namespace {

using namespace detail;

// Characters become 6-bit codes in weight order, 10 to a word of 60 bits. The texts' first words are
// sorted by a radix sort; texts of equal first words are then sorted by their second word, and so on.
constexpr unsigned kCodeBits = 6;
constexpr unsigned kWordCharacters = 10;
constexpr unsigned kDigitBits = 11;
constexpr unsigned kPasses = 6;
constexpr uint32_t kBuckets = 1u << kDigitBits;
static_assert(kCodeBits * kWordCharacters <= kDigitBits * kPasses);

// A code of 6 bits for every byte, ordered as the weights: 0 is the end of a text (which sorts first, as
// the end of a shorter text does); space, digits, letters (a letter's two cases alike) and the punctuation
// names use get a code each; every other run of neighbouring weights shares one class code. A class code
// ends the words of a text: texts whose words agree up to it are compared in full. Hyphen and apostrophe,
// which the first comparison pass leaves out, are left out of the words too.
constexpr uint8_t kClassCode = 0x40;  // flag beside the code
constexpr uint8_t kLeftOut = 0x80;

// The punctuation that names use, given a code of its own.
constexpr const char* kOwnPunctuation = "!\"#$%&()*+,./:;?@[]_";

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

constexpr std::array<uint8_t, 256> kCodes = BuildCodes();
static_assert((kCodes[0xFF] & ~kClassCode) < (1u << kCodeBits), "the codes must fit in 6 bits");
static_assert(kCodes['z'] == kCodes['Z'] && kCodes['a'] + 25 == kCodes['z']);

// The word of codes of the next kWordCharacters characters of a text that the first comparison pass
// compares, from byte `from` on, each code in kCodeBits bits, the first one highest; a text with fewer
// has 0 in the remaining places. `resume` is where the next word begins, or kNoMore when the text ended or
// a class code ended the word. When the words of two texts (taken from the same point) differ, the first
// difference is a character of different weight in both or the end of one of them, so the words are
// ordered as the texts are.
constexpr uint32_t kNoMore = ~0u;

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

uint64_t WordOf(std::string_view text, uint32_t from, uint32_t& resume) {
    // The common case, no character that is left out or ends the word: one pass without a test per
    // character.
    const std::size_t taken =
        from < text.size() ? std::min<std::size_t>(text.size() - from, kWordCharacters) : 0;
    uint64_t word = 0;
    uint8_t flags = 0;
    for (std::size_t i = 0; i < taken; ++i) {
        const uint8_t code = kCodes[static_cast<unsigned char>(text[from + i])];
        flags |= code;
        word = (word << kCodeBits) | code;
    }
    if ((flags & (kClassCode | kLeftOut)) == 0) {
        resume = taken == kWordCharacters ? from + kWordCharacters : kNoMore;
        return word << (kCodeBits * (kWordCharacters - taken));
    }
    return WordOfRare(text, from, resume);
}

// A text's place in the sort: the word it is being sorted by, its index, and where its next words begin.
struct Entry {
    uint64_t word;
    uint32_t index;
    uint32_t resume;
};

// What the sort of one set of texts works on.
struct Sorting {
    std::span<const std::string_view> texts;
    Entry* entries;           // in list order once sorted
    uint8_t* equalsPrevious;  // by list position
};

// A least-significant-digit radix sort of `entries` by word; stable, so entries of equal word keep their
// index order. `scratch` has room for as many entries. Passes whose digit is the same in every entry move
// nothing and are skipped.
void RadixSort(std::vector<Entry>& entries, std::vector<Entry>& scratch) {
    std::vector<uint32_t> counts(std::size_t{kPasses} * kBuckets, 0);
    for (const Entry& entry : entries) {
        uint64_t word = entry.word;
        for (unsigned p = 0; p < kPasses; ++p) {
            ++counts[p * kBuckets + (word & (kBuckets - 1))];
            word >>= kDigitBits;
        }
    }
    const std::size_t count = entries.size();
    for (unsigned p = 0; p < kPasses; ++p) {
        uint32_t* const offsets = counts.data() + std::size_t{p} * kBuckets;
        const unsigned shift = p * kDigitBits;
        if (offsets[(entries[0].word >> shift) & (kBuckets - 1)] == count) {
            continue;
        }
        uint32_t at = 0;
        for (uint32_t d = 0; d < kBuckets; ++d) {
            const uint32_t inBucket = offsets[d];
            offsets[d] = at;
            at += inBucket;
        }
        Entry* const to = scratch.data();
        for (const Entry& entry : entries) {
            to[offsets[(entry.word >> shift) & (kBuckets - 1)]++] = entry;
        }
        entries.swap(scratch);
    }
}

// Lists of at most this many texts are sorted by their words with comparisons instead of the radix sort.
constexpr std::size_t kShortList = 256;

// A stable sort of [first, last) by `before`: insertion for the short runs that are the rule here.
template <typename Before>
void StableSortRun(Entry* first, Entry* last, Before before) {
    if (last - first > 16) {
        std::stable_sort(first, last, before);
        return;
    }
    for (Entry* next = first + 1; next < last; ++next) {
        const Entry moving = *next;
        Entry* hole = next;
        while (hole > first && before(moving, hole[-1])) {
            *hole = hole[-1];
            --hole;
        }
        *hole = moving;
    }
}

// A run of texts whose words agree to their end: compared in full, and marked where equal. A run of
// texts that are all equal (a name and its copy in capitals) is in order as it stands.
void CompareRun(Entry* first, Entry* last, Sorting& sorting) {
    const std::span<const std::string_view> texts = sorting.texts;
    bool allEqual = true;
    for (const Entry* e = first + 1; e < last && allEqual; ++e) {
        allEqual = EqualIgnoringCase(texts[e[-1].index], texts[e->index]);
    }
    if (!allEqual) {
        StableSortRun(first, last, [texts](const Entry& x, const Entry& y) {
            return Compare(texts[x.index], texts[y.index]) < 0;
        });
    }
    for (const Entry* e = first + 1; e < last; ++e) {
        sorting.equalsPrevious[e - sorting.entries] =
            allEqual || EqualIgnoringCase(texts[e[-1].index], texts[e->index]) ? 1 : 0;
    }
}

// Puts a run of entries of equal word, in index order, into the list order: by the next word, and what is
// still equal then by the words after it, or in full once the words are at their end. Stable, so texts
// that compare equal keep their index order.
void SortRun(Entry* first, Entry* last, Sorting& sorting) {
    if (first->resume == kNoMore) {
        // The words of the run ended at the same place (a text's end or a class code).
        CompareRun(first, last, sorting);
        return;
    }
    for (Entry* e = first; e < last; ++e) {
        e->word = WordOf(sorting.texts[e->index], e->resume, e->resume);
    }
    StableSortRun(first, last, [](const Entry& x, const Entry& y) { return x.word < y.word; });
    while (first < last) {
        Entry* end = first + 1;
        while (end < last && end->word == first->word) {
            ++end;
        }
        if (end - first > 1) {
            SortRun(first, end, sorting);
        }
        first = end;
    }
}

}  // namespace

ListSort SortForList(std::span<const std::string_view> texts) {
    ListSort sorted;
    const std::size_t count = texts.size();
    if (count == 0) {
        return sorted;
    }
    std::vector<Entry> entries(count);
    Sorting sorting{texts, nullptr, nullptr};
    for (std::size_t i = 0; i < count; ++i) {
        entries[i].index = static_cast<uint32_t>(i);
        entries[i].word = WordOf(texts[i], 0, entries[i].resume);
    }
    if (count <= kShortList) {
        // Clearing the counts of every pass costs more than comparing the words of a short list.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& x, const Entry& y) { return x.word < y.word; });
    } else {
        std::vector<Entry> scratch(count);
        RadixSort(entries, scratch);
    }

    sorted.equalsPrevious.assign(count, 0);
    sorting.entries = entries.data();
    sorting.equalsPrevious = sorted.equalsPrevious.data();
    for (std::size_t first = 0; first < count;) {
        std::size_t end = first + 1;
        while (end < count && entries[end].word == entries[first].word) {
            ++end;
        }
        if (end - first > 1) {
            SortRun(entries.data() + first, entries.data() + end, sorting);
        }
        first = end;
    }
    sorted.order.resize(count);
    for (std::size_t p = 0; p < count; ++p) {
        sorted.order[p] = entries[p].index;
    }
    return sorted;
}

}  // namespace platform::text
