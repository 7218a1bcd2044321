// Fuzz target of the list order of a catalogue's names: texts made from the input, ordered as a load orders
// them, which must give the order and the listMap of a list filled one text at a time. A catalogue file
// small enough for the catalogue target holds few names; here a few lines of input make hundreds of texts,
// with many that compare equal.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ListOrder.h"
#include "fuzz/ScratchFile.h"
#include "tests/support/CatalogueOracles.h"

namespace fuzz {
namespace {

// Enough texts for long runs of equal names; few enough for the fill one text at a time, which searches
// the list once per text.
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
    const catalogue::ListPositions positions = catalogue::ComputeListPositions(
        texts.size(), [&texts](std::size_t t) { return std::string_view(texts[t]); });
    std::vector<std::string> filled;
    const std::vector<int32_t> listMap = test_support::FillOneByOne(texts, filled);
    Require(positions.records.size() == texts.size(), "one list position per text");
    for (std::size_t p = 0; p < texts.size(); ++p) {
        Require(positions.records[p] < texts.size() && texts[positions.records[p]] == filled[p],
                "the list order is the fill's order");
    }
    Require(positions.listMap == listMap, "the listMap is the fill's listMap");
    return 0;
}
