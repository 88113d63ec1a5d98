/*
 * Moves the form's values to and from the table of integers. BoundField alone decides which cell
 * belongs to which field, and both copies walk the whole table through it, so the two directions
 * cannot disagree about the layout.
 */
#include "settings/Responses.h"

int* BoundField(FormSettings* form, int column, int row) {
    if (row == kFileRow) {
        switch (column) {
            case 0: return &form->inputFormat;
            case 1: return &form->hasHeader;
            case 2: return &form->headerLineCount;
            default: return nullptr;
        }
    }
    // The row is not checked: anything but kFileRow must be a valid index into the form's rows.
    AttributeRow& attribute = form->rows[row];
    switch (column) {
        case 0: return &attribute.include;
        case 1: return &attribute.fieldNumber;
        case 2: return &attribute.beginColumn;
        case 3: return &attribute.endColumn;
        default: {
            // The option column, the damage row's file-only flag included.
            const AttributeOption* option = OptionOf(static_cast<TreeAttribute>(row));
            return option != nullptr ? &(form->*option->field) : nullptr;
        }
    }
}

void CopyFormToResponses(const FormSettings& form, Responses* responses) {
    // BoundField needs a form it may point into for writing, so a copy stands in for the const
    // one.
    FormSettings copy = form;
    for (int row = 0; row < kResponseRows; ++row) {
        for (int column = 0; column < kResponseColumns; ++column) {
            const int* field = BoundField(&copy, column, row);
            responses->SetResponse(field != nullptr ? *field : 0, column, row);
        }
    }
}

void CopyResponsesToForm(const Responses& responses, FormSettings* form) {
    for (int row = 0; row < kResponseRows; ++row) {
        for (int column = 0; column < kResponseColumns; ++column) {
            // Values are stored as they come, without a range check; ApplyFormRoundTrip is what
            // brings them into range.
            if (int* field = BoundField(form, column, row)) *field = responses.GetResponse(column, row);
        }
    }
}
