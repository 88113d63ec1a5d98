#ifndef TALLYFORM_WORKBOOK_SHEETNAMES_H
#define TALLYFORM_WORKBOOK_SHEETNAMES_H

#include <cstddef>
#include <string>
#include <string_view>

#include "workbook/WorkbookProblem.h"

// The names of a workbook's worksheets as they pass, for the message that a sheet asked for is not
// there: the first kListed of them, and a count of the rest. Owned by one sheet reader.
class SheetNames {
public:
    void Add(std::string_view name);
    bool empty() const { return count_ == 0; }
    // Records UnknownSheet for `wanted`, with the names seen; returns false.
    bool Unknown(std::string_view wanted, WorkbookError* error) const;

private:
    static constexpr size_t kListed = 20;
    std::string listed_;
    size_t count_ = 0;
};

#endif
