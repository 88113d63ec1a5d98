/*
 * Builds the tables that tie the main form's controls to the settings, and the one sequence in
 * which the controls are gone through. The bindings for use boxes and choice lists come from
 * kRowOptions; MakeOrder looks them up by attribute and adds the items of the rows and of the form
 * as a whole. Each table is built on the first call of its accessor and then shared, so the
 * returned references stay valid for the rest of the program.
 */
#include "app/FormExchange.h"

#include "resources/MainFormTemplate.h"
#include "resources/ResourceIds.h"

namespace {

using enum TreeAttribute;

// The row order of the first two passes.
constexpr TreeAttribute kRowOrder[] = {
    TreeCount,   CrownRatio,      DamageCode1,   DamageCode2,      DamageCode3,   Dbh,           DbhIncrement,
    Height,      HeightIncrement, PlotId,        PrescriptionCode, SeverityCode1, SeverityCode2, SeverityCode3,
    SpeciesCode, StatusCode,      TopkillHeight, TreeId,           ValueClass,
};

// A row whose useBox is 0 has no such box and gets no binding. For the others OptionOf is
// dereferenced, so their attribute must have an option.
std::vector<UseFlagBinding> MakeUseFlagBindings() {
    std::vector<UseFlagBinding> bindings;
    for (const RowOptionIds& option : kRowOptions) {
        if (option.useBox != 0) {
            bindings.push_back(
                {option.attribute, OptionOf(option.attribute)->field, option.useBox, option.definitionsButton});
        }
    }
    return bindings;
}

std::vector<ChoiceBinding> MakeChoiceBindings() {
    std::vector<ChoiceBinding> bindings;
    for (const RowOptionIds& option : kRowOptions) {
        if (option.choiceList != 0)
            bindings.push_back({option.attribute, OptionOf(option.attribute), option.choiceList});
    }
    return bindings;
}

// An attribute without a choice list gives an empty item, which MakeOrder would append all the
// same. What is asked for here therefore needs a row in kRowOptions with a list; the same goes for
// UseFlag and its box.
ExchangeItem Choice(TreeAttribute attribute) {
    for (const ChoiceBinding& binding : ChoiceBindings()) {
        if (binding.attribute == attribute)
            return {ExchangeKind::Choice, attribute, binding.choice->field, binding.list};
    }
    return {};
}

ExchangeItem UseFlag(TreeAttribute attribute) {
    for (const UseFlagBinding& binding : UseFlagBindings()) {
        if (binding.attribute == attribute) return {ExchangeKind::UseFlag, attribute, binding.field, binding.useBox};
    }
    return {};
}

// Three passes make up the order: the include boxes, then three edits a row, then the remaining
// items. With the 19 rows of kRowOrder that is 20, 58 and 13 items, 91 in all.
std::vector<ExchangeItem> MakeOrder() {
    std::vector<ExchangeItem> order;
    for (TreeAttribute attribute : kRowOrder) {
        order.push_back({ExchangeKind::Include, attribute, nullptr, kAttributeRows[Slot(attribute)].includeBox});
        // The header box comes in the middle of the include boxes, right after the seventh row,
        // and so is the eighth item.
        if (attribute == DbhIncrement) order.push_back({ExchangeKind::HasHeader, attribute, nullptr, kHasHeaderBox});
    }
    for (TreeAttribute attribute : kRowOrder) {
        const AttributeRowIds& row = kAttributeRows[Slot(attribute)];
        order.push_back({ExchangeKind::BeginColumn, attribute, nullptr, row.beginEdit});
        order.push_back({ExchangeKind::EndColumn, attribute, nullptr, row.endEdit});
        order.push_back({ExchangeKind::FieldNumber, attribute, nullptr, row.fieldEdit});
        // The input file name follows the edits of the ninth row, after 27 edits, and not the end
        // of the pass.
        if (attribute == HeightIncrement) {
            order.push_back({ExchangeKind::InputFileName, attribute, nullptr, kInputFileNameEdit});
        }
    }
    order.push_back({ExchangeKind::InputFormat, PlotId, nullptr, kDelimitedRadio});
    order.push_back({ExchangeKind::OutputFileName, PlotId, nullptr, kOutputFileNameEdit});
    order.push_back({ExchangeKind::HeaderLineCount, PlotId, nullptr, kHeaderLineCountEdit});
    // From here the sequence is written out singly, because it follows neither kRowOrder nor the
    // order of the bindings.
    order.push_back(Choice(Dbh));
    order.push_back(Choice(DbhIncrement));
    order.push_back(UseFlag(SpeciesCode));
    order.push_back(UseFlag(StatusCode));
    order.push_back(UseFlag(ValueClass));
    order.push_back(UseFlag(DamageCode1));
    order.push_back(Choice(CrownRatio));
    order.push_back(Choice(TreeCount));
    order.push_back(Choice(Height));
    order.push_back(Choice(HeightIncrement));
    return order;
}

}  // namespace

const std::vector<UseFlagBinding>& UseFlagBindings() {
    static const std::vector<UseFlagBinding> bindings = MakeUseFlagBindings();
    return bindings;
}

const std::vector<ChoiceBinding>& ChoiceBindings() {
    static const std::vector<ChoiceBinding> bindings = MakeChoiceBindings();
    return bindings;
}

const std::vector<ExchangeItem>& FormExchangeOrder() {
    static const std::vector<ExchangeItem> order = MakeOrder();
    return order;
}
