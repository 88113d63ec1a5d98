#include "engine/TreeRecordWriter.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/NumberText.h"
#include "base/TreeAttribute.h"

namespace {

// The blanks PutOneDecimal keeps before a text: at least the widest field.
constexpr int kBlanksBefore = 8;

// The numbers 0 to 999 right-justified in three characters ("  0" to "999").
constexpr int kSmallNumbers = 1000;
constexpr std::array<char, 3 * kSmallNumbers> kSmallNumberTexts = [] {
    std::array<char, 3 * kSmallNumbers> texts{};
    for (int n = 0; n < kSmallNumbers; ++n) {
        texts[3 * n] = n >= 100 ? static_cast<char>('0' + n / 100) : ' ';
        texts[3 * n + 1] = n >= 10 ? static_cast<char>('0' + n / 10 % 10) : ' ';
        texts[3 * n + 2] = static_cast<char>('0' + n % 10);
    }
    return texts;
}();

// The tenths 0 to 999 as one-decimal texts right-justified in four characters (" 0.0" to "99.9").
constexpr int kSmallTenths = 1000;
constexpr std::array<char, 4 * kSmallTenths> kSmallTenthsTexts = [] {
    std::array<char, 4 * kSmallTenths> texts{};
    for (int n = 0; n < kSmallTenths; ++n) {
        texts[4 * n] = n >= 100 ? static_cast<char>('0' + n / 100) : ' ';
        texts[4 * n + 1] = static_cast<char>('0' + n / 10 % 10);
        texts[4 * n + 2] = '.';
        texts[4 * n + 3] = static_cast<char>('0' + n % 10);
    }
    return texts;
}();

// Writes the digits from the field's right end leftward, never past its first column.
template <TreeAttribute attribute>
inline void PutInteger(char* record, int value) {
    constexpr AttributeInfo info = Info(attribute);
    char* const first = record + info.firstColumn - 1;
    char* p = first + info.width;
    if (value >= 0 && value <= 9) {  // most fields hold one digit
        p[-1] = static_cast<char>('0' + value);
        return;
    }
    if (value >= 0 && value < kSmallNumbers) {
        // The last characters of the number's text: its digits with blanks before them, on a field
        // that is blank already, or its last digits where the field is narrower.
        const int count = info.width < 3 ? info.width : 3;
        const char* text = kSmallNumberTexts.data() + 3 * value + 3 - count;
        for (int i = 0; i < count; ++i) p[i - count] = text[i];
        return;
    }
    if (info.width >= 4 && value >= kSmallNumbers && value <= 9999) {  // four digits: two pairs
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
    } while (magnitude != 0 && p != first);
    if (value < 0 && p != first) *--p = '-';
}

// Fields that show a zero as blanks.
template <TreeAttribute attribute>
inline void PutIntegerOrBlank(char* record, int value) {
    if (value != 0) PutInteger<attribute>(record, value);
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


void tree_record_internal::FormatTreeCountInGeneral(double count, char* out) {
    const FiveDigits five = SignificantDigits(count);
    if (five.point > 5) {
        std::memset(out, ' ', 6);
        char text[kIntegerTextSize];
        const int length = FormatInteger(static_cast<int>(std::round(count)), text);
        std::memcpy(out + 6 - length, text, length);
    } else if (five.point >= 0) {
        PutTreeCountWithPoint(FiveDigitCharacters(five.digits), five.point, out);
    } else {
        // A point, then -point zeros, then the digits, cut to six characters.
        const uint64_t digits = FiveDigitCharacters(five.digits);
        out[0] = '.';
        for (int i = 1; i < 6; ++i) {
            const int digit = i - 1 + five.point;
            out[i] = digit < 0 ? '0' : static_cast<char>(digits >> (8 * digit));
        }
    }
}

void FormatTreeRecord(const TreeRecord& record, char* out) {
    std::memset(out, ' ', kTreeRecordWidth);
    PutInteger<TreeAttribute::PlotId>(out, record.plotId);
    PutInteger<TreeAttribute::TreeId>(out, record.treeId);
    std::memcpy(out + Info(TreeAttribute::TreeCount).firstColumn - 1, record.treeCountText, 6);
    PutInteger<TreeAttribute::StatusCode>(out, record.statusCode);
    char* species = out + Info(TreeAttribute::SpeciesCode).firstColumn - 1;
    for (int i = 0; i < record.speciesLength; ++i) species[i] = record.speciesCode[i];
    if (record.dbhInTenths) {
        PutInteger<TreeAttribute::Dbh>(out, record.dbhTenths);
    } else {
        PutOneDecimal<TreeAttribute::Dbh>(out, record.dbh);
    }
    PutIntegerOrBlank<TreeAttribute::DbhIncrement>(out, record.dbhIncrement);
    PutIntegerOrBlank<TreeAttribute::Height>(out, record.height);
    PutIntegerOrBlank<TreeAttribute::TopkillHeight>(out, record.topkillHeight);
    if (record.heightIncrement != 0.0) PutOneDecimal<TreeAttribute::HeightIncrement>(out, record.heightIncrement);
    PutIntegerOrBlank<TreeAttribute::CrownRatio>(out, record.crownRatio);
    PutIntegerOrBlank<TreeAttribute::DamageCode1>(out, record.damageCode1);
    PutIntegerOrBlank<TreeAttribute::SeverityCode1>(out, record.severityCode1);
    PutIntegerOrBlank<TreeAttribute::DamageCode2>(out, record.damageCode2);
    PutIntegerOrBlank<TreeAttribute::SeverityCode2>(out, record.severityCode2);
    PutIntegerOrBlank<TreeAttribute::DamageCode3>(out, record.damageCode3);
    PutIntegerOrBlank<TreeAttribute::SeverityCode3>(out, record.severityCode3);
    PutIntegerOrBlank<TreeAttribute::ValueClass>(out, record.valueClass);
    PutInteger<TreeAttribute::PrescriptionCode>(out, record.prescriptionCode);
}

int tree_record_internal::EndMarkerColumnAfterMinus(std::string_view recordText) {
    for (size_t i = 0; i + 4 <= recordText.size(); ++i) {
        if (recordText.substr(i, 4) == "-999") return static_cast<int>(i) + 1;
    }
    return 0;
}
