#include "workbook/OdsStyles.h"

#include "workbook/WorkbookLimits.h"

namespace {

constexpr std::string_view kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kStyle = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr std::string_view kNumber = "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0";

}  // namespace

bool OdsStyles::StartElement(const XmlName& name, const XmlAttributes& attributes) {
    ++depth_;
    if (styleDepth_ == 0) {
        const bool number = name.Is(kNumber, "number-style");
        if (!number && !name.Is(kStyle, "style")) return true;
        if (hiddenTables_.size() + paddedData_.size() + cellData_.size() >= kWorkbookCellFormatLimit) return false;
        styleDepth_ = depth_;
        styleName_ = attributes.ValueOf(kStyle, "name");
        styleIsNumber_ = number;
        styleNumbers_ = styleOthers_ = 0;
        styleWidth_ = kNumberAsStored;
        const std::string_view family = attributes.ValueOf(kStyle, "family");
        styleIsTable_ = !number && family == "table";
        if (!number && family == "table-cell") {
            const std::string_view data = attributes.ValueOf(kStyle, "data-style-name");
            if (!data.empty()) cellData_.emplace(styleName_, data);
        }
        return true;
    }
    if (styleIsTable_ && name.Is(kStyle, "table-properties") && attributes.ValueOf(kTable, "display") == "false") {
        hiddenTables_.insert(styleName_);
    } else if (styleIsNumber_ && depth_ == styleDepth_ + 1) {
        // Only zeros: one whole number of a minimum width, without decimals, grouping or text.
        if (name.Is(kNumber, "number") && ParseCount(attributes.ValueOf(kNumber, "decimal-places"), 1) == 0 &&
            attributes.ValueOf(kNumber, "grouping") != "true") {
            ++styleNumbers_;
            styleWidth_ = static_cast<NumberShown>(
                ParseCount(attributes.ValueOf(kNumber, "min-integer-digits"), kMostPaddedDigits));
        } else {
            ++styleOthers_;
        }
    }
    return true;
}

void OdsStyles::EndElement() {
    if (depth_-- != styleDepth_) return;
    styleDepth_ = 0;
    if (styleIsNumber_ && styleNumbers_ == 1 && styleOthers_ == 0 && styleWidth_ > 1) {
        paddedData_.emplace(styleName_, styleWidth_);
    }
}

NumberShown OdsStyles::ShownBy(std::string_view cellStyle) const {
    const auto data = cellData_.find(std::string(cellStyle));
    if (data == cellData_.end()) return kNumberAsStored;
    const auto padded = paddedData_.find(data->second);
    return padded != paddedData_.end() ? padded->second : kNumberAsStored;
}
