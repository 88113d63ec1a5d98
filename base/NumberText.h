#ifndef TALLYFORM_BASE_NUMBERTEXT_H
#define TALLYFORM_BASE_NUMBERTEXT_H

#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The number parsing and formatting of the whole program. Every rule of how a text becomes a number
// and a number becomes a text lives here, independent of the C library's locale.

// Whether every text a record's number parses read was plain (see ParseDecimal), gathered without
// a branch: the characters the quick parses left after their numbers, and a mark for each text they
// could not take. Lives for one record.
class PlainNote {
public:
    bool plain() const { return left_ == 0; }
    // Notes the characters a quick parse left after its number (none for a plain text).
    void Add(size_t left) { left_ |= left; }

private:
    size_t left_ = 0;
};

// The leading integer of a text, as an inventory field is read: leading white space skipped, an
// optional sign, then decimal digits up to the first other character. No digits gives 0; whatever
// follows is ignored. A value beyond a 32-bit int saturates at its limit.
inline int ParseLeadingInteger(std::string_view text);
// The same, noting in `*note` whether the text is plain (see ParseDecimal).
inline int ParseLeadingInteger(std::string_view text, PlainNote* note);
// The same with only the characters of `blanks` skipped before the number.
int ParseLeadingInteger(std::string_view text, std::string_view blanks);

// ParseLeadingInteger(text, blanks) of a text that comes in pieces, however long, holding nothing
// of it: Add the pieces in order, then read value(). Lives for one text.
class LeadingInteger {
public:
    explicit LeadingInteger(std::string_view blanks) : blanks_(blanks) {}
    void Add(std::string_view piece);
    int value() const;

private:
    enum class Stage { Blanks, Digits, Done };
    std::string_view blanks_;
    Stage stage_ = Stage::Blanks;
    bool negative_ = false;
    int64_t magnitude_ = 0;  // saturated at the int limit of the sign
};

// The leading decimal number of a text: leading blanks, an optional sign, digits with an optional
// decimal point, and an optional exponent. No number gives +0, also after a sign ("-", "-.", "-x");
// a number after a minus sign is negative, also a zero ("-0", "-0.0"), as the C library reads it. Only
// decimal forms are numbers (no "inf", "nan" or hexadecimal); an exponent beyond the range of a
// double gives an infinity.
inline double ParseDecimal(std::string_view text);
// The same, noting in `*note` whether the text is plain: empty, or a number and nothing else that
// the quick parse reads whole, after perhaps some spaces (digits, one at least; for the decimal
// parse perhaps with a point, or a point alone, which reads 0; no sign, no exponent, at most nine
// or ten characters). A plain text
// reads whole and is never negative; one that is not plain may still be an ordinary number. A
// note kept over a record's parses tells cheaply whether any text needs a closer look.
inline double ParseDecimal(std::string_view text, PlainNote* note);

// How many characters of `text` the number that ParseLeadingInteger (`decimal` false) or
// ParseDecimal (`decimal` true) reads takes, its leading white space and sign included; 0 when the
// text holds no digit there, and the parse gives 0 for no number.
size_t LeadingNumberLength(std::string_view text, bool decimal);

// A text that is an integer and nothing else: optional blanks or tabs, an optional sign, decimal
// digits, optional blanks or tabs. Returns false for anything else, an empty text, or a value beyond
// a 32-bit int.
bool ParseWholeInteger(std::string_view text, int* value);

// Toward zero to an int, saturating at the int limits; not-a-number gives the upper limit.
inline int TruncateToInt(double value) {
    // Within the int range the plain conversion truncates; a not-a-number fails both compares.
    if (value > -2147483649.0 && value < 2147483648.0) return static_cast<int>(value);
    return value < 0.0 ? INT_MIN : INT_MAX;
}

// 10^n as a double (1 for n of 0 or less; an infinity beyond the range of a double).
double PowerOfTen(int n);

// Writes `value` in decimal (a minus sign when negative, no plus sign) and returns the length.
// `out` must hold kIntegerTextSize characters, as the longest int takes with its sign.
inline constexpr int kIntegerTextSize = 11;
int FormatInteger(int value, char* out);

// Writes `value` fixed with one decimal, rounded to the nearest tenth, always with a point and a
// digit before it (12.3, 0.0, -0.5), and returns the length. `out` must hold kOneDecimalTextSize
// characters, as the largest double takes (309 digits, a sign, the point and the decimal); a value
// that is not finite writes nothing and returns 0.
inline constexpr int kOneDecimalTextSize = 330;
int FormatOneDecimal(double value, char* out);

// The length of the text FormatOneDecimal writes for `value`, without writing it.
int OneDecimalLength(double value);

// 2^52: from it on, doubles are whole numbers.
inline constexpr double kTwoTo52 = 4503599627370496.0;

// The magnitude below which FormatOneDecimal counts in whole tenths, which are exact in a double.
inline constexpr double kTenthsLimit = 1e14;

// A magnitude (not negative, below kTenthsLimit) in whole tenths, rounded to the nearest with ties
// to even on the exact value, as printf rounds and as FormatOneDecimal writes it. The exact tenths
// are p + e, with e the rounding error of the product: ten times the value is the sum of eight and
// two times it, both exact, so the error is that of one sum (Fast2Sum, exact as the larger term
// comes first), without a call of fma.
constexpr uint64_t RoundedTenths(double magnitude) {
    const double eight = magnitude * 8.0, two = magnitude * 2.0;
    const double p = eight + two;
    const double e = two - (p - eight);
    // Floor: p is positive and below 2^63, where the signed conversion is one instruction.
    uint64_t tenths = static_cast<uint64_t>(static_cast<int64_t>(p));
    const double above = (p - static_cast<double>(static_cast<int64_t>(tenths))) - 0.5;
    // Up or down is as good as random from one value to the next: added, not branched on. A tie
    // of p is rare and decided by the error, then to even.
    tenths += above > 0.0 ? 1 : 0;
    if (above == 0.0 && (e > 0.0 || (e == 0.0 && (tenths & 1) != 0))) ++tenths;
    return tenths;
}

// The first five significant digits of a positive finite value, rounded half away from zero from
// its exact binary value, and the position of the decimal point relative to them: the value is
// about 0.digits x 10^point. The digits are one number, 10000 to 99999 (a text of them has no
// store to wait for); zero gives 0 ("00000") and point 1.
struct FiveDigits {
    uint32_t digits;
    int point;
};
inline FiveDigits SignificantDigits(double value);

// A number stored as text by a spreadsheet: the whole text is one decimal number (digits with an
// optional point and exponent, an optional leading sign), with nothing before or after it. Stores the
// nearest double in `value` and returns true; returns false for anything else, also for a number
// beyond the range of a double, "inf", "nan" and hexadecimal forms.
bool ParseStoredNumber(std::string_view text, double* value);

// Writes the shortest digits that read back as `value` (through ParseDecimal, exactly) and returns
// the length; `out` must hold kShortestNumberSize characters. Below 10^15 in magnitude the number is
// written plain: a whole number as digits alone ("24", "100000", "-3"), so the integer parse reads it
// whole too, any other with a point ("6.7", "0.00001", "0.30000000000000004"); from 10^15 on in E
// notation with a capital E, a sign and at least two exponent digits ("1E+15", "1.5E+20"). A field
// keeps only its first 10 characters: cut there, a plain text stays within 10^-8 of the number, where
// a cut E notation would change its magnitude. Zero is "0" whatever its sign. A value that is not
// finite writes nothing and returns 0.
inline constexpr int kShortestNumberSize = 330;
int FormatShortestNumber(double value, char* out);

// The inline parts of ParseLeadingInteger and ParseDecimal: the texts an inventory nearly always
// holds (digits from the first character on or after blanks, a point, at most nine digits or ten characters) are read
// where they are used; everything else goes to the exact general parse.
namespace number_text_internal {

// 10^0 to 10^22, each exactly a double.
inline constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr int kLargestExactPower = 22;
// The most digits a mantissa gathers without overflow, and the largest one a double holds exactly.
inline constexpr size_t kMantissaDigits = 19;
inline constexpr uint64_t kExactMantissa = uint64_t{1} << 53;

// The value of a digit; above 9 for any other character.
inline unsigned DigitValue(char c) { return static_cast<unsigned char>(c) - static_cast<unsigned>('0'); }

// The general parses, for every text.
int ParseLeadingIntegerInGeneral(std::string_view text);
double ParseDecimalInGeneral(std::string_view text);
// The noted decimal parse of a text that is not plain from its first character on: plain after the
// blanks a right-justified field has before its number, or not plain at all and read in general.
// It gives its number and what a note adds for the text (0 when it is plain), in registers, so
// that a note kept over a record's parses can stay in one too. (The integer parse does the same
// inline: its quick path is short.)
struct NotedDecimal {
    double value;
    size_t left;
};
NotedDecimal ParseDecimalAfterBlanks(std::string_view text);
// SignificantDigits of a value FiveDigitsExactly does not take: zero, a negative, or one whose
// 10^k is not exact.
FiveDigits SignificantDigitsInGeneral(double value);

// "00" to "99", two characters each.
inline constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Five significant digits of a positive value from one exact product: value x 10^k = p + e exactly
// (10^k is exact and fma gives the product's rounding error), so the digits and the rounding half
// away from zero are decided on the exact value. Returns false when 10^k would not be exact.
inline bool FiveDigitsExactly(double value, FiveDigits* result) {
    if (value >= 1.0 && value < 100000.0) [[likely]] {
        // The usual range, without a branch on the value: the point is one more than the powers of
        // ten the value reaches, so value x 10^(5 - point) = p + e lies from 10000 to 100000 exactly.
        const int point = 1 + (value >= 10.0) + (value >= 100.0) + (value >= 1000.0) + (value >= 10000.0);
        const double p = value * kExactPowers[5 - point];
        // p to the nearest whole number: p is below 2^52, and its sum with 2^52 keeps no fraction.
        const double whole = (p + kTwoTo52) - kTwoTo52;
        int digits = static_cast<int>(whole);
        // A tie of p goes up unless the exact value lies below it (half away from zero).
        if (std::fabs(whole - p) == 0.5) [[unlikely]] {
            digits = static_cast<int>(p) + (std::fma(value, kExactPowers[5 - point], -p) >= 0.0 ? 1 : 0);
        }
        const bool carried = digits >= 100000;  // 99999.5 and above: 10000, one place further
        result->digits = carried ? 10000u : static_cast<uint32_t>(digits);
        result->point = point + (carried ? 1 : 0);
        return true;
    }
    if (!(value > 0.0)) return false;
    // A first guess from the binary exponent (log10 of 2 is about 77/256); the loop corrects it.
    // The exponent is read from the bits: a subnormal value's guess is far too small, and its 10^k
    // is not exact either way; an infinity's guess is far too large, so neither is taken.
    const int binaryExponent = static_cast<int>((std::bit_cast<uint64_t>(value) >> 52) & 0x7FF) - 1023;
    int point = (binaryExponent * 77 >> 8) + 1;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int k = 5 - point;
        if (k < 0 || k > kLargestExactPower) return false;
        // The rounding error e of the product matters only where p is a boundary itself (10000, or
        // half-way between two digits); elsewhere p alone decides, so fma is called only there.
        const double p = value * kExactPowers[k];
        const auto error = [&] { return std::fma(value, kExactPowers[k], -p); };
        if (p < 10000.0 || (p == 10000.0 && error() < 0.0)) {
            --point;
            continue;
        }
        if (p >= 100000.0) {
            ++point;
            continue;
        }
        int digits = static_cast<int>(p);  // floor: p lies in 10000 to 100000
        const double above = (p - digits) - 0.5;
        if (above > 0.0 || (above == 0.0 && error() >= 0.0)) ++digits;
        if (digits >= 100000) {
            digits = 10000;
            ++point;
        }
        result->digits = static_cast<uint32_t>(digits);
        result->point = point;
        return true;
    }
    return false;
}

// The plain forms, read where they are used: digits from the first character on, nine at most, of
// a text that is not empty. Returns false, storing nothing, for any other text; else stores in
// `*left` how many characters follow the digits.
inline bool ParsePlainInteger(std::string_view text, int* value, size_t* left) {
    // Nine digits or fewer cannot leave an int; most texts are one.
    if (text.size() == 1 && DigitValue(text[0]) <= 9) {
        *value = static_cast<int>(DigitValue(text[0]));
        *left = 0;
        return true;
    }
    if (text.size() > 9) return false;
    unsigned number = 0;
    size_t i = 0;
    for (unsigned digit; i < text.size() && (digit = DigitValue(text[i])) <= 9; ++i) number = number * 10 + digit;
    if (i == 0) return false;
    *value = static_cast<int>(number);
    *left = text.size() - i;
    return true;
}

// The longest text the plain decimal parse takes: a field's text, whose short loops the compiler
// unrolls. Longer ones, as exact, go to the general parse.
inline constexpr size_t kPlainDecimalLength = 10;

// Digits, a point and digits from the first character on, without an exponent, in at most
// kPlainDecimalLength characters of a text that is not empty: the mantissa (ten digits at most, so
// below 2^53) and 10^decimals are exact doubles, and one division rounds their quotient correctly.
// A point alone reads 0, as in general. Returns false, storing nothing, for any other text; else
// stores in `*left` how many characters follow the number.
inline bool ParsePlainDecimal(std::string_view text, double* value, size_t* left) {
    static_assert(kPlainDecimalLength <= 15);
    if (text.size() > kPlainDecimalLength) return false;
    uint64_t mantissa = 0;
    size_t i = 0;
    for (unsigned digit; i < text.size() && (digit = DigitValue(text[i])) <= 9; ++i) mantissa = mantissa * 10 + digit;
    size_t decimals = 0;
    if (i < text.size() && text[i] == '.') {
        const size_t fraction = ++i;
        for (unsigned digit; i < text.size() && (digit = DigitValue(text[i])) <= 9; ++i)
            mantissa = mantissa * 10 + digit;
        decimals = i - fraction;
    }
    if (i == 0) return false;
    if (i < text.size() && (text[i] | 0x20) == 'e') return false;  // an exponent
    *value = static_cast<double>(mantissa) / kExactPowers[decimals];
    *left = text.size() - i;
    return true;
}

// Stores in `*rest` the text after the blanks a right-justified field has before its number, one
// at least, and returns true when there is a text after them.
inline bool AfterLeadingBlanks(std::string_view text, std::string_view* rest) {
    if (text[0] != ' ') return false;
    size_t i = 1;
    while (i < text.size() && text[i] == ' ') ++i;
    *rest = text.substr(i);
    return i < text.size();
}

}  // namespace number_text_internal

// The two parses with a note are forced inline: they run several times a record, and a call of
// each would cost more than its quick path.
[[gnu::always_inline]] inline int ParseLeadingInteger(std::string_view text, PlainNote* note) {
    if (text.empty()) return 0;  // an attribute not read
    int value;
    size_t left;
    if (number_text_internal::ParsePlainInteger(text, &value, &left)) {
        note->Add(left);
        return value;
    }
    if (std::string_view rest; number_text_internal::AfterLeadingBlanks(text, &rest) &&
                               number_text_internal::ParsePlainInteger(rest, &value, &left)) {
        note->Add(left);
        return value;
    }
    note->Add(1);  // not plain
    return number_text_internal::ParseLeadingIntegerInGeneral(text);
}

inline int ParseLeadingInteger(std::string_view text) {
    PlainNote note;
    return ParseLeadingInteger(text, &note);
}

[[gnu::always_inline]] inline double ParseDecimal(std::string_view text, PlainNote* note) {
    if (text.empty()) return 0.0;  // an attribute not read
    double value;
    size_t left;
    if (number_text_internal::ParsePlainDecimal(text, &value, &left)) {
        note->Add(left);
        return value;
    }
    const number_text_internal::NotedDecimal parsed = number_text_internal::ParseDecimalAfterBlanks(text);
    note->Add(parsed.left);
    return parsed.value;
}

inline double ParseDecimal(std::string_view text) {
    PlainNote note;
    return ParseDecimal(text, &note);
}

inline FiveDigits SignificantDigits(double value) {
    FiveDigits result;
    if (number_text_internal::FiveDigitsExactly(value, &result)) return result;
    return number_text_internal::SignificantDigitsInGeneral(value);
}

#endif
