#ifndef TALLYFORM_ENGINE_CONVERSIONREPORT_H
#define TALLYFORM_ENGINE_CONVERSIONREPORT_H

#include <cstdint>
#include <string>

#include "engine/ConversionResult.h"

// What the last run did, for the messages that report it.
struct ConversionReport {
    int result = ConversionSucceeded;
    long recordsWritten = 0;
    long failedLine = 0;              // 1-based line of the input that failed, header lines counted
    std::string failedText;           // the failing attribute's text as cut from that line
    std::string failedReason;         // why it failed and what to do (FailureReason)
    std::string failedWarning;        // when a strict run failed it on a questionable value: which one
                                      // ("height: \"2O.5\" read as 2")
    long linesRead = 0;               // the input's lines (or rows) read, header lines counted
    std::string error;                // why a file could not be read or written
    std::string sheetName;            // the worksheet read, for a workbook input
    bool semicolonSeparated = false;  // the input was read in the semicolon dialect
};

// How far a run has come, for a progress display.
struct RunProgress {
    long records = 0;                   // records written so far (in a check: lines checked)
    std::uint64_t inputBytesRead = 0;   // bytes of the input file read so far (of a workbook, of its
                                        // worksheet's expanded text)
    std::uint64_t inputBytesTotal = 0;  // the input's size in the same bytes; 0 when unknown (a pipe)

    // The share of the input read, 0 to 100; -1 when the size is unknown.
    int PercentRead() const {
        if (inputBytesTotal == 0) return -1;
        const std::uint64_t read = inputBytesRead < inputBytesTotal ? inputBytesRead : inputBytesTotal;
        return static_cast<int>(read * 100 / inputBytesTotal);
    }
};

// A run tells its progress observer each time it has written this many more records.
inline constexpr long kProgressInterval = 16384;

#endif
