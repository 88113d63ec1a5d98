/*
 * Collects sheet names into one quoted list and gives it as the detail of the error when the
 * wanted sheet is missing.
 */
#include "workbook/SheetNames.h"

void SheetNames::Add(std::string_view name) {
    if (count_++ >= kListed) return;
    if (!listed_.empty()) listed_ += ", ";
    listed_ += '"';
    listed_ += name;
    listed_ += '"';
}

bool SheetNames::Unknown(std::string_view wanted, WorkbookError* error) const {
    std::string names = listed_;
    // After 23 names this adds "and 3 more".
    if (count_ > kListed) names += " and " + std::to_string(count_ - kListed) + " more";
    return error->SetWith(WorkbookProblem::UnknownSheet, std::string(wanted), names);
}
