#include "engine/FailureReason.h"

#include <algorithm>
#include <cmath>

#include "base/NumberText.h"
#include "base/ShownText.h"
#include "base/TreeAttribute.h"
#include "engine/FieldConversion.h"
#include "engine/LineCutter.h"
#include "engine/TreeRecord.h"
#include "text/StringTable.h"

namespace {

using enum TreeAttribute;

// The text of each attribute's limit reason, in attribute order.
constexpr int LimitReason(TreeAttribute attribute) { return kPlotIdLimitReason + Slot(attribute); }
static_assert(LimitReason(PrescriptionCode) == kPrescriptionCodeLimitReason);
static_assert(kNegativeTreeCountReason == kPrescriptionCodeLimitReason + 1);

constexpr double kLargestShownTenths = 1e15;

// A converted value of the record and how it is shown: with one decimal where the record keeps its
// decimals, else whole.
struct ConvertedValue {
    double value;
    bool decimals;

    std::string text() const {
        if (!decimals) return std::to_string(static_cast<long long>(value));
        // Too large for tenths to tell anything: its shortest digits, in E notation.
        char out[kOneDecimalTextSize];
        const int length =
            std::fabs(value) < kLargestShownTenths ? FormatOneDecimal(value, out) : FormatShortestNumber(value, out);
        return std::string(out, static_cast<size_t>(length));
    }
};

// The value `record` holds for an integer or decimal attribute, once converted.
ConvertedValue ValueOf(TreeAttribute attribute, const TreeRecord& r, std::string_view text,
                       const ConversionRequest& request) {
    switch (attribute) {
        case PlotId: return {double(r.plotId), false};
        case TreeId: return {double(r.treeId), false};
        case TreeCount: return {TreeCountValue(text, request.option[Slot(TreeCount)]), true};
        case StatusCode: return {double(r.statusCode), false};
        case Dbh: return {r.dbh, true};
        case DbhIncrement: return {double(r.dbhIncrement), false};
        case Height: return {double(r.height), false};
        case TopkillHeight: return {double(r.topkillHeight), false};
        case HeightIncrement: return {r.heightIncrement, true};
        case CrownRatio: return {double(r.crownRatio), false};
        case DamageCode1: return {double(r.damageCode1), false};
        case SeverityCode1: return {double(r.severityCode1), false};
        case DamageCode2: return {double(r.damageCode2), false};
        case SeverityCode2: return {double(r.severityCode2), false};
        case DamageCode3: return {double(r.damageCode3), false};
        case SeverityCode3: return {double(r.severityCode3), false};
        case ValueClass: return {double(r.valueClass), false};
        case PrescriptionCode: return {double(r.prescriptionCode), false};
        case SpeciesCode: break;
    }
    return {0.0, false};
}

// Whether a converted value breaks its attribute's limit (rather than its field's width).
bool AboveLimit(TreeAttribute attribute, double value) {
    const double limit = Info(attribute).upperLimit;
    switch (attribute) {
        case Dbh:
        case HeightIncrement: return !(value < limit);
        case ValueClass: return value > limit && value != kUnstockableValueClass;
        default: return value > limit;
    }
}

}  // namespace

std::string FailureReason(int attributeIndex, std::string_view fieldText, const ConversionRequest& request,
                          const CodeDefinitions& definitions) {
    if (attributeIndex < 0 || attributeIndex >= kAttributeCount) return {};
    const auto attribute = static_cast<TreeAttribute>(attributeIndex);
    const AttributeInfo& info = Info(attribute);
    const std::string name(info.errorName);
    // The attribute's text alone: every other attribute is then empty, which passes.
    FieldTexts texts{};
    texts[attributeIndex] = fieldText;
    TreeNumbers treeNumbers;
    TreeRecord record;
    const bool passes = ConvertFields(texts, request, definitions, &treeNumbers, &record) == ConversionSucceeded;

    if (attribute == SpeciesCode) {
        const std::string code = ShownText(SpeciesCodeText(fieldText, request.option[attributeIndex], definitions));
        if (passes) return FormatResourceString(kEndMarkerReason, {name, code});
        if (SpeciesCodeText(fieldText, request.option[attributeIndex], definitions).size() >
            static_cast<size_t>(info.width)) {
            return FormatResourceString(kSpeciesCodeLimitReason, {code, std::to_string(info.width)});
        }
        const std::string_view translated = SpeciesCodeText(fieldText, request.option[attributeIndex], definitions);
        if (std::any_of(translated.begin(), translated.end(), IsControlByte)) {
            return FormatResourceString(kSpeciesCodeControlReason, {code});
        }
        return {};  // a rule of the species code that has no reason here yet
    }
    const ConvertedValue converted = ValueOf(attribute, record, fieldText, request);
    const std::string value = converted.text();
    if (passes) return FormatResourceString(kEndMarkerReason, {name, value});
    // A number beyond a double, or beyond an int where the attribute is whole (it saturates).
    const bool saturated = std::fabs(converted.value) >= 2147483647.0 && !std::isfinite(ParseDecimal(fieldText));
    if (!std::isfinite(converted.value) || saturated) {
        return FormatResourceString(kTooLargeNumberReason, {name, ShownText(fieldText)});
    }
    if (AboveLimit(attribute, converted.value)) {
        return FormatResourceString(LimitReason(attribute),
                                    {value, std::to_string(info.upperLimit), std::to_string(kUnstockableValueClass)});
    }
    if (attribute == TreeCount) return FormatResourceString(kNegativeTreeCountReason, {value});
    return FormatResourceString(kFieldTooNarrowReason, {value, std::to_string(info.width), name});
}
