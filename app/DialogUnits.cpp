/*
 * Converts template units to pixels from two font measures, the average character width and the
 * height. All conversions go through one rounding function, and rectangles are converted by their
 * edges so that neighbours stay aligned.
 */
#include "app/DialogUnits.h"

#include <QFontMetrics>

namespace {

// value * numerator / denominator, rounded half away from zero.
int Scale(int value, int numerator, int denominator) {
    // The product is widened first so it cannot overflow an int. With 2 units at width 7, 14 / 4
    // is 3.5 and gives 4, and -2 units give -4.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

int AverageCharWidth(const QFontMetrics& metrics) {
    const int alphabet =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halves with rounding: an advance of 365 gives 14 per letter pair, then 15 / 2 = 7.
    return (alphabet / 26 + 1) / 2;
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font)
    : averageCharWidth_(AverageCharWidth(QFontMetrics(font))), charHeight_(QFontMetrics(font).height()) {}

DialogUnits::DialogUnits(int averageCharWidth, int charHeight)
    : averageCharWidth_(averageCharWidth), charHeight_(charHeight) {}

int DialogUnits::ToPixelsX(int units) const { return Scale(units, averageCharWidth_, 4); }

int DialogUnits::ToPixelsY(int units) const { return Scale(units, charHeight_, 8); }

QRect DialogUnits::ToPixels(const DialogRect& rect) const {
    const int left = ToPixelsX(rect.x);
    const int top = ToPixelsY(rect.y);
    // At width 7, x 2 and width 1 give edges 4 and 5, so the width is 1. Scaling the width alone
    // would give 2 and overlap the next control.
    return QRect(left, top, ToPixelsX(rect.x + rect.width) - left, ToPixelsY(rect.y + rect.height) - top);
}

QSize DialogUnits::ToPixels(const DialogSize& size) const {
    return QSize(ToPixelsX(size.width), ToPixelsY(size.height));
}
