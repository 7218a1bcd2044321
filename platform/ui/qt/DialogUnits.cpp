#include "platform/ui/qt/DialogUnits.h"

#include <QFontMetrics>
#include <QGuiApplication>

namespace ui::qt {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// value * numerator / denominator rounded half away from zero, without overflow for the sizes of a dialog.
int ScaleRounded(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : -((-product + half) / denominator));
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int alphabetWidth = metrics.horizontalAdvance(QString::fromLatin1(kAlphabet));
    // The average over 52 letters, rounded: half of the average over 26, plus one, halved.
    baseX_ = (alphabetWidth / 26 + 1) / 2;
    baseY_ = metrics.height();
    if (baseX_ < 1) {
        baseX_ = 1;
    }
    if (baseY_ < 1) {
        baseY_ = 1;
    }
}

DialogUnits::DialogUnits(int baseX, int baseY)
    : baseX_(baseX < 1 ? 1 : baseX), baseY_(baseY < 1 ? 1 : baseY) {}

int DialogUnits::X(int units) const {
    return ScaleRounded(units, baseX_, 4);
}

int DialogUnits::Y(int units) const {
    return ScaleRounded(units, baseY_, 8);
}

QRect DialogUnits::Rect(int x, int y, int width, int height) const {
    const int left = X(x);
    const int top = Y(y);
    return QRect(left, top, X(x + width) - left, Y(y + height) - top);
}

QFont DialogFont(int pointSize) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize > 0 ? pointSize : 8);
    return font;
}

}  // namespace ui::qt

namespace ui::qt {

int DialogPointSize(int templatePointSize) {
    const int size = templatePointSize > 0 ? templatePointSize : 8;
    const int desktop = QGuiApplication::instance() != nullptr ? QGuiApplication::font().pointSize() : -1;
    if (desktop <= 0) {
        return size;
    }
    return ScaleRounded(desktop, size, 8);
}

}  // namespace ui::qt
