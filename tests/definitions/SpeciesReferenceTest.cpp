/*
 * Checks the species reference list against its own layout and against the codes the variants use,
 * then the form of the variant labels. Parse splits a list line into code, side and name; two
 * tests walk the parsed entries, one for order and east/west pairs, the other to compare sets of
 * codes. Entry 0 is the heading, which has no equals sign and which Parse would reject, so those
 * walks start at 1.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "definitions/SpeciesReference.h"
#include "definitions/VariantCatalogue.h"

namespace {

// One entry of the list taken apart: "SS (west) = Sitka spruce" is code "SS", side "west".
struct ParsedEntry {
    std::string code;
    std::string side;  // "east", "west" or empty
    std::string name;
};

bool Parse(std::string_view entry, ParsedEntry* parsed) {
    const size_t equals = entry.find('=');
    // The size test comes before the look at the next character and keeps it in range: "AB =" has
    // its sign at 3 and size 4, so 5 > 4 rejects it. "AB = " passes here with an empty name, which
    // the check further down refuses.
    if (equals == std::string_view::npos || equals + 2 > entry.size() || entry[equals + 1] != ' ') return false;
    std::string_view left = entry.substr(0, equals);
    parsed->name = std::string(entry.substr(equals + 2));
    // "RS= Red spruce" is the one entry without a blank before the equals sign.
    if (!left.empty() && left.back() == ' ') left.remove_suffix(1);
    parsed->side.clear();
    for (std::string_view side : {"east", "west"}) {
        // The suffix starts with a blank, so "SS (west)" leaves "SS". It matches only at the very
        // end, which is why the blank before the equals sign has to go first.
        const std::string suffix = " (" + std::string(side) + ")";
        if (left.ends_with(suffix)) {
            parsed->side = std::string(side);
            left.remove_suffix(suffix.size());
        }
    }
    parsed->code = std::string(left);
    if (parsed->code.empty() || parsed->code.size() > 2 || parsed->name.empty()) return false;
    for (char c : parsed->code) {
        if (c < 'A' || c > 'Z') return false;
    }
    return true;
}

TEST(SpeciesReferenceTest, HeadingThenOneEntryPerCodeInAlphabeticalOrder) {
    EXPECT_EQ(SpeciesReferenceEntry(0), "This list for reference only.");
    EXPECT_EQ(SpeciesReferenceEntry(-1), "");
    EXPECT_EQ(SpeciesReferenceEntry(kSpeciesReferenceEntryCount), "");

    ParsedEntry previous;
    for (int i = 1; i < kSpeciesReferenceEntryCount; ++i) {
        ParsedEntry entry;
        ASSERT_TRUE(Parse(SpeciesReferenceEntry(i), &entry)) << i << ": " << SpeciesReferenceEntry(i);
        if (entry.side == "west") {
            // A western entry follows the eastern one of its code.
            EXPECT_EQ(previous.code, entry.code) << SpeciesReferenceEntry(i);
            EXPECT_EQ(previous.side, "east") << SpeciesReferenceEntry(i);
        } else if (i > 1) {
            // Strictly less, so a code can repeat only as an east/west pair. A prefix sorts first,
            // which puts "C" before "CH".
            EXPECT_LT(previous.code, entry.code) << SpeciesReferenceEntry(i);
        }
        // Only the side of the next entry is looked at here; its own turn in the loop compares the
        // codes.
        if (i + 1 < kSpeciesReferenceEntryCount && entry.side == "east") {
            EXPECT_NE(SpeciesReferenceEntry(i + 1).find("(west)"), std::string_view::npos) << SpeciesReferenceEntry(i);
        }
        previous = entry;
    }
}

TEST(SpeciesReferenceTest, EntriesWithFixedTextsStandWhereTheyBelong) {
    struct FixedEntry {
        int index;
        std::string_view text;
    };
    // Positions count the heading as 0, so a line added or dropped shifts the entries after it and
    // shows up here.
    const FixedEntry kFixed[] = {
        {1, "AB = American beech"},
        {8, "AS (east) = Ash sp."},
        {9, "AS (west) = Quaking aspen"},
        {38, "C = Western redcedar"},
        {42, "CH (east) = Commercial hardwoods"},
        {43, "CH (west) = Bitter cherry"},
        {87, "JU = Juniper sp./Redcedar"},
        {165, "RS= Red spruce"},
        {218, "WN = Black walnut/walnut sp."},
        {227, "YY = Yellow buckeye"},
    };
    for (const FixedEntry& fixed : kFixed) EXPECT_EQ(SpeciesReferenceEntry(fixed.index), fixed.text) << fixed.index;
}

TEST(SpeciesReferenceTest, NamesTheCodesOfTheVariants) {
    std::set<std::string> listed;
    for (int i = 1; i < kSpeciesReferenceEntryCount; ++i) {
        ParsedEntry entry;
        ASSERT_TRUE(Parse(SpeciesReferenceEntry(i), &entry));
        listed.insert(entry.code);
    }
    std::set<std::string> used;
    for (int variant = 0; variant < VariantCount(); ++variant) {
        for (int row = 0; row < SpeciesCount(variant); ++row) used.insert(std::string(SpeciesCodeAt(variant, row)));
    }
    // Coulter pine and gray pine of the California variant have no entry; bigcone Douglas-fir has
    // an entry but no variant.
    for (const std::string& code : used) {
        if (code != "CP" && code != "GP") {
            EXPECT_TRUE(listed.count(code)) << code;
        }
    }
    for (const std::string& code : listed) {
        if (code != "BD") {
            EXPECT_TRUE(used.count(code)) << code;
        }
    }
}

TEST(VariantLabelTest, EveryVariantHasItsOwnTwoLetterCodeAndRegion) {
    std::set<std::string> codes;
    for (int variant = 0; variant < VariantCount(); ++variant) {
        const std::string_view label = VariantLabel(variant);
        // The two letters and " - " take five characters, so a longer label has some region text.
        // ASSERT ends the test before the reads below could run past a short one.
        ASSERT_GT(label.size(), 5u) << variant;
        EXPECT_TRUE(label[0] >= 'A' && label[0] <= 'Z' && label[1] >= 'A' && label[1] <= 'Z') << label;
        EXPECT_EQ(label.substr(2, 3), " - ") << label;
        EXPECT_TRUE(codes.insert(std::string(label.substr(0, 2))).second) << label;
    }
    EXPECT_EQ(VariantLabel(-1), "");
    EXPECT_EQ(VariantLabel(kVariantCount), "");
}

}  // namespace
