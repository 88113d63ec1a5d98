#ifndef TALLYFORM_RESOURCES_SPECIESDEFINITIONSTEMPLATE_H
#define TALLYFORM_RESOURCES_SPECIESDEFINITIONSTEMPLATE_H

#include <iterator>

#include "resources/DialogTemplate.h"

// The species definitions dialog, dialog template 131: the instruction line, the variant list, the
// species reference list, OK and Cancel, and 118 species rows in five columns. A row is a code box
// that shows the variant's GRM code and, to its right, the box where the user types own codes.

extern const DialogTemplate kSpeciesDefinitions;

// How far the two drop-down lists open, in dialog units from their top.
inline constexpr int kVariantListDroppedHeight = 225;
inline constexpr int kSpeciesReferenceDroppedHeight = 363;

// A run of rows that stand in one column and number their ids in one step: row r (1-based, as on
// screen) of the run has the code box firstCodeBox + step * (r - firstRow) and the list box
// firstListBox + step * (r - firstRow).
struct SpeciesRowRun {
    int firstRow;
    int lastRow;
    int firstCodeBox;
    int firstListBox;
    int step;
};

inline constexpr SpeciesRowRun kSpeciesRowRuns[] = {
    {1, 19, 1038, 1018, 1},  {20, 21, 1076, 1077, 2},  {22, 24, 1248, 1249, 2},   {25, 45, 1080, 1081, 2},
    {46, 48, 1254, 1255, 2}, {49, 69, 1122, 1123, 2},  {70, 72, 1260, 1261, 2},   {73, 93, 1164, 1165, 2},
    {94, 95, 1266, 1267, 2}, {96, 116, 1206, 1207, 2}, {117, 118, 1272, 1273, 2},
};

// The ids of the two boxes of one species row.
struct SpeciesRowIds {
    int codeBox;
    int listBox;
};

// The ids of row `row`, 1 to 118; zeros outside the rows.
constexpr SpeciesRowIds SpeciesRowControlIds(int row) {
    for (const SpeciesRowRun& run : kSpeciesRowRuns) {
        if (row >= run.firstRow && row <= run.lastRow) {
            const int offset = run.step * (row - run.firstRow);
            return {run.firstCodeBox + offset, run.firstListBox + offset};
        }
    }
    return {0, 0};
}

// The rows of the dialog, one for each species row of the code definitions.
inline constexpr int kSpeciesDialogRows = kSpeciesRowRuns[std::size(kSpeciesRowRuns) - 1].lastRow;

#endif
