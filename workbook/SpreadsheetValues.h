#ifndef TALLYFORM_WORKBOOK_SPREADSHEETVALUES_H
#define TALLYFORM_WORKBOOK_SPREADSHEETVALUES_H

#include <cstddef>
#include <string>
#include <string_view>

#include "base/NumberText.h"

#include "workbook/SheetRow.h"

// How the values a spreadsheet stores become the texts of its cells. A number is its shortest
// round-trip text, a boolean TRUE or FALSE, and a date or time its serial number (days since the
// workbook's null date, a time the fraction of a day). Of a cell's display format only two kinds
// are applied, those whose shown number a field reads otherwise: a percentage is the number shown
// without its sign, and a whole number formatted with zeros alone keeps its leading zeros.

// Appends the shortest text of `value` (FormatShortestNumber) to the cell begun last in `row`.
void AppendNumberText(double value, SheetRow* row);

// The shortest text of the number stored as `stored` (ParseStoredNumber, then FormatShortestNumber):
// `stored` itself when it is already that text, as most stored numbers are ("24", "6.7"), or the
// text written to `out`, which must hold kShortestNumberSize characters. Empty when `stored` is not
// a number.
std::string_view ShortestNumberText(std::string_view stored, char* out);

// How a cell's number format shows its number, as far as a field follows it: as stored, as a
// percentage, or padded with leading zeros to a width of 1 to kMostPaddedDigits digits.
using NumberShown = unsigned char;
inline constexpr NumberShown kNumberAsStored = 0;
inline constexpr NumberShown kNumberAsPercentage = 255;
inline constexpr NumberShown kMostPaddedDigits = 254;

// How the number format `code` (as .xlsx stores it: "0.00%", "000", "#,##0") shows a number: a
// percentage when its first section has a percent sign outside quotes, escapes and brackets; a
// padded width when it is only zeros ("000" is 3); as stored otherwise.
NumberShown NumberShownByFormat(std::string_view code);

// The text of the number whose shortest text is `shortest` as `shown` says: a percentage a hundred
// times the number at full precision ("0.55" is "55", "0.125" is "12.5"), a whole number padded with
// zeros to the width ("93" is "093", "-7" is "-007"), anything else `shortest` itself. Written to
// `out` (kShownNumberSize characters) when it differs.
inline constexpr size_t kShownNumberSize = kShortestNumberSize + 256;
std::string_view ShownNumberText(std::string_view shortest, NumberShown shown, char* out);

// A cell reference, such as "D2", of the 1-based column and row.
std::string CellReference(int column, long row);

inline constexpr std::string_view kTrueText = "TRUE";
inline constexpr std::string_view kFalseText = "FALSE";

// A calendar day as a count of days, so that the difference of two counts is the days between.
long DayNumber(long year, int month, int day);

// The day number of the null date of both spreadsheet programs' serial numbers, 30 December 1899
// (serial 1 is 31 December 1899 in it, and 1 January 1900 where February 1900 is counted as 29 days).
long DefaultNullDay();

// An ISO 8601 date, optionally with a time: "2024-03-15", "2024-03-15T06:00:00", "...T06:00:00.5",
// with a time zone ("Z", "+01:00") that is ignored. Stores its serial number counted from the day
// numbered `nullDay`, and returns true; false for anything else.
bool ParseIsoDateSerial(std::string_view text, long nullDay, double* serial);

// An ISO 8601 duration of days, hours, minutes and seconds, as a time is stored: "PT10H30M00S",
// "P1DT2H", "-PT0.5S". Stores it in days and returns true; false for anything else (years and
// months have no fixed length and are refused).
bool ParseIsoDuration(std::string_view text, double* days);

// Replaces the escapes _xHHHH_ (a character by its four hexadecimal digits, as Office Open XML
// stores characters that XML cannot hold) in text[0, length) by the UTF-8 of the character, and
// returns the new length, never more than the old. "_x005F_" stands for an underscore, which is how
// a text that holds "_x0041_" literally is stored.
size_t DecodeCharacterEscapes(char* text, size_t length);

// The column of a cell reference such as "C5" or "AB12" (1 for A), from its letters; a column
// beyond kWorkbookColumnLimit gives kWorkbookColumnLimit + 1. Returns 0 for a text that does not
// begin with a letter.
int ReferenceColumn(std::string_view reference);

// A positive count (a row number, a repeat count) in decimal, saturating at `limit`; 0 for a text
// that is not one.
long ParseCount(std::string_view text, long limit);

#endif
