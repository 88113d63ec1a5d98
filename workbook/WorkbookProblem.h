#ifndef TALLYFORM_WORKBOOK_WORKBOOKPROBLEM_H
#define TALLYFORM_WORKBOOK_WORKBOOKPROBLEM_H

#include <string>
#include <string_view>

// Why a workbook could not be read. Each problem has one message in the user's words, in the string
// table (WorkbookProblem.cpp says which).
enum class WorkbookProblem {
    None,
    CannotOpen,      // the file could not be opened or read
    Damaged,         // the archive or its XML is broken, or a part is missing or wrong
    Protected,       // encrypted with a password
    NotSpreadsheet,  // an archive or compound file that is neither an .xlsx nor an .ods workbook
    NoWorksheet,     // a workbook without a worksheet to read
    TooLarge,        // the parts expand beyond WorkbookExpandedLimit
    ExpandsTooMuch,  // a part expands beyond kWorkbookExpansionRatio times its packed size
    TooManyRows,     // a row with text beyond kWorkbookRowLimit
    OutOfMemory,
    TooManyTexts,          // the shared strings pass their limit (the argument: the limit)
    UnknownSheet,          // no sheet has the name asked for (the arguments: the name, the sheets)
    FormulaWithoutResult,  // a formula cell saved without its result (the argument: the cell)
};

// The message for `problem`; empty for None.
std::string_view WorkbookProblemText(WorkbookProblem problem);

// The first problem met while reading a workbook, with a detail for the curious (the part and line
// of broken XML, the system's reason a file could not be read). Shared by the parts of one reader.
class WorkbookError {
public:
    // Records the problem unless one is already recorded (the first one is the cause). Returns false,
    // so that a failing step can end with `return error->Set(...)`.
    bool Set(WorkbookProblem problem, std::string detail = {});
    // Records a problem whose message has arguments (%1, %2), which are its detail.
    bool SetWith(WorkbookProblem problem, std::string first, std::string second = {});

    bool failed() const { return problem_ != WorkbookProblem::None; }
    WorkbookProblem problem() const { return problem_; }
    const std::string& detail() const { return detail_; }
    // The message, followed by the detail in parentheses when there is one.
    std::string Message() const;

private:
    WorkbookProblem problem_ = WorkbookProblem::None;
    std::string detail_;
    std::string second_;      // the second argument
    bool formatted_ = false;  // detail_ and second_ are the arguments of the message
};

#endif
