#ifndef TALLYFORM_WORKBOOK_SHEETSOURCE_H
#define TALLYFORM_WORKBOOK_SHEETSOURCE_H

#include <cstddef>
#include <string>
#include <vector>

#include "workbook/SheetRow.h"
#include "workbook/WorkbookArchive.h"

// The rows of one worksheet that hold text, in order, as a workbook format stores them: each with
// its 1-based row number and how many times it repeats (the rows between are empty). The sheet's
// XML is parsed a block at a time, and the filled rows of a block are kept until they are read, so
// memory grows with the block and not with the sheet. Implemented once for each workbook format;
// owned by the workbook reader for one read.
class SheetSource {
public:
    virtual ~SheetSource() = default;

    // Reads on to the next row that holds text and returns true; false at the end of the sheet or
    // when reading failed (recorded in the reader's error) and every row before the failure is read.
    bool NextFilledRow();

    const SheetRow& row() const { return rows_[next_ - 1].row; }
    long rowNumber() const { return rows_[next_ - 1].number; }
    long repeat() const { return rows_[next_ - 1].repeat; }

    // The name of the sheet read, once it is known (for an .ods workbook, once its first rows are
    // read).
    virtual const std::string& sheetName() const = 0;

    // The part of the archive that holds the sheet, once it is open; null before.
    virtual const WorkbookArchive::Part* sheetPart() const = 0;

protected:
    // Parses the next block of the sheet, keeping the filled rows it ends. Returns false once the
    // sheet has ended or reading failed.
    virtual bool ParseBlock() = 0;

    // The row being built, emptied by BeginRow.
    SheetRow& building() { return rows_[kept_].row; }
    void BeginRow();
    // Keeps the row being built as row `number`, standing for `repeat` rows.
    void KeepRow(long number, long repeat);

private:
    struct FilledRow {
        SheetRow row;
        long number = 0;
        long repeat = 1;
    };

    std::vector<FilledRow> rows_ = std::vector<FilledRow>(1);  // the rows kept, then the one being built
    size_t kept_ = 0;                                          // rows kept from the blocks parsed
    size_t next_ = 0;                                          // rows of them read
    bool ended_ = false;
};

#endif
