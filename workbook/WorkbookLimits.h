#ifndef TALLYFORM_WORKBOOK_WORKBOOKLIMITS_H
#define TALLYFORM_WORKBOOK_WORKBOOKLIMITS_H

#include <cstddef>
#include <cstdint>

// The bounds within which a workbook is read, so that no file, damaged or made to harm, can take
// unbounded memory or time. Every part of the workbook reader takes its limits from here.

// Field numbers go up to 9999, so no field can name a cell beyond this column: such cells are
// passed over, as the same sheet saved as CSV would give them as fields that no attribute reads.
inline constexpr int kWorkbookColumnLimit = 9999;

// The most rows either spreadsheet program keeps in a sheet. A row with text beyond it fails the
// read; empty rows beyond it are not rows anyway.
inline constexpr long kWorkbookRowLimit = 1048576;

// The most characters (bytes of UTF-8) a cell's text keeps: the most a spreadsheet program lets a
// cell hold. A field uses only its first 10, so a longer text loses nothing a conversion reads.
inline constexpr size_t kWorkbookCellTextLimit = 32767;

// The bytes of a cell's text that a field can use: a conversion reads no more of any cell.
inline constexpr size_t kWorkbookFieldTextWidth = 10;

// The most bytes of a shared text a reader may ask to keep, for column names (which are matched and
// shown whole) rather than fields.
inline constexpr size_t kWorkbookWideTextWidth = 255;

// The most texts of an .xlsx workbook's shared-string table, each kept to its first
// kWorkbookFieldTextWidth bytes (a reader that keeps more of each text may keep fewer of them, in
// the same memory). A sheet of a million rows has a few thousand different texts; only a file made
// to exhaust memory has more.
inline constexpr size_t kWorkbookSharedStringLimit = size_t{1} << 24;

// The most worksheets a workbook may list; both spreadsheet programs keep far fewer.
inline constexpr size_t kWorkbookSheetLimit = 65536;

// The most cell formats of an .xlsx workbook's styles; the spreadsheet programs keep 64,000 at most.
inline constexpr size_t kWorkbookCellFormatLimit = 65536;

// The most bytes that the parts of one workbook may expand to, all parts read together: any
// workbook up to kWorkbookExpandedFloor, a larger one up to kWorkbookArchiveRatio times the size of
// its file, and none beyond kWorkbookExpandedCeiling. Spreadsheet XML is read at about 200 MB a
// second, so that a file of less than 10 MB is read or refused within 3 seconds, while a sheet of
// 1,048,576 rows of 40 columns, about 5 GB of XML in a file of 100 MB and more, is read whole.
inline constexpr uint64_t kWorkbookExpandedFloor = uint64_t{512} << 20;
inline constexpr uint64_t kWorkbookArchiveRatio = 50;
inline constexpr uint64_t kWorkbookExpandedCeiling = uint64_t{16} << 30;
constexpr uint64_t WorkbookExpandedLimit(uint64_t archiveSize) {
    const uint64_t bySize = archiveSize < kWorkbookExpandedCeiling / kWorkbookArchiveRatio
                                ? archiveSize * kWorkbookArchiveRatio
                                : kWorkbookExpandedCeiling;
    return bySize < kWorkbookExpandedFloor ? kWorkbookExpandedFloor : bySize;
}

// The most a part may expand relative to its packed size, once more than kWorkbookRatioAllowance
// of it is read. Spreadsheet XML packs 5 to 50 times; only a damaged or malicious archive (a zip
// bomb) expands by hundreds.
inline constexpr uint64_t kWorkbookExpansionRatio = 200;
inline constexpr uint64_t kWorkbookRatioAllowance = uint64_t{1} << 20;

// The most attributes one element may have. The elements of a workbook part have a few dozen at most
// (LibreOffice's largest, the root of an .ods content.xml, has 36); the XML parser compares every
// pair of a tag's attributes, so a sheet of cells with hundreds each parses slowly.
inline constexpr int kWorkbookAttributeLimit = 64;

#endif
