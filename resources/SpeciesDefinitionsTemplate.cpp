#include "resources/SpeciesDefinitionsTemplate.h"

#include <array>

#include "resources/DefinitionsIds.h"

namespace {

using enum ControlKind;

// OK and Cancel first, as the first tab stops; the lists are no tab stops.
constexpr ControlTemplate kFixedControls[] = {
    {PushButton, kOkButton, "OK", {471, 367, 50, 14}, kDefaultButton},
    {PushButton, kCancelButton, "Cancel", {365, 367, 50, 14}},
    {Label,
     kStaticId,
     "Select variant first.  Then enter your species codes next to the GRM codes.  Separate multiple codes "
     "with commas (no spaces unless they are part of the code.)  ",
     {7, 3, 502, 17}},
    {Label, kStaticId, "GRM Variant", {7, 24, 46, 8}, kAlignRight},
    {DropDownList, kVariantList, "", {54, 21, 126, 12}, kVerticalScroll},
    {Label, kStaticId, "Species List Reference:", {280, 22, 89, 8}, kAlignRight},
    {DropDownList, kSpeciesReferenceList, "", {371, 20, 158, 12}, kVerticalScroll},
};

// The five columns of rows: the first row of each and the left edges of its code and list boxes.
struct RowColumn {
    int firstRow;
    int codeLeft;
    int listLeft;
};
constexpr RowColumn kColumns[] = {{1, 11, 28}, {25, 120, 137}, {49, 229, 246}, {73, 338, 355}, {96, 444, 462}};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

// Every column starts with 21 rows 14 units apart; its last two or three rows stand closer.
constexpr int kEvenRows = 21;
constexpr int kFirstRowTop = 40;
constexpr int kRowPitch = 14;
constexpr int kLowerRowTops[] = {333, 347, 360};
constexpr int kCodeBoxWidth = 14;
constexpr int kListBoxWidth = 71;
constexpr int kRowHeight = 12;

constexpr int ColumnEnd(int column) {
    return column + 1 < kColumnCount ? kColumns[column + 1].firstRow : kSpeciesDialogRows + 1;
}

constexpr int kControlCount = static_cast<int>(std::size(kFixedControls)) + 2 * kSpeciesDialogRows;

struct BuiltControls {
    std::array<ControlTemplate, kControlCount> controls{};
    int count = 0;
};

// The fixed controls, then the rows in tab order: the evenly spaced rows of each column from left to
// right, then the closer rows at the foot of each column.
constexpr BuiltControls BuildControls() {
    BuiltControls built;
    for (const ControlTemplate& control : kFixedControls) built.controls[built.count++] = control;
    for (bool foot : {false, true}) {
        for (int column = 0; column < kColumnCount; ++column) {
            const RowColumn& where = kColumns[column];
            for (int row = where.firstRow; row < ColumnEnd(column); ++row) {
                const int k = row - where.firstRow;
                if ((k >= kEvenRows) != foot) continue;
                const int top = k < kEvenRows ? kFirstRowTop + kRowPitch * k : kLowerRowTops[k - kEvenRows];
                const SpeciesRowIds ids = SpeciesRowControlIds(row);
                built.controls[built.count++] = {Label,
                                                 ids.codeBox,
                                                 "",
                                                 {where.codeLeft, top, kCodeBoxWidth, kRowHeight},
                                                 row == 1 ? kAlignCenter : kAlignRight};
                built.controls[built.count++] = {
                    Edit, ids.listBox, "", {where.listLeft, top, kListBoxWidth, kRowHeight}};
            }
        }
    }
    return built;
}

constexpr BuiltControls kBuilt = BuildControls();
static_assert(kBuilt.count == kControlCount, "every row has its two boxes");
constexpr std::array<ControlTemplate, kControlCount> kControls = kBuilt.controls;

}  // namespace

const DialogTemplate kSpeciesDefinitions = {
    kSpeciesDefinitionsTemplate, "Species Definitions", {540, 388}, kControls, true};
