/*
 * Lays out a tree record as fixed-column text and finds the end marker in such a text.
 * FormatTreeRecord blanks the whole record first, then puts each value into its own field, so a
 * value that is skipped simply leaves blanks. The place and width of a field come from Info, which
 * the helpers read at compile time. The marker search does the slow part of EndMarkerColumn, which
 * calls it only after seeing a minus sign.
 */
#include "engine/TreeRecordWriter.h"

#include <cstring>

#include "base/FieldText.h"
#include "base/TreeAttribute.h"

namespace {

// Puts the value right-justified into the field of `attribute`; the field is already blank. A text
// wider than its field is cut to the field (the record converter never passes one).
template <TreeAttribute attribute>
inline void PutIntegerField(char* record, int value) {
    constexpr AttributeInfo info = Info(attribute);
    // Columns count from 1 and characters from 0, hence the -1: column 1 is record[0].
    PutInteger<info.width>(record + info.firstColumn - 1, value);
}

// Fields that show a zero as blanks.
template <TreeAttribute attribute>
inline void PutIntegerFieldOrBlank(char* record, int value) {
    if (value != 0) PutIntegerField<attribute>(record, value);
}

// Puts the value with one decimal right-justified into the field of `attribute`, already blank.
template <TreeAttribute attribute>
void PutOneDecimalField(char* record, double value) {
    constexpr AttributeInfo info = Info(attribute);
    PutOneDecimal<info.width>(record + info.firstColumn - 1, value);
}

}  // namespace

void FormatTreeRecord(const TreeRecord& record, char* out) {
    std::memset(out, ' ', kTreeRecordWidth);
    PutIntegerField<TreeAttribute::PlotId>(out, record.plotId);
    PutIntegerField<TreeAttribute::TreeId>(out, record.treeId);
    // The count arrives as finished text, so all six of its characters are copied, blanks
    // included.
    std::memcpy(out + Info(TreeAttribute::TreeCount).firstColumn - 1, record.treeCountText, 6);
    PutIntegerField<TreeAttribute::StatusCode>(out, record.statusCode);
    char* species = out + Info(TreeAttribute::SpeciesCode).firstColumn - 1;
    // The code starts at the left edge of its field, and the blanks already there fill the rest.
    // Nothing here cuts it, so speciesLength must not exceed the field's width.
    for (int i = 0; i < record.speciesLength; ++i) species[i] = record.speciesCode[i];
    // In tenths the field holds no decimal point: 123.4 inches stands as 1234.
    if (record.dbhInTenths) {
        PutIntegerField<TreeAttribute::Dbh>(out, record.dbhTenths);
    } else {
        PutOneDecimalField<TreeAttribute::Dbh>(out, record.dbh);
    }
    PutIntegerFieldOrBlank<TreeAttribute::DbhIncrement>(out, record.dbhIncrement);
    PutIntegerFieldOrBlank<TreeAttribute::Height>(out, record.height);
    PutIntegerFieldOrBlank<TreeAttribute::TopkillHeight>(out, record.topkillHeight);
    if (record.heightIncrement != 0.0) PutOneDecimalField<TreeAttribute::HeightIncrement>(out, record.heightIncrement);
    PutIntegerFieldOrBlank<TreeAttribute::CrownRatio>(out, record.crownRatio);
    PutIntegerFieldOrBlank<TreeAttribute::DamageCode1>(out, record.damageCode1);
    PutIntegerFieldOrBlank<TreeAttribute::SeverityCode1>(out, record.severityCode1);
    PutIntegerFieldOrBlank<TreeAttribute::DamageCode2>(out, record.damageCode2);
    PutIntegerFieldOrBlank<TreeAttribute::SeverityCode2>(out, record.severityCode2);
    PutIntegerFieldOrBlank<TreeAttribute::DamageCode3>(out, record.damageCode3);
    PutIntegerFieldOrBlank<TreeAttribute::SeverityCode3>(out, record.severityCode3);
    PutIntegerFieldOrBlank<TreeAttribute::ValueClass>(out, record.valueClass);
    // Written even when zero, unlike the optional fields above.
    PutIntegerField<TreeAttribute::PrescriptionCode>(out, record.prescriptionCode);
}

int tree_record_internal::EndMarkerColumnAfterMinus(std::string_view recordText) {
    // Adding to i, not subtracting from size(), keeps a text shorter than four characters from
    // wrapping the unsigned size. In "ab-999" the match is at i = 2, which gives column 3.
    for (size_t i = 0; i + 4 <= recordText.size(); ++i) {
        if (recordText.substr(i, 4) == "-999") return static_cast<int>(i) + 1;
    }
    return 0;
}
