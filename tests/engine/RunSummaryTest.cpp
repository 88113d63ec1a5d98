/*
 * Runs small inventories through the conversion with a RunSummary attached and checks what it
 * counted and the two texts it makes of that, the whole one and the short one. The fixture's tests
 * go through files: the inventory is written to the form's input path, RunProcessCommand converts
 * it, and the summary fills on the way. It has to be attached before the run, and its texts also
 * take the converter's report, so they are asked for before the next run replaces it. The last
 * test feeds ConvertLines from memory instead and attaches a list for warnings too.
 */
#include "engine/RunSummary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/TestFiles.h"
#include "tests/support/TestForms.h"
#include "engine/ProcessCommand.h"
#include "engine/OutputFile.h"
#include "engine/TreeDataConverter.h"

namespace {

// Plot, tree, species, DBH; species as GRM codes of the default variant, except XX, and a blank.
constexpr char kInventory[] =
    "plot,tree,species,dbh\n"
    "1,1,DF,12.5\n"
    "1,2,XX,3.2\n"
    "1,3,DF,20.0\n"
    "2,1,WP,7.7\n"
    "2,2,XX,45.1\n"
    "2,3,,9.0\n"
    "3,1,XX,1000\n"
    "3,2,DF,5.0\n";

// kInventory without its failing line.
std::string CompletedInventory() {
    std::string inventory(kInventory);
    // The erased line is 12 characters with its newline. Seven records remain, and plot 3 still
    // counts because its other tree, 3,2,DF,5.0, stays.
    return inventory.erase(inventory.find("3,1,XX,1000\n"), 12);
}

// One converter and one summary serve all runs of a test, so a second Run shows whether anything
// of the first is left over. GoogleTest builds a new fixture for each test.
class RunSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = DelimitedForm(
            dir_.File("trees.csv"), dir_.File("trees.grm"),
            {TreeAttribute::PlotId, TreeAttribute::TreeId, TreeAttribute::SpeciesCode, TreeAttribute::Dbh}, 1);
        converter_.SetSummary(&summary_);
    }

    // Each call overwrites the same input file and converts with the same converter, so the
    // summary afterwards describes the latest inventory.
    ProcessMessage Run(std::string_view inventory) {
        WriteBytes(form_.inputFileName, inventory);
        return RunProcessCommand(form_, &converter_);
    }

    TempDir dir_;
    FormSettings form_;
    TreeDataConverter converter_;
    RunSummary summary_;
};

TEST_F(RunSummaryTest, CountsWhatACompletedRunWrote) {
    ASSERT_EQ(Run(CompletedInventory()).result, ConversionSucceeded);

    EXPECT_EQ(summary_.records(), 7);
    EXPECT_EQ(summary_.plots(), 3u);
    // Larger counts come first. The tie at 1 goes by code, not by first appearance: WP is read
    // before the blank species, yet the empty code sorts ahead of it.
    const std::vector<std::pair<std::string, long>> tally = {{"DF", 3}, {"XX", 2}, {"", 1}, {"WP", 1}};
    EXPECT_EQ(summary_.SpeciesTally(), tally);
    // Both ends of the range, 3.2 and 45.1, belong to XX trees: a species the variant doesn't list
    // still counts for the diameters.
    EXPECT_DOUBLE_EQ(summary_.smallestDbh(), 3.2);
    EXPECT_DOUBLE_EQ(summary_.largestDbh(), 45.1);

    const std::vector<std::pair<std::string, long>> unlisted = {{"XX", 2}, {"", 1}};
    EXPECT_EQ(summary_.UnlistedSpecies(kDefaultVariantIndex), unlisted);
    EXPECT_EQ(summary_.Text(kDefaultVariantIndex, converter_.report()),
              "Records written: 7\n"
              "Plots: 3\n"
              "Species: DF 3, XX 2, (blank) 1, WP 1\n"
              "DBH: 3.2 to 45.1 inches\n"
              "Warning: species code XX (2 records) is not a species of the selected variant; GRM will not "
              "recognise it.\n"
              "Warning: species code (blank) (1 record) is not a species of the selected variant; GRM will not "
              "recognise it.\n");
}

TEST_F(RunSummaryTest, SaysHowManyRecordsPrecededTheFailingLine) {
    ASSERT_EQ(Run(kInventory).result, Slot(TreeAttribute::Dbh));
    EXPECT_EQ(summary_.records(), 6);
    for (const std::string& text : {summary_.Text(kDefaultVariantIndex, converter_.report()),
                                    summary_.ShortText(kDefaultVariantIndex, converter_.report())}) {
        EXPECT_EQ(text.substr(0, text.find('\n')), "Records written before line 8: 6");
    }
}

// An inventory of one plot: three DF, two WP (both species of the default variant) and one tree of
// each of `unknownCodes` three-letter codes that no variant lists.
std::string ManySpeciesInventory(int unknownCodes) {
    std::string inventory = "plot,tree,species,dbh\n1,1,DF,10\n1,2,DF,11\n1,3,DF,12\n1,4,WP,13\n1,5,WP,14\n";
    for (int code = 0; code < unknownCodes; ++code) {
        // The letter changes each hundred codes and two digits follow: 0 gives Q00, 139 gives R39
        // and 239 gives S39. The code keeps to three characters because a longer one would fail
        // the record.
        const char name[] = {char('Q' + code / 100), char('0' + code / 10 % 10), char('0' + code % 10), '\0'};
        inventory += "1," + std::to_string(6 + code) + "," + name + ",20\n";
    }
    return inventory;
}

TEST_F(RunSummaryTest, ShortTextKeepsToAFewLinesWhateverTheRunWrote) {
    struct Case {
        const char* what;
        std::string inventory;
        const char* shortText;
    };
    // The short text names five species at most: with 240 unknown codes there are 242 in all, so
    // 237 are left for "and 237 more". One unknown code keeps its own warning; from two on they
    // share a line that gives the codes and their records, as with XX 2 and blank 1 making 3
    // records.
    const Case cases[] = {
        {"two unknown codes, four species", CompletedInventory(),
         "Records written: 7\nPlots: 3\nSpecies: DF 3, XX 2, (blank) 1, WP 1\nDBH: 3.2 to 45.1 inches\n"
         "Warning: 2 species codes (3 records) are not species of the selected variant; GRM will not recognise "
         "them.\n"},
        {"one unknown code: its own warning", ManySpeciesInventory(1),
         "Records written: 6\nPlots: 1\nSpecies: DF 3, WP 2, Q00 1\nDBH: 10.0 to 20.0 inches\n"
         "Warning: species code Q00 (1 record) is not a species of the selected variant; GRM will not recognise it.\n"},
        {"240 unknown codes", ManySpeciesInventory(240),
         "Records written: 245\nPlots: 1\nSpecies: DF 3, WP 2, Q00 1, Q01 1, Q02 1 and 237 more\n"
         "DBH: 10.0 to 20.0 inches\n"
         "Warning: 240 species codes (240 records) are not species of the selected variant; GRM will not recognise "
         "them.\n"},
        {"every code listed", "plot,tree,species,dbh\n4,1,DF,10\n5,1,WP,12\n",
         "Records written: 2\nPlots: 2\nSpecies: DF 1, WP 1\nDBH: 10.0 to 12.0 inches\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Run(c.inventory).result, ConversionSucceeded);
        EXPECT_EQ(summary_.ShortText(kDefaultVariantIndex, converter_.report()), c.shortText);
    }
    // The whole summary still names every code and warns of each unknown one.
    ASSERT_EQ(Run(ManySpeciesInventory(240)).result, ConversionSucceeded);
    const std::string all = summary_.Text(kDefaultVariantIndex, converter_.report());
    // Four lines for records, plots, species and DBH, then one warning for each of the 240 unknown
    // codes.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 4 + 240);
    EXPECT_NE(all.find(", R39 1, "), std::string::npos);
    EXPECT_NE(all.find("\nWarning: species code R39 (1 record)"), std::string::npos);
}

// A file of ever new species codes: the tally keeps the first codes and only counts the rest.
TEST_F(RunSummaryTest, TalliesAtMostItsLimitOfDifferentCodes) {
    std::string inventory = "plot,tree,species,dbh\n";
    const long extra = 10;
    // Each round writes one new three-letter code and one DF record. With 26 letters in three
    // places the codes repeat only after 17576, far beyond the 4106 used here, and none can equal
    // the two-letter DF.
    for (long k = 0; k < static_cast<long>(kTalliedSpeciesLimit) + extra; ++k) {
        const char code[] = {static_cast<char>('A' + k % 26), static_cast<char>('A' + k / 26 % 26),
                             static_cast<char>('A' + k / 676 % 26), '\0'};
        inventory += "1,1," + std::string(code) + ",10\n" + "1,1,DF,10\n";
    }
    ASSERT_EQ(Run(inventory).result, ConversionSucceeded);
    EXPECT_EQ(summary_.SpeciesTally().size(), kTalliedSpeciesLimit);
    // DF enters the tally second, so 4095 of the 4096 places go to new codes. Of the 4106 new
    // codes 11 find no place, one record each.
    EXPECT_EQ(summary_.untalliedRecords(), extra + 1);  // DF took one of the places
    EXPECT_EQ(summary_.records(), 2 * (static_cast<long>(kTalliedSpeciesLimit) + extra));
    // DF holds its place, so its records go on being counted after the tally is full. With 4106 of
    // them it leads the list.
    EXPECT_EQ(summary_.SpeciesTally().front(), (std::pair<std::string, long>("DF", kTalliedSpeciesLimit + extra)));
    EXPECT_NE(summary_.Text(kDefaultVariantIndex, converter_.report())
                  .find("Species codes after the first 4096 different ones: 11 records, not tallied by code\n"),
              std::string::npos);
}

TEST_F(RunSummaryTest, StartsAfreshWithEveryRun) {
    ASSERT_EQ(Run("plot,tree,species,dbh\n1,1,DF,12.5\n").result, ConversionSucceeded);
    // The second inventory has a header and no trees. Anything kept from the first run would show
    // as a plot, species or DBH line; with no records the text is the count alone.
    ASSERT_EQ(Run("plot,tree,species,dbh\n").result, ConversionSucceeded);
    EXPECT_EQ(summary_.records(), 0);
    EXPECT_EQ(summary_.Text(kDefaultVariantIndex, converter_.report()), "Records written: 0\n");
    EXPECT_EQ(summary_.ShortText(kDefaultVariantIndex, converter_.report()), "Records written: 0\n");
}

}  // namespace

namespace {

// The Done box's summary counts the questionable values in one line; its details list the first
// ones, each on its line.
TEST(RunSummaryWarningsTest, QuestionableValuesAreCountedAndTheFirstListed) {
    using enum TreeAttribute;
    const ConversionRequest request =
        BuildConversionRequest(DelimitedForm("in.csv", "out.grm", {PlotId, SpeciesCode, Dbh}));
    std::string text;
    for (int line = 0; line < 25; ++line) text += std::to_string(line + 1) + (line % 5 == 0 ? ",DF,10x\n" : ",DF,10\n");
    text += "9,DF,-1x\n";
    TreeDataConverter converter;
    RunSummary summary;
    converter.SetSummary(&summary);
    converter.SetWarnings({summary.warnings(), RunSummary::kListedWarnings});
    // Both texts are built at once, while the report still belongs to this input. The converter
    // and the summary are reused by the next call.
    const auto texts = [&](std::string_view input) {
        LineReader lines(input);
        StringSink output;
        EXPECT_EQ(converter.ConvertLines(&lines, &output, request), ConversionSucceeded);
        return std::pair(summary.ShortText(0, converter.report()), summary.Text(0, converter.report()));
    };
    const auto [shortText, details] = texts(text);
    EXPECT_NE(shortText.find("Warning: 7 questionable values on 6 lines; Check Whole File lists them."),
              std::string::npos)
        << shortText;
    EXPECT_NE(details.find("The first 7 of them (Check Whole File lists them all):\n"
                           "Line 1 of the input, warning: dbh: \"10x\" read as 10.\n"),
              std::string::npos)
        << details;
    EXPECT_NE(details.find("Line 26 of the input, warning: dbh: \"-1x\" is negative."), std::string::npos) << details;

    std::string many;
    for (int line = 0; line < 30; ++line) many += "1,DF,10x\n";
    const std::string listed = texts(many).second;
    // The 30 questionable lines exceed the list's limit of 20. Both detail texts have the same
    // number of other lines, so their difference in length is the 20 listed here less the 7 listed
    // before.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n') - std::count(details.begin(), details.end(), '\n'),
              20 - 7);
    EXPECT_EQ(texts("1,DF,1x\n").first.find("Warning: 1 questionable value on 1 line;") != std::string::npos, true);
    EXPECT_EQ(texts("1,DF,1\n").first.find("questionable"), std::string::npos);
}

}  // namespace
