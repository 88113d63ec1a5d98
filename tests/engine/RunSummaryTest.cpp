#include "engine/RunSummary.h"

#include <gtest/gtest.h>

#include "engine/ProcessCommand.h"
#include "engine/TreeDataConverter.h"
#include "TestFiles.h"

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

class RunSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        form_.inputFileName = dir_.File("trees.csv");
        form_.outputFileName = dir_.File("trees.grm");
        form_.inputFormat = Delimited;
        form_.hasHeader = 1;
        form_.headerLineCount = 1;
        form_.row(TreeAttribute::PlotId) = {1, 1, 0, 0};
        form_.row(TreeAttribute::TreeId) = {1, 2, 0, 0};
        form_.row(TreeAttribute::SpeciesCode) = {1, 3, 0, 0};
        form_.row(TreeAttribute::Dbh) = {1, 4, 0, 0};
        converter_.SetSummary(&summary_);
    }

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
    std::string inventory(kInventory);
    inventory.erase(inventory.find("3,1,XX,1000\n"), 12);
    ASSERT_EQ(Run(inventory).result, ConversionSucceeded);

    EXPECT_EQ(summary_.records(), 7);
    EXPECT_EQ(summary_.plots(), 3u);
    const std::vector<std::pair<std::string, long>> tally = {{"DF", 3}, {"XX", 2}, {"", 1}, {"WP", 1}};
    EXPECT_EQ(summary_.SpeciesTally(), tally);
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
    const std::string text = summary_.Text(kDefaultVariantIndex, converter_.report());
    EXPECT_EQ(text.substr(0, text.find('\n')), "Records written before line 8: 6");
}

// A file of ever new species codes: the tally keeps the first codes and only counts the rest.
TEST_F(RunSummaryTest, TalliesAtMostItsLimitOfDifferentCodes) {
    std::string inventory = "plot,tree,species,dbh\n";
    const long extra = 10;
    for (long k = 0; k < static_cast<long>(kTalliedSpeciesLimit) + extra; ++k) {
        const char code[] = {static_cast<char>('A' + k % 26), static_cast<char>('A' + k / 26 % 26),
                             static_cast<char>('A' + k / 676 % 26), '\0'};
        inventory += "1,1," + std::string(code) + ",10\n" + "1,1,DF,10\n";
    }
    ASSERT_EQ(Run(inventory).result, ConversionSucceeded);
    EXPECT_EQ(summary_.SpeciesTally().size(), kTalliedSpeciesLimit);
    EXPECT_EQ(summary_.untalliedRecords(), extra + 1);  // DF took one of the places
    EXPECT_EQ(summary_.records(), 2 * (static_cast<long>(kTalliedSpeciesLimit) + extra));
    EXPECT_EQ(summary_.SpeciesTally().front(), (std::pair<std::string, long>("DF", kTalliedSpeciesLimit + extra)));
    EXPECT_NE(summary_.Text(kDefaultVariantIndex, converter_.report())
                  .find("Species codes after the first 4096 different ones: 11 records, not tallied by code\n"),
              std::string::npos);
}

TEST_F(RunSummaryTest, StartsAfreshWithEveryRun) {
    ASSERT_EQ(Run("plot,tree,species,dbh\n1,1,DF,12.5\n").result, ConversionSucceeded);
    ASSERT_EQ(Run("plot,tree,species,dbh\n").result, ConversionSucceeded);
    EXPECT_EQ(summary_.records(), 0);
    EXPECT_EQ(summary_.Text(kDefaultVariantIndex, converter_.report()), "Records written: 0\n");
}

}  // namespace
