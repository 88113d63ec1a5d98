#ifndef TALLYFORM_BASE_TREEATTRIBUTE_H
#define TALLYFORM_BASE_TREEATTRIBUTE_H

#include <array>
#include <string_view>

// The 19 tree attributes of an inventory record, in form order. The index is the form row, the slot
// of every per-attribute table and the value a failed conversion returns.
enum class TreeAttribute {
    PlotId, TreeId, TreeCount, StatusCode, SpeciesCode, Dbh, DbhIncrement, Height, TopkillHeight,
    HeightIncrement, CrownRatio, DamageCode1, SeverityCode1, DamageCode2, SeverityCode2, DamageCode3,
    SeverityCode3, ValueClass, PrescriptionCode,
};

inline constexpr int kAttributeCount = 19;
// Every per-attribute table has one spare slot after the attributes.
inline constexpr int kAttributeSlots = 20;

// The layout of an input data file.
enum InputFormat { NoInputFormat = -1, Delimited = 0, ColumnFormatted = 1 };

// Every rule of an attribute that is not the form's: the name a failure message gives it, the
// columns of its field in a GRM tree record (1-based first column and width), the largest
// converted value that passes, and whether every conversion reads it, included or not.
//
// The limit is the largest integer that passes. The DBH and the height increment keep their
// decimals and pass only below their limit; the species code has none (its field's width limits its
// length); the value class passes kUnstockableValueClass too. Each value must also fit its field.
struct AttributeInfo {
    TreeAttribute attribute;
    std::string_view errorName;
    int firstColumn;
    int width;
    int upperLimit;
    bool required;
};

inline constexpr std::array<AttributeInfo, kAttributeCount> kAttributes = {{
    {TreeAttribute::PlotId, "plot id", 1, 4, 9999, false},
    {TreeAttribute::TreeId, "tree id", 5, 3, 999, false},
    {TreeAttribute::TreeCount, "tree count", 8, 6, 999999, false},
    {TreeAttribute::StatusCode, "status code", 14, 1, 9, false},
    {TreeAttribute::SpeciesCode, "species code", 15, 3, 0, true},
    {TreeAttribute::Dbh, "dbh", 18, 4, 1000, true},
    {TreeAttribute::DbhIncrement, "dbh increment", 22, 3, 999, false},
    {TreeAttribute::Height, "height", 25, 3, 999, false},
    {TreeAttribute::TopkillHeight, "topkill height", 28, 3, 999, false},
    {TreeAttribute::HeightIncrement, "height increment", 31, 4, 100, false},
    {TreeAttribute::CrownRatio, "crown ratio", 35, 1, 9, false},
    {TreeAttribute::DamageCode1, "damage code 1", 36, 2, 99, false},
    {TreeAttribute::SeverityCode1, "severity code 1", 38, 2, 99, false},
    {TreeAttribute::DamageCode2, "damage code 2", 40, 2, 99, false},
    {TreeAttribute::SeverityCode2, "severity code 2", 42, 2, 99, false},
    {TreeAttribute::DamageCode3, "damage code 3", 44, 2, 99, false},
    {TreeAttribute::SeverityCode3, "severity code 3", 46, 2, 99, false},
    {TreeAttribute::ValueClass, "value class", 48, 1, 3, false},
    {TreeAttribute::PrescriptionCode, "prescription code", 49, 1, 9, false},
}};

// GRM's value class of a plot that cannot be stocked: it passes above the value class's limit.
inline constexpr int kUnstockableValueClass = 8;

// Width of a GRM tree record, without its line end.
inline constexpr int kTreeRecordWidth = 49;

constexpr int Slot(TreeAttribute attribute) { return static_cast<int>(attribute); }
constexpr const AttributeInfo& Info(TreeAttribute attribute) { return kAttributes[Slot(attribute)]; }

// Whether every conversion reads the attribute, whatever its row's include flag: the species code
// and the DBH, without which no record converts.
constexpr bool IsRequired(TreeAttribute attribute) { return Info(attribute).required; }

// The attribute whose GRM columns hold the given 1-based column.
TreeAttribute AttributeAtColumn(int column);

#endif
