#ifndef TALLYFORM_RESOURCES_MAINFORMTEMPLATE_H
#define TALLYFORM_RESOURCES_MAINFORMTEMPLATE_H

#include <array>
#include <string_view>

#include "base/TreeAttribute.h"
#include "resources/DialogTemplate.h"

// The main form, dialog template 101: the logo and the group "File Designations" on the left, the
// group "Tree Attributes" with one row per attribute on the right, and the Process button.

// The controls of one attribute row: its include check box and its three position edits. The row's
// label is the attribute's form label (kAttributes). A fixed box is always disabled and has a
// separate label in front of it.
struct AttributeRowIds {
    TreeAttribute attribute;
    int includeBox;
    int fieldEdit;
    int beginEdit;
    int endEdit;
    bool fixedBox;
};

inline constexpr std::array<AttributeRowIds, kAttributeCount> kAttributeRows = {{
    {TreeAttribute::PlotId, 1001, 1076, 1057, 1038, false},
    {TreeAttribute::TreeId, 1095, 1077, 1058, 1039, false},
    {TreeAttribute::TreeCount, 1096, 1078, 1059, 1040, false},
    {TreeAttribute::StatusCode, 1097, 1079, 1060, 1041, false},
    {TreeAttribute::SpeciesCode, 1098, 1080, 1061, 1042, true},
    {TreeAttribute::Dbh, 1099, 1081, 1062, 1043, true},
    {TreeAttribute::DbhIncrement, 1100, 1082, 1063, 1044, false},
    {TreeAttribute::Height, 1101, 1083, 1064, 1045, false},
    {TreeAttribute::TopkillHeight, 1102, 1084, 1065, 1046, false},
    {TreeAttribute::HeightIncrement, 1103, 1085, 1066, 1047, false},
    {TreeAttribute::CrownRatio, 1104, 1086, 1067, 1048, false},
    {TreeAttribute::DamageCode1, 1105, 1087, 1068, 1049, false},
    {TreeAttribute::SeverityCode1, 1106, 1088, 1069, 1050, true},
    {TreeAttribute::DamageCode2, 1107, 1089, 1070, 1051, false},
    {TreeAttribute::SeverityCode2, 1108, 1090, 1071, 1052, true},
    {TreeAttribute::DamageCode3, 1109, 1091, 1072, 1053, false},
    {TreeAttribute::SeverityCode3, 1110, 1092, 1073, 1054, true},
    {TreeAttribute::ValueClass, 1111, 1093, 1074, 1055, false},
    {TreeAttribute::PrescriptionCode, 1112, 1094, 1075, 1056, false},
}};
static_assert(RowsInAttributeOrder(kAttributeRows));

// The option control at the end of a row: a drop-down list, or a "Use" check box with its
// "Definitions" button (0 where the row has none of the kind).
struct RowOptionIds {
    TreeAttribute attribute;
    int choiceList;
    int useBox;
    int definitionsButton;
};

inline constexpr std::array<RowOptionIds, 10> kRowOptions = {{
    {TreeAttribute::TreeCount, 1020, 0, 0},
    {TreeAttribute::StatusCode, 0, 1008, 1009},
    {TreeAttribute::SpeciesCode, 0, 1010, 1011},
    {TreeAttribute::Dbh, 1016, 0, 0},
    {TreeAttribute::DbhIncrement, 1017, 0, 0},
    {TreeAttribute::Height, 1021, 0, 0},
    {TreeAttribute::HeightIncrement, 1022, 0, 0},
    {TreeAttribute::CrownRatio, 1019, 0, 0},
    {TreeAttribute::DamageCode1, 0, 1012, 1013},
    {TreeAttribute::ValueClass, 0, 1014, 1015},
}};
static_assert(RowsFollowAttributeOrder(kRowOptions));

// Where the attribute rows stand, in dialog units.
inline constexpr int kFirstRowTop = 37;
inline constexpr int kRowPitch = 13;

extern const DialogTemplate kMainForm;

#endif
