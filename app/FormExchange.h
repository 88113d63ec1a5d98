#ifndef TALLYFORM_APP_FORMEXCHANGE_H
#define TALLYFORM_APP_FORMEXCHANGE_H

#include <vector>

#include "base/TreeAttribute.h"
#include "settings/FormSettings.h"

// The binding of the main form's controls to FormSettings, in the fixed order in which the form is
// read and shown. The order matters: when a control fails while the form is read, every field
// after it keeps its previous value.

enum class ExchangeKind {
    Include,      // a row's include check box
    HasHeader,    // the header check box
    BeginColumn,  // a row's begin, end and field number edits (0 to 9999)
    EndColumn,
    FieldNumber,
    InputFileName,
    InputFormat,  // the two radio buttons
    OutputFileName,
    HeaderLineCount,  // a number without range
    Choice,           // a drop-down list, the row's option
    UseFlag,          // a "Use" check box
};

struct ExchangeItem {
    ExchangeKind kind;
    TreeAttribute attribute;   // the row, for row controls, choices and use flags
    int FormSettings::*field;  // the choice or flag, for Choice and UseFlag; null otherwise
    int control;               // the control's id (the first radio button for InputFormat)
};

// Every binding of the form in exchange order.
const std::vector<ExchangeItem>& FormExchangeOrder();

// The use-definitions flag of the row that has a "Use" check box, and that box and its button.
struct UseFlagBinding {
    TreeAttribute attribute;
    int FormSettings::*field;
    int useBox;
    int definitionsButton;
};
const std::vector<UseFlagBinding>& UseFlagBindings();

// The drop-down list showing a row's choice, and the choice.
struct ChoiceBinding {
    TreeAttribute attribute;
    const AttributeOption* choice;
    int list;
};
const std::vector<ChoiceBinding>& ChoiceBindings();

#endif
