#ifndef TALLYFORM_WORKBOOK_ODSSHEETREADER_H
#define TALLYFORM_WORKBOOK_ODSSHEETREADER_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "workbook/OdsStyles.h"
#include "workbook/SheetNames.h"
#include "workbook/SpreadsheetValues.h"
#include "workbook/SheetSource.h"
#include "workbook/WorkbookArchive.h"
#include "workbook/XmlPartParser.h"

// Reads one table of an .ods workbook (a table:table of content.xml) row by row: the one named, or
// the first visible one (a table whose automatic style has table:display="false" is hidden; when
// every one is, the first). Rows
// and cells repeated by table:number-rows-repeated and table:number-columns-repeated count as that
// many; covered cells (under a merged cell) take their columns like any other. A cell gives its
// stored value: office:value for numbers, percentages and currencies (as the shortest text),
// office:date-value and office:time-value as serial numbers, office:boolean-value as TRUE or FALSE;
// a text cell its paragraphs joined by line feeds, with the white space of each paragraph as the
// format defines it (runs of blanks are one blank, text:s adds blanks, text:tab a tab and
// text:line-break a line feed). Notes on a cell are not its text. A formula without a stored result
// fails (FormulaWithoutResult). Owned by the workbook reader; the
// archive must outlive it.
class OdsSheetReader : public SheetSource, private XmlHandler {
public:
    // `sheetName` empty reads the first visible table.
    OdsSheetReader(WorkbookArchive* archive, WorkbookError* error, std::string sheetName);
    ~OdsSheetReader() override;

    // Checks the manifest for encryption, opens content.xml and reads it up to the table chosen.
    // False on failure (UnknownSheet when no table has the name asked for).
    bool Open();

    const std::string& sheetName() const override { return sheetName_; }

    const WorkbookArchive::Part* sheetPart() const override { return part_.get(); }

private:
    bool ParseBlock() override;

    void StartElement(const XmlName& name, const XmlAttributes& attributes) override;
    void EndElement(const XmlName& name) override;
    void Text(std::string_view text) override;

    bool OpenContent();
    // Whether the table starting with `attributes` is the one read.
    bool Chooses(const XmlAttributes& attributes);
    // How the number of a cell in `column` of style `cellStyle` (empty: the row's or column's) shows.
    NumberShown ShownByStyle(std::string_view cellStyle, int column) const;
    void StartCell(const XmlAttributes& attributes);
    void EndCell();
    void EndRow();
    void AddParagraphText(std::string_view text);
    void Fail(std::string detail);

    WorkbookArchive* archive_;
    WorkbookError* error_;
    std::unique_ptr<WorkbookArchive::Part> part_;
    std::unique_ptr<XmlPartParser> parser_;

    std::string wanted_;
    bool firstOfAll_ = false;  // every table was hidden: the first is read
    std::string sheetName_;
    SheetNames names_;

    OdsStyles styles_;
    // The default cell styles of the table's columns, as runs (first column, style), and of the row.
    std::vector<std::pair<int, std::string>> columnStyles_;
    int nextStyledColumn_ = 1;
    std::string rowStyle_;

    long nullDay_;
    int depth_ = 0;
    int tableDepth_ = 0;  // table:table elements open
    bool firstTableSeen_ = false;
    bool inFirstTable_ = false;  // in the table read
    bool inRow_ = false;
    bool sheetDone_ = false;  // the first table has ended
    long nextRow_ = 1;        // number of the next row
    long rowRepeat_ = 1;
    int nextColumn_ = 1;  // column of the next cell; past the limit once beyond it

    // The current cell.
    int cellDepth_ = 0;   // 0 when not in a cell
    int cellColumn_ = 0;  // 0 when the cell is passed over
    long cellRepeat_ = 1;
    bool cellIsText_ = false;  // its text comes from its paragraphs
    int paragraphDepth_ = 0;   // inside a paragraph of the cell
    int paragraphs_ = 0;
    bool atParagraphStart_ = false;
    bool afterBlank_ = false;  // the last character was a collapsible blank
    std::string stringValue_;  // office:string-value, the text when the cell has no paragraph
};

#endif
