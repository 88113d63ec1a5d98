/*
 * Cuts each sheet row into fields, and blanks them when no row comes.
 */
#include "engine/WorkbookRecordSource.h"

bool WorkbookRecordSource::NextRecord(FieldTexts* fields) {
    if (!reader_->ReadRow()) {
        fields->fill(std::string_view());
        return false;
    }
    cutter_.CutRow(reader_->row(), fields);
    return true;
}
