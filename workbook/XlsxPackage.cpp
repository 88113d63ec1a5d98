#include "workbook/XlsxPackage.h"

#include <memory>
#include <optional>
#include <utility>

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

// Runs a handler over the whole of a part.
bool ParsePart(WorkbookArchive* archive, std::string_view name, XmlHandler* handler, WorkbookError* error) {
    std::unique_ptr<WorkbookArchive::Part> part = archive->OpenPart(name);
    if (part == nullptr) return false;
    XmlPartParser parser(part.get(), handler, error);
    return ParseWholePart(&parser);
}

// The sheets of xl/workbook.xml in order, by relationship id, and the date system.
class WorkbookHandler : public XmlHandler {
public:
    void StartElement(const XmlName& name, const XmlAttributes& attributes) override {
        if (!IsSpreadsheetNamespace(name.space)) return;
        if (name.local == "sheet") {
            std::optional<std::string_view> id = attributes.Find(kRelationshipsTransitional, "id");
            if (!id) id = attributes.Find(kRelationshipsStrict, "id");
            if (id) sheetIds.emplace_back(*id);
        } else if (name.local == "workbookPr") {
            const std::string_view value = attributes.ValueOf({}, "date1904");
            date1904 = value == "1" || value == "true";
        }
    }
    void EndElement(const XmlName&) override {}
    void Text(std::string_view) override {}

    std::vector<std::string> sheetIds;
    bool date1904 = false;
};

struct Relationship {
    std::string id, type, target;
};

class RelationshipsHandler : public XmlHandler {
public:
    void StartElement(const XmlName& name, const XmlAttributes& attributes) override {
        if (!name.Is(kPackageRelationships, "Relationship")) return;
        if (attributes.ValueOf({}, "TargetMode") == "External") return;
        relationships.push_back({std::string(attributes.ValueOf({}, "Id")), std::string(attributes.ValueOf({}, "Type")),
                                 std::string(attributes.ValueOf({}, "Target"))});
    }
    void EndElement(const XmlName&) override {}
    void Text(std::string_view) override {}

    std::vector<Relationship> relationships;
};

}  // namespace

bool IsSpreadsheetNamespace(std::string_view space) { return space == kSpreadsheetMain || space == kSpreadsheetStrict; }

std::string_view SharedStrings::At(size_t index) const {
    const size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_.data() + begin, ends_[index] - begin);
}

// Collects the texts of <si> items: the <t> of the item, or of each <r> run in it, but not of the
// phonetic runs <rPh>.
class SharedStringsHandler : public XmlHandler {
public:
    explicit SharedStringsHandler(SharedStrings* strings) : strings_(strings) {}

    void StartElement(const XmlName& name, const XmlAttributes&) override {
        ++depth_;
        if (!IsSpreadsheetNamespace(name.space)) return;
        if (name.local == "si") {
            itemDepth_ = depth_;
            itemStart_ = strings_->text_.size();
        } else if (itemDepth_ > 0 && name.local == "rPh" && phoneticDepth_ == 0) {
            phoneticDepth_ = depth_;
        } else if (itemDepth_ > 0 && name.local == "t" && phoneticDepth_ == 0) {
            inText_ = true;
        }
    }

    void EndElement(const XmlName& name) override {
        if (depth_ == itemDepth_) {
            std::string& text = strings_->text_;
            const size_t length = DecodeCharacterEscapes(text.data() + itemStart_, text.size() - itemStart_);
            text.resize(itemStart_ + length);
            strings_->ends_.push_back(text.size());
            itemDepth_ = 0;
        } else if (depth_ == phoneticDepth_) {
            phoneticDepth_ = 0;
        } else if (inText_ && name.local == "t") {
            inText_ = false;
        }
        --depth_;
    }

    void Text(std::string_view text) override {
        if (!inText_) return;
        // Escapes only shorten a text, so a text cut here still fits a cell once decoded.
        strings_->text_.append(FitCellText(text, strings_->text_.size() - itemStart_));
    }

private:
    SharedStrings* strings_;
    int depth_ = 0;
    int itemDepth_ = 0;
    int phoneticDepth_ = 0;
    bool inText_ = false;
    size_t itemStart_ = 0;
};

bool SharedStrings::Read(WorkbookArchive* archive, const std::string& name, WorkbookError* error) {
    text_.clear();
    ends_.clear();
    if (name.empty() || !archive->Has(name)) return true;
    SharedStringsHandler handler(this);
    return ParsePart(archive, name, &handler, error);
}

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

bool ReadXlsxWorkbookParts(WorkbookArchive* archive, WorkbookError* error, XlsxWorkbookParts* parts) {
    WorkbookHandler workbook;
    if (!ParsePart(archive, kWorkbookPart, &workbook, error)) return false;
    RelationshipsHandler relations;
    if (!ParsePart(archive, kWorkbookRelationships, &relations, error)) return false;
    parts->date1904 = workbook.date1904;
    parts->firstSheet.clear();
    parts->sharedStrings.clear();
    // The first sheet of the workbook's order that is a worksheet (not a chart sheet or dialog).
    for (const std::string& id : workbook.sheetIds) {
        for (const Relationship& relation : relations.relationships) {
            if (relation.id == id && EndsWith(relation.type, "/worksheet")) {
                parts->firstSheet = ResolvePartName(kWorkbookPart, relation.target);
                break;
            }
        }
        if (!parts->firstSheet.empty()) break;
    }
    for (const Relationship& relation : relations.relationships) {
        if (EndsWith(relation.type, "/sharedStrings")) parts->sharedStrings = ResolvePartName(kWorkbookPart, relation.target);
    }
    if (parts->firstSheet.empty()) return error->Set(WorkbookProblem::NoWorksheet);
    return true;
}
