#ifndef TALLYFORM_SETTINGS_FORMSETTINGS_H
#define TALLYFORM_SETTINGS_FORMSETTINGS_H

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "base/TreeAttribute.h"

// One attribute row of the main form: whether the input file holds the attribute, and where.
struct AttributeRow {
    int include = 0;
    int fieldNumber = 0;
    int beginColumn = 0;
    int endColumn = 0;
};

// Every value of the main form. Owned by the main form view for the program's whole life; the
// Process command, the settings file and the document commands all work on it. Flags are 0 (off)
// or anything else (on); a choice is the 0-based position of its list entry, -1 for none.
struct FormSettings {
    FormSettings();

    std::string inputFileName;
    std::string sheetName;  // of a workbook input, the worksheet read; empty for the first visible one
    std::string outputFileName;
    int inputFormat = NoInputFormat;
    int hasHeader = 0;
    int headerLineCount = 0;
    std::array<AttributeRow, kAttributeCount> rows;

    int treeCountScale = 0;
    int dbhUnits = 0;
    int dbhIncrementUnits = 0;
    int heightUnits = 0;
    int heightIncrementUnits = 0;
    int crownRatioUnits = 0;

    int useStatusDefinitions = 0;
    int useSpeciesDefinitions = 0;
    int useDamageDefinitions = 0;
    int useValueDefinitions = 0;

    AttributeRow& row(TreeAttribute attribute) { return rows[Slot(attribute)]; }
    const AttributeRow& row(TreeAttribute attribute) const { return rows[Slot(attribute)]; }
};

// The option of an attribute row: the form's field that holds it and, for a drop-down choice, the
// entries of its list in list order (a use-definitions flag has none). The option slot of a
// conversion request and the option column of a settings file both come from here.
struct AttributeOption {
    TreeAttribute attribute;
    int FormSettings::*field;
    std::span<const std::string_view> entries;  // the choice list; empty for a "Use" flag
    bool fileOnly;                              // kept in settings files, never passed to a conversion

    bool isChoice() const { return !entries.empty(); }
};
// In attribute order, checked against kAttributes where it is defined.
extern const std::array<AttributeOption, 10> kAttributeOptions;

// The entries of each choice list by name, in list order: the value a choice field holds for them.
// A tree count scale but the last and the first four DBH units are numbers of implied decimals; the
// last tree count scale reads a count of trees per hectare.
enum class TreeCountScale {
    DecimalOrWhole,
    Tenths,
    Hundredths,
    Thousandths,
    TenThousandths,
    HundredThousandths,
    Millionths,
    TreesPerHectare
};
enum class DbhUnit { DecimalInches, TenthsOfInches, HundredthsOfInches, ThousandthsOfInches, Centimeters };
enum class DbhIncrementUnit { TenthsOfInches, DecimalInches, PreviousDiameter, Centimeters };
enum class HeightUnit { Feet, Meters };
enum class HeightIncrementUnit { Feet, TenthsOfFeet, Inches, Meters, Centimeters };
enum class CrownRatioUnit { Class, Percent };

// The value a choice field holds for an entry.
template <typename Entry>
constexpr int ChoiceValue(Entry entry) {
    return static_cast<int>(entry);
}

// The option of an attribute's own row; null for rows without one.
const AttributeOption* OptionOf(TreeAttribute attribute);

// The choice list of the units or scale an attribute's text is read in: its row's list, and for the
// topkill height the total height's; null for attributes without one.
const AttributeOption* UnitsChoiceList(TreeAttribute attribute);

// The option that a row passes to a conversion: a choice or a use-definitions flag; null for rows
// without one, and for the damage row, whose flag only settings files keep.
int FormSettings::*RequestOptionField(TreeAttribute attribute);

// Position values the form accepts in a field, begin or end edit.
inline constexpr int kMinimumPosition = 0;
inline constexpr int kMaximumPosition = 9999;

// The attribute rows as Clear All leaves them: only the required attributes (species and DBH)
// included, every position 0, and the tree count scale back at its first entry.
void ClearAttributeRows(FormSettings* form);

// The form as New leaves it: cleared rows, no file names, no format, no header lines and every
// choice and flag at 0. The header check box keeps its state.
void ResetForNewSettings(FormSettings* form);

// What showing the values on the form and reading them back makes of them: flags become 0 or 1,
// a choice outside its list and a format other than 0 and 1 become -1, and each severity row follows
// its damage row.
void ApplyFormRoundTrip(FormSettings* form);

// Each severity row's include flag takes that of its damage row.
void FollowDamageRows(FormSettings* form);

// True when every field, begin and end value lies in 0 to 9999.
bool PositionsInRange(const FormSettings& form);

#endif
