/*
 * Checks the table of species codes for each variant and the function that adjusts a set of
 * species rows when the variant changes. Totals and patterns cover the whole table, a few fixed
 * entries pin its order, and indices outside it must give 0 or an empty text. ApplyVariantToRows
 * works on two arrays side by side, GRM codes and the user's lists, which belong together by row
 * number.
 */
#include "definitions/VariantCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

TEST(VariantCatalogueTest, CountsAndTotals) {
    // Indexed by variant: entry 12, the default, is 11. The counts add up to the 758 checked
    // below.
    const int counts[kVariantCount] = {13,  10, 49, 11,  24, 96, 11, 8,  11, 68, 11,
                                       108, 11, 38, 118, 90, 11, 8,  14, 37, 11};
    EXPECT_EQ(VariantCount(), 21);
    int entries = 0, largest = 0;
    std::set<std::string> distinct;
    for (int variant = 0; variant < kVariantCount; ++variant) {
        EXPECT_EQ(SpeciesCount(variant), counts[variant]) << variant;
        entries += SpeciesCount(variant);
        largest = std::max(largest, SpeciesCount(variant));
        // The set keeps a code shared by several variants once, which is why 758 entries yield 201
        // distinct codes.
        for (int row = 0; row < SpeciesCount(variant); ++row) distinct.insert(std::string(SpeciesCodeAt(variant, row)));
    }
    EXPECT_EQ(entries, 758);
    EXPECT_EQ(distinct.size(), 201u);
    // Variant 14 has the most species, 118, and the row arrays are exactly that long: a longer
    // variant would not fit, and a smaller maximum would leave rows that no variant uses.
    EXPECT_EQ(largest, kSpeciesRowCount);
    EXPECT_EQ(SpeciesCount(kDefaultVariantIndex), 11);
}

// Every code is one or two capital letters, once in its variant; a few rows as the GRM
// documentation lists them pin the order.
TEST(VariantCatalogueTest, CodesAreWellFormedAndInTheDocumentedOrder) {
    for (int variant = 0; variant < kVariantCount; ++variant) {
        std::set<std::string> seen;
        for (int row = 0; row < SpeciesCount(variant); ++row) {
            const std::string code(SpeciesCodeAt(variant, row));
            EXPECT_TRUE(code.size() == 1 || code.size() == 2) << code;
            for (char c : code) EXPECT_TRUE(c >= 'A' && c <= 'Z') << code;
            EXPECT_TRUE(seen.insert(code).second) << "variant " << variant << " repeats " << code;
        }
    }
    // Most of these are the first or last row of a variant, so an entry lost or added in between
    // shows up as a shifted last code.
    const struct {
        int variant, row;
        const char* code;
    } spots[] = {
        {0, 0, "WS"},  {0, 12, "OS"},  {1, 2, "DF"},   {2, 0, "PC"},    {2, 48, "OH"},   {5, 0, "RC"},
        {5, 95, "SD"}, {7, 1, "L"},    {9, 67, "MA"},  {11, 107, "PR"}, {14, 117, "NC"}, {15, 89, "OT"},
        {17, 7, "OT"}, {18, 13, "OT"}, {19, 36, "OT"}, {20, 0, "OC"},   {20, 10, "TO"},
    };
    for (const auto& spot : spots) {
        EXPECT_EQ(SpeciesCodeAt(spot.variant, spot.row), spot.code) << spot.variant << " " << spot.row;
    }
    // Variants 8 and 12 have the same species list. From row 11 on both sides are empty.
    for (int row = 0; row < kSpeciesRowCount; ++row) EXPECT_EQ(SpeciesCodeAt(8, row), SpeciesCodeAt(12, row));
}

TEST(VariantCatalogueTest, RowsBeyondTheCountAndIndicesOutsideTheCatalogue) {
    EXPECT_EQ(SpeciesCodeAt(12, 0), "WP");
    EXPECT_EQ(SpeciesCodeAt(12, 10), "OT");
    EXPECT_EQ(SpeciesCodeAt(12, 11), "");
    EXPECT_EQ(SpeciesCodeAt(14, 117), "NC");
    EXPECT_EQ(SpeciesCodeAt(14, 118), "");
    EXPECT_EQ(SpeciesCodeAt(12, -1), "");
    EXPECT_EQ(SpeciesCount(-1), 0);
    // 21 is the first index past the end, since variants run from 0 to 20.
    EXPECT_EQ(SpeciesCount(21), 0);
    EXPECT_EQ(SpeciesCodeAt(21, 0), "");
    EXPECT_EQ(SpeciesCodeAt(-1, 0), "");
}

// Gives every row a different text, so a row that was moved, emptied or left alone can be told
// apart.
SpeciesRowCodes Filled(const char* prefix) {
    SpeciesRowCodes lists;
    for (int row = 0; row < kSpeciesRowCount; ++row) lists[row] = prefix + std::to_string(row);
    return lists;
}

TEST(ApplyVariantToRowsTest, EmptiesTheRowsBeyondTheCountAndKeepsTheOthersByPosition) {
    struct Case {
        int variant;
        int active;
    };
    for (const Case c : {Case{14, 118}, Case{7, 8}, Case{17, 8}, Case{12, 11}, Case{5, 96}}) {
        // Starting with stale codes shows that rows past the count are really emptied. With
        // variant 7, rows 0 to 7 get its codes and keep their lists, and rows 8 to 117 lose both.
        SpeciesRowCodes codes = Filled("stale");
        SpeciesRowCodes lists = Filled("list");
        ApplyVariantToRows(c.variant, &codes, &lists);
        for (int row = 0; row < kSpeciesRowCount; ++row) {
            EXPECT_EQ(codes[row], SpeciesCodeAt(c.variant, row)) << c.variant << " row " << row;
            EXPECT_EQ(lists[row], row < c.active ? "list" + std::to_string(row) : "") << c.variant << " row " << row;
        }
    }
}

// Lists are erased here, not hidden: variant 12 empties rows 11 to 95, and returning to variant 5
// restores the codes of those rows but not their lists. CodeDefinitions differs in this, as it
// keeps the lists of inactive rows.
TEST(ApplyVariantToRowsTest, ASmallerVariantAndBackDoesNotBringListsBack) {
    SpeciesRowCodes codes;
    SpeciesRowCodes lists = Filled("list");
    ApplyVariantToRows(5, &codes, &lists);
    ApplyVariantToRows(12, &codes, &lists);
    EXPECT_EQ(codes[0], "WP");
    EXPECT_EQ(codes[10], "OT");
    // Row 10 is the last one variant 12 uses, so its list survives; row 11 is the first to be
    // emptied.
    EXPECT_EQ(lists[10], "list10");
    ApplyVariantToRows(5, &codes, &lists);
    EXPECT_EQ(codes[11], SpeciesCodeAt(5, 11));
    EXPECT_EQ(lists[11], "");
    EXPECT_EQ(lists[95], "");
}

}  // namespace
