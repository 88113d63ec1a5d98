#ifndef TALLYFORM_ENGINE_XLSXPACKAGE_H
#define TALLYFORM_ENGINE_XLSXPACKAGE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/WorkbookArchive.h"
#include "workbook/WorkbookProblem.h"

// The namespaces of SpreadsheetML, transitional (what the programs write) and strict.
inline constexpr std::string_view kSpreadsheetMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view kSpreadsheetStrict = "http://purl.oclc.org/ooxml/spreadsheetml/main";
bool IsSpreadsheetNamespace(std::string_view space);

// The workbook's table of shared texts, which cells of type "s" name by index: each text with its
// rich-text runs joined and its phonetic runs left out. Lives as long as the sheet's reader; its
// texts do not move once it is read.
class SharedStrings {
public:
    size_t size() const { return ends_.size(); }
    std::string_view At(size_t index) const;

    // Reads the part `name`; a missing part leaves the table empty.
    bool Read(WorkbookArchive* archive, const std::string& name, WorkbookError* error);

private:
    friend class SharedStringsHandler;
    std::string text_;
    std::vector<size_t> ends_;
};

// Where an .xlsx workbook keeps its first worksheet and its shared strings, and its date system.
struct XlsxWorkbookParts {
    std::string firstSheet;     // the part of the first worksheet in the workbook's sheet order
    std::string sharedStrings;  // empty when the workbook has none
    bool date1904 = false;      // serial numbers count from 1 January 1904
};

// Reads xl/workbook.xml and its relationships. Returns false (NoWorksheet when the workbook lists
// no worksheet, Damaged when its parts are missing or broken).
bool ReadXlsxWorkbookParts(WorkbookArchive* archive, WorkbookError* error, XlsxWorkbookParts* parts);

// The part name that the relationship target `target` names, seen from the part `source`
// ("xl/workbook.xml" + "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml"; "/xl/a.xml" and
// "../xl/a.xml" name "xl/a.xml").
std::string ResolvePartName(std::string_view source, std::string_view target);

#endif
