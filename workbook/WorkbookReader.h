#ifndef TALLYFORM_WORKBOOK_WORKBOOKREADER_H
#define TALLYFORM_WORKBOOK_WORKBOOKREADER_H

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "workbook/SheetRow.h"
#include "workbook/SheetSource.h"
#include "workbook/WorkbookArchive.h"
#include "workbook/WorkbookKind.h"
#include "workbook/WorkbookLimits.h"
#include "workbook/WorkbookProblem.h"

// What of a workbook is read: which worksheet, and how much of each text of the shared-string
// table (an .xlsx workbook's texts are kept to that many bytes; the texts of other cells to
// kWorkbookCellTextLimit).
struct WorkbookChoice {
    std::string sheet;  // the worksheet's name; empty for the first visible worksheet
    size_t sharedTextWidth = kWorkbookFieldTextWidth;
};

// Reads one worksheet of an .xlsx or .ods workbook one row at a time, as the same sheet saved
// as CSV gives its lines: row 1 first, every row up to the last one that holds text, the empty rows
// between them as rows without cells, nothing after the last. The worksheet is the one named, or
// the first visible one in the workbook's sheet order (xl/workbook.xml for .xlsx, the tables of
// content.xml for .ods); hidden sheets are passed over. The archive and the XML are streamed, so
// memory grows with the workbook's shared-string table (which is bounded) and not with the sheet. Anything that is not a readable workbook ends in a problem with a message, never in rows.
// Lives for one read of one file.
//
//   WorkbookReader reader;
//   if (!reader.Open(path)) report(reader.error());
//   while (reader.ReadRow()) use(reader.rowNumber(), reader.row());
//   if (reader.failed()) report(reader.error());
class WorkbookReader {
public:
    WorkbookReader();
    ~WorkbookReader();
    WorkbookReader(const WorkbookReader&) = delete;
    WorkbookReader& operator=(const WorkbookReader&) = delete;

    // Opens the workbook at `path`, or the one held in `bytes` (which must outlive the reader), and
    // finds the worksheet `choice` names. Returns false, with the problem set, for a file that
    // cannot be opened, is damaged, protected by a password, is not an .xlsx or .ods workbook, has
    // no worksheet, or none of the name asked for.
    bool Open(const std::string& path, const WorkbookChoice& choice = {});
    bool OpenBytes(std::string_view bytes, const WorkbookChoice& choice = {});

    // The name of the worksheet read, once Open succeeded.
    const std::string& sheetName() const;

    // Reads the next row into row() and returns true; returns false at the end of the sheet or when
    // reading failed (failed() then tells which). The sheet is streamed, so damage found late in it
    // ends the read after the rows before it: whoever must not act on part of a bad file reads to
    // the end.
    bool ReadRow();

    // The row last read, valid until the next ReadRow, and its 1-based number in the sheet.
    const SheetRow& row() const { return *row_; }
    long rowNumber() const { return rowNumber_; }

    // How much of the sheet's XML has been read, and its whole size (0 when the archive does not
    // say), for a progress display.
    uint64_t bytesRead() const;
    uint64_t bytesTotal() const;

    // The kind of workbook opened.
    WorkbookKind kind() const { return kind_; }

    bool failed() const { return error_.failed(); }
    WorkbookProblem problem() const { return error_.problem(); }
    // The message for the problem, with its detail.
    std::string error() const { return error_.Message(); }

private:
    bool OpenArchive(const WorkbookChoice& choice);

    WorkbookError error_;
    WorkbookKind kind_ = WorkbookKind::NotWorkbook;
    std::unique_ptr<WorkbookArchive> archive_;
    std::unique_ptr<SheetSource> sheet_;
    SheetRow emptyRow_;
    const SheetRow* row_ = &emptyRow_;
    long rowNumber_ = 0;
    long pendingLast_ = 0;  // the last row number of the filled row (and its repeats) read ahead
    bool ended_ = false;
};

#endif
