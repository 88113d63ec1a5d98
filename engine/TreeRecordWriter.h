#ifndef TALLYFORM_ENGINE_TREERECORDWRITER_H
#define TALLYFORM_ENGINE_TREERECORDWRITER_H

#include <string_view>

#include "engine/TreeRecord.h"

// How each value of a GRM tree record is written, and whether its written form fits its field.
// The record converter asks these questions so that a record it passes is exactly 49 characters.

// True when `value` written in decimal takes at most `width` characters (a width of 1 to 6).
inline bool IntegerFits(int value, int width) {
    static constexpr int kLargest[] = {-1, 9, 99, 999, 9999, 99999, 999999};
    static constexpr int kSmallest[] = {1, 0, -9, -99, -999, -9999, -99999};
    return width >= 7 || (value <= kLargest[width] && value >= kSmallest[width]);
}

// True when `value` is finite and its one-decimal text takes at most `width` characters.
bool OneDecimalFits(double value, int width);

// True when a DBH is written with one decimal (below 100 and at most four characters); otherwise
// it is written in whole tenths of an inch.
bool DbhTakesOneDecimal(double dbh);

// The six characters of a (non-negative, finite) tree count: its five significant digits with the
// decimal point where it falls, or, from 99999.5 on, the count rounded to a whole number and
// right-justified without a point.
void FormatTreeCount(double count, char* out);

// Writes the 49 characters of a record (no line end) into `out`.
void FormatTreeRecord(const TreeRecord& record, char* out);

// The first column, 1-based, at which the record's text holds "-999", which GRM reads as the end
// of its tree data; 0 when it holds none.
int EndMarkerColumn(std::string_view recordText);

#endif
