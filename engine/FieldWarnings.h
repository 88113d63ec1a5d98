#ifndef TALLYFORM_ENGINE_FIELDWARNINGS_H
#define TALLYFORM_ENGINE_FIELDWARNINGS_H

#include <string>
#include <vector>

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
};

// One questionable value of a record.
struct FieldWarning {
    int attribute = 0;     // the index of the attribute
    WarningKind kind = WarningKind::ReadAs;
    std::string fieldText; // the text as cut (for a translated code: as translated)
    double value = 0.0;    // the number read (ReadAs, Negative), or the value after units (TooLarge)
};

// The questionable values of the record that `texts` converted to, `record` (whose conversion
// passed), with the request's options and `definitions`' translations, in attribute order;
// appended to `*warnings`. Returns how many it appended.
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
    // them while fewer than `listLimit` are.
    void Add(long lineNumber, const FieldTexts& texts, const ConversionRequest& request,
             const CodeDefinitions& definitions, const TreeRecord& record, size_t listLimit);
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
    std::vector<FieldWarning> found_;  // the line's, reused
};

// The warning as the check lists it after the attribute's name: "\"2O.5\" read as 2".
std::string WarningText(const FieldWarning& warning);

#endif
