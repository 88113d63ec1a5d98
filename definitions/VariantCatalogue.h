#ifndef TALLYFORM_DEFINITIONS_VARIANTCATALOGUE_H
#define TALLYFORM_DEFINITIONS_VARIANTCATALOGUE_H

#include <array>
#include <string>
#include <string_view>

// The built-in, read-only table of the 21 GRM variants: for each, its species count and the GRM
// species code of every species row, in row order. Variants are identified by index 0 to 20, the
// position in the species dialog's variant list.

inline constexpr int kVariantCount = 21;
inline constexpr int kSpeciesRowCount = 118;  // the largest species count of any variant
inline constexpr int kDefaultVariantIndex = 12;

int VariantCount();

// The variant's entry in the species dialog's variant list: a two-letter code, " - " and the forest
// region whose species the variant knows. Empty for an index outside 0 to 20.
std::string_view VariantLabel(int variant);

// Whether the variant is one of the eastern forests (Midwest, Great Lakes, North Atlantic and the
// two southern ones), whose species codes the reference list reads as "(east)".
bool IsEasternVariant(int variant);

// The variant's number of species; 0 for an index outside 0 to 20.
int SpeciesCount(int variant);

// The variant's GRM code for a species row; empty for a row at or beyond its species count, or an
// index outside the catalogue.
std::string_view SpeciesCodeAt(int variant, int row);

using SpeciesRowCodes = std::array<std::string, kSpeciesRowCount>;

// What picking a variant does to the rows of the species dialog: `rowCodes` shows the variant's
// codes (empty beyond its count) and the working lists of the rows beyond its count are emptied.
// The lists of the other rows stay by row position.
void ApplyVariantToRows(int variant, SpeciesRowCodes* rowCodes, SpeciesRowCodes* workingLists);

#endif
