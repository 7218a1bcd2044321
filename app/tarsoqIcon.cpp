// Icon 128: a teal shield with an amber chevron and a small white star, drawn for this editor. Each image
// is a grid of palette letters, top row first; '.' is transparent.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/tarsoqResources.h"

namespace app {
namespace {

// clang-format off
constexpr std::string_view kLarge[32] = {
    "................................",
    "................................",
    "................................",
    "...kkkkkkkkkkkkkkkkkkkkkkkkkk...",
    "...kllllllllllllttttttttttttk...",
    "...klllllllllllwwtttttttttttk...",
    "...klllaallllllwwttttttaatttk...",
    "...kllaaaallllllttttttaaaattk...",
    "...kllayyallllllttttttayyattk...",
    "...kllayyyallllltttttayyyattk...",
    "...klllayyaallllttttaayyatttk...",
    "...ktttayyyattttttttayyyatttk...",
    "...kttttayyaattttttaayyattttk...",
    "...kttttaayyattttttayyaattttk...",
    "...ktttttayyaattttaayyatttttk...",
    "...ktttttaayyattttayyaatttttk...",
    "...kttttttayyaattaayyattttttk...",
    "...kttttttaayyattayyaattttttk...",
    "...ktttttttayyaaaayyatttttttk...",
    "...kkttttttaayyaayyaattttttkk...",
    "...kktttttttayyyyyyatttttttkk...",
    "...kktttttttaayyyyaatttttttkk...",
    "....kttttttttayyyyattttttttk....",
    "....ktttttttttayyatttttttttk....",
    ".....kttttttttaaaattttttttk.....",
    ".....kkttttttttaattttttttkk.....",
    "......kttttttttttttttttttk......",
    ".......kttttttttttttttttk.......",
    ".........kttttttttttttk.........",
    "...........kkkkkkkkkk...........",
    "................................",
    "................................",
};
// clang-format on

// clang-format off
constexpr std::string_view kSmall[16] = {
    "................",
    "................",
    ".kkkkkkkkkkkkkk.",
    ".klllllwwtttttk.",
    ".klaallltttaatk.",
    ".klaaallttaaatk.",
    ".kttaattttaattk.",
    ".kttaaattaaattk.",
    ".ktttaattaatttk.",
    ".ktttaaaaaatttk.",
    "..ktttaaaatttk..",
    "..ktttaaaatttk..",
    "..kttttaattttk..",
    "...kttttttttk...",
    ".....kkkkkk.....",
    "................",
};
// clang-format on

template <std::size_t N>
constexpr bool IsSquare(const std::string_view (&rows)[N]) {
    // The number of rows is already fixed by the array type, so only the widths need checking.
    for (std::string_view row : rows) {
        // The size of a view made from a literal leaves out the terminating null, so a full row of
        // kLarge counts 32. A row left out of the initialiser is an empty view of size 0 and fails
        // here too.
        if (row.size() != N) {
            return false;
        }
    }
    return true;
}
// IconFromRows reads N letters from each row without a bounds check, so a short row would be read
// past its end and a long one would lose its tail. This stops the build instead. It does not check
// the letters themselves.
static_assert(IsSquare(kLarge) && IsSquare(kSmall), "every row of an icon is as long as the icon is high");

// Colours are 0xAARRGGBB: 'k' gives alpha FF (opaque), red 1B, green 24, blue 30.
uint32_t PaletteColour(char letter) {
    switch (letter) {
        case 'k':
            return 0xFF1B2430;  // outline
        case 't':
            return 0xFF1F6F78;  // field
        case 'l':
            return 0xFF3FA7A3;  // light on the field
        case 'a':
            return 0xFFF2A23A;  // chevron
        case 'y':
            return 0xFFFFD98A;  // chevron highlight
        case 'w':
            return 0xFFFFFFFF;  // star
        // Takes '.' and also any letter without a case above, so a mistyped letter shows as a
        // transparent pixel.
        default:
            return 0x00000000;
    }
}

// N is deduced from the grid, so one function serves both the 32 and the 16 pixel image.
template <std::size_t N>
platform::ui::Icon IconFromRows(const std::string_view (&rows)[N]) {
    platform::ui::Icon icon;
    icon.width = static_cast<int32_t>(N);
    icon.height = static_cast<int32_t>(N);
    icon.pixels.reserve(N * N);
    // Pixels are stored row by row from the top, so column x of row y lands at y * N + x: the
    // outline's top left corner in kLarge, row 3 and column 3, is pixel 99.
    for (std::string_view row : rows) {
        for (std::size_t x = 0; x < N; ++x) {
            icon.pixels.push_back(PaletteColour(row[x]));
        }
    }
    return icon;
}

}  // namespace

const AppIconImages& LoadAppIcon() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls do no drawing. The order must match AppIconImages, large then small;
    // both are of the same type, so a swap would still compile.
    static const AppIconImages images{IconFromRows(kLarge), IconFromRows(kSmall)};
    return images;
}

}  // namespace app
