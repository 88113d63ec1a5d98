#include "base/NumberText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The C library's white space.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

size_t SkipBlanks(std::string_view text, std::string_view blanks, size_t i) {
    while (i < text.size() && blanks.find(text[i]) != std::string_view::npos) ++i;
    return i;
}

// Digits from `*i` on, added to `*magnitude` with saturation at the int limit for the given sign.
void AccumulateDigits(std::string_view text, size_t* i, bool negative, int64_t* magnitude) {
    const int64_t limit = negative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
    int64_t value = *magnitude;
    while (*i < text.size() && IsDigit(text[*i])) {
        value = value * 10 + (text[*i] - '0');
        if (value > limit) value = limit;
        ++*i;
    }
    *magnitude = value;
}

size_t SkipDigits(std::string_view text, size_t i) {
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i;
}

using number_text_internal::DigitValue;
using number_text_internal::kDigitPairs;
using number_text_internal::kExactMantissa;
using number_text_internal::kExactPowers;
using number_text_internal::kLargestExactPower;
using number_text_internal::kMantissaDigits;

// Whether a decimal that from_chars finds out of range is too large for a double (rather than too
// small): whether its first significant digit stands at a positive power of ten, its exponent
// counted. Out of range, the power is beyond 300 either way.
bool AboveRange(std::string_view number) {
    size_t i = 0;
    while (i < number.size() && number[i] == '0') ++i;
    const size_t digits = i;
    i = SkipDigits(number, i);
    long power = static_cast<long>(i - digits);
    if (i < number.size() && number[i] == '.') {
        const size_t fraction = ++i;
        if (power == 0) {
            while (i < number.size() && number[i] == '0') ++i;
            power = -static_cast<long>(i - fraction);
        }
        i = SkipDigits(number, i);
    }
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
        long exponent = 0;
        for (; i < number.size() && IsDigit(number[i]); ++i)
            exponent = std::min(exponent * 10 + (number[i] - '0'), 100000L);
        power += negative ? -exponent : exponent;
    }
    return power > 0;
}

// The nearest double to the decimal number at the start of `text` (digits, an optional point and
// digits, an optional exponent; no sign), whose digits and point end at `digitsEnd`; 0 when there is
// none. Any length and exponent: one exactly rounded parse.
double ParseUnsignedDecimal(std::string_view text, const char* digitsEnd) {
    const char* const end = text.data() + text.size();
    const char* numberEnd = digitsEnd;
    if (numberEnd != end && (*numberEnd == 'e' || *numberEnd == 'E')) {
        const char* p = numberEnd + 1;
        if (p != end && (*p == '+' || *p == '-')) ++p;
        const char* const exponentDigits = p;
        while (p != end && IsDigit(*p)) ++p;
        if (p != exponentDigits) numberEnd = p;
    }
    const std::string_view number(text.data(), static_cast<size_t>(numberEnd - text.data()));
    double value = 0.0;
    const auto result =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value as it was; the nearest double is an infinity or 0.
        value = AboveRange(number) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}

}  // namespace

int number_text_internal::ParseLeadingIntegerInGeneral(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && IsSpace(*p)) ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    const int64_t limit = negative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
    int64_t magnitude = 0;
    for (unsigned digit; p != end && (digit = DigitValue(*p)) <= 9; ++p) {
        magnitude = std::min(magnitude * 10 + digit, limit);
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int ParseLeadingInteger(std::string_view text, std::string_view blanks) {
    LeadingInteger number(blanks);
    number.Add(text);
    return number.value();
}

void LeadingInteger::Add(std::string_view piece) {
    size_t i = 0;
    if (stage_ == Stage::Blanks) {
        i = SkipBlanks(piece, blanks_, 0);
        if (i == piece.size()) return;
        if (piece[i] == '+' || piece[i] == '-') negative_ = piece[i++] == '-';
        stage_ = Stage::Digits;
    }
    if (stage_ != Stage::Digits) return;
    AccumulateDigits(piece, &i, negative_, &magnitude_);
    if (i < piece.size()) stage_ = Stage::Done;
}

int LeadingInteger::value() const { return static_cast<int>(negative_ ? -magnitude_ : magnitude_); }

number_text_internal::NotedDecimal number_text_internal::ParseDecimalAfterBlanks(std::string_view text) {
    double value;
    size_t left;
    if (std::string_view rest; AfterLeadingBlanks(text, &rest) && ParsePlainDecimal(rest, &value, &left)) {
        return {value, left};
    }
    return {ParseDecimalInGeneral(text), 1};  // not plain
}

double number_text_internal::ParseDecimalInGeneral(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && IsSpace(*p)) ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    const char* const number = p;

    // One pass over the digits and the point, the digits gathered as one integer mantissa.
    uint64_t mantissa = 0;
    for (unsigned digit; p != end && (digit = DigitValue(*p)) <= 9; ++p) mantissa = mantissa * 10 + digit;
    std::ptrdiff_t digits = p - number, decimals = 0;
    if (p != end && *p == '.') {
        const char* const fraction = ++p;
        for (unsigned digit; p != end && (digit = DigitValue(*p)) <= 9; ++p) mantissa = mantissa * 10 + digit;
        decimals = p - fraction;
        digits += decimals;
    }
    const bool exponent = p != end && (*p == 'e' || *p == 'E');
    if (digits == 0) return 0.0;  // a sign without digits ("-", "-.", "-x") is no number: +0

    double value;
    if (!exponent && digits <= static_cast<std::ptrdiff_t>(kMantissaDigits) && mantissa <= kExactMantissa &&
        decimals <= kLargestExactPower) {
        // The mantissa (at most 19 digits, so gathered without overflow) and 10^decimals are both
        // exact doubles, and one division rounds their quotient correctly.
        value = static_cast<double>(mantissa) / kExactPowers[decimals];
    } else {
        value = ParseUnsignedDecimal(std::string_view(number, static_cast<size_t>(end - number)), p);
    }
    // A zero after a minus sign ("-0", "-0.0", "-1e-400") is a negative zero, as for any other
    // negative number: written -0.0 like -0.04.
    return negative ? -value : value;
}

size_t LeadingNumberLength(std::string_view text, bool decimal) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t number = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    size_t digits = i - number;
    if (decimal && i < text.size() && text[i] == '.') {
        const size_t fraction = ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        digits += i - fraction;
    }
    if (digits == 0) return 0;
    if (decimal && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        const size_t exponentDigits = exponent;
        while (exponent < text.size() && IsDigit(text[exponent])) ++exponent;
        if (exponent > exponentDigits) i = exponent;
    }
    return i;
}

bool ParseWholeInteger(std::string_view text, int* value) {
    size_t i = SkipBlanks(text, " \t", 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t digitsStart = i;
    int64_t magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > static_cast<int64_t>(INT_MAX) + 1) return false;
    }
    if (i == digitsStart) return false;
    if (SkipBlanks(text, " \t", i) != text.size()) return false;
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX || signedValue < INT_MIN) return false;
    *value = static_cast<int>(signedValue);
    return true;
}

double PowerOfTen(int n) {
    if (n <= 0) return 1.0;
    if (n <= kLargestExactPower) return kExactPowers[n];
    if (n > 308) return std::numeric_limits<double>::infinity();
    char text[8] = "1e";
    const auto end = std::to_chars(text + 2, text + sizeof text, n).ptr;
    double value = 0.0;
    std::from_chars(text, end, value);
    return value;
}

int FormatInteger(int value, char* out) {
    return static_cast<int>(std::to_chars(out, out + kIntegerTextSize, value).ptr - out);
}

int FormatOneDecimal(double value, char* out) {
    if (!std::isfinite(value)) return 0;
    const double magnitude = std::fabs(value);
    if (magnitude >= kTenthsLimit) {
        return static_cast<int>(std::to_chars(out, out + kOneDecimalTextSize, value, std::chars_format::fixed, 1).ptr -
                                out);
    }
    const uint64_t tenths = RoundedTenths(magnitude);
    char* p = out;
    if (std::signbit(value)) *p++ = '-';
    p = std::to_chars(p, out + kOneDecimalTextSize, tenths / 10).ptr;
    *p++ = '.';
    *p++ = static_cast<char>('0' + tenths % 10);
    return static_cast<int>(p - out);
}

int OneDecimalLength(double value) {
    if (!std::isfinite(value)) return 0;
    const double magnitude = std::fabs(value);
    // Well inside a decade the length needs no rounding: 0.0 to 9.8 take three characters, 10.0 to
    // 99.8 four, with one more for a minus sign.
    const int sign = std::signbit(value) ? 1 : 0;
    if (magnitude < 9.9) return 3 + sign;
    if (magnitude >= 10.0 && magnitude < 99.9) return 4 + sign;
    if (magnitude >= kTenthsLimit) {
        char text[kOneDecimalTextSize];
        return FormatOneDecimal(value, text);
    }
    int length = 2 + sign;
    for (uint64_t whole = RoundedTenths(magnitude) / 10; whole >= 10; whole /= 10) ++length;
    return length + 1;
}

FiveDigits number_text_internal::SignificantDigitsInGeneral(double value) {
    FiveDigits result{0, 1};
    if (value == 0.0) return result;

    // The shortest form that reads back as the value: when it has at most five significant digits,
    // the exact value lies so close to it that rounding to five digits cannot differ.
    char text[64];
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    char* exponent = static_cast<char*>(std::memchr(text, 'e', end - text));
    char digits[32];
    int count = 0;
    for (char* p = text; p < exponent; ++p) {
        if (IsDigit(*p)) digits[count++] = *p;
    }
    int power = 0;
    std::from_chars(exponent[1] == '+' ? exponent + 2 : exponent + 1, end, power);
    if (count > 5) {
        // Twenty-five significant digits, correctly rounded, show whether the exact value reaches the
        // half-way point of the fifth digit: a double that is not exactly on it differs from it long
        // before the twenty-fifth digit.
        end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 24).ptr;
        exponent = static_cast<char*>(std::memchr(text, 'e', end - text));
        count = 0;
        for (char* p = text; p < exponent && count < 6; ++p) {
            if (IsDigit(*p)) digits[count++] = *p;
        }
        std::from_chars(exponent[1] == '+' ? exponent + 2 : exponent + 1, end, power);
        if (digits[5] >= '5') {
            int k = 4;
            while (k >= 0 && digits[k] == '9') digits[k--] = '0';
            if (k >= 0) {
                ++digits[k];
            } else {
                digits[0] = '1';
                ++power;
            }
        }
        count = 5;
    }
    for (int k = 0; k < 5; ++k)
        result.digits = result.digits * 10 + static_cast<uint32_t>(k < count ? digits[k] - '0' : 0);
    result.point = power + 1;
    return result;
}

bool ParseStoredNumber(std::string_view text, double* value) {
    size_t i = 0;
    if (i < text.size() && text[i] == '+') ++i;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    // from_chars would also take "inf", "nan" and "1e" without exponent digits as part of a number;
    // a stored number begins with a digit, or a point before one.
    if (first == last) return false;
    if (first[0] == '-') ++first;
    if (first == last || !(IsDigit(first[0]) || (first[0] == '.' && first + 1 < last && IsDigit(first[1]))))
        return false;
    double parsed = 0.0;
    const auto result = std::from_chars(text.data() + i, last, parsed, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(parsed)) return false;
    *value = parsed;
    return true;
}

int FormatShortestNumber(double value, char* out) {
    if (!std::isfinite(value)) return 0;
    char* const end = out + kShortestNumberSize;
    if (value == 0.0) {
        out[0] = '0';
        return 1;
    }
    if (std::fabs(value) < 1e15) {
        // Whole numbers come out without a point, so one branch serves both.
        return static_cast<int>(std::to_chars(out, end, value, std::chars_format::fixed).ptr - out);
    }
    char* p = std::to_chars(out, end, value, std::chars_format::scientific).ptr;
    for (char* c = out; c < p; ++c) {
        if (*c == 'e') *c = 'E';
    }
    return static_cast<int>(p - out);
}
