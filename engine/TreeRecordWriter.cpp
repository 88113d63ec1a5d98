#include "engine/TreeRecordWriter.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/NumberText.h"
#include "base/TreeAttribute.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The blanks PutOneDecimal keeps before a text: at least the widest field.
constexpr int kBlanksBefore = 8;

// Copies `count` (at most eight) characters from `from`, which has eight to read, through a
// register: for so few, a call of memcpy would cost more than the copy.
void CopyFew(char* to, const char* from, int count) {
    uint64_t word;
    std::memcpy(&word, from, sizeof word);
    for (int i = 0; i < count; ++i, word >>= 8) to[i] = static_cast<char>(word);
}

// Writes the digits from the field's right end leftward, never past its first column.
void PutInteger(char* record, TreeAttribute attribute, int value) {
    const AttributeInfo& info = Info(attribute);
    char* const first = record + info.firstColumn - 1;
    char* p = first + info.width;
    if (value >= 0 && value <= 9) {  // most fields hold one digit
        p[-1] = static_cast<char>('0' + value);
        return;
    }
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 && p != first);
    if (value < 0 && p != first) *--p = '-';
}

// Fields that show a zero as blanks.
void PutIntegerOrBlank(char* record, TreeAttribute attribute, int value) {
    if (value != 0) PutInteger(record, attribute, value);
}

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

// Copies the one-decimal text of `value` into the `width` blank characters at `field`,
// right-justified, or its first `width` characters when it is wider.
void PutOneDecimalText(char* field, int width, double value) {
    // Blanks before the text, so that the field's width of characters ending with the text is one
    // copy of a known size.
    char text[kBlanksBefore + kOneDecimalTextSize];
    std::memset(text, ' ', kBlanksBefore);
    const int length = FormatOneDecimal(value, text + kBlanksBefore);
    std::memcpy(field, length <= width ? text + kBlanksBefore + length - width : text + kBlanksBefore, width);
}

// Puts the value with one decimal right-justified into the field of `attribute`; the field is
// already blank. A text wider than its field is cut to the field (the record converter never passes
// one).
template <TreeAttribute attribute>
void PutOneDecimal(char* record, double value) {
    constexpr int width = Info(attribute).width;
    static_assert(width <= kBlanksBefore);
    char* const field = record + Info(attribute).firstColumn - 1;
    if (!PutOneDecimalInTenths<width>(field + width, value)) PutOneDecimalText(field, width, value);
}

}  // namespace


void FormatTreeCount(double count, char* out) {
    const FiveDigits five = SignificantDigits(count);
    std::memset(out, ' ', 6);
    if (five.point > 5) {
        char text[kIntegerTextSize];
        const int length = FormatInteger(static_cast<int>(std::round(count)), text);
        std::memcpy(out + 6 - length, text, length);
    } else if (five.point >= 0) {
        char digits[16] = {};
        std::memcpy(digits, five.digits, sizeof five.digits);
        CopyFew(out, digits, five.point);
        out[five.point] = '.';
        CopyFew(out + five.point + 1, digits + five.point, 5 - five.point);
    } else {
        // A point, then -point zeros, then the digits, cut to six characters.
        out[0] = '.';
        for (int i = 1; i < 6; ++i) {
            const int digit = i - 1 + five.point;
            out[i] = digit < 0 ? '0' : five.digits[digit];
        }
    }
}

void FormatTreeRecord(const TreeRecord& record, char* out) {
    std::memset(out, ' ', kTreeRecordWidth);
    PutInteger(out, TreeAttribute::PlotId, record.plotId);
    PutInteger(out, TreeAttribute::TreeId, record.treeId);
    std::memcpy(out + Info(TreeAttribute::TreeCount).firstColumn - 1, record.treeCountText, 6);
    PutInteger(out, TreeAttribute::StatusCode, record.statusCode);
    char* species = out + Info(TreeAttribute::SpeciesCode).firstColumn - 1;
    for (int i = 0; i < record.speciesLength; ++i) species[i] = record.speciesCode[i];
    if (record.dbhInTenths) {
        PutInteger(out, TreeAttribute::Dbh, record.dbhTenths);
    } else {
        PutOneDecimal<TreeAttribute::Dbh>(out, record.dbh);
    }
    PutIntegerOrBlank(out, TreeAttribute::DbhIncrement, record.dbhIncrement);
    PutIntegerOrBlank(out, TreeAttribute::Height, record.height);
    PutIntegerOrBlank(out, TreeAttribute::TopkillHeight, record.topkillHeight);
    if (record.heightIncrement != 0.0) PutOneDecimal<TreeAttribute::HeightIncrement>(out, record.heightIncrement);
    PutIntegerOrBlank(out, TreeAttribute::CrownRatio, record.crownRatio);
    PutIntegerOrBlank(out, TreeAttribute::DamageCode1, record.damageCode1);
    PutIntegerOrBlank(out, TreeAttribute::SeverityCode1, record.severityCode1);
    PutIntegerOrBlank(out, TreeAttribute::DamageCode2, record.damageCode2);
    PutIntegerOrBlank(out, TreeAttribute::SeverityCode2, record.severityCode2);
    PutIntegerOrBlank(out, TreeAttribute::DamageCode3, record.damageCode3);
    PutIntegerOrBlank(out, TreeAttribute::SeverityCode3, record.severityCode3);
    PutIntegerOrBlank(out, TreeAttribute::ValueClass, record.valueClass);
    PutInteger(out, TreeAttribute::PrescriptionCode, record.prescriptionCode);
}

namespace {

// Whether `text` holds a minus sign: sixteen bytes at a time, as a record seldom holds one.
bool HasMinus(std::string_view text) {
    const char* const data = text.data();
    const size_t size = text.size();
    if (size < 16) return text.find('-') != std::string_view::npos;
#if defined(__SSE2__)
    const __m128i minus = _mm_set1_epi8('-');
    __m128i found = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + size - 16)), minus);
    for (size_t i = 0; i + 16 <= size; i += 16) {
        found = _mm_or_si128(found, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)), minus));
    }
    return _mm_movemask_epi8(found) != 0;
#else
    return text.find('-') != std::string_view::npos;
#endif
}

}  // namespace

int EndMarkerColumn(std::string_view recordText) {
    if (!HasMinus(recordText)) return 0;
    const size_t at = recordText.find("-999");
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}
