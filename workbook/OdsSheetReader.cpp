#include "workbook/OdsSheetReader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "base/NumberText.h"
#include "workbook/SpreadsheetValues.h"
#include "workbook/WorkbookLimits.h"

namespace {

constexpr std::string_view kContentPart = "content.xml";
constexpr std::string_view kManifestPart = "META-INF/manifest.xml";
constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kStylesPart = "styles.xml";
constexpr std::string_view kManifest = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";

// Repeat counts beyond the row limit change nothing a read can give.
constexpr long kRepeatCeiling = kWorkbookRowLimit + 1;

long RepeatCount(std::optional<std::string_view> text) {
    if (!text) return 1;
    const long count = ParseCount(*text, kRepeatCeiling);
    return count > 0 ? count : 1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Finds whether the manifest declares any encrypted entry.
class ManifestHandler : public XmlHandler {
public:
    void StartElement(const XmlName& name, const XmlAttributes&) override {
        if (name.Is(kManifest, "encryption-data")) encrypted = true;
    }
    void EndElement(const XmlName&) override {}
    void Text(std::string_view) override {}
    bool encrypted = false;
};

}  // namespace

OdsSheetReader::OdsSheetReader(WorkbookArchive* archive, WorkbookError* error, std::string sheetName)
    : archive_(archive), error_(error), wanted_(std::move(sheetName)), nullDay_(DefaultNullDay()) {}

OdsSheetReader::~OdsSheetReader() = default;

bool OdsSheetReader::Open() {
    if (archive_->Has(kManifestPart)) {
        std::unique_ptr<WorkbookArchive::Part> manifest = archive_->OpenPart(kManifestPart);
        if (manifest == nullptr) return false;
        ManifestHandler handler;
        XmlPartParser parser(manifest.get(), &handler, error_);
        if (!ParseWholePart(&parser)) return false;
        if (handler.encrypted) return error_->Set(WorkbookProblem::Protected);
    }
    // The data styles of styles.xml, which the cell styles of content.xml may name.
    if (archive_->Has(kStylesPart)) {
        std::unique_ptr<WorkbookArchive::Part> part = archive_->OpenPart(kStylesPart);
        if (part == nullptr) return false;
        OdsStylesHandler handler(&styles_);
        XmlPartParser parser(part.get(), &handler, error_);
        if (!ParseWholePart(&parser)) return false;
        if (handler.full) {
            return error_->Set(WorkbookProblem::Damaged, std::string(kStylesPart) + ": more than " +
                                                             std::to_string(kWorkbookCellFormatLimit) + " styles");
        }
    }
    if (!OpenContent()) return false;
    // On to the table read, so that its name is known and a name asked for is found or not.
    while (!firstTableSeen_ && ParseBlock()) {}
    return !error_->failed();
}

bool OdsSheetReader::OpenContent() {
    part_ = archive_->OpenPart(kContentPart);
    if (part_ == nullptr) return false;
    parser_ = std::make_unique<XmlPartParser>(part_.get(), static_cast<XmlHandler*>(this), error_);
    return true;
}

bool OdsSheetReader::ParseBlock() {
    if (parser_ == nullptr || sheetDone_) return false;
    const XmlPartParser::Step step = parser_->ParseBlock();
    if (step == XmlPartParser::Step::Finished && !firstTableSeen_) {
        if (!wanted_.empty()) return names_.Unknown(wanted_, error_);
        if (firstOfAll_ || names_.empty()) {
            return error_->Set(WorkbookProblem::NoWorksheet);
        }
        // Every table is hidden: the first of them is read, from the start of the part again.
        firstOfAll_ = true;
        depth_ = 0;
        return OpenContent();
    }
    return step == XmlPartParser::Step::More && !sheetDone_;
}

bool OdsSheetReader::Chooses(const XmlAttributes& attributes) {
    const std::string_view name = attributes.ValueOf(kTable, "name");
    if (!firstOfAll_) names_.Add(name);
    const bool hidden = styles_.HidesTable(attributes.ValueOf(kTable, "style-name"));
    if (!(firstOfAll_ || (wanted_.empty() ? !hidden : name == wanted_))) return false;
    sheetName_ = name;
    return true;
}

NumberShown OdsSheetReader::ShownByStyle(std::string_view cellStyle, int column) const {
    std::string style(cellStyle);
    if (style.empty()) style = rowStyle_;
    if (style.empty()) {
        // The last run of column styles starting at or before the cell's column.
        for (auto run = columnStyles_.rbegin(); run != columnStyles_.rend(); ++run) {
            if (run->first <= column) {
                style = run->second;
                break;
            }
        }
    }
    return styles_.ShownBy(style);
}

void OdsSheetReader::Fail(std::string detail) {
    error_->Set(WorkbookProblem::Damaged, part_->name() + ": " + detail);
    parser_->Abort();
}

void OdsSheetReader::StartElement(const XmlName& name, const XmlAttributes& attributes) {
    ++depth_;
    if (name.Is(kTable, "table")) {
        ++tableDepth_;
        if (!firstTableSeen_ && tableDepth_ == 1 && Chooses(attributes)) firstTableSeen_ = inFirstTable_ = true;
        return;
    }
    if (name.Is(kTable, "null-date")) {
        double serial = 0.0;
        const std::string_view date = attributes.ValueOf(kTable, "date-value");
        if (!date.empty() && ParseIsoDateSerial(date, 0, &serial)) nullDay_ = static_cast<long>(serial);
    }
    // Before the tables: the automatic styles.
    if (tableDepth_ == 0) {
        if (!styles_.StartElement(name, attributes))
            Fail("more than " + std::to_string(kWorkbookCellFormatLimit) + " styles");
        return;
    }
    // Rows and cells of tables inside the first table are not its own.
    if (!inFirstTable_ || tableDepth_ != 1) return;
    if (cellDepth_ > 0) {
        if (paragraphDepth_ > 0) {
            // Inside a paragraph: spaces, tabs and line breaks stand as elements.
            if (name.space != kText) return;
            if (name.local == "s") {
                // The spaces that fit, in one piece: a count of millions costs no more than the text kept.
                const size_t count = static_cast<size_t>(std::max(
                    1L, ParseCount(attributes.ValueOf(kText, "c"), static_cast<long>(kWorkbookCellTextLimit))));
                const size_t kept = building().CurrentText().size();
                building().AppendText(
                    std::string(std::min(count, kWorkbookCellTextLimit - std::min(kept, kWorkbookCellTextLimit)), ' '));
                atParagraphStart_ = afterBlank_ = false;
            } else if (name.local == "tab") {
                building().AppendText("\t");
                atParagraphStart_ = afterBlank_ = false;
            } else if (name.local == "line-break") {
                building().AppendText("\n");
                atParagraphStart_ = afterBlank_ = false;
            }
        } else if (depth_ == cellDepth_ + 1 && cellIsText_ && cellColumn_ > 0 && name.space == kText &&
                   (name.local == "p" || name.local == "h")) {
            paragraphDepth_ = depth_;
            if (paragraphs_++ > 0) building().AppendText("\n");
            atParagraphStart_ = true;
            afterBlank_ = false;
        }
        return;
    }
    if (name.space != kTable) return;
    if (name.local == "table-column" && !inRow_) {
        const long repeat = RepeatCount(attributes.Find(kTable, "number-columns-repeated"));
        const std::string_view style = attributes.ValueOf(kTable, "default-cell-style-name");
        if (nextStyledColumn_ <= kWorkbookColumnLimit &&
            (columnStyles_.empty() ? !style.empty() : columnStyles_.back().second != style)) {
            columnStyles_.emplace_back(nextStyledColumn_, style);
        }
        nextStyledColumn_ = static_cast<int>(std::min<long>(nextStyledColumn_ + repeat, kWorkbookColumnLimit + 1));
    } else if (name.local == "table-row" && !inRow_) {
        inRow_ = true;
        rowStyle_ = attributes.ValueOf(kTable, "default-cell-style-name");
        rowRepeat_ = RepeatCount(attributes.Find(kTable, "number-rows-repeated"));
        nextColumn_ = 1;
        BeginRow();
    } else if (inRow_ && (name.local == "table-cell" || name.local == "covered-table-cell")) {
        StartCell(attributes);
    }
}

void OdsSheetReader::StartCell(const XmlAttributes& attributes) {
    cellDepth_ = depth_;
    cellRepeat_ = RepeatCount(attributes.Find(kTable, "number-columns-repeated"));
    const int column = nextColumn_;
    nextColumn_ = static_cast<int>(std::min<long>(nextColumn_ + cellRepeat_, kWorkbookColumnLimit + 1));
    cellColumn_ = column <= kWorkbookColumnLimit ? column : 0;
    paragraphs_ = 0;
    cellIsText_ = false;
    if (cellColumn_ == 0) return;
    const std::string_view type = attributes.ValueOf(kOffice, "value-type");
    if (type.empty() && attributes.Find(kTable, "formula")) {
        error_->SetWith(WorkbookProblem::FormulaWithoutResult, CellReference(column, nextRow_));
        parser_->Abort();
        return;
    }
    if (type == "float" || type == "percentage" || type == "currency") {
        // A number without a value (as some programs write an empty cell) is empty.
        const std::optional<std::string_view> value = attributes.Find(kOffice, "value");
        if (!value) return;
        char shortest[kShortestNumberSize];
        const std::string_view number = ShortestNumberText(*value, shortest);
        if (number.empty()) return Fail("number \"" + std::string(*value) + "\"");
        const NumberShown shown =
            type == "percentage" ? kNumberAsPercentage : ShownByStyle(attributes.ValueOf(kTable, "style-name"), column);
        char text[kShownNumberSize];
        building().BeginCell(column);
        building().AppendText(ShownNumberText(number, shown, text));
    } else if (type == "date") {
        double serial = 0.0;
        const std::string_view value = attributes.ValueOf(kOffice, "date-value");
        if (!ParseIsoDateSerial(value, nullDay_, &serial)) return Fail("date \"" + std::string(value) + "\"");
        building().BeginCell(column);
        AppendNumberText(serial, &building());
    } else if (type == "time") {
        double days = 0.0;
        const std::string_view value = attributes.ValueOf(kOffice, "time-value");
        if (!ParseIsoDuration(value, &days)) return Fail("time \"" + std::string(value) + "\"");
        building().BeginCell(column);
        AppendNumberText(days, &building());
    } else if (type == "boolean") {
        const std::string_view value = attributes.ValueOf(kOffice, "boolean-value");
        const bool truth = value == "true" || value == "1";
        if (!truth && value != "false" && value != "0") return Fail("boolean \"" + std::string(value) + "\"");
        building().BeginCell(column);
        building().AppendText(truth ? kTrueText : kFalseText);
    } else {
        // A text, an error (whose paragraphs show its code) or an empty cell; a text kept only in
        // office:string-value counts when the cell has no paragraph.
        cellIsText_ = true;
        building().BeginCell(column);
        stringValue_ = FitCellText(attributes.ValueOf(kOffice, "string-value"), 0);
    }
}

void OdsSheetReader::AddParagraphText(std::string_view text) {
    // Runs of blanks (spaces, tabs, line ends) are one space, and blanks at the start of a paragraph
    // are none: the literal blanks beyond that are written as text:s.
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsBlank(text[i])) continue;
        building().AppendText(text.substr(start, i - start));
        if (i > start) atParagraphStart_ = afterBlank_ = false;
        if (!atParagraphStart_ && !afterBlank_) {
            building().AppendText(" ");
            afterBlank_ = true;
        }
        start = i + 1;
    }
    if (start < text.size()) {
        building().AppendText(text.substr(start));
        atParagraphStart_ = afterBlank_ = false;
    }
}

void OdsSheetReader::Text(std::string_view text) {
    if (paragraphDepth_ > 0) AddParagraphText(text);
}

void OdsSheetReader::EndCell() {
    cellDepth_ = 0;
    paragraphDepth_ = 0;
    if (cellColumn_ == 0) return;
    if (cellIsText_ && paragraphs_ == 0) building().AppendText(stringValue_);
    const long room = kWorkbookColumnLimit - cellColumn_;
    if (cellRepeat_ > 1 && !building().CurrentText().empty()) {
        building().RepeatCell(static_cast<int>(std::min<long>(cellRepeat_ - 1, room)));
    }
}

void OdsSheetReader::EndRow() {
    inRow_ = false;
    const long number = nextRow_;
    nextRow_ = std::min(nextRow_ + rowRepeat_, kRepeatCeiling + 1);
    SheetRow& row = building();
    row.Finish();
    if (row.empty()) return;
    if (number + rowRepeat_ - 1 > kWorkbookRowLimit) {
        error_->Set(WorkbookProblem::TooManyRows);
        parser_->Abort();
        return;
    }
    KeepRow(number, rowRepeat_);
}

void OdsSheetReader::EndElement(const XmlName& name) {
    if (tableDepth_ == 0 && !name.Is(kTable, "table")) styles_.EndElement();
    const int depth = depth_--;
    if (name.Is(kTable, "table")) {
        // The first table is the sheet: the tables after it are not read at all.
        if (tableDepth_-- == 1 && inFirstTable_) {
            inFirstTable_ = false;
            sheetDone_ = true;
            parser_->Stop();
        }
        return;
    }
    if (depth == paragraphDepth_) {
        paragraphDepth_ = 0;
    } else if (depth == cellDepth_) {
        EndCell();
    } else if (inRow_ && inFirstTable_ && tableDepth_ == 1 && cellDepth_ == 0 && name.Is(kTable, "table-row")) {
        EndRow();
    }
}
