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

constexpr std::array<ProblemText, 9> kProblemTexts = {{
    {WorkbookProblem::CannotOpen, kWorkbookCannotOpen},
    {WorkbookProblem::Damaged, kWorkbookDamaged},
    {WorkbookProblem::Protected, kWorkbookProtected},
    {WorkbookProblem::NotSpreadsheet, kWorkbookNotSpreadsheet},
    {WorkbookProblem::NoWorksheet, kWorkbookNoWorksheet},
    {WorkbookProblem::TooLarge, kWorkbookTooLarge},
    {WorkbookProblem::ExpandsTooMuch, kWorkbookExpandsTooMuch},
    {WorkbookProblem::TooManyRows, kWorkbookTooManyRows},
    {WorkbookProblem::OutOfMemory, kWorkbookOutOfMemory},
}};

}  // namespace

std::string_view WorkbookProblemText(WorkbookProblem problem) {
    for (const ProblemText& entry : kProblemTexts) {
        if (entry.problem == problem) return LoadResourceString(entry.text);
    }
    return {};
}

bool WorkbookError::Set(WorkbookProblem problem, std::string detail) {
    if (problem_ == WorkbookProblem::None) {
        problem_ = problem;
        detail_ = std::move(detail);
    }
    return false;
}

std::string WorkbookError::Message() const {
    std::string message(WorkbookProblemText(problem_));
    if (!detail_.empty()) message += " (" + detail_ + ")";
    return message;
}
