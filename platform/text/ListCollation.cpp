#include "platform/text/ListCollation.h"

#include <algorithm>
#include <cstdint>

#include "platform/text/ListWeights.h"

namespace platform::text {
namespace {

using namespace detail;

// One comparison pass; with `skipPassedOver` hyphen and apostrophe are left out of both texts.
int ComparePass(std::string_view a, std::string_view b, bool skipPassedOver) {
    std::size_t i = 0;
    std::size_t j = 0;
    for (;;) {
        // Equal bytes weigh the same and are passed over alike, so a run of them settles nothing: names in
        // a sorted catalogue share long beginnings.
        while (i < a.size() && j < b.size() && a[i] == b[j]) {
            ++i;
            ++j;
        }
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

}  // namespace platform::text
