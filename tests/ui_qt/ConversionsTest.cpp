// The conversions between the dialog library and Qt: dialog units to pixels, texts, icons.

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <string>

#include "platform/ui/Icon.h"
#include "platform/ui/qt/DialogUnits.h"
#include "platform/ui/qt/IconImages.h"
#include "platform/ui/qt/QtText.h"

namespace ui_qt_tests {

using namespace platform::ui;

namespace {

using platform::ui::qt::DialogUnits;

// Input in dialog units with the base units to convert by, and the pixels expected. A horizontal
// unit is a quarter of baseX and a vertical one an eighth of baseY: with 8 and 16, x 4 gives 8 and
// y 8 gives 16.
struct RectCase {
    const char* name;
    int baseX, baseY;
    int x, y, width, height;
    QRect expected;
};

void PrintTo(const RectCase& c, std::ostream* os) {
    *os << c.name;
}

// Edges are converted one by one and rounded half away from zero.
const RectCase kRectCases[] = {
    {"Exact", 8, 16, 4, 8, 40, 16, QRect(8, 16, 80, 32)},
    {"RoundsToNearest", 7, 13, 7, 17, 104, 14, QRect(12, 28, 182, 22)},
    {"HalfRoundsUp", 6, 12, 1, 1, 1, 1, QRect(2, 2, 1, 1)},
    {"EmptyStaysEmpty", 7, 13, 10, 10, 0, 0, QRect(18, 16, 0, 0)},
    {"NegativeRoundsAwayFromZero", 6, 12, -1, -1, 1, 1, QRect(-2, -2, 2, 2)},
};

class DialogUnitRects : public testing::TestWithParam<RectCase> {};

TEST_P(DialogUnitRects, ConvertsEachEdge) {
    const RectCase& c = GetParam();
    // The size is the difference of two rounded edges. In RoundsToNearest the top is 17 * 13 / 8 =
    // 27.625, so 28, and the bottom 31 * 13 / 8 = 50.375, so 50: the height is 22, where rounding
    // 14 * 13 / 8 = 22.75 by itself would give 23.
    EXPECT_EQ(DialogUnits(c.baseX, c.baseY).Rect(c.x, c.y, c.width, c.height), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogUnitRects, testing::ValuesIn(kRectCases),
                         [](const testing::TestParamInfo<RectCase>& info) { return info.param.name; });

TEST(DialogUnits, ControlsThatTouchInDialogUnitsTouchInPixels) {
    // Two push-like buttons side by side at 191 and 255, 64 wide: no gap and no overlap at any base unit.
    for (int baseX = 4; baseX <= 12; ++baseX) {
        const DialogUnits units(baseX, 13);
        const QRect left = units.Rect(191, 49, 64, 14);
        const QRect right = units.Rect(255, 49, 64, 14);
        // x plus width is used because QRect::right() is one less. At base 5 the edges 238.75 and
        // 318.75 become 239 and 319, so the left button is 80 wide and ends where the right one
        // begins.
        EXPECT_EQ(left.x() + left.width(), right.x()) << "base " << baseX;
    }
}

TEST(DialogUnits, BaseUnitsFollowTheFont) {
    // A larger font gives larger base units, so the layout grows with the font and keeps its proportions.
    const DialogUnits small(platform::ui::qt::DialogFont(8));
    const DialogUnits large(platform::ui::qt::DialogFont(16));
    EXPECT_GT(large.BaseX(), small.BaseX());
    EXPECT_GT(large.BaseY(), small.BaseY());
    EXPECT_EQ(small.BaseY(), QFontMetrics(platform::ui::qt::DialogFont(8)).height());
    // The horizontal base unit is the average letter width, so 52 letters take about 52 base units.
    const int alphabet =
        QFontMetrics(platform::ui::qt::DialogFont(8))
            .horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The base unit is a whole number, so rounding can put it off by half a pixel per letter: 52 *
    // 0.5 = 26.
    EXPECT_NEAR(small.BaseX() * 52, alphabet, 26);
}

TEST(DialogUnits, DialogFontIsEightPointSansSerifByDefault) {
    // A size of 0 asks for the default of eight points.
    EXPECT_EQ(platform::ui::qt::DialogFont(0).pointSize(), 8);
    EXPECT_EQ(platform::ui::qt::DialogFont(10).pointSize(), 10);
    EXPECT_EQ(platform::ui::qt::DialogFont(8).styleHint(), QFont::SansSerif);
}

TEST(ControlTexts, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        // The string includes a zero byte, which must not end the text, and bytes from 128 up,
        // which are negative where char is signed and must still become the characters 128 to 255.
        all += static_cast<char>(b);
    }
    const QString shown = platform::ui::qt::ControlText(all);
    EXPECT_EQ(shown.size(), 256);
    EXPECT_TRUE(platform::ui::qt::IsControlCharacterSet(shown));
    EXPECT_EQ(platform::ui::qt::ControlBytes(shown), all);
    EXPECT_EQ(shown.at(0xE9), QChar(0xE9));
}

TEST(ControlTexts, CharactersBeyondOneByteAreNotInTheSet) {
    // U+00E9 fits in one byte and U+20AC does not; a single character outside the set is enough to
    // reject the text.
    EXPECT_FALSE(platform::ui::qt::IsControlCharacterSet(QStringLiteral("caf\u00e9 \u20ac")));
    EXPECT_TRUE(platform::ui::qt::IsControlCharacterSet(QStringLiteral("caf\u00e9")));
}

TEST(DisplayTexts, Utf8WhenValidElseByteForByte) {
    EXPECT_EQ(platform::ui::qt::DisplayText("Utility - /home/m\xC3\xA4r/a.mpk"),
              QStringLiteral("Utility - /home/m\u00e4r/a.mpk"));
    // 0xE9 would start a longer UTF-8 sequence, but the text ends there. It is not valid UTF-8, so
    // each byte becomes the character of the same number.
    EXPECT_EQ(platform::ui::qt::DisplayText("caf\xE9"), QStringLiteral("caf\u00e9"));
}

TEST(IconImages, PixelsKeepPositionAndColour) {
    // Pixels are 0xAARRGGBB, row by row from the top: the second value is at (1, 0), the third at
    // (0, 1).
    const platform::ui::Icon icon{2, 2, {0xFF102030u, 0x80405060u, 0x00000000u, 0xFFFFFFFFu}};
    const QImage image = platform::ui::qt::ToImage(icon);
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(image.pixel(1, 0), 0x80405060u);
    // Only the alpha is compared: the colour of a fully transparent pixel is not seen.
    EXPECT_EQ(qAlpha(image.pixel(0, 1)), 0);
    EXPECT_EQ(image.pixel(1, 1), 0xFFFFFFFFu);
}

TEST(IconImages, InvalidIconGivesNoImage) {
    EXPECT_TRUE(platform::ui::qt::ToImage(platform::ui::Icon{}).isNull());
    // Four by four needs 16 pixels and the vector holds 15, so the size and the data disagree.
    EXPECT_TRUE(
        platform::ui::qt::ToImage(platform::ui::Icon{4, 4, std::vector<uint32_t>(15, 0xFF000000u)}).isNull());
}

TEST(IconImages, WindowIconHoldsBothSizes) {
    const platform::ui::Icon big{32, 32, std::vector<uint32_t>(32 * 32, 0xFF0000FFu)};
    const platform::ui::Icon small{16, 16, std::vector<uint32_t>(16 * 16, 0xFFFF0000u)};
    const QIcon icon = platform::ui::qt::ToWindowIcon(big, small);
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    // Each size shows its own image, not a scaled copy of the other.
    EXPECT_EQ(icon.pixmap(16, 16).toImage().pixel(8, 8), 0xFFFF0000u);
    // The two icons have different colours, so a pixel from the middle tells which image was used.
    EXPECT_EQ(icon.pixmap(32, 32).toImage().pixel(8, 8), 0xFF0000FFu);
    EXPECT_TRUE(platform::ui::qt::ToWindowIcon(platform::ui::Icon{}, platform::ui::Icon{}).isNull());
}

}  // namespace

}  // namespace ui_qt_tests
