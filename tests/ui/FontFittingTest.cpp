// The steps of a dialog's font down to the screen it opens on: the largest size that fits, tried from the
// template's down and never below the smallest legible one, whatever the backend's measuring says.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/ui/FontFitting.h"

namespace ui_tests {
namespace {

using platform::ui::FittingPointSize;
using platform::ui::kSmallestPointSize;

struct FittingCase {
    const char* what;
    int preferred;
    // The window fits at every size up to this one (0: at none), as on a screen of a given size.
    int largestThatFits;
    int expected;
    std::vector<int> asked;  // the sizes measured, in order
};

TEST(FontFitting, TakesTheLargestSizeThatFitsTriedFromTheTemplatesDown) {
    const std::vector<FittingCase> cases = {
        {"a screen with room keeps the template's size", 8, 100, 8, {8}},
        {"one point smaller", 8, 7, 7, {8, 7}},
        {"several points smaller", 9, 6, 6, {9, 8, 7, 6}},
        {"fits only at the smallest: not measured, the smallest is the last step", 8, 5, 5, {8, 7, 6}},
        {"fits at none: the smallest, and the window scrolls", 8, 0, 5, {8, 7, 6}},
        {"a template at the smallest size already keeps it", 5, 0, 5, {}},
        {"a template below the smallest keeps its own size", 3, 100, 3, {}},
        {"a large template on a large screen", 24, 30, 24, {24}},
    };
    for (const FittingCase& c : cases) {
        std::vector<int> asked;
        const int chosen = FittingPointSize(c.preferred, [&](int size) {
            asked.push_back(size);
            return size <= c.largestThatFits;
        });
        EXPECT_EQ(chosen, c.expected) << c.what;
        EXPECT_EQ(asked, c.asked) << c.what;
        EXPECT_GE(chosen, std::min(c.preferred, kSmallestPointSize)) << c.what;
    }
}

// The size is the first from the top that fits, not the smallest one: a measure that fits again at a
// smaller size (rounding of base units) after failing in between changes nothing above the first fit.
TEST(FontFitting, StopsAtTheFirstSizeThatFits) {
    std::vector<int> asked;
    const int chosen = FittingPointSize(10, [&](int size) {
        asked.push_back(size);
        return size == 8 || size == 6;
    });
    EXPECT_EQ(chosen, 8);
    EXPECT_EQ(asked, (std::vector<int>{10, 9, 8}));
}

}  // namespace
}  // namespace ui_tests
