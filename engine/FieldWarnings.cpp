#include "engine/FieldWarnings.h"

#include <cctype>

#include "base/NumberText.h"
#include "base/ShownText.h"
#include "base/TreeAttribute.h"
#include "settings/FormSettings.h"
#include "text/StringTable.h"

namespace {

using enum TreeAttribute;

// The largest values a tree has, and more: a DBH in inches, a height in feet, a crown in percent.
constexpr double kLargestTreeDbh = 400.0;
constexpr int kLargestTreeHeight = 400;
constexpr int kLargestCrownPercent = 100;

// The texts that stand for a value not measured: empty, NA, N/A, NULL (any letter case), "." and
// "-", with blanks around them.
bool IsMissingMarker(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return true;
    text = text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "na" || lower == "n/a" || lower == "null" || lower == "." || lower == "-";
}

// Whether `rest`, what follows an integer, is nothing a reader would take for more of the number:
// trailing blanks, or a point and zeros ("45.0", "45.").
bool NothingMore(std::string_view rest, bool decimal) {
    size_t i = 0;
    if (!decimal && i < rest.size() && rest[i] == '.') {
        ++i;
        while (i < rest.size() && rest[i] == '0') ++i;
    }
    while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t' || rest[i] == '\r')) ++i;
    return i == rest.size();
}

// Every attribute but the species code is a number; these are read with a decimal parse.
bool IsDecimal(TreeAttribute attribute) {
    return attribute == TreeCount || attribute == Dbh || attribute == DbhIncrement || attribute == Height ||
           attribute == TopkillHeight || attribute == HeightIncrement;
}

class Finder {
public:
    Finder(std::vector<FieldWarning>* warnings) : warnings_(warnings) {}

    void Add(TreeAttribute attribute, WarningKind kind, std::string_view text, double value) {
        warnings_->push_back({Slot(attribute), kind, std::string(text), value});
        ++added_;
    }

    // The warnings of a text as it is parsed: what the parse ignored, no number, a negative value.
    void Number(TreeAttribute attribute, std::string_view text) {
        const bool decimal = IsDecimal(attribute);
        const size_t length = LeadingNumberLength(text, decimal);
        if (length == 0) {
            if (!IsMissingMarker(text)) {
                Add(attribute, WarningKind::NotANumber, text, 0.0);
            } else if (attribute == Dbh) {
                Add(attribute, WarningKind::Empty, text, 0.0);
            }
            return;
        }
        const double value = decimal ? ParseDecimal(text) : ParseLeadingInteger(text);
        if (!NothingMore(text.substr(length), decimal)) Add(attribute, WarningKind::ReadAs, text, value);
        if (value < 0.0) Add(attribute, WarningKind::Negative, text, value);
    }

    int added() const { return added_; }

private:
    std::vector<FieldWarning>* warnings_;
    int added_ = 0;
};

}  // namespace

int FindWarnings(const FieldTexts& texts, const ConversionRequest& request, const CodeDefinitions& definitions,
                 const TreeRecord& record, std::vector<FieldWarning>* warnings) {
    Finder found(warnings);
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        const auto attribute = static_cast<TreeAttribute>(slot);
        if (request.include[slot] == 0 && !IsRequired(attribute)) continue;
        std::string_view text = texts[slot];
        const bool translated = request.option[slot] != 0;
        if (attribute == SpeciesCode) {
            if (translated) text = definitions.TranslateSpecies(text);
            if (IsMissingMarker(text)) found.Add(attribute, WarningKind::Empty, text, 0.0);
            continue;
        }
        if (attribute == StatusCode && translated) text = definitions.TranslateStatus(text);
        if (attribute == ValueClass && translated) text = definitions.TranslateValueClass(text);
        found.Number(attribute, text);
    }
    const auto read = [&](TreeAttribute attribute) { return request.include[Slot(attribute)] != 0 || IsRequired(attribute); };
    if (read(CrownRatio) && request.option[Slot(CrownRatio)] == ChoiceValue(CrownRatioUnit::Percent) &&
        ParseLeadingInteger(texts[Slot(CrownRatio)]) > kLargestCrownPercent) {
        found.Add(CrownRatio, WarningKind::TooLarge, texts[Slot(CrownRatio)], ParseLeadingInteger(texts[Slot(CrownRatio)]));
    }
    if (record.dbh >= kLargestTreeDbh) found.Add(Dbh, WarningKind::TooLarge, texts[Slot(Dbh)], record.dbh);
    if (record.height >= kLargestTreeHeight) found.Add(Height, WarningKind::TooLarge, texts[Slot(Height)], record.height);
    if (record.topkillHeight >= kLargestTreeHeight) {
        found.Add(TopkillHeight, WarningKind::TooLarge, texts[Slot(TopkillHeight)], record.topkillHeight);
    }
    return found.added();
}

void WarningTally::Add(long lineNumber, const FieldTexts& texts, const ConversionRequest& request,
                       const CodeDefinitions& definitions, const TreeRecord& record, size_t listLimit) {
    found_.clear();
    const int found = FindWarnings(texts, request, definitions, record, &found_);
    if (found == 0) [[likely]] return;
    warnings += found;
    ++lines;
    for (FieldWarning& warning : found_) List({lineNumber, std::move(warning)}, listLimit);
}

std::string WarningText(const FieldWarning& warning) {
    char number[kShortestNumberSize];
    const std::string value(number, static_cast<size_t>(FormatShortestNumber(warning.value, number)));
    const std::string text = ShownText(warning.fieldText);
    switch (warning.kind) {
        case WarningKind::ReadAs: return FormatResourceString(kWarningReadAs, {text, value});
        case WarningKind::NotANumber: return FormatResourceString(kWarningNotANumber, {text});
        case WarningKind::Empty: return std::string(LoadResourceString(kWarningEmpty));
        case WarningKind::Negative: return FormatResourceString(kWarningNegative, {text});
        case WarningKind::TooLarge: return FormatResourceString(kWarningTooLarge, {text, value});
    }
    return {};
}
