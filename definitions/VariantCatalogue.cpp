#include "definitions/VariantCatalogue.h"

#include <span>

namespace {

// Index 0, 13 species.
constexpr std::string_view kVariant0[] = {
    "WS", "RC", "SF", "MH", "WH", "YC", "LP", "SS", "AF", "RA", "CW", "OH", "OS",
};

// Index 1, 10 species.
constexpr std::string_view kVariant1[] = {
    "WP", "WL", "DF", "GF", "MH", "LP", "ES", "AF", "PP", "OT",
};

// Index 2, 49 species.
constexpr std::string_view kVariant2[] = {
    "PC", "IC", "RC", "WF", "RF", "SH", "DF", "WH", "MH", "WB", "KP", "LP", "CP", "LM", "JP", "SP", "WP",
    "PP", "MP", "GP", "JU", "BR", "GS", "PY", "OS", "LO", "CY", "BL", "EO", "WO", "BO", "VO", "IO", "BM",
    "BU", "RA", "MA", "GC", "DG", "FL", "WN", "TO", "SY", "AS", "CW", "WI", "CN", "CL", "OH",
};

// Index 3, 11 species.
constexpr std::string_view kVariant3[] = {
    "WP", "WL", "DF", "GF", "WH", "RC", "LP", "ES", "AF", "PP", "OT",
};

// Index 4, 24 species.
constexpr std::string_view kVariant4[] = {
    "AF", "CB", "DF", "GF", "WF", "MH", "RC", "WL", "BC", "LM", "LP", "PI",
    "PP", "WB", "WP", "JU", "BS", "ES", "WS", "AS", "CO", "OA", "OS", "OH",
};

// Index 5, 96 species.
constexpr std::string_view kVariant5[] = {
    "RC", "JU", "SP", "VP", "LP", "OS", "WP", "WN", "BN", "TL", "TS", "WT", "BG", "HS", "SH", "SL",
    "MH", "PH", "HI", "WH", "BH", "PE", "BI", "AB", "BA", "PA", "UA", "CW", "RM", "BE", "SV", "BC",
    "AE", "SG", "HB", "WE", "EL", "SI", "RL", "RE", "YP", "BW", "SM", "AS", "WA", "GA", "WO", "RO",
    "SK", "BO", "SO", "BJ", "CK", "SW", "BR", "SN", "PO", "DO", "CO", "PN", "CB", "QI", "OV", "WK",
    "NK", "WL", "QS", "UH", "SS", "OB", "CA", "PS", "HL", "BP", "BT", "QA", "BK", "OL", "SY", "BY",
    "RB", "SU", "WI", "BL", "NC", "AH", "RD", "DW", "HT", "KC", "OO", "CT", "MV", "MB", "HH", "SD",
};

// Index 6, 11 species.
constexpr std::string_view kVariant6[] = {
    "WP", "WL", "DF", "SF", "RC", "GF", "LP", "ES", "AF", "PP", "OT",
};

// Index 7, 8 species.
constexpr std::string_view kVariant7[] = {
    "WB", "L", "DF", "LP", "S", "AF", "PP", "OT",
};

// Index 8, 11 species.
constexpr std::string_view kVariant8[] = {
    "WP", "L", "DF", "GF", "WH", "C", "LP", "S", "AF", "PP", "OT",
};

// Index 9, 68 species.
constexpr std::string_view kVariant9[] = {
    "JP", "SC", "RN", "RP", "WP", "WS", "NS", "BF", "BS", "TA", "WC", "EH", "OS", "RC", "BA", "GA", "CW",
    "SV", "RM", "BC", "AE", "RL", "RE", "YB", "BW", "SM", "BM", "AB", "WA", "WO", "SW", "BR", "CK", "RO",
    "BO", "NP", "BH", "PH", "SH", "BT", "QA", "BP", "PB", "CH", "BN", "WN", "HH", "BK", "NC", "BE", "ST",
    "MM", "AH", "AC", "HB", "DW", "HT", "AP", "BG", "SY", "PR", "CC", "PL", "WI", "BL", "DM", "SS", "MA",
};

// Index 10, 11 species.
constexpr std::string_view kVariant10[] = {
    "OC", "SP", "DF", "WF", "M", "IC", "BO", "TO", "RF", "PP", "OH",
};

// Index 11, 108 species.
constexpr std::string_view kVariant11[] = {
    "BF", "TA", "WS", "RS", "NS", "BS", "PI", "RN", "WP", "LP", "VP", "WC", "AW", "RC", "OC", "EH", "HM", "OP",
    "JP", "SP", "TM", "PP", "PD", "SC", "OS", "RM", "SM", "BM", "SV", "YB", "SB", "RB", "PB", "GB", "HI", "PH",
    "SL", "SH", "MH", "AB", "AS", "WA", "BA", "GA", "PA", "YP", "SU", "CT", "QA", "BP", "EC", "BT", "PY", "BC",
    "WO", "BR", "CK", "PO", "OK", "SO", "QI", "WK", "NP", "CO", "SW", "SN", "RO", "SK", "BO", "CB", "OH", "BU",
    "YY", "WR", "HB", "PS", "HY", "BN", "WN", "OO", "MG", "MV", "AP", "WT", "BG", "SD", "PW", "SY", "WL", "BK",
    "BL", "SS", "BW", "WB", "EL", "AE", "RL", "NC", "BE", "ST", "AI", "SE", "AH", "DW", "HT", "HH", "PL", "PR",
};

// Index 12, 11 species.
constexpr std::string_view kVariant12[] = {
    "WP", "L", "DF", "GF", "WH", "C", "LP", "S", "AF", "PP", "OT",
};

// Index 13, 38 species.
constexpr std::string_view kVariant13[] = {
    "SF", "WF", "GF", "AF", "RF", "SS", "NF", "YC", "IC", "ES", "LP", "JP", "SP", "WP", "PP", "DF", "RW", "RC", "WH",
    "MH", "BM", "RA", "WA", "PB", "GC", "AS", "CW", "WO", "J",  "LL", "WB", "KP", "PY", "DG", "HT", "CH", "WI", "OT",
};

// Index 14, 118 species.
constexpr std::string_view kVariant14[] = {
    "RC", "JU", "SP", "SA", "SR", "LL", "PZ", "PP", "PD", "WP", "LP", "VP", "BY", "PC", "EH", "MP", "CM",
    "BE", "RM", "SV", "SM", "OB", "BB", "YB", "SB", "RB", "AH", "HI", "WH", "BH", "PH", "PE", "SL", "SH",
    "BI", "MH", "CA", "HB", "SG", "RD", "DW", "HT", "PS", "AB", "AS", "WA", "BA", "GA", "PA", "UA", "HL",
    "LB", "KC", "HY", "BN", "WN", "SU", "YP", "OO", "CT", "MG", "MV", "MB", "WM", "RY", "WT", "OG", "BG",
    "TS", "HH", "SD", "RA", "SY", "CW", "BP", "EC", "BT", "QA", "BC", "WO", "SW", "SO", "QN", "NP", "SK",
    "CB", "QI", "TO", "LK", "OV", "BR", "BJ", "SN", "CK", "WK", "NK", "PN", "WL", "CO", "RO", "QS", "PO",
    "DO", "BO", "LO", "DP", "BK", "WI", "BL", "SS", "BW", "EL", "WE", "AE", "SI", "RL", "RE", "NC",
};

// Index 15, 90 species.
constexpr std::string_view kVariant15[] = {
    "FR", "JU", "PI", "PU", "SP", "SA", "SR", "LL", "TM", "PP", "PD", "WP", "LP", "VP", "BY", "PC", "HM", "FM",
    "BE", "RM", "SV", "SM", "BU", "BB", "SB", "AH", "HI", "CA", "HB", "RD", "DW", "PS", "AB", "AS", "WA", "BA",
    "GA", "HL", "LB", "HA", "HY", "BN", "WN", "SU", "YP", "MG", "CT", "MS", "MV", "ML", "AP", "MB", "WT", "BG",
    "TS", "HH", "SD", "RA", "SY", "CW", "BT", "BC", "WO", "SO", "SK", "CB", "TO", "LK", "OV", "BJ", "SN", "CK",
    "WK", "CO", "RO", "QS", "PO", "BO", "LO", "BK", "WI", "SS", "BW", "EL", "WE", "AE", "RL", "OS", "OH", "OT",
};

// Index 16, 11 species.
constexpr std::string_view kVariant16[] = {
    "WP", "SP", "DF", "WF", "MH", "IC", "LP", "ES", "RF", "PP", "OT",
};

// Index 17, 8 species.
constexpr std::string_view kVariant17[] = {
    "WB", "LM", "DF", "AS", "LP", "ES", "AF", "OT",
};

// Index 18, 14 species.
constexpr std::string_view kVariant18[] = {
    "WB", "LM", "DF", "WF", "BS", "AS", "LP", "ES", "AF", "PP", "PI", "JU", "OA", "OT",
};

// Index 19, 37 species.
constexpr std::string_view kVariant19[] = {
    "SF", "WF", "GF", "AF", "RF", "NF", "YC", "IC", "ES", "LP", "JP", "SP", "WP", "PP", "DF", "RW", "RC", "WH", "MH",
    "BM", "RA", "WA", "PB", "GC", "AS", "CW", "WO", "J",  "LL", "WB", "KP", "PY", "DG", "HT", "CH", "WI", "OT",
};

// Index 20, 11 species.
constexpr std::string_view kVariant20[] = {
    "OC", "SP", "DF", "WF", "GS", "IC", "BO", "JP", "RF", "PP", "TO",
};

// The position in this table is the variant's number, and kVariantLabels must keep the same order;
// moving an entry changes what a stored variant index selects. Each span carries the length of its
// own array, so SpeciesCount follows when a code is added to a list. The lengths run from 8
// species (indexes 7 and 17) to 118 (index 14), and kSpeciesRowCount has to be at least the
// longest, because the loops over rows stop there.
constexpr std::array<std::span<const std::string_view>, kVariantCount> kVariants = {{
    kVariant0,  kVariant1,  kVariant2,  kVariant3,  kVariant4,  kVariant5,  kVariant6,
    kVariant7,  kVariant8,  kVariant9,  kVariant10, kVariant11, kVariant12, kVariant13,
    kVariant14, kVariant15, kVariant16, kVariant17, kVariant18, kVariant19, kVariant20,
}};

// The label of each variant, named after the region its species list describes.
constexpr std::array<std::string_view, kVariantCount> kVariantLabels = {{
    "AC - Alaska Coast",
    "NO - Northeast Oregon",
    "CM - California Mountains",
    "IM - Idaho Mountains",
    "RM - Rocky Mountains",
    "MW - Midwest",
    "EW - Eastern Washington",
    "UM - Upper Missouri Montana",
    "IN - Inland Northwest",
    "GL - Great Lakes",
    "NW - Northwest California",
    "NA - North Atlantic",
    "IP - Idaho Panhandle",
    "PC - Pacific Coast",
    "SS - Southern States",
    "SA - South Atlantic",
    "OP - Oregon-California Plateau",
    "GY - Greater Yellowstone",
    "GB - Great Basin and Wasatch",
    "CW - Cascades West Slope",
    "SI - Sierra Nevada",
}};

// Valid numbers run from 0 to kVariantCount - 1. Both ends are tested because indexing a
// std::array checks nothing, and a negative number would turn into a huge index.
bool IsVariant(int variant) { return variant >= 0 && variant < kVariantCount; }

}  // namespace

// Variants are numbered without gaps, so a caller can go through them from 0 up to, but not
// including, this count.
int VariantCount() { return kVariantCount; }

// For an unknown variant the view is empty and its data pointer is null, so go by its size and do
// not treat it as a C string.
std::string_view VariantLabel(int variant) { return IsVariant(variant) ? kVariantLabels[variant] : std::string_view(); }

bool IsEasternVariant(int variant) {
    const std::string_view code = VariantLabel(variant).substr(0, 2);
    return code == "MW" || code == "GL" || code == "NA" || code == "SS" || code == "SA";
}

// A count of 0 for an unknown variant makes every row inactive: SpeciesCodeAt then returns empty
// codes, and RebuildTables puts the filler in each slot. The cast lets callers compare the count
// with signed row numbers.
int SpeciesCount(int variant) { return IsVariant(variant) ? static_cast<int>(kVariants[variant].size()) : 0; }

// The row test covers the variant as well: for variant -1 the count is 0, so even row 0 is turned
// away before kVariants is indexed. In variant 0, with 13 species, row 12 gives "OS" and row 13 an
// empty view.
std::string_view SpeciesCodeAt(int variant, int row) {
    if (row < 0 || row >= SpeciesCount(variant)) return {};
    return kVariants[variant][row];
}

// Replaces all the row codes but leaves the lists of rows the variant still uses. A list stays
// with its row number, not with its species: what was entered at row 1 for "RC" in variant 0
// belongs to "WL" after a change to variant 1. Both pointers must be valid, since they are used
// without a test.
void ApplyVariantToRows(int variant, SpeciesRowCodes* rowCodes, SpeciesRowCodes* workingLists) {
    const int count = SpeciesCount(variant);
    for (int row = 0; row < kSpeciesRowCount; ++row) {
        (*rowCodes)[row] = std::string(SpeciesCodeAt(variant, row));
        // Drops lists for rows that no longer have a species. This cannot be undone by changing
        // back: going from variant 14 to variant 7 empties rows 8 to 117, and a return to 14
        // restores their codes but not their lists.
        if (row >= count) (*workingLists)[row].clear();
    }
}
