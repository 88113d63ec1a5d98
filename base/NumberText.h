#ifndef TALLYFORM_BASE_NUMBERTEXT_H
#define TALLYFORM_BASE_NUMBERTEXT_H

#include <cstdint>
#include <string_view>

// The number parsing and formatting of the whole program. Every rule of how a text becomes a number
// and a number becomes a text lives here, independent of the C library's locale.

// The leading integer of a text, as an inventory field is read: leading white space skipped, an
// optional sign, then decimal digits up to the first other character. No digits gives 0; whatever
// follows is ignored. A value beyond a 32-bit int saturates at its limit.
int ParseLeadingInteger(std::string_view text);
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
// decimal point, and an optional exponent. No number gives 0. A zero is always a positive zero,
// also after a minus sign ("-", "-.", "-0"), where the C library would give a negative one. Only
// decimal forms are numbers (no "inf", "nan" or hexadecimal); an exponent beyond the range of a
// double gives an infinity.
double ParseDecimal(std::string_view text);

// A text that is an integer and nothing else: optional blanks or tabs, an optional sign, decimal
// digits, optional blanks or tabs. Returns false for anything else, an empty text, or a value beyond
// a 32-bit int.
bool ParseWholeInteger(std::string_view text, int* value);

// Toward zero to an int, saturating at the int limits; not-a-number gives the upper limit.
int TruncateToInt(double value);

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

// The first five significant digits of a positive finite value, rounded half away from zero from
// its exact binary value, and the position of the decimal point relative to them: the value is
// about 0.digits x 10^point. Zero gives "00000" and point 1.
struct FiveDigits {
    char digits[5];
    int point;
};
FiveDigits SignificantDigits(double value);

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

#endif
