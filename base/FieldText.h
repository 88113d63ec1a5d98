#ifndef TALLYFORM_BASE_FIELDTEXT_H
#define TALLYFORM_BASE_FIELDTEXT_H

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/NumberText.h"

// The number texts of fixed-width fields, as a GRM record holds them: whether a number's text fits
// a width, integers and one-decimal numbers right-justified in a field, and the six characters of a
// tree count. The rules of the texts themselves are NumberText's; these place them in a field.
//
// Several texts are made as one word of characters, the first character in the word's lowest byte,
// and stored with one copy: that order is a little-endian machine's.
static_assert(std::endian::native == std::endian::little, "field texts are built as little-endian words");

// True when `value` written in decimal takes at most `width` characters (a width of 1 to 6).
inline bool IntegerFits(int value, int width) {
    static constexpr int kLargest[] = {-1, 9, 99, 999, 9999, 99999, 999999};
    static constexpr int kSmallest[] = {1, 0, -9, -99, -999, -9999, -99999};
    return width >= 7 || (value <= kLargest[width] && value >= kSmallest[width]);
}

namespace field_text_internal {

// 10^0 to 10^19, each exactly a uint64_t.
inline constexpr uint64_t kTenthsPowers[] = {1ull,
                                             10ull,
                                             100ull,
                                             1000ull,
                                             10000ull,
                                             100000ull,
                                             1000000ull,
                                             10000000ull,
                                             100000000ull,
                                             1000000000ull,
                                             10000000000ull,
                                             100000000000ull,
                                             1000000000000ull,
                                             10000000000000ull,
                                             100000000000000ull,
                                             1000000000000000ull,
                                             10000000000000000ull,
                                             100000000000000000ull,
                                             1000000000000000000ull,
                                             10000000000000000000ull};

// The doubles next to a positive finite one.
constexpr double NextUp(double x) { return std::bit_cast<double>(std::bit_cast<uint64_t>(x) + 1); }
constexpr double NextDown(double x) { return std::bit_cast<double>(std::bit_cast<uint64_t>(x) - 1); }

// For d from 0 to 15, the smallest magnitude whose rounded tenths have more than d digits (reach
// 10^d): the rounding only grows with the magnitude, so below it they have at most d. Found at
// compile time next to the half-way point, by the rounding itself.
inline constexpr int kMostTenthsDigits = 15;  // every magnitude below kTenthsLimit has fewer tenths
inline constexpr std::array<double, kMostTenthsDigits + 1> kTenthsDigitsLimits = [] {
    std::array<double, kMostTenthsDigits + 1> limits{};
    for (int d = 0; d <= kMostTenthsDigits; ++d) {
        double x = (static_cast<double>(kTenthsPowers[d]) - 0.5) / 10.0;
        while (RoundedTenths(NextDown(x)) >= kTenthsPowers[d]) x = NextDown(x);
        while (RoundedTenths(x) < kTenthsPowers[d]) x = NextUp(x);
        limits[d] = x;
    }
    return limits;
}();

// The numbers 0 to 999 right-justified in three characters ("  0" to "999").
inline constexpr int kSmallNumbers = 1000;
inline constexpr std::array<char, 3 * kSmallNumbers> kSmallNumberTexts = [] {
    std::array<char, 3 * kSmallNumbers> texts{};
    for (int n = 0; n < kSmallNumbers; ++n) {
        texts[3 * n] = n >= 100 ? static_cast<char>('0' + n / 100) : ' ';
        texts[3 * n + 1] = n >= 10 ? static_cast<char>('0' + n / 10 % 10) : ' ';
        texts[3 * n + 2] = static_cast<char>('0' + n % 10);
    }
    return texts;
}();

// The tenths 0 to 999 as one-decimal texts right-justified in four characters (" 0.0" to "99.9").
inline constexpr int kSmallTenths = 1000;
inline constexpr std::array<char, 4 * kSmallTenths> kSmallTenthsTexts = [] {
    std::array<char, 4 * kSmallTenths> texts{};
    for (int n = 0; n < kSmallTenths; ++n) {
        texts[4 * n] = n >= 100 ? static_cast<char>('0' + n / 100) : ' ';
        texts[4 * n + 1] = static_cast<char>('0' + n / 10 % 10);
        texts[4 * n + 2] = '.';
        texts[4 * n + 3] = static_cast<char>('0' + n % 10);
    }
    return texts;
}();

// The characters of five digits (10000 to 99999, or 0) in one word, the first in the lowest byte:
// the first digit, then two pairs.
inline uint64_t FiveDigitCharacters(uint32_t digits) {
    const uint32_t pairs = digits % 10000;
    uint16_t high, low;
    std::memcpy(&high, number_text_internal::kDigitPairs.data() + 2 * (pairs / 100), 2);
    std::memcpy(&low, number_text_internal::kDigitPairs.data() + 2 * (pairs % 100), 2);
    return ('0' + digits / 10000) | uint64_t{high} << 8 | uint64_t{low} << 24;
}

// The six characters of five digits with the point after the first `point` of them (0 to 5): the
// digits before it stay in place and those after it move up by one, in one word.
inline void PutTreeCountWithPoint(uint64_t digits, int point, char* out) {
    const uint64_t before = (uint64_t{1} << (8 * point)) - 1;
    const uint64_t text = (digits & before) | (uint64_t{'.'} << (8 * point)) | ((digits & ~before) << 8);
    std::memcpy(out, &text, 6);  // the first six bytes of the word, lowest first
}

// FormatTreeCount of any count.
void FormatTreeCountInGeneral(double count, char* out);

// Writes the one-decimal text of `value` right-justified into the `width` characters before `end`
// when it fits them and is counted in tenths; returns false, having written nothing, otherwise.
template <int width>
bool PutOneDecimalInTenths(char* end, double value) {
    static_assert(width <= 10);  // so the tenths that fit are 32-bit
    const double magnitude = std::fabs(value);
    if (!(magnitude < kTenthsLimit)) return false;
    const bool negative = std::signbit(value);
    const int digits = width - 1 - (negative ? 1 : 0);
    const uint64_t rounded = RoundedTenths(magnitude);
    if (digits < 2 || rounded >= kTenthsPowers[digits]) return false;
    auto tenths = static_cast<uint32_t>(rounded);
    char* p = end;
    if (width >= 4 && tenths < kSmallTenths) {  // " 0.0" to "99.9": one copy over blanks
        std::memcpy(p - 4, kSmallTenthsTexts.data() + 4 * tenths, 4);
        if (negative) p[tenths < 100 ? -4 : -5] = '-';
        return true;
    }
    *--p = static_cast<char>('0' + tenths % 10);
    *--p = '.';
    tenths /= 10;
    do {
        *--p = static_cast<char>('0' + tenths % 10);
        tenths /= 10;
    } while (tenths != 0);
    if (negative) *--p = '-';
    return true;
}

// The blanks PutOneDecimalText keeps before a text: at least the widest field.
inline constexpr int kBlanksBefore = 8;

// Copies the one-decimal text of `value` into the `width` blank characters at `field`,
// right-justified, or its first `width` characters when it is wider.
void PutOneDecimalText(char* field, int width, double value);

}  // namespace field_text_internal

// True when `value` is finite and its one-decimal text takes at most `width` characters.
inline bool OneDecimalFits(double value, int width) {
    const double magnitude = std::fabs(value);
    if (!(magnitude < kTenthsLimit)) return std::isfinite(value) && OneDecimalLength(value) <= width;
    // The text is the whole tenths but the last, a point, the last, and a sign when negative: it
    // fits when the tenths have at most width - 1 - sign digits, of which it always shows two.
    const int digits = width - 1 - (std::signbit(value) ? 1 : 0);
    if (digits < 2) return false;
    return digits > field_text_internal::kMostTenthsDigits ||
           magnitude < field_text_internal::kTenthsDigitsLimits[digits];
}

// Writes `value` in decimal right-justified into the `width` characters at `field`, which are blank
// already: its digits from the field's right end leftward, never past its first character.
template <int width>
inline void PutInteger(char* field, int value) {
    using field_text_internal::kSmallNumbers;
    using field_text_internal::kSmallNumberTexts;
    char* p = field + width;
    if (value >= 0 && value <= 9) {  // most fields hold one digit
        p[-1] = static_cast<char>('0' + value);
        return;
    }
    if (value >= 0 && value < kSmallNumbers) {
        // The last characters of the number's text: its digits with blanks before them, on a field
        // that is blank already, or its last digits where the field is narrower.
        constexpr int count = width < 3 ? width : 3;
        const char* text = kSmallNumberTexts.data() + 3 * value + 3 - count;
        for (int i = 0; i < count; ++i) p[i - count] = text[i];
        return;
    }
    if (width >= 4 && value >= kSmallNumbers && value <= 9999) {  // four digits: two pairs
        const int high = value / 100, low = value % 100;
        p[-1] = static_cast<char>('0' + low % 10);
        p[-2] = static_cast<char>('0' + low / 10);
        p[-3] = kSmallNumberTexts[3 * high + 2];
        p[-4] = kSmallNumberTexts[3 * high + 1];
        return;
    }
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 && p != field);
    if (value < 0 && p != field) *--p = '-';
}

// Writes `value` with one decimal right-justified into the `width` characters at `field`, which
// are blank already; a text wider than the field is cut to its first `width` characters.
template <int width>
inline void PutOneDecimal(char* field, double value) {
    static_assert(width <= field_text_internal::kBlanksBefore);
    if (!field_text_internal::PutOneDecimalInTenths<width>(field + width, value)) {
        field_text_internal::PutOneDecimalText(field, width, value);
    }
}

// The six characters of a (non-negative, finite) tree count: its five significant digits with the
// decimal point where it falls, or, from 99999.5 on, the count rounded to a whole number and
// right-justified without a point. A count from 1 up, as nearly all are, is written here inline.
inline void FormatTreeCount(double count, char* out) {
    FiveDigits five;
    if (count >= 1.0 && count < 100000.0 && number_text_internal::FiveDigitsExactly(count, &five) && five.point <= 5)
        [[likely]] {
        field_text_internal::PutTreeCountWithPoint(field_text_internal::FiveDigitCharacters(five.digits), five.point,
                                                   out);
        return;
    }
    field_text_internal::FormatTreeCountInGeneral(count, out);
}

#endif
