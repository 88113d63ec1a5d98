#ifndef TALLYFORM_ENGINE_CONVERSIONREQUEST_H
#define TALLYFORM_ENGINE_CONVERSIONREQUEST_H

#include <array>
#include <string>

#include "base/TreeAttribute.h"

// One table of the request: a value per attribute slot; the spare twentieth slot stays 0.
using AttributeTable = std::array<int, kAttributeSlots>;

// Everything one conversion run needs, rebuilt from the form by every Process command.
// Positions are 1-based; -1 marks a position that is not read.
struct ConversionRequest {
    std::string inputFileName;
    std::string sheetName;  // of a workbook input, the worksheet read; empty for the first visible one
    std::string outputFileName;
    int inputFormat = NoInputFormat;
    int headerLineCount = 0;
    AttributeTable fieldNumber{};  // field of a delimited line
    AttributeTable beginColumn{};  // first column of a column-formatted line
    AttributeTable endColumn{};    // last column (inclusive)
    AttributeTable include{};      // the row's include flag
    AttributeTable option{};       // unit, scale or use-definitions choice of the row
};

#endif
