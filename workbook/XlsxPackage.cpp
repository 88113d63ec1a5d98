/*
 * Finds the parts of an .xlsx package that a sheet reader needs and loads two of them, the shared
 * strings and the cell formats. ReadXlsxWorkbookParts parses the relationships, then the workbook
 * part, and returns the names of the chosen sheet, shared-string and style parts.
 * SharedStrings::Read and CellFormats::Read take such names and fill their tables. Each part is
 * streamed through ParsePart into a handler that gathers what it wants as elements pass. A handler
 * that has to stop records its problem first, then aborts the parser.
 */
#include "workbook/XlsxPackage.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "workbook/SheetNames.h"
#include "workbook/SheetRow.h"
#include "workbook/SpreadsheetValues.h"
#include "workbook/XmlPartParser.h"

namespace {

constexpr std::string_view kWorkbookPart = "xl/workbook.xml";
constexpr std::string_view kWorkbookRelationships = "xl/_rels/workbook.xml.rels";
constexpr std::string_view kPackageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view kRelationshipsTransitional =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kRelationshipsStrict = "http://purl.oclc.org/ooxml/officeDocument/relationships";

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Runs a handler over the whole of a part; `parser` (null: not wanted) points to the parser while
// it runs, for a handler that stops it.
bool ParsePart(WorkbookArchive* archive, std::string_view name, XmlHandler* handler, WorkbookError* error,
               XmlPartParser** parser = nullptr) {
    std::unique_ptr<WorkbookArchive::Part> part = archive->OpenPart(name);
    if (part == nullptr) return false;
    XmlPartParser partParser(part.get(), handler, error);
    // The handler exists before the parser, so it holds the address of the caller's pointer, which
    // is filled in here before the first element arrives.
    if (parser != nullptr) *parser = &partParser;
    return ParseWholePart(&partParser);
}

// The worksheets and other parts that xl/workbook.xml's relationships name, by relationship id.
class RelationshipsHandler : public XmlHandler {
public:
    explicit RelationshipsHandler(XmlPartParser** parser, WorkbookError* error) : parser_(parser), error_(error) {}
    void StartElement(const XmlName& name, const XmlAttributes& attributes) override {
        if (!name.Is(kPackageRelationships, "Relationship")) return;
        // An external target lies outside the archive and names no part of it.
        if (attributes.ValueOf({}, "TargetMode") == "External") return;
        const std::string_view type = attributes.ValueOf({}, "Type");
        const std::string target = ResolvePartName(kWorkbookPart, attributes.ValueOf({}, "Target"));
        // Only the end of the type is compared, so that the transitional and the strict form of a
        // relationship type both match.
        if (EndsWith(type, "/worksheet")) {
            if (worksheets.size() >= kWorkbookSheetLimit) {
                // Recorded before the abort: the first problem is the one kept, so this cause
                // stands whatever the stopped parse may add.
                error_->Set(WorkbookProblem::Damaged, std::string(kWorkbookRelationships) + ": more than " +
                                                          std::to_string(kWorkbookSheetLimit) + " worksheets");
                return (*parser_)->Abort();
            }
            // With a duplicate id, emplace keeps the first target. For shared strings and styles
            // below, the last relationship wins.
            worksheets.emplace(std::string(attributes.ValueOf({}, "Id")), target);
        } else if (EndsWith(type, "/sharedStrings")) {
            sharedStrings = target;
        } else if (EndsWith(type, "/styles")) {
            styles = target;
        }
    }
    void EndElement(const XmlName&) override {}
    void Text(std::string_view) override {}

    std::unordered_map<std::string, std::string> worksheets;
    std::string sharedStrings, styles;

private:
    XmlPartParser** parser_;
    WorkbookError* error_;
};

// Chooses the worksheet of xl/workbook.xml as the sheets pass, and reads the date system.
class WorkbookHandler : public XmlHandler {
public:
    WorkbookHandler(const std::unordered_map<std::string, std::string>* worksheets, std::string_view wanted)
        : worksheets_(worksheets), wanted_(wanted) {}
    void StartElement(const XmlName& name, const XmlAttributes& attributes) override {
        if (!IsSpreadsheetNamespace(name.space)) return;
        if (name.local == "sheet") {
            // The id attribute is in one of two namespaces, depending on whether the workbook is
            // transitional or strict. A sheet without it cannot be tied to a part and is skipped.
            std::optional<std::string_view> id = attributes.Find(kRelationshipsTransitional, "id");
            if (!id) id = attributes.Find(kRelationshipsStrict, "id");
            if (!id) return;
            // Chart sheets, dialogs and macro sheets are no worksheets.
            const auto found = worksheets_->find(std::string(*id));
            if (found == worksheets_->end()) return;
            const std::string_view sheetName = attributes.ValueOf({}, "name");
            const std::string_view state = attributes.ValueOf({}, "state");
            // Hidden worksheets are listed too, since one of them can be asked for by name.
            names.Add(sheetName);
            // The first worksheet of all, hidden or not: the fallback when no name is asked for
            // and none is visible.
            if (first.empty()) first = {found->second, std::string(sheetName)};
            const bool hidden = state == "hidden" || state == "veryHidden";
            // The first match stays. With no name wanted, a hidden "Data" before a visible "Stock"
            // leads to "Stock"; with "Data" wanted, the hidden sheet is chosen, as its state is
            // then not looked at.
            if (chosen.empty() && (wanted_.empty() ? !hidden : sheetName == wanted_)) {
                chosen = {found->second, std::string(sheetName)};
            }
        } else if (name.local == "workbookPr") {
            const std::string_view value = attributes.ValueOf({}, "date1904");
            // Both spellings of a true XML boolean count; a missing attribute means false.
            date1904 = value == "1" || value == "true";
        }
    }
    void EndElement(const XmlName&) override {}
    void Text(std::string_view) override {}

    struct Choice {
        std::string part, name;
        bool empty() const { return part.empty(); }
    };
    Choice first, chosen;
    SheetNames names;
    bool date1904 = false;

private:
    const std::unordered_map<std::string, std::string>* worksheets_;
    std::string_view wanted_;
};

}  // namespace

// The number formats of xl/styles.xml: the codes of numFmts by id, then how each xf of cellXfs
// shows a number.
class CellFormatsHandler : public XmlHandler {
public:
    CellFormatsHandler(CellFormats* formats, XmlPartParser** parser, WorkbookError* error, std::string part)
        : formats_(formats), parser_(parser), error_(error), part_(std::move(part)) {}
    void StartElement(const XmlName& name, const XmlAttributes& attributes) override {
        if (!IsSpreadsheetNamespace(name.space)) return;
        if (name.local == "numFmt") {
            const long id = ParseCount(attributes.ValueOf({}, "numFmtId"), kMostFormatId);
            const NumberShown shown = NumberShownByFormat(attributes.ValueOf({}, "formatCode"));
            // Only ids from 1 to 1,048,575 are kept, and only codes that change how a number is
            // shown: Shown takes an id not found here as kNumberAsStored.
            if (id > 0 && id < kMostFormatId && shown != kNumberAsStored) codes_[id] = shown;
        } else if (name.local == "cellXfs") {
            // The styles part has xf elements outside cellXfs as well (in cellStyleXfs). Without
            // this flag they would be added too and shift the index of the cell formats.
            inCellFormats_ = true;
        } else if (inCellFormats_ && name.local == "xf") {
            if (formats_->shown_.size() >= kWorkbookCellFormatLimit) {
                error_->Set(WorkbookProblem::Damaged,
                            part_ + ": more than " + std::to_string(kWorkbookCellFormatLimit) + " cell formats");
                return (*parser_)->Abort();
            }
            const std::string_view text = attributes.ValueOf({}, "numFmtId");
            const long id = ParseCount(text, kMostFormatId);
            // One entry is added per xf, even for an unknown format, so that a position in shown_
            // is the xf's index in cellXfs. The id is looked up at once, which relies on numFmts
            // coming before cellXfs in the part.
            formats_->shown_.push_back(Shown(text == "0" ? 0 : id));
        }
    }
    void EndElement(const XmlName& name) override {
        if (IsSpreadsheetNamespace(name.space) && name.local == "cellXfs") inCellFormats_ = false;
    }
    void Text(std::string_view) override {}

private:
    static constexpr long kMostFormatId = 1L << 20;
    // The built-in formats 9 ("0%") and 10 ("0.00%") are percentages; a workbook's own codes say.
    NumberShown Shown(long id) const {
        // Tested before codes_, so a numFmt that reuses id 9 or 10 does not change them.
        if (id == 9 || id == 10) return kNumberAsPercentage;
        const auto found = codes_.find(id);
        return found != codes_.end() ? found->second : kNumberAsStored;
    }

    CellFormats* formats_;
    XmlPartParser** parser_;
    WorkbookError* error_;
    std::string part_;
    std::unordered_map<long, NumberShown> codes_;
    bool inCellFormats_ = false;
};

bool IsSpreadsheetNamespace(std::string_view space) { return space == kSpreadsheetMain || space == kSpreadsheetStrict; }

namespace {

// The texts of one block of the shared-string table, so that the table grows without moving.
constexpr size_t kBlockTexts = size_t{1} << 16;

}  // namespace

// A slot is one length byte and width_ bytes of text, so the width may not pass 255. The limit
// keeps the memory the same for any width: 10 allows 16,777,216 texts of 11 bytes, 255 allows
// 16,777,216 * 11 / 256 = 720,896.
SharedStrings::SharedStrings(size_t width)
    : width_(std::min(width, kWorkbookWideTextWidth)),
      limit_(kWorkbookSharedStringLimit * (kWorkbookFieldTextWidth + 1) / (width_ + 1)) {}

SharedStrings::~SharedStrings() = default;

// The index must be below the number of texts added; it is not checked here. At width 10, index
// 65,538 is slot 2 of block 1, at byte 22. The length is read as unsigned, or one above 127 could
// turn negative. The view points into the block, so it ends when Read clears the table.
std::string_view SharedStrings::At(size_t index) const {
    const char* slot = blocks_[index / kBlockTexts].get() + (index % kBlockTexts) * (width_ + 1);
    return std::string_view(slot + 1, static_cast<unsigned char>(slot[0]));
}

// The text must already be cut to width_ bytes, as the handler does, or it would run into the next
// slot. A new block is begun whenever the count reaches a multiple of kBlockTexts; earlier blocks
// stay where they are. Returns false once the table is full.
bool SharedStrings::Add(std::string_view text) {
    if (count_ >= limit_) return false;
    if (count_ % kBlockTexts == 0) blocks_.emplace_back(new char[kBlockTexts * (width_ + 1)]);
    char* slot = blocks_.back().get() + (count_ % kBlockTexts) * (width_ + 1);
    slot[0] = static_cast<char>(text.size());
    std::copy(text.begin(), text.end(), slot + 1);
    ++count_;
    return true;
}

// Collects the texts of <si> items: the <t> of the item, or of each <r> run in it, but not of the
// phonetic runs <rPh>. Of each item only as much is held as its first bytes can be decoded from.
class SharedStringsHandler : public XmlHandler {
public:
    SharedStringsHandler(SharedStrings* strings, XmlPartParser** parser, WorkbookError* error)
        : strings_(strings), parser_(parser), error_(error) {}

    void StartElement(const XmlName& name, const XmlAttributes&) override {
        // Counted before the namespace test, because EndElement counts down for elements of any
        // namespace.
        ++depth_;
        if (!IsSpreadsheetNamespace(name.space)) return;
        if (name.local == "si") {
            itemDepth_ = depth_;
            item_.clear();
        } else if (itemDepth_ > 0 && name.local == "rPh" && phoneticDepth_ == 0) {
            phoneticDepth_ = depth_;
        } else if (itemDepth_ > 0 && name.local == "t" && phoneticDepth_ == 0) {
            inText_ = true;
        }
    }

    void EndElement(const XmlName& name) override {
        // An element ends at the depth it started at, so comparing depths finds the end of the
        // very <si> or <rPh> that was opened. The 0 that stands for "none open" never matches, as
        // the root is at depth 1.
        if (depth_ == itemDepth_) {
            // The escapes are decoded within item_, and only the first `length` bytes are used
            // after that. An item without text is still added, as an empty one, because cells
            // refer to these texts by position.
            const size_t length = DecodeCharacterEscapes(item_.data(), item_.size());
            if (!strings_->Add(FitText(std::string_view(item_.data(), length), 0, strings_->width_))) {
                error_->SetWith(WorkbookProblem::TooManyTexts, std::to_string(strings_->limit()));
                (*parser_)->Abort();
            }
            itemDepth_ = 0;
        } else if (depth_ == phoneticDepth_) {
            phoneticDepth_ = 0;
        } else if (inText_ && name.local == "t") {
            inText_ = false;
        }
        --depth_;
    }

    // The bound is on the whole item, over all its runs: at width 10, item_ is held to (10 + 1) *
    // 7 = 77 bytes.
    void Text(std::string_view text) override {
        // An escape (_xHHHH_) of 7 bytes is the longest text of one character, so this much of the
        // item decodes to at least the bytes kept.
        if (inText_) item_.append(FitText(text, item_.size(), (strings_->width_ + 1) * 7));
    }

private:
    SharedStrings* strings_;
    XmlPartParser** parser_;
    WorkbookError* error_;
    int depth_ = 0;
    int itemDepth_ = 0;
    int phoneticDepth_ = 0;
    bool inText_ = false;
    std::string item_;
};

// Starts the table afresh. A workbook need not have this part, so an empty or unknown name leaves
// an empty table and counts as success. After a failure the texts added so far remain.
bool SharedStrings::Read(WorkbookArchive* archive, const std::string& name, WorkbookError* error) {
    blocks_.clear();
    count_ = 0;
    if (name.empty() || !archive->Has(name)) return true;
    XmlPartParser* parser = nullptr;
    SharedStringsHandler handler(this, &parser, error);
    return ParsePart(archive, name, &handler, error, &parser);
}

// As with the shared strings, a workbook without this part succeeds, here with no formats. The
// name also goes to the handler, for its error detail.
bool CellFormats::Read(WorkbookArchive* archive, const std::string& name, WorkbookError* error) {
    shown_.clear();
    if (name.empty() || !archive->Has(name)) return true;
    XmlPartParser* parser = nullptr;
    CellFormatsHandler handler(this, &parser, error, name);
    return ParsePart(archive, name, &handler, error, &parser);
}

// Turns a relationship target into a part name without a leading slash. From "xl/workbook.xml",
// "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", "/xl/styles.xml" gives "xl/styles.xml"
// and "../a.xml" gives "a.xml". A ".." above the root is dropped.
std::string ResolvePartName(std::string_view source, std::string_view target) {
    std::string path;
    if (!target.empty() && target[0] == '/') {
        path = std::string(target.substr(1));
    } else {
        const size_t slash = source.rfind('/');
        path = std::string(slash == std::string_view::npos ? std::string_view() : source.substr(0, slash + 1));
        path += target;
    }
    // Resolve "." and ".." segments.
    std::vector<std::string> segments;
    size_t start = 0;
    while (start <= path.size()) {
        // With no slash left, find gives npos and min makes it the end of the path; start then
        // passes the size and the loop ends.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string resolved;
    for (const std::string& segment : segments) {
        if (!resolved.empty()) resolved += '/';
        resolved += segment;
    }
    return resolved;
}

bool ReadXlsxWorkbookParts(WorkbookArchive* archive, std::string_view sheetName, WorkbookError* error,
                           XlsxWorkbookParts* parts) {
    // The relationships first, so that each sheet of the workbook is known for what it is as it passes.
    XmlPartParser* parser = nullptr;
    // Has to outlive the workbook handler below, which looks sheets up in its map.
    RelationshipsHandler relations(&parser, error);
    if (!ParsePart(archive, kWorkbookRelationships, &relations, error, &parser)) return false;
    WorkbookHandler workbook(&relations.worksheets, sheetName);
    if (!ParsePart(archive, kWorkbookPart, &workbook, error)) return false;
    parts->date1904 = workbook.date1904;
    parts->sharedStrings = relations.sharedStrings;
    parts->styles = relations.styles;
    // Comes before the test of the name: without a worksheet there are no names to offer in an
    // unknown-sheet message.
    if (workbook.first.empty()) return error->Set(WorkbookProblem::NoWorksheet);
    if (workbook.chosen.empty() && !sheetName.empty()) return workbook.names.Unknown(sheetName, error);
    // The fallback is reached only when no name was asked for and no worksheet is visible, so a
    // workbook of hidden sheets still gives its first.
    const WorkbookHandler::Choice& choice = workbook.chosen.empty() ? workbook.first : workbook.chosen;
    parts->sheet = choice.part;
    parts->sheetName = choice.name;
    return true;
}
