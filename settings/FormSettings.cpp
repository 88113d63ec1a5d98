/*
 * Holds the choice lists of the main form and the table that ties an attribute to its option
 * field, and brings form values into a defined state. The lookups, the reset and the round trip
 * all go through kAttributeOptions, so a new option needs its row there to be found, cleared and
 * normalised.
 */
#include "settings/FormSettings.h"

namespace {

// A form stores the position in these lists, so their order must match the enums in the header.
constexpr std::string_view kTreeCountScales[] = {"Decimal or Whole", "Tenths",           "Hundreths",
                                                 "Thousanths",       "Ten thousanths",   "Hundred thousanths",
                                                 "Millionths",       "Trees per hectare"};
constexpr std::string_view kDbhUnits[] = {"Decimal inches", "Tenths of inches", "Hundreths of inches",
                                          "Thousanths of inches", "Centimeters"};
// Unlike the DBH list, this one starts with tenths: 0 means tenths of inches here but decimal
// inches there.
constexpr std::string_view kDbhIncrementUnits[] = {"Tenths of inches", "Decimal inches", "Previous diameter",
                                                   "Centimeters"};
constexpr std::string_view kHeightUnits[] = {"Feet", "Meters"};
constexpr std::string_view kHeightIncrementUnits[] = {"Feet", "Tenths of feet", "Inches", "Meters", "Centimeters"};
constexpr std::string_view kCrownRatioUnits[] = {"Class (0 - 9)", "Percent"};

// These catch an entry added to or dropped from one side only; two swapped entries would still
// pass.
static_assert(std::size(kTreeCountScales) == static_cast<size_t>(TreeCountScale::TreesPerHectare) + 1);
static_assert(std::size(kDbhUnits) == static_cast<size_t>(DbhUnit::Centimeters) + 1);
static_assert(std::size(kDbhIncrementUnits) == static_cast<size_t>(DbhIncrementUnit::Centimeters) + 1);
static_assert(std::size(kHeightUnits) == static_cast<size_t>(HeightUnit::Meters) + 1);
static_assert(std::size(kHeightIncrementUnits) == static_cast<size_t>(HeightIncrementUnit::Centimeters) + 1);
static_assert(std::size(kCrownRatioUnits) == static_cast<size_t>(CrownRatioUnit::Percent) + 1);

int AsFlag(int value) { return value != 0 ? 1 : 0; }

bool InRange(int value) { return value >= kMinimumPosition && value <= kMaximumPosition; }

}  // namespace

// An empty entry list marks a flag, which is what isChoice() tests. Topkill height has no row
// because it shares that of the total height.
constexpr std::array<AttributeOption, 10> kAttributeOptions = {{
    {TreeAttribute::TreeCount, &FormSettings::treeCountScale, kTreeCountScales, false},
    {TreeAttribute::StatusCode, &FormSettings::useStatusDefinitions, {}, false},
    {TreeAttribute::SpeciesCode, &FormSettings::useSpeciesDefinitions, {}, false},
    {TreeAttribute::Dbh, &FormSettings::dbhUnits, kDbhUnits, false},
    {TreeAttribute::DbhIncrement, &FormSettings::dbhIncrementUnits, kDbhIncrementUnits, false},
    {TreeAttribute::Height, &FormSettings::heightUnits, kHeightUnits, false},
    {TreeAttribute::HeightIncrement, &FormSettings::heightIncrementUnits, kHeightIncrementUnits, false},
    {TreeAttribute::CrownRatio, &FormSettings::crownRatioUnits, kCrownRatioUnits, false},
    // Damage codes have no translation: the flag is the form's and its settings file's only.
    {TreeAttribute::DamageCode1, &FormSettings::useDamageDefinitions, {}, true},
    {TreeAttribute::ValueClass, &FormSettings::useValueDefinitions, {}, false},
}};
static_assert(RowsFollowAttributeOrder(kAttributeOptions));

// The member initializers have zeroed the values already; this call adds the include flags of the
// required attributes.
FormSettings::FormSettings() { ClearAttributeRows(this); }

const AttributeOption* OptionOf(TreeAttribute attribute) {
    for (const AttributeOption& option : kAttributeOptions) {
        if (option.attribute == attribute) return &option;
    }
    return nullptr;
}

const AttributeOption* UnitsChoiceList(TreeAttribute attribute) {
    // The topkill height is read in the total height's units.
    const AttributeOption* option =
        OptionOf(attribute == TreeAttribute::TopkillHeight ? TreeAttribute::Height : attribute);
    // A flag row such as the status code's is found but has no list, so it gives null too.
    return option != nullptr && option->isChoice() ? option : nullptr;
}

// The result is a pointer to member, to be applied to a form with .* or ->* after a test for null.
int FormSettings::*RequestOptionField(TreeAttribute attribute) {
    const AttributeOption* option = OptionOf(attribute);
    return option != nullptr && !option->fileOnly ? option->field : nullptr;
}

void ClearAttributeRows(FormSettings* form) {
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        form->rows[slot] = AttributeRow{};
        form->rows[slot].include = IsRequired(static_cast<TreeAttribute>(slot)) ? 1 : 0;
    }
    // The other units and the use flags keep their values here; ResetForNewSettings clears those
    // through the option table.
    form->treeCountScale = 0;
}

void ResetForNewSettings(FormSettings* form) {
    ClearAttributeRows(form);
    form->inputFileName.clear();
    form->outputFileName.clear();
    form->inputFormat = NoInputFormat;
    form->headerLineCount = 0;
    for (const AttributeOption& option : kAttributeOptions) form->*option.field = 0;
}

// Copies the include flags alone; the severity rows keep their own positions.
void FollowDamageRows(FormSettings* form) {
    form->row(TreeAttribute::SeverityCode1).include = form->row(TreeAttribute::DamageCode1).include;
    form->row(TreeAttribute::SeverityCode2).include = form->row(TreeAttribute::DamageCode2).include;
    form->row(TreeAttribute::SeverityCode3).include = form->row(TreeAttribute::DamageCode3).include;
}

void ApplyFormRoundTrip(FormSettings* form) {
    for (AttributeRow& row : form->rows) row.include = AsFlag(row.include);
    form->hasHeader = AsFlag(form->hasHeader);
    if (form->inputFormat != Delimited && form->inputFormat != ColumnFormatted) form->inputFormat = NoInputFormat;
    for (const AttributeOption& option : kAttributeOptions) {
        int& value = form->*option.field;
        // A flag of 5 becomes 1. A height unit of 1 stays, while 2 is past the two entries and
        // becomes -1.
        if (!option.isChoice()) {
            value = AsFlag(value);
        } else if (value < 0 || value >= static_cast<int>(option.entries.size())) {
            value = -1;
        }
    }
    // The damage flags are 0 or 1 by now, so the severity rows receive normalised values.
    FollowDamageRows(form);
}

// Rows that are not included are tested as well, so a position of 10000 in an unused row also
// gives false.
bool PositionsInRange(const FormSettings& form) {
    for (const AttributeRow& row : form.rows) {
        if (!InRange(row.fieldNumber) || !InRange(row.beginColumn) || !InRange(row.endColumn)) return false;
    }
    return true;
}
