#ifndef TALLYFORM_ENGINE_TREERECORDWRITER_H
#define TALLYFORM_ENGINE_TREERECORDWRITER_H

#include <cmath>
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

// Whether the text FormatTreeRecord writes for `record` may hold a minus sign, told without
// writing it: only a negative value (a DBH of -0.0 too) or a species code with one puts one there;
// the tree count's text is of a count above zero, and a height increment of -0.0 is left blank.
// False says that the text holds no end marker.
inline bool MayHoldMinus(const TreeRecord& record) {
    const int anyInteger = record.plotId | record.treeId | record.statusCode | record.dbhTenths | record.dbhIncrement |
                           record.height | record.topkillHeight | record.crownRatio | record.damageCode1 |
                           record.severityCode1 | record.damageCode2 | record.severityCode2 | record.damageCode3 |
                           record.severityCode3 | record.valueClass | record.prescriptionCode;
    bool minus = anyInteger < 0 || std::signbit(record.dbh) || record.heightIncrement < 0.0;
    for (int i = 0; i < record.speciesLength; ++i) minus = minus || record.speciesCode[i] == '-';
    return minus;
}

#endif
