#ifndef TALLYFORM_ENGINE_ODSSHEETREADER_H
#define TALLYFORM_ENGINE_ODSSHEETREADER_H

#include <memory>
#include <string>

#include "workbook/SheetSource.h"
#include "workbook/WorkbookArchive.h"
#include "workbook/XmlPartParser.h"

// Reads the first table of an .ods workbook (the first table:table of content.xml) row by row. Rows
// and cells repeated by table:number-rows-repeated and table:number-columns-repeated count as that
// many; covered cells (under a merged cell) take their columns like any other. A cell gives its
// stored value: office:value for numbers, percentages and currencies (as the shortest text),
// office:date-value and office:time-value as serial numbers, office:boolean-value as TRUE or FALSE;
// a text cell its paragraphs joined by line feeds, with the white space of each paragraph as the
// format defines it (runs of blanks are one blank, text:s adds blanks, text:tab a tab and
// text:line-break a line feed). Notes on a cell are not its text. Owned by the workbook reader; the
// archive must outlive it.
class OdsSheetReader : public SheetSource, private XmlHandler {
public:
    OdsSheetReader(WorkbookArchive* archive, WorkbookError* error);
    ~OdsSheetReader() override;

    // Checks the manifest for encryption and opens content.xml. False on failure.
    bool Open();

    const WorkbookArchive::Part* sheetPart() const override { return part_.get(); }

private:
    bool ParseBlock() override;

    void StartElement(const XmlName& name, const XmlAttributes& attributes) override;
    void EndElement(const XmlName& name) override;
    void Text(std::string_view text) override;

    void StartCell(const XmlAttributes& attributes);
    void EndCell();
    void EndRow();
    void AddParagraphText(std::string_view text);
    void Fail(std::string detail);

    WorkbookArchive* archive_;
    WorkbookError* error_;
    std::unique_ptr<WorkbookArchive::Part> part_;
    std::unique_ptr<XmlPartParser> parser_;

    long nullDay_;
    int depth_ = 0;
    int tableDepth_ = 0;      // table:table elements open
    bool firstTableSeen_ = false;
    bool inFirstTable_ = false;
    bool inRow_ = false;
    bool sheetDone_ = false;  // the first table has ended
    long nextRow_ = 1;        // number of the next row
    long rowRepeat_ = 1;
    int nextColumn_ = 1;      // column of the next cell; past the limit once beyond it

    // The current cell.
    int cellDepth_ = 0;       // 0 when not in a cell
    int cellColumn_ = 0;      // 0 when the cell is passed over
    long cellRepeat_ = 1;
    bool cellIsText_ = false; // its text comes from its paragraphs
    int paragraphDepth_ = 0;  // inside a paragraph of the cell
    int paragraphs_ = 0;
    bool atParagraphStart_ = false;
    bool afterBlank_ = false; // the last character was a collapsible blank
    std::string stringValue_; // office:string-value, the text when the cell has no paragraph
};

#endif
