/*
 * Turns stored spreadsheet values (numbers, ISO dates and durations, escaped text, references,
 * counts) into cell texts or plain numbers, and back into references for messages. A number goes
 * through two steps: ShortestNumberText gives its canonical text, and ShownNumberText then applies
 * the NumberShown that NumberShownByFormat read from a format code. The parsers check their whole
 * input and report failure by their result, storing a value only on success. No state is kept
 * between calls; returned views point into the input, the caller's buffer or a literal, so those
 * must outlive the view.
 */
#include "workbook/SpreadsheetValues.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <string>

#include "base/NumberText.h"
#include "workbook/WorkbookLimits.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads exactly `count` digits at text[*i] into `value`.
bool FixedDigits(std::string_view text, size_t* i, int count, int* value) {
    // The length is checked before any digit is read, and *i and *value change only on success.
    if (*i + static_cast<size_t>(count) > text.size()) return false;
    int result = 0;
    for (int k = 0; k < count; ++k) {
        const char c = text[*i + static_cast<size_t>(k)];
        if (!IsDigit(c)) return false;
        result = result * 10 + (c - '0');
    }
    *i += static_cast<size_t>(count);
    *value = result;
    return true;
}

// Reads a decimal number (digits, an optional fraction) at text[*i].
bool DecimalAt(std::string_view text, size_t* i, double* value) {
    const size_t start = *i;
    while (*i < text.size() && (IsDigit(text[*i]) || text[*i] == '.')) ++*i;
    if (*i == start) return false;
    const auto result = std::from_chars(text.data() + start, text.data() + *i, *value, std::chars_format::fixed);
    // The loop above also collects a second point, as in "1.2.3"; from_chars stops before it, so
    // the end test refuses such a text.
    return result.ec == std::errc() && result.ptr == text.data() + *i;
}

int DaysInMonth(long year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month indexes the table, so it must already be known to lie in 1 to 12.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Writes the UTF-8 of a code point below 0x10000 and returns its length.
size_t WriteUtf8(unsigned code, char* out) {
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | (code >> 12));
    out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
}

// Whether `text` is a number written as FormatShortestNumber writes it: plain decimal digits, a
// minus sign at most, no leading zero before another digit, no point without a digit after it nor a
// zero ending the fraction, and not zero unless it is "0". With at most 15 significant digits (fewer
// than 10^15, so written plain), the double nearest to it reads back as exactly those digits, and no
// shorter text does.
bool IsShortestNumberText(std::string_view text) {
    constexpr int kExactDigits = 15;
    size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    const size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    const size_t wholeDigits = i - start;
    if (wholeDigits == 0 || (wholeDigits > 1 && text[start] == '0')) return false;
    // A lone leading zero is not significant, nor are the zeros right after the point: "0.05"
    // counts one digit, "10.05" four.
    int significant = text[start] == '0' ? 0 : static_cast<int>(wholeDigits);
    bool nonZero = significant > 0;
    if (i < text.size()) {
        if (text[i] != '.' || i + 1 == text.size() || text.back() == '0') return false;
        for (++i; i < text.size(); ++i) {
            if (!IsDigit(text[i])) return false;
            if (text[i] != '0') nonZero = true;
            if (nonZero) ++significant;
        }
    }
    // Of the zeros only "0" passes; "-0" goes the long way through parsing and formatting.
    if (!nonZero) return text == "0";
    return significant <= kExactDigits;
}

}  // namespace

void AppendNumberText(double value, SheetRow* row) {
    char text[kShortestNumberSize];
    const int length = FormatShortestNumber(value, text);
    row->AppendText(std::string_view(text, static_cast<size_t>(length)));
}

std::string_view ShortestNumberText(std::string_view stored, char* out) {
    // The common case returns the stored text itself and leaves `out` untouched, so the result may
    // point into either buffer.
    if (IsShortestNumberText(stored)) return stored;
    double value = 0.0;
    if (!ParseStoredNumber(stored, &value)) return {};
    return std::string_view(out, static_cast<size_t>(FormatShortestNumber(value, out)));
}

long DayNumber(long year, int month, int day) {
    // Days since 1 March of year 0 of the proleptic Gregorian calendar, counting years from March so
    // that the leap day ends a year.
    const long y = month <= 2 ? year - 1 : year;
    // Division truncates toward zero, so a negative year is shifted by 399 to round down: year -1
    // falls in era -1 as its year 399.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yearOfEra = y - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 0 for March,
    // 31 for April, 61 for May. January and February become months 10 and 11 of the year before.
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 Gregorian years have 146097 days. 1 March 2000 is era 5, day 0, and so 730485; 30
    // December 1899 gives 693899.
    return era * 146097 + dayOfEra;
}

long DefaultNullDay() { return DayNumber(1899, 12, 30); }

bool ParseIsoDateSerial(std::string_view text, long nullDay, double* serial) {
    size_t i = 0;
    const bool negativeYear = i < text.size() && text[i] == '-';
    if (negativeYear) ++i;
    const size_t yearStart = i;
    // At most nine digits are taken, so the year stays within a long; a tenth digit then fails the
    // test for the hyphen.
    long year = 0;
    while (i < text.size() && IsDigit(text[i]) && i - yearStart < 9) year = year * 10 + (text[i++] - '0');
    if (i - yearStart < 4) return false;
    if (negativeYear) year = -year;
    int month = 0, day = 0;
    if (i >= text.size() || text[i++] != '-' || !FixedDigits(text, &i, 2, &month)) return false;
    if (i >= text.size() || text[i++] != '-' || !FixedDigits(text, &i, 2, &day)) return false;
    // The month is tested first because DaysInMonth indexes its table with it.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
    double fraction = 0.0;
    if (i < text.size() && text[i] == 'T') {
        ++i;
        int hour = 0, minute = 0;
        double second = 0.0;
        if (!FixedDigits(text, &i, 2, &hour) || i >= text.size() || text[i++] != ':' ||
            !FixedDigits(text, &i, 2, &minute)) {
            return false;
        }
        if (i < text.size() && text[i] == ':') {
            ++i;
            if (!DecimalAt(text, &i, &second)) return false;
        }
        // Hour 24 is let through, so "T24:00" gives a fraction of 1, the start of the next day;
        // seconds below 61 leave room for a leap second.
        if (hour > 24 || minute > 59 || second >= 61.0) return false;
        // "T06:00:00" is 21600 of 86400 seconds, a fraction of 0.25.
        fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    }
    // A time zone says where the time was taken; the stored serial number does not change with it.
    if (i < text.size() && text[i] == 'Z') {
        ++i;
    } else if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        int hours = 0, minutes = 0;
        ++i;
        // The offset must have the form hh:mm, but its digits are read only to step over them.
        if (!FixedDigits(text, &i, 2, &hours) || i >= text.size() || text[i++] != ':' ||
            !FixedDigits(text, &i, 2, &minutes)) {
            return false;
        }
    }
    // Anything left over refuses the whole text, so a date followed by other characters is not
    // taken as a date.
    if (i != text.size()) return false;
    *serial = static_cast<double>(DayNumber(year, month, day) - nullDay) + fraction;
    return true;
}

bool ParseIsoDuration(std::string_view text, double* days) {
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    if (i >= text.size() || text[i++] != 'P') return false;
    double total = 0.0;
    bool inTime = false, any = false;
    while (i < text.size()) {
        // Only the first T switches to time units; a second one reaches DecimalAt, which finds no
        // digit and refuses the text.
        if (text[i] == 'T' && !inTime) {
            inTime = true;
            ++i;
            continue;
        }
        double amount = 0.0;
        // Each number needs a unit after it, so a text that ends in digits is refused.
        if (!DecimalAt(text, &i, &amount) || i >= text.size()) return false;
        const char unit = text[i++];
        // The units count only on their own side of the T: M after it is minutes, while M before
        // it would be months and falls through to the refusal. "P1DT12H" adds 1 and 12 / 24 to
        // give 1.5.
        if (!inTime && unit == 'D') {
            total += amount;
        } else if (inTime && unit == 'H') {
            total += amount / 24.0;
        } else if (inTime && unit == 'M') {
            total += amount / 1440.0;
        } else if (inTime && unit == 'S') {
            total += amount / 86400.0;
        } else {
            return false;
        }
        any = true;
    }
    // "P" and "PT" alone name no amount and are refused, as is a sum too large for a double.
    if (!any || !std::isfinite(total)) return false;
    *days = negative ? -total : total;
    return true;
}

// Works in place: an escape of seven bytes becomes at most three, so `out` never passes `i` and no
// unread byte is overwritten.
size_t DecodeCharacterEscapes(char* text, size_t length) {
    size_t out = 0;
    for (size_t i = 0; i < length;) {
        if (i + 7 <= length && text[i] == '_' && text[i + 1] == 'x' && text[i + 6] == '_') {
            unsigned code = 0;
            bool hex = true;
            for (size_t k = i + 2; k < i + 6 && hex; ++k) {
                const int digit = HexValue(text[k]);
                hex = digit >= 0;
                // A bad digit of -1 spoils `code`, but it also clears `hex`, which ends the loop
                // and leaves `code` unused.
                code = code * 16 + static_cast<unsigned>(digit);
            }
            if (hex) {
                char utf8[3];
                const size_t n = WriteUtf8(code, utf8);
                for (size_t k = 0; k < n; ++k) text[out++] = utf8[k];
                // Decoding resumes after the whole escape, so its result is not read again: in
                // "_x005F_x0041_" the first escape gives "_" and the rest is copied as it stands.
                i += 7;
                continue;
            }
        }
        text[out++] = text[i++];
    }
    return out;
}

int ReferenceColumn(std::string_view reference) {
    int column = 0;
    size_t i = 0;
    for (; i < reference.size(); ++i) {
        char c = reference[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') break;
        // Letters are digits from 1 to 26: "AB" is 1 * 26 + 2 = 28.
        column = column * 26 + (c - 'A' + 1);
        // The cap is applied at each letter, so a long run of letters cannot keep growing the
        // number.
        if (column > kWorkbookColumnLimit) column = kWorkbookColumnLimit + 1;
    }
    return i == 0 ? 0 : column;
}

long ParseCount(std::string_view text, long limit) {
    if (text.empty()) return 0;
    long value = 0;
    for (const char c : text) {
        if (!IsDigit(c)) return 0;
        value = value * 10 + (c - '0');
        // The loop goes on after saturating, so a later character that is not a digit still makes
        // the result 0.
        if (value > limit) value = limit;
    }
    return value;
}

NumberShown NumberShownByFormat(std::string_view code) {
    if (!code.empty() && code.find_first_not_of('0') == std::string_view::npos) {
        // The width is capped at 254 because 255 is the mark for a percentage.
        return static_cast<NumberShown>(std::min<size_t>(code.size(), kMostPaddedDigits));
    }
    // The first section (for positive numbers), past quoted texts, escaped characters and brackets
    // ([Red], [$-409]).
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == ';') break;
        if (c == '%') return kNumberAsPercentage;
        // Each of these takes the next character as its operand, so a percent sign there is not
        // the format's own.
        if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '"') {
            i = code.find('"', i + 1);
        } else if (c == '[') {
            i = code.find(']', i + 1);
        }
        // An unclosed quote or bracket ends the scan here; otherwise the loop's increment would
        // wrap npos to 0 and start over.
        if (i == std::string_view::npos) break;
    }
    return kNumberAsStored;
}

std::string_view ShownNumberText(std::string_view shortest, NumberShown shown, char* out) {
    if (shown == kNumberAsStored || shortest.empty()) return shortest;
    const bool negative = shortest[0] == '-';
    const std::string_view digits = shortest.substr(negative ? 1 : 0);
    const bool plain = digits.find('E') == std::string_view::npos;
    size_t n = 0;
    if (negative) out[n++] = '-';
    if (shown == kNumberAsPercentage) {
        // A text with an exponent has no simple point to move, so it is multiplied as a double
        // instead.
        if (!plain) {
            double value = 0.0;
            if (!ParseStoredNumber(shortest, &value)) return shortest;
            return std::string_view(out, static_cast<size_t>(FormatShortestNumber(value * 100.0, out)));
        }
        // The point moves two digits right, on the digits themselves, so that no rounding enters.
        const size_t point = digits.find('.');
        const std::string_view whole = digits.substr(0, point);
        const std::string_view fraction =
            point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
        std::string moved(whole);
        // Missing fraction digits count as zeros: "1.2" becomes "120".
        for (size_t k = 0; k < 2; ++k) moved += k < fraction.size() ? fraction[k] : '0';
        // Leading zeros go, but the last digit stays: "0.055" gives "005", written as "5" and then
        // ".5", while "0" gives "000" and keeps one zero.
        const size_t first = std::min(moved.find_first_not_of('0'), moved.size() - 1);
        for (size_t k = first; k < moved.size(); ++k) out[n++] = moved[k];
        if (fraction.size() > 2) {
            out[n++] = '.';
            for (const char c : fraction.substr(2)) out[n++] = c;
        }
        if (n == 2 && out[0] == '-' && out[1] == '0') return "0";
        return std::string_view(out, n);
    }
    // Padding applies to whole numbers shorter than the width; the minus sign is not counted in
    // it.
    if (!plain || digits.find('.') != std::string_view::npos || digits.size() >= shown) return shortest;
    for (size_t k = digits.size(); k < shown; ++k) out[n++] = '0';
    for (const char c : digits) out[n++] = c;
    return std::string_view(out, n);
}

std::string CellReference(int column, long row) {
    std::string letters;
    // There is no zero digit, hence the c - 1: column 28 gives B, then (28 - 1) / 26 = 1 gives A,
    // so "AB". Letters come out last first and are inserted at the front.
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row);
}
