/*
 * Holds the first problem met while reading a workbook and words it for the user.
 * WorkbookError::Set stores the problem with an optional detail, and Message joins the sentence
 * from the table with that detail.
 */
#include "engine/WorkbookProblem.h"

#include <array>
#include <utility>

namespace {

struct ProblemText {
    WorkbookProblem problem;
    std::string_view text;
};

// Looked up by value, so the order of the entries is free. A new problem needs an entry here and a
// larger array size; without an entry its text is empty.
constexpr std::array<ProblemText, 10> kProblemTexts = {{
    {WorkbookProblem::None, ""},
    {WorkbookProblem::CannotOpen, "The spreadsheet could not be opened."},
    {WorkbookProblem::Damaged, "The spreadsheet is damaged and cannot be read."},
    {WorkbookProblem::Protected,
     "The spreadsheet is protected by a password. Save a copy without the password and read that copy."},
    {WorkbookProblem::NotSpreadsheet,
     "The file is neither an .xlsx nor an .ods spreadsheet. Save it as one of these, or as CSV."},
    {WorkbookProblem::NoWorksheet, "The spreadsheet has no worksheet to read."},
    {WorkbookProblem::TooLarge, "The spreadsheet is too large to read: its contents expand to more than 1 GB."},
    {WorkbookProblem::ExpandsTooMuch,
     "The spreadsheet is not read: its contents expand to more than 200 times their packed size, as only a "
     "damaged or malicious file does."},
    {WorkbookProblem::TooManyRows, "The worksheet has more than 1,048,576 rows."},
    {WorkbookProblem::OutOfMemory, "There is not enough memory to read the spreadsheet."},
}};

}  // namespace

std::string_view WorkbookProblemText(WorkbookProblem problem) {
    for (const ProblemText& entry : kProblemTexts) {
        if (entry.problem == problem) return entry.text;
    }
    return {};
}

// The first problem wins, so a failure that follows from it cannot hide the cause. The result is
// always false, which lets a failing function record and return in one statement.
bool WorkbookError::Set(WorkbookProblem problem, std::string detail) {
    if (problem_ == WorkbookProblem::None) {
        problem_ = problem;
        detail_ = std::move(detail);
    }
    return false;
}

std::string WorkbookError::Message() const {
    std::string message(WorkbookProblemText(problem_));
    // The detail follows the full sentence in parentheses: "The spreadsheet could not be opened.
    // (detail)".
    if (!detail_.empty()) message += " (" + detail_ + ")";
    return message;
}
