/*
 * Runs the converter binary with --detect on CSV files and checks its exit status, its two output
 * streams and the settings file it writes. Where detection succeeds, a second run converts the
 * same CSV with the detected settings, so a mapping that merely looks right in the printed table
 * still has to produce the right GRM bytes. The remaining tests cover refusals, where the named
 * settings path must be left as it was. The tests share no files: the fixture gives each one a
 * temporary folder of its own.
 */
#include "cli/DetectCommand.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/TestFiles.h"
#include "cli/ConvertCommand.h"
#include "tests/cli/ConverterRun.h"

namespace {

// Every record of a GRM file without its status and species columns (14 to 17), which the codes'
// translations decide and a detected mapping leaves untranslated.
std::string WithoutCodes(const std::string& grm) {
    std::string rest;
    // A record takes 51 bytes, line end included: 13 kept, 4 skipped, 34 kept. A remainder shorter
    // than 51 bytes is dropped without notice, so callers compare the file size as well.
    for (size_t at = 0; at + 51 <= grm.size(); at += 51) rest += grm.substr(at, 13) + grm.substr(at + 17, 34);
    return rest;
}

// Closes the report of every successful detection tested here, after the line that counts the
// mapped columns.
constexpr char kWritten[] =
    "Codes pass through as written: where GRM needs other species, status or value codes, define them in "
    "Tallyform.\n";

class DetectCommandTest : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(DetectCommandTest, TheExampleInventory) {
    const std::string settings = dir.File("inventory.fmt");
    const CommandRun run = RunBinary(dir, {"--detect", TALLYFORM_EXAMPLES "/inventory.csv", settings});
    EXPECT_EQ(run.status, kExitConverted) << run.err;
    EXPECT_EQ(run.err, "");
    // The whole report is compared, spacing included. The Column field is as wide as the longest
    // name plus two blanks: height_ft has 9 characters, so Attribute starts 11 characters after
    // Column.
    EXPECT_EQ(run.out,
              "Field  Column     Attribute                Units\n"
              "    1  plot       Numeric Plot Identifier\n"
              "    2  tree       Numeric Tree Identifier\n"
              "    3  tpa        Tree Count               Decimal or Whole (from the values)\n"
              "    4  status     Tree Status Code\n"
              "    5  species    Species Code (required)\n"
              "    6  dbh_in     DBH (required)           Decimal inches (from the name)\n"
              "    7  height_ft  Total Height             Feet (from the name)\n"
              "    8  crown_pct  Crown Ratio              Percent (from the name)\n"
              "    9  damage     Damage Code 1\n"
              "   10  severity   Severity Code 1\n"
              "Wrote " +
                  settings + ": comma/tab delimited, one header line. 10 of 10 columns name an attribute.\n" +
                  kWritten);

    // The settings convert the inventory they were detected from: the example's records, but for the
    // codes the example translates.
    const std::string output = dir.File("inventory.grm");
    const CommandRun converted = RunBinary(dir, {settings, TALLYFORM_EXAMPLES "/inventory.csv", output});
    EXPECT_EQ(converted.status, kExitConverted) << converted.err;
    const std::string expected = ReadBytes(TALLYFORM_EXAMPLES "/inventory.grm");
    // Sizes come first because WithoutCodes ignores an incomplete last record; a file cut short
    // within its last record would otherwise be compared without it.
    ASSERT_EQ(ReadBytes(output).size(), expected.size());
    EXPECT_EQ(WithoutCodes(ReadBytes(output)), WithoutCodes(expected));
}

// Converts one input twice, with the detected settings and with the settings kept beside it in the
// test data, and expects the same records apart from the codes.
TEST_F(DetectCommandTest, TheMetricInventoryConvertsAsItsOwnSettingsDo) {
    const std::string settings = dir.File("region-a.fmt");
    const CommandRun run = RunBinary(dir, {"--detect", TestData("region-a.csv"), settings});
    EXPECT_EQ(run.status, kExitConverted) << run.err;
    EXPECT_NE(run.out.find("19 of 19 columns name an attribute."), std::string::npos) << run.out;
    // One row of the table stands for the rest: the suffix of dbh_cm has to select centimeters,
    // and the note in brackets has to say that the name decided it.
    EXPECT_NE(run.out.find("    6  dbh_cm       DBH (required)           Centimeters (from the name)\n"),
              std::string::npos)
        << run.out;

    const std::string detected = dir.File("detected.grm"), own = dir.File("own.grm");
    EXPECT_EQ(RunBinary(dir, {settings, TestData("region-a.csv"), detected}).status, kExitConverted);
    EXPECT_EQ(RunBinary(dir, {TestData("region-a.fmt"), TestData("region-a.csv"), own}).status, kExitConverted);
    // 131 records of 51 bytes make 6681. Without a fixed size, two empty outputs would pass the
    // comparison below.
    ASSERT_EQ(ReadBytes(detected).size(), 131u * 51);
    EXPECT_EQ(WithoutCodes(ReadBytes(detected)), WithoutCodes(ReadBytes(own)));
}

// Headers with blanks, brackets and a percent sign still name attributes. Two of the eight columns
// stay unmapped for different reasons: Notes matches nothing, while Sev is recognized but needs a
// damage column beside it. Hence 6 of 8.
TEST_F(DetectCommandTest, ColumnsLeftAloneAndUnitsInBrackets) {
    // The data row ends in two commas, so Notes and Sev are present but empty and the row has as
    // many fields as the header.
    const std::string input = dir.Write("cruise.csv",
                                        "Plot,Tree No,Spp,DBH (cm),Ht [m],Crown %,Notes,Sev\r\n"
                                        "1,1,DF,25.4,20.5,45,,\r\n");
    const std::string settings = dir.File("cruise.fmt");
    const CommandRun run = RunBinary(dir, {"--detect", input, settings});
    EXPECT_EQ(run.status, kExitConverted) << run.err;
    EXPECT_EQ(run.out,
              "Field  Column    Attribute                Units\n"
              "    1  Plot      Numeric Plot Identifier\n"
              "    2  Tree No   Numeric Tree Identifier\n"
              "    3  Spp       Species Code (required)\n"
              "    4  DBH (cm)  DBH (required)           Centimeters (from the name)\n"
              "    5  Ht [m]    Total Height             Meters (from the name)\n"
              "    6  Crown %   Crown Ratio              Percent (from the name)\n"
              "    7  Notes     left alone: no attribute has this name\n"
              "    8  Sev       left alone: severity code 1 goes with damage code 1, which no column names\n"
              "Wrote " +
                  settings + ": comma/tab delimited, one header line. 6 of 8 columns name an attribute.\n" + kWritten);
    const std::string output = dir.File("cruise.grm");
    // The record expected below has 35 characters, 13 blanks and a 0, which is 49 columns, and the
    // line end brings it to 51 bytes. Column 14, the status, holds 1 although the input has no
    // status column.
    EXPECT_EQ(RunBinary(dir, {settings, input, output}).status, kExitConverted);
    // 25.4 cm are 10.0 inches, 20.5 m 67 feet, 45 percent class 5.
    EXPECT_EQ(ReadBytes(output), "   1  11.00001DF 10.0    67       5" + std::string(13, ' ') + "0\r\n");
}

// Detection needs both a species and a DBH column. When one is missing the run fails, yet still
// prints the table, so the user can see how the headers were understood.
TEST_F(DetectCommandTest, WithoutSpeciesAndDbhNothingIsWritten) {
    const std::string settings = dir.File("new.fmt");
    struct Case {
        const char* header;
        const char* message;
        const char* listed;  // what the columns were taken for is shown all the same
    };
    // The inputs are header lines without data, so the unit of dbh can come neither from its name
    // nor from values; the table then says that it must be checked. The message names just what is
    // missing: the species code alone in the first case, both in the second.
    const Case cases[] = {
        {"plot,tree,dbh\n", "No column names the species code, which every conversion reads.",
         "    3  dbh     DBH (required)           Decimal inches (not said; check them)\n"},
        {"Date,Crew,Notes\n", "No column names the species code or the dbh, which every conversion reads.",
         "    3  Notes   left alone: no attribute has this name\n"},
    };
    // Both cases name the same settings path, so a file left by the first would also disturb the
    // second.
    for (const Case& c : cases) {
        const CommandRun run = RunBinary(dir, {"--detect", dir.Write("in.csv", c.header), settings});
        EXPECT_EQ(run.status, kExitOtherFailure) << c.header;
        EXPECT_EQ(run.err, std::string(c.message) + " " + settings + " is not written.\n");
        EXPECT_NE(run.out.find(c.listed), std::string::npos) << run.out;
        EXPECT_FALSE(FileExists(settings)) << c.header;
    }
}

// Three paths are refused: an ordinary file, a symbolic link whose target does not exist, and the
// input itself, which a careless command line could otherwise overwrite.
TEST_F(DetectCommandTest, AnExistingFileIsNeverReplaced) {
    const std::string input = dir.Write("in.csv", "spp,dbh\nDF,10\n");
    const std::string existing = dir.Write("old.fmt", "my settings\r\n");
    // A dangling link is the hard case: a check that follows it finds no file, while opening it
    // for writing would create the target.
    ASSERT_EQ(symlink(dir.File("nowhere.fmt").c_str(), dir.File("dangling.fmt").c_str()), 0);
    for (const std::string& path : {existing, dir.File("dangling.fmt"), input}) {
        const std::string before = ReadBytes(path);
        const CommandRun run = RunBinary(dir, {"--detect", input, path});
        EXPECT_EQ(run.status, kExitOtherFailure) << path;
        // Unlike a missing species column, an existing path is refused without the table being
        // printed.
        EXPECT_EQ(run.out, "") << path;
        EXPECT_NE(run.err.find("a file of this name exists"), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes(path), before);
    }
    // Shows that nothing was written through the link, which comparing the link's own path could
    // leave in doubt.
    EXPECT_FALSE(FileExists(dir.File("nowhere.fmt")));
}

TEST_F(DetectCommandTest, UsageAndUnreadableInputsExitWith2) {
    const std::string input = dir.Write("in.csv", "spp,dbh\nDF,10\n"), settings = dir.File("new.fmt");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* message;
    };
    // Messages are looked for as parts of standard error, so other text may surround them. The
    // last case names a path in a folder that does not exist; the others that name a usable new
    // file all name the same one.
    const Case cases[] = {
        {"no arguments", {"--detect"}, "INPUT is missing"},
        {"one argument", {"--detect", input}, "NEW_SETTINGS is missing"},
        {"three arguments", {"--detect", input, settings, "extra"}, "extra"},
        {"with --summary",
         {"--detect", "--summary", input, settings},
         "--detect and --summary cannot be given together."},
        {"an empty name", {"--detect", input, ""}, "NEW_SETTINGS is empty"},
        {"input missing", {"--detect", dir.File("none.csv"), settings}, "Input Data File not found."},
        {"input empty", {"--detect", dir.Write("empty.csv", ""), settings}, "The Input Data File is empty"},
        {"a settings folder that is not there",
         {"--detect", input, dir.File("no/new.fmt")},
         "No settings file was written."},
    };
    // The path in settings is checked after every case, including those whose arguments do not
    // mention it.
    for (const Case& c : cases) {
        const CommandRun run = RunBinary(dir, c.args);
        EXPECT_EQ(run.status, kExitOtherFailure) << c.what;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << "\n" << run.err;
        EXPECT_FALSE(FileExists(settings)) << c.what;
    }
    const CommandRun help = RunBinary(dir, {"--help"});
    EXPECT_NE(help.out.find("tallyform-convert --detect INPUT NEW_SETTINGS"), std::string::npos) << help.out;
}

}  // namespace
