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

// What the engine knows of each attribute: the name a failure message gives it and the columns of
// its field in a GRM tree record (1-based first column and width).
struct AttributeInfo {
    TreeAttribute attribute;
    std::string_view errorName;
    int firstColumn;
    int width;
};

inline constexpr std::array<AttributeInfo, kAttributeCount> kAttributes = {{
    {TreeAttribute::PlotId, "plot id", 1, 4},
    {TreeAttribute::TreeId, "tree id", 5, 3},
    {TreeAttribute::TreeCount, "tree count", 8, 6},
    {TreeAttribute::StatusCode, "status code", 14, 1},
    {TreeAttribute::SpeciesCode, "species code", 15, 3},
    {TreeAttribute::Dbh, "dbh", 18, 4},
    {TreeAttribute::DbhIncrement, "dbh increment", 22, 3},
    {TreeAttribute::Height, "height", 25, 3},
    {TreeAttribute::TopkillHeight, "topkill height", 28, 3},
    {TreeAttribute::HeightIncrement, "height increment", 31, 4},
    {TreeAttribute::CrownRatio, "crown ratio", 35, 1},
    {TreeAttribute::DamageCode1, "damage code 1", 36, 2},
    {TreeAttribute::SeverityCode1, "severity code 1", 38, 2},
    {TreeAttribute::DamageCode2, "damage code 2", 40, 2},
    {TreeAttribute::SeverityCode2, "severity code 2", 42, 2},
    {TreeAttribute::DamageCode3, "damage code 3", 44, 2},
    {TreeAttribute::SeverityCode3, "severity code 3", 46, 2},
    {TreeAttribute::ValueClass, "value class", 48, 1},
    {TreeAttribute::PrescriptionCode, "prescription code", 49, 1},
}};

// Width of a GRM tree record, without its line end.
inline constexpr int kTreeRecordWidth = 49;

constexpr int Slot(TreeAttribute attribute) { return static_cast<int>(attribute); }
constexpr const AttributeInfo& Info(TreeAttribute attribute) { return kAttributes[Slot(attribute)]; }

// The attribute whose GRM columns hold the given 1-based column.
TreeAttribute AttributeAtColumn(int column);

#endif
