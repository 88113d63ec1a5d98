/*
 * Checks how lists of a user's own codes become the species, status and value codes of GRM.
 * Setters only store a comma-separated list; RebuildTables splits the lists into token slots and
 * builds what the Translate methods look up, so a test that changes a list has to rebuild before
 * the change shows. A code found in no active list comes back unchanged. The variant decides how
 * many species rows are active and which GRM code each row stands for, and rows past that number
 * hold a filler token.
 */
#include "definitions/CodeDefinitions.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Tokens = std::vector<std::string>;

// A code made of a prefix and a number: "c12".
std::string Code(std::string_view prefix, int number) { return std::string(prefix).append(std::to_string(number)); }

// SplitCodeList returns as many tokens as there are slots, filled or not, so the short expected
// lists are extended with empty strings: "A,,B" with 10 slots gives A, an empty token, B and seven
// more empty ones.
Tokens Padded(Tokens tokens, size_t slots) {
    tokens.resize(slots);
    return tokens;
}

TEST(SplitCodeListTest, CommasAloneSeparateAndTheSlotCountCaps) {
    struct Case {
        const char* what;
        std::string list;
        int slots;
        Tokens tokens;  // the filled ones; the rest are empty
    };
    // Items past the last slot are dropped, not joined to the last one. Blanks and tabs stay part
    // of a token, because codes are matched exactly as written.
    const Case cases[] = {
        {"empty list", "", 10, {""}},
        {"one code", "DF", 10, {"DF"}},
        {"empty item in the middle", "A,,B", 10, {"A", "", "B"}},
        {"trailing comma", "A,B,", 10, {"A", "B", ""}},
        {"leading comma", ",A", 10, {"", "A"}},
        {"nothing trimmed or folded", " df ,\tDF", 10, {" df ", "\tDF"}},
        {"only a comma", ",", 10, {"", ""}},
        {"eleven items keep ten", "1,2,3,4,5,6,7,8,9,10,11", 10, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {"twelve items keep ten", "a,b,c,d,e,f,g,h,i,j,k,l", 10, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}},
        {"ten items and a comma", "a,b,c,d,e,f,g,h,i,j,", 10, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}},
        {"twenty slots", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21", 20, {"1",  "2",  "3",  "4",  "5",
                                                                                       "6",  "7",  "8",  "9",  "10",
                                                                                       "11", "12", "13", "14", "15",
                                                                                       "16", "17", "18", "19", "20"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitCodeList(c.list, c.slots), Padded(c.tokens, c.slots)) << c.what;
    }
}

// A reset object must be indistinguishable from a new one, so both go through the same checks.
TEST(CodeDefinitionsTest, StartsAndResetsToVariant12WithEmptyLists) {
    CodeDefinitions definitions;
    definitions.SetVariantIndex(3);
    definitions.SetSpeciesCodes(0, "x");
    definitions.SetStatusCodes(StatusClass::OlderDead, "d");
    definitions.SetValueCodes(ValueCategory::Unstockable, "u");
    // The rebuild before Reset matters: it puts x, d and u into the lookup tables, so the checks
    // below would notice if Reset emptied the lists but left the tables.
    definitions.RebuildTables();
    definitions.Reset();
    for (const CodeDefinitions& d : {CodeDefinitions(), definitions}) {
        EXPECT_EQ(d.GetVariantIndex(), 12);
        for (int row = 0; row < kSpeciesRowCount; ++row) {
            EXPECT_EQ(d.GetSpeciesCodes(row), "");
            for (int slot = 0; slot < kSpeciesTokenSlots; ++slot) {
                // Variant 12 has 11 species, so rows 0 to 10 have empty slots and the rows from 11
                // on hold the filler, even before any rebuild.
                EXPECT_EQ(d.SpeciesToken(row, slot), row < 11 ? "" : "~junk~") << row;
            }
        }
        for (int k = 0; k < kStatusClassCount; ++k) EXPECT_EQ(d.GetStatusCodes(StatusClass(k)), "");
        for (int k = 0; k < kValueCategoryCount; ++k) EXPECT_EQ(d.GetValueCodes(ValueCategory(k)), "");
        for (const char* code : {"x", "d", "u", "WP", "1", " "}) {
            EXPECT_EQ(d.TranslateSpecies(code), code);
            EXPECT_EQ(d.TranslateStatus(code), code);
            EXPECT_EQ(d.TranslateValueClass(code), code);
        }
    }
}

TEST(CodeDefinitionsTest, SettersStoreAndOnlyARebuildTranslates) {
    CodeDefinitions definitions;
    definitions.SetSpeciesCodes(0, "a,b");
    EXPECT_EQ(definitions.GetSpeciesCodes(0), "a,b");
    EXPECT_EQ(definitions.TranslateSpecies("a"), "a");
    definitions.RebuildTables();
    EXPECT_EQ(definitions.TranslateSpecies("a"), "WP");
    EXPECT_EQ(definitions.TranslateSpecies("b"), "WP");
    // The shorter list replaces the old one, and the rebuild starts afresh instead of adding to
    // the earlier tables.
    definitions.SetSpeciesCodes(0, "a");
    definitions.RebuildTables();
    EXPECT_EQ(definitions.TranslateSpecies("a"), "WP");
    EXPECT_EQ(definitions.TranslateSpecies("b"), "b");  // a removed code no longer translates
}

TEST(CodeDefinitionsTest, SpeciesLookup) {
    CodeDefinitions definitions;
    definitions.SetSpeciesCodes(2, "DF,131");
    definitions.SetSpeciesCodes(3, "dup,gf");
    // Also listed in row 3. The lower row keeps the code, so dup becomes GF.
    definitions.SetSpeciesCodes(7, "dup");
    // Species rows keep ten items, so "10" still translates to WP, while "11" and "12" are
    // dropped.
    definitions.SetSpeciesCodes(0, "1,2,3,4,5,6,7,8,9,10,11,12");
    definitions.SetSpeciesCodes(11, "beyond");  // row 11 is past variant 12's eleven species
    // Fills the rows of variant 12 that have no list yet. Row 7 already holds dup, so r7 is never
    // listed and must come back unchanged, while r1 gives row 1's code, L.
    for (int row = 1; row < 11; ++row) {
        if (definitions.GetSpeciesCodes(row).empty()) definitions.SetSpeciesCodes(row, Code("r", row));
    }
    definitions.RebuildTables();
    struct Case {
        const char* code;
        const char* translated;
    };
    const Case cases[] = {
        {"DF", "DF"},         {"131", "DF"}, {"df", "df"},  // exact, case-sensitive
        {" DF", " DF"},       {"dup", "GF"}, {"gf", "GF"},  // lowest row wins
        {"r7", "r7"},         {"10", "WP"},  {"11", "11"},  // ten items of twelve
        {"beyond", "beyond"},                               // inactive rows never translate
        {"~junk~", "~junk~"},                               // the filler is no code
        {"r1", "L"},          {"r10", "OT"},
    };
    for (const Case& c : cases) EXPECT_EQ(definitions.TranslateSpecies(c.code), c.translated) << c.code;
}

// The same object passes through variants with 118, 8, 8 and 96 rows, so a rebuild has to work
// both when rows become inactive and when they return. The lists of inactive rows are kept: c8 to
// c95 translate again under variant 5 without being set a second time.
TEST(CodeDefinitionsTest, TheVariantDecidesTheActiveRows) {
    CodeDefinitions definitions;
    for (int row = 0; row < kSpeciesRowCount; ++row) definitions.SetSpeciesCodes(row, Code("c", row));
    struct Case {
        int variant;
        int active;
    };
    for (const Case c : {Case{14, 118}, Case{7, 8}, Case{17, 8}, Case{5, 96}}) {
        definitions.SetVariantIndex(c.variant);
        definitions.RebuildTables();
        for (int row = 0; row < kSpeciesRowCount; ++row) {
            const std::string code = Code("c", row);
            EXPECT_EQ(definitions.TranslateSpecies(code), row < c.active ? SpeciesCodeAt(c.variant, row) : code)
                << c.variant << " row " << row;
            // Each list holds one item, so slot 1 is empty in an active row and shows the filler
            // in an inactive one.
            EXPECT_EQ(definitions.SpeciesToken(row, 1), row < c.active ? "" : "~junk~");
        }
        EXPECT_EQ(definitions.TranslateSpecies("~junk~"), "~junk~");
    }
    // A variant chosen after the rebuild: the rows of the rebuild, the codes of the variant chosen.
    definitions.SetVariantIndex(14);
    definitions.RebuildTables();
    definitions.SetVariantIndex(5);
    // The tables still cover 118 rows, but variant 5 has only 96 species. For c96 to c117
    // SpeciesCodeAt gives an empty text, and so does the translation.
    for (int row = 0; row < kSpeciesRowCount; ++row) {
        EXPECT_EQ(definitions.TranslateSpecies(Code("c", row)), SpeciesCodeAt(5, row)) << row;
    }
}

// Status classes translate to 1, 7 and 9, value categories to 1, 2, 3 and 8. The code "both"
// stands in the Live and the OlderDead list, and the first class wins.
TEST(CodeDefinitionsTest, StatusAndValueLookups) {
    CodeDefinitions definitions;
    definitions.SetStatusCodes(StatusClass::Live, "L,both");
    definitions.SetStatusCodes(StatusClass::RecentMortality, "R");
    definitions.SetStatusCodes(StatusClass::OlderDead, "D,both");
    definitions.SetValueCodes(ValueCategory::Desirable, "good");
    definitions.SetValueCodes(ValueCategory::Acceptable, "ok");
    definitions.SetValueCodes(ValueCategory::Undesirable, "poor");
    definitions.SetValueCodes(ValueCategory::Unstockable, "cull");
    definitions.RebuildTables();
    EXPECT_EQ(definitions.TranslateStatus("L"), "1");
    EXPECT_EQ(definitions.TranslateStatus("R"), "7");
    EXPECT_EQ(definitions.TranslateStatus("D"), "9");
    EXPECT_EQ(definitions.TranslateStatus("both"), "1");
    EXPECT_EQ(definitions.TranslateStatus("5"), "5");
    EXPECT_EQ(definitions.TranslateStatus("l"), "l");
    EXPECT_EQ(definitions.TranslateValueClass("good"), "1");
    EXPECT_EQ(definitions.TranslateValueClass("ok"), "2");
    EXPECT_EQ(definitions.TranslateValueClass("poor"), "3");
    EXPECT_EQ(definitions.TranslateValueClass("cull"), "8");
    EXPECT_EQ(definitions.TranslateValueClass("4"), "4");

    // Builds "s0,s1,...,s19". Status lists have twenty slots where species rows have ten, so s19
    // is the last code kept and the added s20 passes through.
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty.append(i ? ",s" : "s").append(std::to_string(i));
    definitions.SetStatusCodes(StatusClass::Live, twenty + ",s20");
    definitions.RebuildTables();
    EXPECT_EQ(definitions.TranslateStatus("s19"), "1");
    EXPECT_EQ(definitions.TranslateStatus("s20"), "s20");
}

TEST(CodeDefinitionsTest, AVariantOutsideTheCatalogueHasNoActiveRows) {
    CodeDefinitions definitions;
    definitions.SetSpeciesCodes(0, "a");
    // The catalogue has 21 variants, numbered from 0, so 40 has no species. Even row 0 is then
    // inactive, and its code is not translated.
    definitions.SetVariantIndex(40);
    definitions.RebuildTables();
    EXPECT_EQ(definitions.TranslateSpecies("a"), "a");
    EXPECT_EQ(definitions.TranslateSpecies("~junk~"), "~junk~");
}

// Unfilled slots, empty items and the filler are no codes: an empty field, or one that holds the
// filler, comes back unchanged from every lookup, whatever the lists hold; the codes beside an empty
// item still translate.
TEST(CodeDefinitionsTest, NoEmptyTextOrFillerIsACode) {
    struct Case {
        const char* what;
        const char* list;  // given to species row 0, the Live class and the Desirable class
        const char* code;  // looked up
        bool translated;   // to row 0's GRM code and "1"; otherwise unchanged
    };
    const Case cases[] = {
        {"lists empty: the empty text", "", "", false},
        {"lists empty: the filler", "", "~junk~", false},
        {"an empty item in the middle", "A,,B", "", false},
        {"the items beside it", "A,,B", "B", true},
        {"a trailing comma", "A,B,", "", false},
        {"a leading comma", ",A", "", false},
        {"only a comma", ",", "", false},
        {"the filler listed", "~junk~", "~junk~", false},
        {"a blank is a code", " ", " ", true},
    };
    // These variants have 11, 118 and 8 active rows: with 14 no row holds the filler, with 7 most
    // rows do. Neither may change what counts as a code.
    for (const int variant : {kDefaultVariantIndex, 14, 7}) {
        for (const Case& c : cases) {
            // A new object for each case, so that no list or table carries over from the one
            // before.
            CodeDefinitions definitions;
            definitions.SetVariantIndex(variant);
            definitions.SetSpeciesCodes(0, c.list);
            definitions.SetStatusCodes(StatusClass::Live, c.list);
            definitions.SetValueCodes(ValueCategory::Desirable, c.list);
            definitions.RebuildTables();
            // As a string_view the code is compared by its text, and it can share a conditional
            // expression with the literal "1".
            const std::string_view code = c.code;
            EXPECT_EQ(definitions.TranslateSpecies(code), c.translated ? SpeciesCodeAt(variant, 0) : code)
                << c.what << ", variant " << variant;
            EXPECT_EQ(definitions.TranslateStatus(code), c.translated ? "1" : code) << c.what;
            EXPECT_EQ(definitions.TranslateValueClass(code), c.translated ? "1" : code) << c.what;
        }
    }
}

}  // namespace
