#ifndef TALLYFORM_ENGINE_CHECKREPORT_H
#define TALLYFORM_ENGINE_CHECKREPORT_H

#include <cstddef>
#include <string>
#include <vector>

#include "engine/ConversionResult.h"
#include "engine/FieldWarnings.h"

// One line that would fail.
struct FailingLine {
    long lineNumber = 0;     // 1-based, header lines counted, as in the failure detail of Process
    int attribute = 0;       // the index of the attribute that failed
    std::string fieldText;   // the failing attribute's text as cut from the line
};

inline constexpr std::size_t kCheckListLimit = 1000;

// What a check found.
struct CheckReport {
    int result = ConversionSucceeded;  // ConversionSucceeded once the input was read to its end,
                                       // else ConversionInputFailed or ConversionCancelled
    long recordsChecked = 0;           // the lines converted or failing, header lines not counted
    long failingLines = 0;             // every failing line, listed or not
    std::vector<FailingLine> listed;   // the first `listLimit` failing lines, in input order
    WarningTally questionable;         // the questionable values of the lines that convert, the first
                                       // `listLimit` listed
    std::string error;                 // why the input could not be read
    bool semicolonSeparated = false;   // the input was read in the semicolon dialect
};

#endif
