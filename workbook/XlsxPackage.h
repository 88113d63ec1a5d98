#ifndef TALLYFORM_WORKBOOK_XLSXPACKAGE_H
#define TALLYFORM_WORKBOOK_XLSXPACKAGE_H

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/SpreadsheetValues.h"
#include "workbook/WorkbookArchive.h"
#include "workbook/WorkbookLimits.h"
#include "workbook/WorkbookProblem.h"

// The namespaces of SpreadsheetML, transitional (what the programs write) and strict.
inline constexpr std::string_view kSpreadsheetMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view kSpreadsheetStrict = "http://purl.oclc.org/ooxml/spreadsheetml/main";
bool IsSpreadsheetNamespace(std::string_view space);

// The workbook's table of shared texts, which cells of type "s" name by index: each text with its
// rich-text runs joined and its phonetic runs left out, kept to its first `width` bytes (never part
// of a UTF-8 character). Each text takes a slot of width + 1 bytes, so the table takes memory in
// proportion to its count, which is bounded: kWorkbookSharedStringLimit texts of
// kWorkbookFieldTextWidth bytes, fewer of wider ones. Lives as long as the sheet's reader; its texts
// do not move once it is read.
class SharedStrings {
public:
    explicit SharedStrings(size_t width = kWorkbookFieldTextWidth);
    ~SharedStrings();
    size_t size() const { return count_; }
    std::string_view At(size_t index) const;
    // The most texts the table takes.
    size_t limit() const { return limit_; }

    // Reads the part `name`; a missing part leaves the table empty. A table of more than limit()
    // texts fails (TooManyTexts).
    bool Read(WorkbookArchive* archive, const std::string& name, WorkbookError* error);

private:
    friend class SharedStringsHandler;
    // Adds a text of at most width_ bytes; false when the table is full.
    bool Add(std::string_view text);

    size_t width_;
    size_t limit_;
    std::vector<std::unique_ptr<char[]>> blocks_;  // kBlockTexts slots each: a length byte, then the text
    size_t count_ = 0;
};

// How each cell format of the workbook's styles (the xf elements of cellXfs, which cells name by
// their s attribute) shows a number. A missing part or format shows numbers as stored.
class CellFormats {
public:
    NumberShown Of(size_t index) const { return index < shown_.size() ? shown_[index] : kNumberAsStored; }
    // Reads the part `name`; more than kWorkbookCellFormatLimit formats make it Damaged.
    bool Read(WorkbookArchive* archive, const std::string& name, WorkbookError* error);

private:
    friend class CellFormatsHandler;
    std::vector<NumberShown> shown_;
};

// Where an .xlsx workbook keeps the worksheet to read, its shared strings and its styles, and its
// date system.
struct XlsxWorkbookParts {
    std::string sheet;          // the part of the worksheet read
    std::string sheetName;      // its name in the workbook
    std::string sharedStrings;  // empty when the workbook has none
    std::string styles;         // empty when the workbook has none
    bool date1904 = false;      // serial numbers count from 1 January 1904
};

// Reads xl/workbook.xml and its relationships, and chooses the worksheet named `sheetName`, or
// when that is empty the first visible one in the workbook's sheet order (the first of all when
// every one is hidden). Returns false: NoWorksheet when the workbook lists no worksheet,
// UnknownSheet when none has the name, Damaged when its parts are missing or broken or list more
// than kWorkbookSheetLimit worksheets.
bool ReadXlsxWorkbookParts(WorkbookArchive* archive, std::string_view sheetName, WorkbookError* error,
                           XlsxWorkbookParts* parts);

// The part name that the relationship target `target` names, seen from the part `source`
// ("xl/workbook.xml" + "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml"; "/xl/a.xml" and
// "../xl/a.xml" name "xl/a.xml").
std::string ResolvePartName(std::string_view source, std::string_view target);

#endif
