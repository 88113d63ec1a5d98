#ifndef TALLYFORM_ENGINE_SHEETSOURCE_H
#define TALLYFORM_ENGINE_SHEETSOURCE_H

#include "engine/SheetRow.h"

// The rows of one worksheet that hold text, in order, as a workbook format stores them: each with
// its 1-based row number and how many times it repeats (the rows between are empty). Implemented
// once for each workbook format; owned by the workbook reader for one read.
class SheetSource {
public:
    virtual ~SheetSource() = default;

    // Reads on to the next row that holds text and returns true; false at the end of the sheet or
    // when reading failed (recorded in the reader's error).
    virtual bool NextFilledRow() = 0;

    const SheetRow& row() const { return row_; }
    long rowNumber() const { return rowNumber_; }
    long repeat() const { return repeat_; }

protected:
    SheetRow row_;
    long rowNumber_ = 0;
    long repeat_ = 1;
};

#endif
