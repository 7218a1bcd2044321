#include "platform/text/ListSort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

#include "platform/text/ListCollation.h"
#include "platform/text/ListWords.h"

namespace platform::text {
namespace {

using namespace detail;

// The texts are sorted by their first words (ListWords.h) and the first two codes of their second words
// with a radix sort; texts that agree on those are then sorted by their whole second words, and so on.

// A text's place in the sort of a run: the word it is being sorted by, its index, and where its next
// words begin.
struct Entry {
    uint64_t word;
    uint32_t index;
    uint32_t resume;
};

// What the sort of one run of texts works on.
struct Sorting {
    std::span<const std::string_view> texts;
    Entry* entries;           // the run, in list order once sorted
    uint8_t* equalsPrevious;  // by list position, from the run's first
};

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

// Runs of at most this many entries are sorted by word by counting, for each entry, the entries that go
// before it: more comparisons than an insertion sort, but none that is a branch. A word has 60 bits, so
// each entry's word and its place in the run make one 64-bit key, and no two keys are equal.
constexpr std::size_t kRankedRun = 16;
constexpr unsigned kPlaceBits = std::bit_width(kRankedRun - 1);
static_assert(kWordBits + kPlaceBits <= 64);

// A stable sort of [first, last) by word.
void SortByWord(Entry* first, Entry* last) {
    const std::size_t count = static_cast<std::size_t>(last - first);
    if (count > kRankedRun) {
        std::stable_sort(first, last, [](const Entry& x, const Entry& y) { return x.word < y.word; });
        return;
    }
    Entry run[kRankedRun];
    uint64_t keys[kRankedRun];
    for (std::size_t i = 0; i < count; ++i) {
        run[i] = first[i];
        keys[i] = first[i].word << kPlaceBits | i;
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t place = 0;
        for (std::size_t j = 0; j < count; ++j) {
            place += keys[j] < keys[i] ? 1 : 0;
        }
        first[place] = run[i];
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

void SortRun(Entry* first, Entry* last, Sorting& sorting);

// Puts a run of entries in index order, whose earlier words agree and whose `word` is the next one, into
// the list order: by that word, and what is still equal then by the words after it (SortRun).
void SortRunByWord(Entry* first, Entry* last, Sorting& sorting) {
    SortByWord(first, last);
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
    SortRunByWord(first, last, sorting);
}

// The first words of all texts and where their second words begin, by index. A word that is its text's
// last (its resume is kNoMore) is kept with kLastWord in the bits above the codes, which the radix keys
// leave out; texts of equal words agree on it.
constexpr uint64_t kLastWord = uint64_t{1} << 63;
static_assert(kWordBits < 63);

constexpr uint32_t kTopBuckets = 1u << kTopBits;

struct FirstWords {
    std::unique_ptr<uint64_t[]> words;
    std::unique_ptr<uint32_t[]> resumes;
    // The two digits of the sort that the radix keys leave out: the first digit, the word's low
    // `firstBits` bits, above the top of the second word (NextWordTop), the last digit, in which most
    // texts whose first words agree differ. Finding the runs of equal texts reads these alone.
    std::unique_ptr<uint32_t[]> lows;
    unsigned firstBits;

    FirstWords(std::size_t count, unsigned firstDigitBits)
        : words(std::make_unique_for_overwrite<uint64_t[]>(count)),
          resumes(std::make_unique_for_overwrite<uint32_t[]>(count)),
          lows(std::make_unique_for_overwrite<uint32_t[]>(count)),
          firstBits(firstDigitBits) {}

    // Takes the first word of text `i` and the top of its second.
    void Take(std::string_view text, std::size_t i) {
        const uint64_t word = WordOf(text, 0, resumes[i]);
        words[i] = word | (resumes[i] == kNoMore ? kLastWord : 0);
        const uint32_t firstDigit = static_cast<uint32_t>(word & ((uint64_t{1} << firstBits) - 1));
        lows[i] = firstDigit << kTopBits | NextWordTop(text, resumes[i]);
    }
    uint32_t FirstDigit(std::size_t i) const { return lows[i] >> kTopBits; }
    uint32_t Top(std::size_t i) const { return lows[i] & (kTopBuckets - 1); }
};

// How the radix sort splits the word into digits. It sorts keys of 64 bits: each text's key holds the rest
// of its word above the first digit, shifted up, with the text's index in the low bits that the first
// digit and the word's spare top bits leave free. The pass by the first digit reads it from the lows (by
// index), and so does the pass by the top of the second word before it; the other passes sort the keys
// by the digits of the rest of the word. Keys of 8 bytes move half the bytes that entries with the index
// beside the word would.
struct RadixPlan {
    unsigned indexBits;  // of a key
    unsigned firstBits;  // the first pass's digit, the low bits of the word
    unsigned passes;     // after the first
    unsigned digitBits;  // of each of them (the last one may have fewer live bits)

    explicit RadixPlan(std::size_t count) {
        indexBits = std::max(kLeastIndexBits, static_cast<unsigned>(std::bit_width(count - 1)));
        firstBits = indexBits - (64 - kWordBits);
        const unsigned rest = kWordBits - firstBits;
        passes = (rest + kDigitBits - 1) / kDigitBits;
        digitBits = (rest + passes - 1) / passes;
    }
    // Digits of 12 bits cost less than digits of 10 or 11 (5 and 6 % more time for the whole sort, in
    // more passes) or wider ones, whose counts no longer stay in the cache.
    static constexpr unsigned kDigitBits = 12;
    static constexpr unsigned kLeastIndexBits = 64 - kWordBits + kDigitBits;
    // Past this many texts the first digit would need more buckets than are worth clearing.
    static constexpr std::size_t kMostTexts = std::size_t{1} << 24;

    uint32_t FirstBuckets() const { return 1u << firstBits; }
    uint32_t Buckets() const { return 1u << digitBits; }
    // The digit of pass `p` (from 1) of `key`.
    uint32_t Digit(uint64_t key, unsigned p) const {
        return static_cast<uint32_t>(key >> (indexBits + (p - 1) * digitBits)) & (Buckets() - 1);
    }
    uint64_t KeyOf(uint64_t word, std::size_t index) const { return word >> firstBits << indexBits | index; }
    uint32_t IndexOf(uint64_t key) const {
        return static_cast<uint32_t>(key & ((uint64_t{1} << indexBits) - 1));
    }
};

// Where the keys of one digit value go in a pass: the place of the next key of the front half, and the
// place after the last free one for the back half.
struct Place {
    uint32_t next;
    uint32_t end;
};

// Turns the counts of each digit value into the places of its keys.
void CountsToPlaces(const uint32_t* counts, uint32_t buckets, Place* places) {
    uint32_t at = 0;
    for (uint32_t d = 0; d < buckets; ++d) {
        places[d].next = at;
        at += counts[d];
        places[d].end = at;
    }
}

// One pass of the radix sort: puts the `count` keys that `keyAt(i)` gives, with their digits, into `to`,
// in digit order and otherwise in the order of i, and counts the digits of the next pass with
// `countNext(key)`. The front half goes to the start of each bucket, forwards, and the back half to its
// end, backwards: two chains of places that do not wait for each other and that meet where the bucket's
// front keys end.
template <typename KeyAt, typename CountNext>
void MoveKeys(std::size_t count, KeyAt keyAt, Place* places, uint64_t* to, CountNext countNext) {
    const std::size_t half = count / 2;
    for (std::size_t i = 0; i < half; ++i) {
        const auto [front, frontDigit] = keyAt(i);
        const auto [back, backDigit] = keyAt(count - 1 - i);
        to[places[frontDigit].next++] = front;
        to[--places[backDigit].end] = back;
        countNext(front);
        countNext(back);
    }
    if (count % 2 != 0) {
        const auto [middle, middleDigit] = keyAt(half);
        to[places[middleDigit].next] = middle;
        countNext(middle);
    }
}

// A key and its digit in a pass.
struct KeyAndDigit {
    uint64_t key;
    uint32_t digit;
};

// A least-significant-digit radix sort of the texts by first word and then the top of the second word;
// stable, so texts that agree on both keep their index order. Returns the keys in that order. The words
// are taken here, with the counts of the tops and of the first digit; each later pass counts the digits
// of the next one as it moves the keys (counting all passes with the words would keep five tables in
// use at once, past the first-level cache). Passes whose digit is the same in every text move nothing
// and are skipped.
std::unique_ptr<uint64_t[]> RadixSortFirstWords(std::span<const std::string_view> texts,
                                                const RadixPlan& plan, FirstWords& first) {
    const std::size_t count = texts.size();
    const uint32_t firstBuckets = plan.FirstBuckets();
    const uint32_t buckets = plan.Buckets();
    // The counts of the tops and of the first digit, and two tables for the other passes: the one a pass
    // moves the keys by and the one it counts the next digits in.
    std::vector<uint32_t> counts(kTopBuckets + firstBuckets + std::size_t{2} * buckets, 0);
    const auto places =
        std::make_unique_for_overwrite<Place[]>(std::max({kTopBuckets, firstBuckets, buckets}));
    uint32_t* const topCounts = counts.data();
    uint32_t* const firstCounts = topCounts + kTopBuckets;
    const uint64_t* const words = first.words.get();
    for (std::size_t i = 0; i < count; ++i) {
        first.Take(texts[i], i);
        ++topCounts[first.Top(i)];
        ++firstCounts[first.FirstDigit(i)];
    }

    auto keys = std::make_unique_for_overwrite<uint64_t[]>(count);
    auto scratch = std::make_unique_for_overwrite<uint64_t[]>(count);
    uint32_t* const secondCounts = firstCounts + firstBuckets;
    const auto countSecond = [&plan, secondCounts](uint64_t key) { ++secondCounts[plan.Digit(key, 1)]; };
    const auto firstDigit = [&first](std::size_t index) { return first.FirstDigit(index); };
    const bool firstDigitsDiffer = firstCounts[firstDigit(0)] != count;
    if (topCounts[first.Top(0)] != count) {
        // The tops, the last digit, first; then the first digit, found through the key's index.
        CountsToPlaces(topCounts, kTopBuckets, places.get());
        MoveKeys(
            count,
            [&plan, words, &first](std::size_t i) {
                return KeyAndDigit{plan.KeyOf(words[i], i), first.Top(i)};
            },
            places.get(), scratch.get(), [](uint64_t) {});
        const uint64_t* const from = scratch.get();
        if (firstDigitsDiffer) {
            CountsToPlaces(firstCounts, firstBuckets, places.get());
            MoveKeys(
                count,
                [&plan, from, &firstDigit](std::size_t i) {
                    return KeyAndDigit{from[i], firstDigit(plan.IndexOf(from[i]))};
                },
                places.get(), keys.get(), countSecond);
        } else {
            keys.swap(scratch);
            for (std::size_t i = 0; i < count; ++i) {
                countSecond(keys[i]);
            }
        }
    } else {
        const auto firstKeyAt = [&plan, words, &firstDigit](std::size_t i) {
            return KeyAndDigit{plan.KeyOf(words[i], i), firstDigit(i)};
        };
        if (firstDigitsDiffer) {
            CountsToPlaces(firstCounts, firstBuckets, places.get());
            MoveKeys(count, firstKeyAt, places.get(), keys.get(), countSecond);
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                keys[i] = firstKeyAt(i).key;
                countSecond(keys[i]);
            }
        }
    }
    for (unsigned p = 1; p <= plan.passes; ++p) {
        uint32_t* const starts = secondCounts + ((p - 1) % 2) * buckets;
        uint32_t* const next = secondCounts + (p % 2) * buckets;
        if (p > 1) {
            std::fill(next, next + buckets, 0);
        }
        const auto countNext = [&plan, p, next](uint64_t key) { ++next[plan.Digit(key, p + 1)]; };
        if (starts[plan.Digit(keys[0], p)] == count) {
            if (p < plan.passes) {
                for (std::size_t i = 0; i < count; ++i) {
                    countNext(keys[i]);
                }
            }
            continue;
        }
        CountsToPlaces(starts, buckets, places.get());
        const uint64_t* const from = keys.get();
        const auto keyAt = [&plan, p, from](std::size_t i) {
            return KeyAndDigit{from[i], plan.Digit(from[i], p)};
        };
        if (p < plan.passes) {
            MoveKeys(count, keyAt, places.get(), scratch.get(), countNext);
        } else {
            MoveKeys(count, keyAt, places.get(), scratch.get(), [](uint64_t) {});
        }
        keys.swap(scratch);
    }
    return keys;
}

// Lists of at most this many texts are sorted by their words with comparisons instead of the radix sort.
constexpr std::size_t kShortList = 256;

// The list order by first words and the tops of the second words alone, through comparisons.
void SortByFirstWords(std::span<const std::string_view> texts, FirstWords& first,
                      std::vector<uint32_t>& order) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        first.Take(texts[i], i);
        order[i] = static_cast<uint32_t>(i);
    }
    const uint64_t* const words = first.words.get();
    std::stable_sort(order.begin(), order.end(), [words, &first](uint32_t x, uint32_t y) {
        const uint64_t wordX = words[x] & ~kLastWord;
        const uint64_t wordY = words[y] & ~kLastWord;
        return wordX < wordY || (wordX == wordY && first.Top(x) < first.Top(y));
    });
}

// The runs of texts that agree on their first words and the tops of their second words, in the order by
// these, as the positions p at which sameWord(p) (position p agrees with position p - 1) changes: a run
// [b, e) is given as b + 1 and e. And, a bit by index, the texts that are in a run.
struct Runs {
    std::unique_ptr<uint32_t[]> edges;
    std::size_t edgeCount = 0;
    std::vector<uint64_t> inRun;
};

// Finds the runs in `order`, with `sameWord(p)` whether position p agrees with position p - 1, without a
// branch that depends on the words.
template <typename SameWord>
Runs FindRuns(const uint32_t* order, std::size_t count, SameWord sameWord) {
    Runs runs{std::make_unique_for_overwrite<uint32_t[]>(count + 1), 0,
              std::vector<uint64_t>((count + 63) / 64, 0)};
    std::size_t edges = 0;
    uint64_t inRun = 0;
    const auto mark = [&runs](uint32_t index, uint64_t inRun) {
        runs.inRun[index / 64] |= inRun << (index % 64);
    };
    for (std::size_t p = 1; p < count; ++p) {
        const uint64_t same = sameWord(p) ? 1 : 0;
        mark(order[p - 1], inRun | same);
        runs.edges[edges] = static_cast<uint32_t>(p);
        edges += same ^ inRun;
        inRun = same;
    }
    mark(order[count - 1], inRun);
    runs.edges[edges] = static_cast<uint32_t>(count);
    runs.edgeCount = edges + inRun;
    return runs;
}

// Puts the runs in `order` (sorted by first words and tops) into the list order. The texts of the runs
// whose first words did not end get their second words in index order, as they lie in memory, rather
// than run after run; these take the place of their first words, which are not needed any more.
void SortRunsOfEqualFirstWords(std::span<const std::string_view> texts, FirstWords& first, const Runs& runs,
                               ListSort& sorted) {
    uint64_t* const words = first.words.get();
    uint32_t* const resumes = first.resumes.get();
    uint32_t* const order = sorted.order.data();
    for (std::size_t w = 0; w < runs.inRun.size(); ++w) {
        for (uint64_t bits = runs.inRun[w]; bits != 0; bits &= bits - 1) {
            const std::size_t index = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
            if (resumes[index] != kNoMore) {
                words[index] = WordOf(texts[index], resumes[index], resumes[index]);
            }
        }
    }

    std::size_t longest = 0;
    for (std::size_t k = 0; k < runs.edgeCount; k += 2) {
        longest = std::max<std::size_t>(longest, runs.edges[k + 1] - (runs.edges[k] - 1));
    }
    std::vector<Entry> run(longest);
    // Sorts the run [begin, end) with `sortRun` and puts it back into the order.
    const auto sortRunWith = [&](uint32_t begin, uint32_t end, auto sortRun) {
        for (uint32_t p = begin; p < end; ++p) {
            run[p - begin] = Entry{words[order[p]], order[p], resumes[order[p]]};
        }
        Sorting sorting{texts, run.data(), sorted.equalsPrevious.data() + begin};
        sortRun(run.data(), run.data() + (end - begin), sorting);
        for (uint32_t p = begin; p < end; ++p) {
            order[p] = run[p - begin].index;
        }
    };
    for (std::size_t k = 0; k < runs.edgeCount; k += 2) {
        const uint32_t begin = runs.edges[k] - 1;
        const uint32_t end = runs.edges[k + 1];
        const uint32_t first0 = order[begin];
        if ((words[first0] & kLastWord) != 0) {
            // The first words of the run ended at the same place (a text's end or a class code).
            sortRunWith(begin, end, CompareRun);
            continue;
        }
        if (end - begin == 2) {
            // The most common run, two texts, whose second words mostly differ.
            const uint32_t first1 = order[begin + 1];
            if (words[first0] != words[first1]) {
                const bool secondFirst = words[first1] < words[first0];
                order[begin] = secondFirst ? first1 : first0;
                order[begin + 1] = secondFirst ? first0 : first1;
                continue;
            }
        }
        sortRunWith(begin, end, SortRunByWord);
    }
}

}  // namespace

ListSort SortForList(std::span<const std::string_view> texts) {
    ListSort sorted;
    const std::size_t count = texts.size();
    if (count == 0) {
        return sorted;
    }
    FirstWords first(count, count <= kShortList || count > RadixPlan::kMostTexts
                                ? RadixPlan::kDigitBits
                                : RadixPlan(count).firstBits);
    sorted.order.resize(count);
    sorted.equalsPrevious.assign(count, 0);
    const uint64_t* const words = first.words.get();
    const uint32_t* const lows = first.lows.get();
    uint32_t* const order = sorted.order.data();
    Runs runs;
    if (count <= kShortList || count > RadixPlan::kMostTexts) {
        // Clearing the counts of every pass costs more than comparing the words of a short list.
        SortByFirstWords(texts, first, sorted.order);
        runs = FindRuns(order, count, [words, lows, order](std::size_t p) {
            return words[order[p]] == words[order[p - 1]] && lows[order[p]] == lows[order[p - 1]];
        });
    } else {
        const RadixPlan plan(count);
        const std::unique_ptr<uint64_t[]> keys = RadixSortFirstWords(texts, plan, first);
        order[0] = plan.IndexOf(keys[0]);
        // Keys that agree above the index hold words that agree but in the digits that the lows hold.
        runs = FindRuns(order, count, [&plan, &keys, lows, order](std::size_t p) {
            order[p] = plan.IndexOf(keys[p]);
            return (((keys[p] ^ keys[p - 1]) >> plan.indexBits) == 0) &
                   (lows[order[p]] == lows[order[p - 1]]);
        });
    }
    SortRunsOfEqualFirstWords(texts, first, runs, sorted);
    return sorted;
}

}  // namespace platform::text
