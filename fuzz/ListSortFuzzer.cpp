// Fuzz target of the sort of a catalogue's names into the list order: texts made from the input, sorted by
// the radix sort and by comparisons, which must give the order of a stable sort with the collation, the
// same runs of equal names and the same listMap. A catalogue file small enough for the catalogue target
// holds too few names to reach the radix sort; here a few lines of input make hundreds of texts.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ListOrder.h"
#include "fuzz/ScratchFile.h"
#include "platform/text/ListCollation.h"
#include "platform/text/ListSort.h"

namespace fuzz {
namespace {

// Lists of fewer texts are sorted by comparisons alone, which would leave the radix sort out.
constexpr std::size_t kLeastTexts = 300;
constexpr std::size_t kMostPieces = 48;

// The input's lines, each alone and each followed by each (so that texts share long beginnings, and differ
// past the first words), then all of them again, every second time with the case of their letters turned
// round, until there are enough: names that compare equal and stand in groups.
std::vector<std::string> TextsOf(const uint8_t* data, std::size_t size) {
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < size && pieces.size() <= kMostPieces; ++i) {
        if (data[i] == '\n') {
            pieces.emplace_back();
        } else {
            pieces.back().push_back(static_cast<char>(data[i]));
        }
    }
    pieces.resize(std::min(pieces.size(), kMostPieces));
    std::vector<std::string> texts = pieces;
    for (const std::string& first : pieces) {
        for (const std::string& second : pieces) {
            texts.push_back(first + second);
        }
    }
    const std::size_t made = texts.size();
    for (std::size_t round = 1; texts.size() < kLeastTexts; ++round) {
        for (std::size_t t = 0; t < made; ++t) {
            std::string text = texts[t];
            if (round % 2 == 1) {
                for (char& c : text) {
                    const auto byte = static_cast<unsigned char>(c);
                    c = static_cast<char>(std::islower(byte) ? std::toupper(byte) : std::tolower(byte));
                }
            }
            texts.push_back(std::move(text));
        }
    }
    return texts;
}

}  // namespace
}  // namespace fuzz

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::vector<std::string> texts = TextsOf(data, size);
    const std::vector<std::string_view> views(texts.begin(), texts.end());

    std::vector<uint32_t> plain(texts.size());
    std::iota(plain.begin(), plain.end(), uint32_t{0});
    std::stable_sort(plain.begin(), plain.end(), [&texts](uint32_t x, uint32_t y) {
        return platform::text::Compare(texts[x], texts[y]) < 0;
    });

    const platform::text::ListSort sorted = platform::text::SortForList(views);
    Require(sorted.order == plain, "the radix sort gives the order of the stable sort");
    Require(sorted.equalsPrevious.size() == texts.size() && (texts.empty() || sorted.equalsPrevious[0] == 0),
            "one mark of equality per text, none for the first");
    for (std::size_t p = 1; p < texts.size(); ++p) {
        const bool equal = platform::text::EqualIgnoringCase(texts[plain[p]], texts[plain[p - 1]]);
        Require((sorted.equalsPrevious[p] != 0) == equal, "the runs of equal texts are marked");
    }

    const catalogue::ListPositions fast = catalogue::ListPositionsOfViews(views);
    const catalogue::ListPositions compared =
        catalogue::ListPositionsByComparison(texts.size(), [&views](std::size_t t) { return views[t]; });
    Require(fast.records == plain && compared.records == plain, "both ways give the list order");
    Require(fast.listMap == compared.listMap, "both ways give the same listMap");
    return 0;
}
