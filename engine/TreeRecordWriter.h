#ifndef TALLYFORM_ENGINE_TREERECORDWRITER_H
#define TALLYFORM_ENGINE_TREERECORDWRITER_H

#include <string_view>

#include "base/ByteScan.h"
#include "base/FieldText.h"
#include "base/TreeAttribute.h"
#include "engine/TreeRecord.h"

// How each value of a GRM tree record is written, and whether its written form fits its field.
// The record converter asks these questions so that a record it passes is exactly 49 characters;
// the texts of the fields are FieldText's.

// True when a DBH is written with one decimal (below 100 and at most four characters); otherwise
// it is written in whole tenths of an inch.
inline bool DbhTakesOneDecimal(double dbh) {
    return dbh < 100.0 && OneDecimalFits(dbh, Info(TreeAttribute::Dbh).width);
}

// Writes the 49 characters of a record (no line end) into `out`.
void FormatTreeRecord(const TreeRecord& record, char* out);

namespace tree_record_internal {

// EndMarkerColumn of a text that holds a minus sign.
int EndMarkerColumnAfterMinus(std::string_view recordText);

}  // namespace tree_record_internal

// The first column, 1-based, at which the record's text holds "-999", which GRM reads as the end
// of its tree data; 0 when it holds none. A record seldom holds a minus sign at all.
inline int EndMarkerColumn(std::string_view recordText) {
    if (!byte_scan::HoldsByte(recordText, '-')) return 0;
    return tree_record_internal::EndMarkerColumnAfterMinus(recordText);
}

#endif
