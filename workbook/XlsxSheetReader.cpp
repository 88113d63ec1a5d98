/*
 * Turns the parse events of one worksheet part into rows of cell text. Opening loads the shared
 * strings and cell formats first, because cells refer to both by index; after that each block
 * parsed sends start, text and end events here. Start events record where the parse stands and
 * what the current cell is, text gathers in value_, and the cell's end event checks and writes it
 * into the row being built. A row is kept when its end event arrives. A failure is recorded in the
 * shared error and aborts the parser.
 */
#include "workbook/XlsxSheetReader.h"

#include <cstdlib>
#include <utility>

#include "base/NumberText.h"
#include "workbook/SpreadsheetValues.h"
#include "workbook/WorkbookLimits.h"

namespace {

// Rows beyond the limit are counted no further, so a huge reference cannot overflow.
constexpr long kRowNumberCeiling = kWorkbookRowLimit + 1;

}  // namespace

XlsxSheetReader::XlsxSheetReader(WorkbookArchive* archive, WorkbookError* error, std::string sheetName,
                                 size_t textWidth)
    : archive_(archive), error_(error), wanted_(std::move(sheetName)), strings_(textWidth) {}

XlsxSheetReader::~XlsxSheetReader() = default;

// The order matters: parts_ supplies the names used by every later step, and parser_ is made last,
// so after a failed first call ParseBlock finds it null and returns false. The parser holds plain
// pointers to part_ and to this reader.
bool XlsxSheetReader::Open() {
    if (!ReadXlsxWorkbookParts(archive_, wanted_, error_, &parts_)) return false;
    if (!strings_.Read(archive_, parts_.sharedStrings, error_)) return false;
    if (!formats_.Read(archive_, parts_.styles, error_)) return false;
    part_ = archive_->OpenPart(parts_.sheet);
    if (part_ == nullptr) return false;
    parser_ = std::make_unique<XmlPartParser>(part_.get(), static_cast<XmlHandler*>(this), error_);
    return true;
}

// False covers both the end of the part and a failure, so the result alone does not tell them
// apart.
bool XlsxSheetReader::ParseBlock() { return parser_ != nullptr && parser_->ParseBlock() == XmlPartParser::Step::More; }

// Returns normally, so a caller must itself leave off working on the cell or row. The error is set
// before the abort, and the parser then adds no message of its own.
void XlsxSheetReader::Fail(std::string detail) {
    error_->Set(WorkbookProblem::Damaged, part_->name() + ": " + detail);
    parser_->Abort();
}

// The flags admit elements only in their nesting, sheetData, row, c, then v, f or is; one found
// elsewhere changes nothing but the depth.
void XlsxSheetReader::StartElement(const XmlName& name, const XmlAttributes& attributes) {
    // Counted before the namespace test, as in EndElement, so that foreign elements keep the
    // depths in step.
    ++depth_;
    if (!IsSpreadsheetNamespace(name.space)) return;
    const std::string_view local = name.local;
    if (local == "sheetData") {
        inSheetData_ = true;
    } else if (inSheetData_ && !inRow_ && local == "row") {
        StartRow(attributes);
    } else if (inRow_ && !inCell_ && local == "c") {
        StartCell(attributes);
    } else if (inCell_ && local == "v" && !inInline_) {
        inValue_ = true;
        cellHasValue_ = true;
    } else if (inCell_ && local == "f" && !inInline_) {
        cellHasFormula_ = true;
    } else if (inCell_ && local == "is") {
        inInline_ = true;
        cellHasInline_ = true;
        // Drops what a <v> earlier in the same cell gathered, so that inline text stands alone.
        value_.clear();
    } else if (inInline_ && local == "rPh" && phoneticDepth_ == 0) {
        phoneticDepth_ = depth_;
    } else if (inInline_ && local == "t" && phoneticDepth_ == 0) {
        inlineTextDepth_ = depth_;
    }
}

void XlsxSheetReader::EndElement(const XmlName& name) {
    // The depth this element had at its start. With <is> at depth 5, <rPh> is 6 and its <t> 7: the
    // end of that <t> leaves phoneticDepth_ at 6, and the end of <rPh> clears it. Zero means
    // unset, since no element has depth 0.
    const int depth = depth_--;
    if (depth == phoneticDepth_) phoneticDepth_ = 0;
    if (depth == inlineTextDepth_) inlineTextDepth_ = 0;
    if (!IsSpreadsheetNamespace(name.space)) return;
    const std::string_view local = name.local;
    if (local == "v") {
        inValue_ = false;
    } else if (local == "is") {
        inInline_ = false;
    } else if (local == "c" && inCell_) {
        EndCell();
    } else if (local == "row" && inRow_) {
        EndRow();
    } else if (local == "sheetData") {
        inSheetData_ = false;
    }
}

void XlsxSheetReader::Text(std::string_view text) {
    // The column is 0 between cells and in a cell passed over. Text may come in several pieces, so
    // each is appended, fitted to what value_ already holds.
    if (cellColumn_ == 0) return;
    if (inValue_ || inlineTextDepth_ > 0) value_.append(FitCellText(text, value_.size()));
}

void XlsxSheetReader::StartRow(const XmlAttributes& attributes) {
    inRow_ = true;
    const std::optional<std::string_view> reference = attributes.Find({}, "r");
    long number = lastRow_ + 1;
    if (reference) {
        number = ParseCount(*reference, kRowNumberCeiling);
        if (number == 0) return Fail("row number \"" + std::string(*reference) + "\"");
        // Beyond the limit the numbers are no longer told apart, nor their order.
        if (number <= lastRow_ && number < kRowNumberCeiling)
            return Fail("rows out of order at row " + std::string(*reference));
    }
    // Held at the ceiling, one past the last row allowed, which is enough for EndRow to see that
    // the limit is passed.
    lastRow_ = number < kRowNumberCeiling ? number : kRowNumberCeiling;
    lastColumn_ = 0;
    BeginRow();
}

void XlsxSheetReader::StartCell(const XmlAttributes& attributes) {
    inCell_ = true;
    const std::optional<std::string_view> reference = attributes.Find({}, "r");
    int column = lastColumn_ + 1;
    if (reference) {
        column = ReferenceColumn(*reference);
        if (column == 0) return Fail("cell reference \"" + std::string(*reference) + "\"");
        if (column <= lastColumn_ && column <= kWorkbookColumnLimit)
            return Fail("cells out of order at " + std::string(*reference));
    }
    // After "C5" this is 3, so a cell without a reference takes column 4, and "B5" next would fail
    // as out of order. Past the limit it stays one beyond, so later cells without references are
    // passed over too.
    lastColumn_ = column < kWorkbookColumnLimit ? column : kWorkbookColumnLimit + 1;
    // No field number names a cell beyond the last column: it is passed over.
    cellColumn_ = column <= kWorkbookColumnLimit ? column : 0;
    // What the cell before left is cleared here, and the type and format are taken now, because
    // the end event carries no attributes.
    value_.clear();
    cellHasInline_ = false;
    cellHasFormula_ = false;
    cellHasValue_ = false;
    cellShown_ = formats_.Of(static_cast<size_t>(ParseCount(attributes.ValueOf({}, "s"), kWorkbookCellFormatLimit)));
    const std::string_view type = attributes.ValueOf({}, "t");
    if (type.empty() || type == "n") {
        cellType_ = CellType::Number;
    } else if (type == "s") {
        cellType_ = CellType::SharedString;
    } else if (type == "str") {
        cellType_ = CellType::FormulaString;
    } else if (type == "inlineStr") {
        cellType_ = CellType::InlineString;
    } else if (type == "b") {
        cellType_ = CellType::Boolean;
    } else if (type == "e") {
        cellType_ = CellType::Error;
    } else if (type == "d") {
        cellType_ = CellType::Date;
    } else {
        Fail("cell type \"" + std::string(type) + "\"");
    }
}

// The value is judged only here, when all its pieces and any <f> or <is> have been seen. Position
// flags are reset before the first early return, so the next cell can start.
void XlsxSheetReader::EndCell() {
    SheetRow& row = building();
    inCell_ = false;
    inInline_ = false;
    const int column = cellColumn_;
    cellColumn_ = 0;
    if (column == 0) return;
    // An empty <v> counts as a result: such a formula cell goes on and stays empty.
    if (cellHasFormula_ && !cellHasValue_ && !cellHasInline_) {
        error_->SetWith(WorkbookProblem::FormulaWithoutResult, CellReference(column, lastRow_));
        parser_->Abort();
        return;
    }
    // A cell without a value stays empty; an inline string is text whatever the type says.
    if (value_.empty()) return;
    switch (cellHasInline_ ? CellType::InlineString : cellType_) {
        case CellType::Number: {
            char shortest[kShortestNumberSize];
            const std::string_view number = ShortestNumberText(value_, shortest);
            if (number.empty()) return Fail("number \"" + value_ + "\"");
            char shown[kShownNumberSize];
            row.BeginCell(column);
            row.AppendText(ShownNumberText(number, cellShown_, shown));
            return;
        }
        case CellType::SharedString: {
            const long index = ParseCount(value_, static_cast<long>(strings_.size()));
            // An index of 0 counts only when written exactly "0", so text that parses to 0 is
            // refused. With 3 texts "2" is accepted and "3" fails; with an empty table even "0"
            // fails.
            if ((index == 0 && value_ != "0") || static_cast<size_t>(index) >= strings_.size()) {
                return Fail("shared string \"" + value_ + "\"");
            }
            row.SetKeptCell(column, strings_.At(static_cast<size_t>(index)));
            return;
        }
        case CellType::Boolean:
            if (value_ != "0" && value_ != "1" && value_ != "true" && value_ != "false") {
                return Fail("boolean \"" + value_ + "\"");
            }
            row.BeginCell(column);
            row.AppendText(value_ == "1" || value_ == "true" ? kTrueText : kFalseText);
            return;
        case CellType::Date: {
            double serial = 0.0;
            // The date becomes a serial number in the workbook's own date system, written as a
            // plain number without consulting cellShown_.
            const long nullDay = parts_.date1904 ? DayNumber(1904, 1, 1) : DefaultNullDay();
            if (!ParseIsoDateSerial(value_, nullDay, &serial)) return Fail("date \"" + value_ + "\"");
            row.BeginCell(column);
            AppendNumberText(serial, &row);
            return;
        }
        case CellType::FormulaString:
        case CellType::InlineString:
        case CellType::Error: {
            row.BeginCell(column);
            // Decoding rewrites value_ in place and returns the new length, while value_.size()
            // stays as it was. It waits for the whole text, since an escape could be split between
            // two pieces.
            const size_t length = DecodeCharacterEscapes(value_.data(), value_.size());
            row.AppendText(std::string_view(value_.data(), length));
            return;
        }
    }
}

// Emptiness is tested before the limit, so rows past the last one allowed do no harm while they
// hold no cell text; the first that does fails the workbook.
void XlsxSheetReader::EndRow() {
    inRow_ = false;
    SheetRow& row = building();
    row.Finish();
    if (row.empty()) return;
    if (lastRow_ > kWorkbookRowLimit) {
        error_->Set(WorkbookProblem::TooManyRows);
        parser_->Abort();
        return;
    }
    KeepRow(lastRow_, 1);
}
