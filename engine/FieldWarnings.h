#ifndef TALLYFORM_ENGINE_FIELDWARNINGS_H
#define TALLYFORM_ENGINE_FIELDWARNINGS_H

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/NumberText.h"
#include "base/TreeAttribute.h"
#include "definitions/CodeDefinitions.h"
#include "engine/ConversionRequest.h"
#include "engine/LineCutter.h"
#include "engine/TreeRecord.h"

// What is questionable about one value of a record that converts: it converts as the rules say,
// but probably not as the crew meant.
enum class WarningKind {
    ReadAs,       // text after the number that the parse ignored: read as `value`
    NotANumber,   // a text with no number at all, other than a missing marker
    Empty,        // a missing species code or DBH
    Negative,     // a value below zero, as read (before units)
    TooLarge,     // larger than any tree: a crown ratio over 100 %, a DBH or height of 400 and more
    UnknownCode,  // a status or value code that no definition lists and that is no number either
    FewerFields,  // a delimited line that ends before the highest field the form reads
};

// One questionable value of a record.
struct FieldWarning {
    int attribute = 0;  // the index of the attribute; for FewerFields, of the one that reads the
                        // highest field
    WarningKind kind = WarningKind::ReadAs;
    std::string fieldText;  // the text as cut (for a translated code: as translated)
    double value = 0.0;     // the number read (ReadAs, Negative), the value after units (TooLarge),
                            // the highest field number read (FewerFields)
};

// Finds the questionable values of the records of one run, as the run's request reads them and
// with its definitions' translations. Built once for a run (or each thread of it); the request and
// the definitions outlive it and stay unchanged.
class WarningFinder {
public:
    // A finder for lines cut as `inputFormat` says (Delimited, else by columns).
    WarningFinder(const ConversionRequest& request, int inputFormat, const CodeDefinitions& definitions);
    WarningFinder(const ConversionRequest& request, const CodeDefinitions& definitions)
        : WarningFinder(request, request.inputFormat, definitions) {}

    // Appends the questionable values of the record that `texts` (as a LineCutter cut them)
    // converted to, `record` (whose conversion passed), to `*warnings`: first the line's own (too
    // few fields), then each attribute's in attribute order. Returns how many it appended.
    int Find(const FieldTexts& texts, const TreeRecord& record, std::vector<FieldWarning>* warnings) const;

    // Whether Find finds nothing, told cheaply: its texts are quiet (TextsQuiet) and no value is
    // larger than any tree.
    bool Quiet(const FieldTexts& texts, const TreeRecord& record) const {
        return TextsQuiet(texts, record) && record.dbh < kLargestTreeDbh && record.height < kLargestTreeHeight &&
               record.topkillHeight < kLargestTreeHeight && CrownPercentAbove(texts, record) == 0;
    }

private:
    // The largest values a tree has, and more: a DBH in inches, a height in feet, a crown in percent.
    static constexpr double kLargestTreeDbh = 400.0;
    static constexpr int kLargestTreeHeight = 400;
    static constexpr int kLargestCrownPercent = 100;
    // The crown class of every percent above 80, and so of those above kLargestCrownPercent.
    static constexpr int kLargestCrownClass = Info(TreeAttribute::CrownRatio).upperLimit;

    // Whether no text of the record is questionable, told without reading them again: the
    // conversion found each number text plain (record.textsPlain), and the line has every field,
    // the DBH is not 0 (so its text is neither empty nor a point) and the species code has no
    // missing marker. False only says that each text must be looked at.
    bool TextsQuiet(const FieldTexts& texts, const TreeRecord& record) const {
        static_assert(IsRequired(TreeAttribute::Dbh) && IsRequired(TreeAttribute::SpeciesCode));  // always read
        return record.textsPlain && (lastFieldSlot_ < 0 || texts[lastFieldSlot_].data() != nullptr) &&
               record.dbh != 0.0 && SurelyNoMarker(record);
    }
    // The crown ratio in percent of a record whose percent is above kLargestCrownPercent, else 0.
    int CrownPercentAbove(const FieldTexts& texts, const TreeRecord& record) const {
        // A percent of the largest class is 81 or more.
        if (!crownPercent_ || record.crownRatio != kLargestCrownClass) [[likely]]
            return 0;
        const int percent = ParseLeadingInteger(texts[Slot(TreeAttribute::CrownRatio)]);
        return percent > kLargestCrownPercent ? percent : 0;
    }
    // Whether the record's species code, as translated, starts with a byte no missing marker starts
    // with (a blank, N, a point or a minus sign).
    static bool SurelyNoMarker(const TreeRecord& record) {
        return record.speciesLength != 0 && !kMarkerStarts[static_cast<unsigned char>(record.speciesCode[0])];
    }
    static constexpr std::array<bool, 256> kMarkerStarts = [] {
        std::array<bool, 256> starts{};
        for (const char c : {' ', '\t', '\r', 'n', 'N', '.', '-'}) starts[static_cast<unsigned char>(c)] = true;
        return starts;
    }();

    // How an attribute's text is judged.
    enum class Reading : unsigned char { Integer, Decimal, Species, TranslatedStatus, TranslatedValue };
    struct ReadSlot {
        int slot;
        Reading reading;
    };
    // Appends the questionable values of the text of `read` to `*warnings`.
    void FindInText(const FieldTexts& texts, ReadSlot read, std::vector<FieldWarning>* warnings) const;

    const CodeDefinitions& definitions_;
    std::vector<ReadSlot> read_;  // every attribute the request reads, in attribute order
    int lastFieldSlot_ = -1;      // delimited: the slot that reads the highest field
    long lastField_ = 0;
    bool crownPercent_ = false;
};

// The questionable values of one record, as WarningFinder(request, definitions).Find gives them.
int FindWarnings(const FieldTexts& texts, const ConversionRequest& request, const CodeDefinitions& definitions,
                 const TreeRecord& record, std::vector<FieldWarning>* warnings);

// One questionable value and its line.
struct LineWarning {
    long lineNumber = 0;  // 1-based, header lines counted
    FieldWarning warning;
};

// The questionable values of a run's lines: every one counted, the first ones listed.
struct WarningTally {
    long warnings = 0;
    long lines = 0;                   // lines with at least one
    std::vector<LineWarning> listed;  // in line order, up to the run's list limit (less those
                                      // handed on and cleared since)
    size_t listedCount = 0;           // every one listed, handed on or not

    // Finds and counts the warnings of line `lineNumber`, which converted into `record`, listing
    // them while fewer than `listLimit` are. Returns how many it found.
    int Add(long lineNumber, const FieldTexts& texts, const WarningFinder& finder, const TreeRecord& record,
            size_t listLimit) {
        if (finder.Quiet(texts, record)) [[likely]]
            return 0;
        return AddFound(lineNumber, texts, finder, record, listLimit);
    }
    // The warnings of the line Add was last given, listed or not.
    const std::vector<FieldWarning>& lastFound() const { return found_; }
    // Lists `warning`, already counted elsewhere, while fewer than `listLimit` are.
    void List(LineWarning warning, size_t listLimit) {
        if (listedCount >= listLimit) return;
        ++listedCount;
        listed.push_back(std::move(warning));
    }
    // Counts those of `part`, the tally of the lines that come next, without listing them.
    void Count(const WarningTally& part) {
        warnings += part.warnings;
        lines += part.lines;
    }

private:
    // Add for a line that is not quiet.
    int AddFound(long lineNumber, const FieldTexts& texts, const WarningFinder& finder, const TreeRecord& record,
                 size_t listLimit);

    std::vector<FieldWarning> found_;  // the line's, reused
};

// What a conversion does about the questionable values of the records it converts.
struct WarningCollection {
    WarningTally* tally = nullptr;  // counts them, cleared at the start of each run (null: none are
                                    // looked for); the caller keeps it alive meanwhile
    size_t listLimit = 0;           // how many of the first ones the tally lists
    bool strict = false;            // the first one fails its record as its attribute would, and
                                    // the run ends there
};

// The warning as the check lists it after the attribute's name: "\"2O.5\" read as 2".
std::string WarningText(const FieldWarning& warning);
// The name the check gives the warning's attribute: its error name ("dbh"), or "fields" for the
// line's own warning.
std::string_view WarningAttributeName(const FieldWarning& warning);
// Both: "height: \"2O.5\" read as 2".
std::string NamedWarningText(const FieldWarning& warning);

#endif
