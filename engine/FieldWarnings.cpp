/*
 * Judges the texts and values of records that already converted, and words what looks wrong about
 * them. The WarningFinder constructor decides once how each attribute read is judged. Find then
 * goes through the texts unless the record is quiet, and checks the converted sizes in either
 * case. WarningTally::AddFound collects one line's results in a reused buffer, counts them and
 * passes them on for listing. The text functions at the end turn a warning into a message from the
 * string table.
 */
#include "engine/FieldWarnings.h"

#include <cctype>

#include "base/NumberText.h"
#include "base/ShownText.h"
#include "base/TreeAttribute.h"
#include "settings/FormSettings.h"
#include "text/StringTable.h"

namespace {

using enum TreeAttribute;

// The texts that stand for a value not measured: empty, NA, N/A, NULL (any letter case), "." and
// "-", with blanks around them.
bool IsMissingMarker(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    // A blank or empty text ends here, so the trimming below can count on at least one character
    // to keep.
    if (first == std::string_view::npos) return true;
    text = text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
    // The longest marker, "null", has four letters; this test also keeps the loop within the
    // bounds of `lower`.
    if (text.size() > 4) return false;
    char lower[4];
    for (size_t i = 0; i < text.size(); ++i)
        lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    const std::string_view word(lower, text.size());
    return word == "na" || word == "n/a" || word == "null" || word == "." || word == "-";
}

// Whether `rest`, what follows an integer, is nothing a reader would take for more of the number:
// trailing blanks, or a point and zeros ("45.0", "45.").
bool NothingMore(std::string_view rest, bool decimal) {
    // An integer parse stops at the point, so "45.0" leaves ".0", which is accepted, while "45.5"
    // leaves ".5", where the 5 remains and the result is false. A decimal parse has taken its own
    // point already, so another one counts as leftover text.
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

// Copies the text, so the warning doesn't depend on the line buffer that the view points into.
void Add(std::vector<FieldWarning>* warnings, TreeAttribute attribute, WarningKind kind, std::string_view text,
         double value) {
    warnings->push_back({Slot(attribute), kind, std::string(text), value});
}

}  // namespace

WarningFinder::WarningFinder(const ConversionRequest& request, int inputFormat, const CodeDefinitions& definitions)
    : definitions_(definitions) {
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        const auto attribute = static_cast<TreeAttribute>(slot);
        // A required attribute is judged even when the request leaves it out. Going up by slot
        // puts read_, and so the warnings, in attribute order.
        if (request.include[slot] == 0 && !IsRequired(attribute)) continue;
        const bool translated = request.option[slot] != 0;
        Reading reading = IsDecimal(attribute) ? Reading::Decimal : Reading::Integer;
        if (attribute == SpeciesCode) reading = Reading::Species;
        if (attribute == StatusCode && translated) reading = Reading::TranslatedStatus;
        if (attribute == ValueClass && translated) reading = Reading::TranslatedValue;
        read_.push_back({slot, reading});
        // The cutter fills the texts of the included attributes that have a field number.
        if (inputFormat == Delimited && request.include[slot] != 0 && request.fieldNumber[slot] > lastField_) {
            // The comparison is strict, so of two attributes reading the same highest field the
            // first keeps the slot: with fields 3, 7 and 7 it is the second attribute, and
            // lastField_ is 7.
            lastField_ = request.fieldNumber[slot];
            lastFieldSlot_ = slot;
        }
    }
    // Only a crown ratio given in percent can be checked against 100; in other units
    // CrownPercentAbove gives 0.
    crownPercent_ = request.include[Slot(CrownRatio)] != 0 &&
                    request.option[Slot(CrownRatio)] == ChoiceValue(CrownRatioUnit::Percent);
}

void WarningFinder::FindInText(const FieldTexts& texts, ReadSlot read, std::vector<FieldWarning>* warnings) const {
    const auto attribute = static_cast<TreeAttribute>(read.slot);
    std::string_view text = texts[read.slot];
    // A code that no definition lists is left as it is: it is questionable unless it is a number.
    bool unlisted = false;
    if (read.reading == Reading::TranslatedStatus || read.reading == Reading::TranslatedValue) {
        const std::string_view translated = read.reading == Reading::TranslatedStatus
                                                ? definitions_.TranslateStatus(text)
                                                : definitions_.TranslateValueClass(text);
        // Compares the address and not the characters: getting the same view back means that
        // nothing was translated, whereas a definition that gives a code the same spelling in its
        // own storage still counts as listed.
        unlisted = translated.data() == text.data() && translated.size() == text.size();
        text = translated;
    }
    const bool decimal = read.reading == Reading::Decimal;
    const size_t length = LeadingNumberLength(text, decimal);
    if (length == 0) {
        if (!IsMissingMarker(text)) {
            // Without a number, a missing marker is reported for the DBH alone; other attributes
            // may be left unmeasured without a warning.
            Add(warnings, attribute, unlisted ? WarningKind::UnknownCode : WarningKind::NotANumber, text, 0.0);
        } else if (attribute == Dbh) {
            Add(warnings, attribute, WarningKind::Empty, text, 0.0);
        }
        return;
    }
    const double value = decimal ? ParseDecimal(text) : ParseLeadingInteger(text);
    // The two checks are independent, so one text can get both warnings: "-5x" is read as -5 with
    // text left over, and is negative too.
    if (!NothingMore(text.substr(length), decimal)) Add(warnings, attribute, WarningKind::ReadAs, text, value);
    if (value < 0.0) Add(warnings, attribute, WarningKind::Negative, text, value);
}

int WarningFinder::Find(const FieldTexts& texts, const TreeRecord& record, std::vector<FieldWarning>* warnings) const {
    const size_t before = warnings->size();
    // Quiet texts skip this whole block, but not the size checks after it: a plain "450" for a
    // height has nothing odd in its text and is still too large.
    if (!TextsQuiet(texts, record)) {
        // The cutter leaves the text of a field that the line does not have null.
        if (lastFieldSlot_ >= 0 && texts[lastFieldSlot_].data() == nullptr) {
            warnings->push_back(
                {lastFieldSlot_, WarningKind::FewerFields, std::string(), static_cast<double>(lastField_)});
        }
        for (const ReadSlot read : read_) {
            if (read.reading == Reading::Species) {
                // The record holds the code after its translation.
                const std::string_view code(record.speciesCode, static_cast<size_t>(record.speciesLength));
                if (IsMissingMarker(code)) Add(warnings, SpeciesCode, WarningKind::Empty, code, 0.0);
                continue;
            }
            FindInText(texts, read, warnings);
        }
    }
    if (const int percent = CrownPercentAbove(texts, record); percent != 0) {
        Add(warnings, CrownRatio, WarningKind::TooLarge, texts[Slot(CrownRatio)], percent);
    }
    // These limits apply to the record's values, after units, while the warning shows the text as
    // it was cut. A value of exactly 400 is reported.
    if (record.dbh >= kLargestTreeDbh) Add(warnings, Dbh, WarningKind::TooLarge, texts[Slot(Dbh)], record.dbh);
    if (record.height >= kLargestTreeHeight) {
        Add(warnings, Height, WarningKind::TooLarge, texts[Slot(Height)], record.height);
    }
    if (record.topkillHeight >= kLargestTreeHeight) {
        Add(warnings, TopkillHeight, WarningKind::TooLarge, texts[Slot(TopkillHeight)], record.topkillHeight);
    }
    // The caller's vector may already hold warnings, so the count is the growth and not the size.
    return static_cast<int>(warnings->size() - before);
}

int FindWarnings(const FieldTexts& texts, const ConversionRequest& request, const CodeDefinitions& definitions,
                 const TreeRecord& record, std::vector<FieldWarning>* warnings) {
    // Builds a finder for a single record; a loop over many records should keep one WarningFinder
    // instead of repeating the constructor's work.
    return WarningFinder(request, definitions).Find(texts, record, warnings);
}

int WarningTally::AddFound(long lineNumber, const FieldTexts& texts, const WarningFinder& finder,
                           const TreeRecord& record, size_t listLimit) {
    // Find appends, so the earlier line's warnings have to go first; clearing keeps the vector's
    // storage for the next line.
    found_.clear();
    const int found = finder.Find(texts, record, &found_);
    if (found == 0) return 0;
    // The counts grow whatever the list limit is: a line with three warnings adds 3 here and 1 to
    // `lines`, even when List takes none of them.
    warnings += found;
    ++lines;
    for (const FieldWarning& warning : found_) List({lineNumber, warning}, listLimit);
    return found;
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
        case WarningKind::UnknownCode:
            // FindInText gives this kind only to translated status and value class codes, so
            // whatever isn't the status is the value class.
            return FormatResourceString(
                warning.attribute == Slot(StatusCode) ? kWarningUnknownStatus : kWarningUnknownValueClass, {text});
        case WarningKind::FewerFields: return FormatResourceString(kWarningFewerFields, {value});
    }
    return {};
}

std::string NamedWarningText(const FieldWarning& warning) {
    return std::string(WarningAttributeName(warning)) + ": " + WarningText(warning);
}

std::string_view WarningAttributeName(const FieldWarning& warning) {
    // Has to come before the attribute lookup: this warning carries the slot that reads the
    // highest field, yet it concerns the whole line.
    if (warning.kind == WarningKind::FewerFields) return LoadResourceString(kWarningFieldsName);
    return kAttributes[warning.attribute].errorName;
}
