#ifndef TALLYFORM_ENGINE_TREERECORDWRITER_H
#define TALLYFORM_ENGINE_TREERECORDWRITER_H

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/NumberText.h"
#include "base/TreeAttribute.h"
#include "engine/TreeRecord.h"

// How each value of a GRM tree record is written, and whether its written form fits its field.
// The record converter asks these questions so that a record it passes is exactly 49 characters.

// True when `value` written in decimal takes at most `width` characters (a width of 1 to 6).
inline bool IntegerFits(int value, int width) {
    static constexpr int kLargest[] = {-1, 9, 99, 999, 9999, 99999, 999999};
    static constexpr int kSmallest[] = {1, 0, -9, -99, -999, -9999, -99999};
    return width >= 7 || (value <= kLargest[width] && value >= kSmallest[width]);
}

// 10^0 to 10^19, each exactly a uint64_t.
inline constexpr uint64_t kTenthsPowers[] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull,
                                             10000000ull, 100000000ull, 1000000000ull, 10000000000ull,
                                             100000000000ull, 1000000000000ull, 10000000000000ull,
                                             100000000000000ull, 1000000000000000ull, 10000000000000000ull,
                                             100000000000000000ull, 1000000000000000000ull,
                                             10000000000000000000ull};

namespace tree_record_internal {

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

}  // namespace tree_record_internal

// True when `value` is finite and its one-decimal text takes at most `width` characters.
inline bool OneDecimalFits(double value, int width) {
    const double magnitude = std::fabs(value);
    if (!(magnitude < kTenthsLimit)) return std::isfinite(value) && OneDecimalLength(value) <= width;
    // The text is the whole tenths but the last, a point, the last, and a sign when negative: it
    // fits when the tenths have at most width - 1 - sign digits, of which it always shows two.
    const int digits = width - 1 - (std::signbit(value) ? 1 : 0);
    if (digits < 2) return false;
    return digits > tree_record_internal::kMostTenthsDigits || magnitude < tree_record_internal::kTenthsDigitsLimits[digits];
}

// True when a DBH is written with one decimal (below 100 and at most four characters); otherwise
// it is written in whole tenths of an inch.
inline bool DbhTakesOneDecimal(double dbh) { return dbh < 100.0 && OneDecimalFits(dbh, Info(TreeAttribute::Dbh).width); }

namespace tree_record_internal {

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

}  // namespace tree_record_internal

// The six characters of a (non-negative, finite) tree count: its five significant digits with the
// decimal point where it falls, or, from 99999.5 on, the count rounded to a whole number and
// right-justified without a point. A count from 1 up, as nearly all are, is written here inline.
inline void FormatTreeCount(double count, char* out) {
    FiveDigits five;
    if (count >= 1.0 && count < 100000.0 && number_text_internal::FiveDigitsExactly(count, &five) && five.point <= 5)
        [[likely]] {
        tree_record_internal::PutTreeCountWithPoint(tree_record_internal::FiveDigitCharacters(five.digits), five.point, out);
        return;
    }
    tree_record_internal::FormatTreeCountInGeneral(count, out);
}

// Writes the 49 characters of a record (no line end) into `out`.
void FormatTreeRecord(const TreeRecord& record, char* out);

namespace tree_record_internal {

// Whether `text` holds a minus sign: sixteen bytes at a time, as a record seldom holds one.
inline bool HasMinus(std::string_view text) {
    const char* const data = text.data();
    const size_t size = text.size();
#if defined(__SSE2__)
    if (size >= 16) {
        const __m128i minus = _mm_set1_epi8('-');
        __m128i found = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + size - 16)), minus);
        for (size_t i = 0; i + 16 <= size; i += 16) {
            found = _mm_or_si128(found, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)), minus));
        }
        return _mm_movemask_epi8(found) != 0;
    }
#endif
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '-') return true;
    }
    return false;
}

// EndMarkerColumn of a text that holds a minus sign.
int EndMarkerColumnAfterMinus(std::string_view recordText);

}  // namespace tree_record_internal

// The first column, 1-based, at which the record's text holds "-999", which GRM reads as the end
// of its tree data; 0 when it holds none.
inline int EndMarkerColumn(std::string_view recordText) {
    if (!tree_record_internal::HasMinus(recordText)) return 0;
    return tree_record_internal::EndMarkerColumnAfterMinus(recordText);
}

#endif
