#ifndef TALLYFORM_WORKBOOK_XLSXSHEETREADER_H
#define TALLYFORM_WORKBOOK_XLSXSHEETREADER_H

#include <memory>
#include <string>

#include "workbook/SheetSource.h"
#include "workbook/WorkbookArchive.h"
#include "workbook/XlsxPackage.h"
#include "workbook/XmlPartParser.h"

// Reads one worksheet of an .xlsx workbook row by row: the one named, or the first visible one. Rows and cells are placed by their
// references (r="C5"), which may skip; a row or cell without one follows the one before it. A cell
// gives its stored value: the shared or inline text (runs joined), the cached result of a formula, a
// number as its shortest text, TRUE or FALSE, an error as its code ("#DIV/0!"). Rows or cells out of
// order, and values that are not what their type says, make the workbook Damaged. Owned by the
// workbook reader; the archive must outlive it.
class XlsxSheetReader : public SheetSource, private XmlHandler {
public:
    // `sheetName` empty reads the first visible worksheet; `textWidth` is the bytes kept of each
    // shared text.
    XlsxSheetReader(WorkbookArchive* archive, WorkbookError* error, std::string sheetName, size_t textWidth);
    ~XlsxSheetReader() override;

    // Finds the worksheet, reads the shared strings and styles and opens the sheet. False on failure.
    bool Open();

    const std::string& sheetName() const override { return parts_.sheetName; }

    const WorkbookArchive::Part* sheetPart() const override { return part_.get(); }

private:
    bool ParseBlock() override;

    void StartElement(const XmlName& name, const XmlAttributes& attributes) override;
    void EndElement(const XmlName& name) override;
    void Text(std::string_view text) override;

    void StartRow(const XmlAttributes& attributes);
    void StartCell(const XmlAttributes& attributes);
    void EndCell();
    void EndRow();
    void Fail(std::string detail);

    enum class CellType { Number, SharedString, FormulaString, InlineString, Boolean, Error, Date };

    WorkbookArchive* archive_;
    WorkbookError* error_;
    std::string wanted_;
    XlsxWorkbookParts parts_;
    SharedStrings strings_;
    CellFormats formats_;
    std::unique_ptr<WorkbookArchive::Part> part_;
    std::unique_ptr<XmlPartParser> parser_;

    // Where the parse stands.
    bool inSheetData_ = false;
    bool inRow_ = false;
    bool inCell_ = false;
    bool inValue_ = false;
    bool inInline_ = false;
    int inlineTextDepth_ = 0;  // inside a <t> of the cell's inline string (not of a phonetic run)
    int phoneticDepth_ = 0;
    int depth_ = 0;

    long lastRow_ = 0;    // number of the row before
    int lastColumn_ = 0;  // column of the cell before, in this row
    int cellColumn_ = 0;  // column of the current cell; 0 when it is passed over
    CellType cellType_ = CellType::Number;
    bool cellHasInline_ = false;
    bool cellHasFormula_ = false;
    bool cellHasValue_ = false;
    NumberShown cellShown_ = kNumberAsStored;
    std::string value_;  // the text of the current cell's <v>
};

#endif
