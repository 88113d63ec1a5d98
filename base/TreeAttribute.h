#ifndef TALLYFORM_BASE_TREEATTRIBUTE_H
#define TALLYFORM_BASE_TREEATTRIBUTE_H

#include <array>
#include <string_view>

// The 19 tree attributes of an inventory record, in form order. The index is the form row, the slot
// of every per-attribute table and the value a failed conversion returns.
enum class TreeAttribute {
    PlotId,
    TreeId,
    TreeCount,
    StatusCode,
    SpeciesCode,
    Dbh,
    DbhIncrement,
    Height,
    TopkillHeight,
    HeightIncrement,
    CrownRatio,
    DamageCode1,
    SeverityCode1,
    DamageCode2,
    SeverityCode2,
    DamageCode3,
    SeverityCode3,
    ValueClass,
    PrescriptionCode,
};

inline constexpr int kAttributeCount = 19;
// Every per-attribute table has one spare slot after the attributes.
inline constexpr int kAttributeSlots = 20;

// The layout of an input data file.
enum InputFormat { NoInputFormat = -1, Delimited = 0, ColumnFormatted = 1 };

// Everything the program knows of one attribute, in one row: the name a failure message gives it,
// the label of its form row, the short title of its preview column, the help topic of its row (an
// anchor of the help file), the columns of its field in a GRM tree record (1-based first column
// and width), the largest converted value that passes, and whether every conversion reads it,
// included or not.
//
// The limit is the largest integer that passes. The DBH and the height increment keep their
// decimals and pass only below their limit; the species code has none (its field's width limits its
// length); the value class passes kUnstockableValueClass too. Each value must also fit its field.
//
// The tables that must stay in a higher layer are kept in attribute order and checked against this
// one where they are defined: the option of a row (settings), the names of inventories' column heads
// (mapping), the reasons a failure gives (the string table, by kPlotIdLimitReason) and the controls
// of the form (resources).
struct AttributeInfo {
    TreeAttribute attribute;
    std::string_view errorName;
    std::string_view formLabel;
    std::string_view previewTitle;  // the form label is too long to stand over a column of short values
    std::string_view helpTopic;
    int firstColumn;
    int width;
    int upperLimit;
    bool required;
};

inline constexpr std::array<AttributeInfo, kAttributeCount> kAttributes = {{
    {TreeAttribute::PlotId, "plot id", "Numeric Plot Identifier", "Plot", "row-plot-id", 1, 4, 9999, false},
    {TreeAttribute::TreeId, "tree id", "Numeric Tree Identifier", "Tree", "row-tree-id", 5, 3, 999, false},
    {TreeAttribute::TreeCount, "tree count", "Tree Count", "Count", "row-tree-count", 8, 6, 999999, false},
    {TreeAttribute::StatusCode, "status code", "Tree Status Code", "Status", "row-status-code", 14, 1, 9, false},
    {TreeAttribute::SpeciesCode, "species code", "Species Code (required)", "Species", "row-species-code", 15, 3, 0,
     true},
    {TreeAttribute::Dbh, "dbh", "DBH (required)", "DBH", "row-dbh", 18, 4, 1000, true},
    {TreeAttribute::DbhIncrement, "dbh increment", "Diameter Increment", "DBH incr.", "row-dbh-increment", 22, 3, 999,
     false},
    {TreeAttribute::Height, "height", "Total Height", "Height", "row-height", 25, 3, 999, false},
    {TreeAttribute::TopkillHeight, "topkill height", "Height to Break/Topkill", "Topkill", "row-topkill-height", 28, 3,
     999, false},
    {TreeAttribute::HeightIncrement, "height increment", "Height Increment", "Ht incr.", "row-height-increment", 31, 4,
     100, false},
    {TreeAttribute::CrownRatio, "crown ratio", "Crown Ratio", "Crown", "row-crown-ratio", 35, 1, 9, false},
    {TreeAttribute::DamageCode1, "damage code 1", "Damage Code 1", "Damage 1", "row-damage-code-1", 36, 2, 99, false},
    {TreeAttribute::SeverityCode1, "severity code 1", "Severity Code 1", "Sev. 1", "row-severity-code-1", 38, 2, 99,
     false},
    {TreeAttribute::DamageCode2, "damage code 2", "Damage Code 2", "Damage 2", "row-damage-code-2", 40, 2, 99, false},
    {TreeAttribute::SeverityCode2, "severity code 2", "Severity Code 2", "Sev. 2", "row-severity-code-2", 42, 2, 99,
     false},
    {TreeAttribute::DamageCode3, "damage code 3", "Damage Code 3", "Damage 3", "row-damage-code-3", 44, 2, 99, false},
    {TreeAttribute::SeverityCode3, "severity code 3", "Severity Code 3", "Sev. 3", "row-severity-code-3", 46, 2, 99,
     false},
    {TreeAttribute::ValueClass, "value class", "Tree Value Class", "Value", "row-value-class", 48, 1, 3, false},
    {TreeAttribute::PrescriptionCode, "prescription code", "Prescription Code", "Rx", "row-prescription-code", 49, 1, 9,
     false},
}};

// Whether each row of a table kept in attribute order stands in its attribute's slot: the check of
// the tables beside kAttributes, at compile time.
template <typename Rows>
constexpr bool RowsInAttributeOrder(const Rows& rows) {
    int slot = 0;
    for (const auto& row : rows) {
        if (static_cast<int>(row.attribute) != slot++) return false;
    }
    return slot == kAttributeCount;
}
static_assert(RowsInAttributeOrder(kAttributes));

// Whether the attributes of a table with a row for some of them come in attribute order, each at
// most `repeats` times in a row.
template <typename Rows>
constexpr bool RowsFollowAttributeOrder(const Rows& rows, int repeats = 1) {
    int last = -1, run = 0;
    for (const auto& row : rows) {
        const int slot = static_cast<int>(row.attribute);
        if (slot < last || slot >= kAttributeCount) return false;
        run = slot == last ? run + 1 : 1;
        if (run > repeats) return false;
        last = slot;
    }
    return true;
}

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
