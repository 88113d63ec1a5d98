#ifndef TALLYFORM_SETTINGS_RESPONSES_H
#define TALLYFORM_SETTINGS_RESPONSES_H

#include <array>

#include "settings/FormSettings.h"

// The 5 x 20 table of integers that carries the form's values into and out of a settings file.
// Columns: include, field number, begin column, end column, option. Rows 0 to 18 are the attributes;
// row 19, the file row, holds the input format, the header flag and the header line count.
inline constexpr int kResponseColumns = 5;
inline constexpr int kResponseRows = 20;
inline constexpr int kFileRow = 19;

class Responses {
public:
    int GetResponse(int column, int row) const { return cells_[row][column]; }
    void SetResponse(int value, int column, int row) { cells_[row][column] = value; }

private:
    std::array<std::array<int, kResponseColumns>, kResponseRows> cells_{};
};

// The form field a cell carries; null for a cell that carries none (written as 0, ignored on read).
int* BoundField(FormSettings* form, int column, int row);

// Every cell takes its field's value; cells without a field become 0.
void CopyFormToResponses(const FormSettings& form, Responses* responses);

// Every field takes its cell's value.
void CopyResponsesToForm(const Responses& responses, FormSettings* form);

#endif
