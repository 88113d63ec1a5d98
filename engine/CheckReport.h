#ifndef TALLYFORM_ENGINE_CHECKREPORT_H
#define TALLYFORM_ENGINE_CHECKREPORT_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/ConversionResult.h"
#include "engine/FieldWarnings.h"

// One line that would fail.
struct FailingLine {
    long lineNumber = 0;      // 1-based, header lines counted, as in the failure detail of Process
    int attribute = 0;        // the index of the attribute that failed
    std::string fieldText;    // the failing attribute's text as cut from the line
    std::string reason = {};  // why it fails and what to do (FailureReason), filled as it is listed
};

inline constexpr std::size_t kCheckListLimit = 1000;

// Takes each listed failing line and questionable value as the check finds it, in input order, on
// the thread that runs the check. A check with an observer keeps none of them.
struct CheckListObserver {
    std::function<void(const FailingLine&)> failing;
    std::function<void(const LineWarning&)> warning;
};

// What a check found.
struct CheckReport {
    int result = ConversionSucceeded;  // ConversionSucceeded once the input was read to its end,
                                       // else ConversionInputFailed or ConversionCancelled
    long recordsChecked = 0;           // the lines converted or failing, header lines not counted
    long failingLines = 0;             // every failing line, listed or not
    std::vector<FailingLine> listed;   // the first `listLimit` failing lines, in input order, unless
                                       // they went to an observer
    std::size_t listedCount = 0;       // the failing lines listed, kept or observed
    WarningTally questionable;         // the questionable values of the lines that convert: every
                                       // one counted, the first `listLimit` listed, kept or observed
    std::string error;                 // why the input could not be read
    std::string sheetName;             // the worksheet read, for a workbook input
    bool semicolonSeparated = false;   // the input was read in the semicolon dialect

    // Lists `line`: hands it to `observer` when there is one, else keeps it.
    void List(FailingLine line, const CheckListObserver& observer) {
        ++listedCount;
        if (observer.failing) {
            observer.failing(line);
        } else {
            listed.push_back(std::move(line));
        }
    }

    // Hands the questionable values listed since the last call to `observer`, when it takes them.
    void PassOnWarnings(const CheckListObserver& observer) {
        if (!observer.warning) return;
        for (const LineWarning& warning : questionable.listed) observer.warning(warning);
        questionable.listed.clear();
    }
};

#endif
