#include "settings/Responses.h"

namespace {

// The option column of the settings file, by attribute row. It differs from the options the engine
// receives: the damage row carries its use-definitions flag here.
int FormSettings::*OptionCell(int row) {
    if (row == Slot(TreeAttribute::DamageCode1)) return &FormSettings::useDamageDefinitions;
    return RequestOptionField(static_cast<TreeAttribute>(row));
}

}  // namespace

int* BoundField(FormSettings* form, int column, int row) {
    if (row == kFileRow) {
        switch (column) {
            case 0: return &form->inputFormat;
            case 1: return &form->hasHeader;
            case 2: return &form->headerLineCount;
            default: return nullptr;
        }
    }
    AttributeRow& attribute = form->rows[row];
    switch (column) {
        case 0: return &attribute.include;
        case 1: return &attribute.fieldNumber;
        case 2: return &attribute.beginColumn;
        case 3: return &attribute.endColumn;
        default: {
            int FormSettings::*option = OptionCell(row);
            return option != nullptr ? &(form->*option) : nullptr;
        }
    }
}

void CopyFormToResponses(const FormSettings& form, Responses* responses) {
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
            if (int* field = BoundField(form, column, row)) *field = responses.GetResponse(column, row);
        }
    }
}
