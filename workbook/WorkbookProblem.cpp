/*
 * Keeps the first problem of a workbook read and turns it into a message. Set and SetWith record a
 * problem with its detail or arguments, and Message later finds the text through TextOf. A later
 * problem changes nothing, so the cause is not covered by what follows from it.
 */
#include "workbook/WorkbookProblem.h"

#include <array>
#include <utility>

#include "text/StringTable.h"

namespace {

// The message of each problem, by its id in the string table.
struct ProblemText {
    WorkbookProblem problem;
    int text;
};

constexpr std::array<ProblemText, 12> kProblemTexts = {{
    {WorkbookProblem::CannotOpen, kWorkbookCannotOpen},
    {WorkbookProblem::Damaged, kWorkbookDamaged},
    {WorkbookProblem::Protected, kWorkbookProtected},
    {WorkbookProblem::NotSpreadsheet, kWorkbookNotSpreadsheet},
    {WorkbookProblem::NoWorksheet, kWorkbookNoWorksheet},
    {WorkbookProblem::TooLarge, kWorkbookTooLarge},
    {WorkbookProblem::ExpandsTooMuch, kWorkbookExpandsTooMuch},
    {WorkbookProblem::TooManyRows, kWorkbookTooManyRows},
    {WorkbookProblem::OutOfMemory, kWorkbookOutOfMemory},
    {WorkbookProblem::TooManyTexts, kWorkbookTooManyTexts},
    {WorkbookProblem::UnknownSheet, kWorkbookUnknownSheet},
    {WorkbookProblem::FormulaWithoutResult, kWorkbookFormulaWithoutResult},
}};

int TextOf(WorkbookProblem problem) {
    for (const ProblemText& entry : kProblemTexts) {
        if (entry.problem == problem) return entry.text;
    }
    // Reached for None, which has no row above. A problem added to the enum needs a row too, or
    // WorkbookProblemText gives an empty text for it.
    return 0;
}

}  // namespace

std::string_view WorkbookProblemText(WorkbookProblem problem) {
    const int text = TextOf(problem);
    return text != 0 ? LoadResourceString(text) : std::string_view();
}

bool WorkbookError::Set(WorkbookProblem problem, std::string detail) {
    if (problem_ == WorkbookProblem::None) {
        problem_ = problem;
        detail_ = std::move(detail);
    }
    return false;
}

bool WorkbookError::SetWith(WorkbookProblem problem, std::string first, std::string second) {
    // Tested here as well as in Set: without it a second problem would leave problem_ alone but
    // replace second_ and formatted_.
    if (problem_ == WorkbookProblem::None) {
        Set(problem, std::move(first));
        second_ = std::move(second);
        formatted_ = true;
    }
    return false;
}

std::string WorkbookError::Message() const {
    // The arguments are placed inside the text, so they are not appended in parentheses as a plain
    // detail is.
    if (formatted_) return FormatResourceString(TextOf(problem_), {detail_, second_});
    std::string message(WorkbookProblemText(problem_));
    if (!detail_.empty()) message += " (" + detail_ + ")";
    return message;
}
