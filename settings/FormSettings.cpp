#include "settings/FormSettings.h"

namespace {

constexpr std::string_view kTreeCountScales[] = {"Decimal or Whole", "Tenths", "Hundreths", "Thousanths",
                                                 "Ten thousanths", "Hundred thousanths", "Millionths"};
constexpr std::string_view kDbhUnits[] = {"Decimal inches", "Tenths of inches", "Hundreths of inches",
                                          "Thousanths of inches", "Centimeters"};
constexpr std::string_view kDbhIncrementUnits[] = {"Tenths of inches", "Decimal inches", "Previous diameter",
                                                   "Centimeters"};
constexpr std::string_view kHeightUnits[] = {"Feet", "Meters"};
constexpr std::string_view kHeightIncrementUnits[] = {"Feet", "Tenths of feet", "Inches", "Meters",
                                                      "Centimeters"};
constexpr std::string_view kCrownRatioUnits[] = {"Class (0 - 9)", "Percent"};

static_assert(std::size(kTreeCountScales) == static_cast<size_t>(TreeCountScale::Millionths) + 1);
static_assert(std::size(kDbhUnits) == static_cast<size_t>(DbhUnit::Centimeters) + 1);
static_assert(std::size(kDbhIncrementUnits) == static_cast<size_t>(DbhIncrementUnit::Centimeters) + 1);
static_assert(std::size(kHeightUnits) == static_cast<size_t>(HeightUnit::Meters) + 1);
static_assert(std::size(kHeightIncrementUnits) == static_cast<size_t>(HeightIncrementUnit::Centimeters) + 1);
static_assert(std::size(kCrownRatioUnits) == static_cast<size_t>(CrownRatioUnit::Percent) + 1);

int AsFlag(int value) { return value != 0 ? 1 : 0; }

bool InRange(int value) { return value >= kMinimumPosition && value <= kMaximumPosition; }

}  // namespace

const std::array<ChoiceList, 6> kChoiceLists = {{
    {&FormSettings::treeCountScale, TreeAttribute::TreeCount, kTreeCountScales},
    {&FormSettings::dbhUnits, TreeAttribute::Dbh, kDbhUnits},
    {&FormSettings::dbhIncrementUnits, TreeAttribute::DbhIncrement, kDbhIncrementUnits},
    {&FormSettings::heightUnits, TreeAttribute::Height, kHeightUnits},
    {&FormSettings::heightIncrementUnits, TreeAttribute::HeightIncrement, kHeightIncrementUnits},
    {&FormSettings::crownRatioUnits, TreeAttribute::CrownRatio, kCrownRatioUnits},
}};

FormSettings::FormSettings() { ClearAttributeRows(this); }

int FormSettings::*RequestOptionField(TreeAttribute attribute) {
    switch (attribute) {
        case TreeAttribute::StatusCode: return &FormSettings::useStatusDefinitions;
        case TreeAttribute::SpeciesCode: return &FormSettings::useSpeciesDefinitions;
        case TreeAttribute::ValueClass: return &FormSettings::useValueDefinitions;
        default: break;
    }
    for (const ChoiceList& choice : kChoiceLists) {
        if (choice.attribute == attribute) return choice.field;
    }
    return nullptr;
}

const ChoiceList* UnitsChoiceList(TreeAttribute attribute) {
    // The topkill height is read in the total height's units.
    if (attribute == TreeAttribute::TopkillHeight) attribute = TreeAttribute::Height;
    for (const ChoiceList& choice : kChoiceLists) {
        if (choice.attribute == attribute) return &choice;
    }
    return nullptr;
}

void ClearAttributeRows(FormSettings* form) {
    for (AttributeRow& row : form->rows) row = AttributeRow{};
    form->row(TreeAttribute::SpeciesCode).include = 1;
    form->row(TreeAttribute::Dbh).include = 1;
    form->treeCountScale = 0;
}

void ResetForNewSettings(FormSettings* form) {
    ClearAttributeRows(form);
    form->inputFileName.clear();
    form->outputFileName.clear();
    form->inputFormat = NoInputFormat;
    form->headerLineCount = 0;
    for (const ChoiceList& choice : kChoiceLists) form->*choice.field = 0;
    form->useStatusDefinitions = 0;
    form->useSpeciesDefinitions = 0;
    form->useDamageDefinitions = 0;
    form->useValueDefinitions = 0;
}

void FollowDamageRows(FormSettings* form) {
    form->row(TreeAttribute::SeverityCode1).include = form->row(TreeAttribute::DamageCode1).include;
    form->row(TreeAttribute::SeverityCode2).include = form->row(TreeAttribute::DamageCode2).include;
    form->row(TreeAttribute::SeverityCode3).include = form->row(TreeAttribute::DamageCode3).include;
}

void ApplyFormRoundTrip(FormSettings* form) {
    for (AttributeRow& row : form->rows) row.include = AsFlag(row.include);
    form->hasHeader = AsFlag(form->hasHeader);
    form->useStatusDefinitions = AsFlag(form->useStatusDefinitions);
    form->useSpeciesDefinitions = AsFlag(form->useSpeciesDefinitions);
    form->useDamageDefinitions = AsFlag(form->useDamageDefinitions);
    form->useValueDefinitions = AsFlag(form->useValueDefinitions);
    if (form->inputFormat != Delimited && form->inputFormat != ColumnFormatted) form->inputFormat = NoInputFormat;
    for (const ChoiceList& choice : kChoiceLists) {
        int& value = form->*choice.field;
        if (value < 0 || value >= static_cast<int>(choice.entries.size())) value = -1;
    }
    FollowDamageRows(form);
}

bool PositionsInRange(const FormSettings& form) {
    for (const AttributeRow& row : form.rows) {
        if (!InRange(row.fieldNumber) || !InRange(row.beginColumn) || !InRange(row.endColumn)) return false;
    }
    return true;
}
