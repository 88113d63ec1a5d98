/*
 * Runs the converter program with --check on small files in a temporary folder and compares its
 * exit status, standard output and standard error with the text expected. Status 0 means that the
 * records convert, 1 that a record fails or that --strict met a warning, and 2 that the arguments,
 * the settings or the input file could not be used. Findings go to standard error, one per line,
 * behind the input's path; the closing count goes to standard output on status 0 and to standard
 * error on status 1. The later tests cover warnings, a large inventory with known typing errors,
 * and the escaping of names in messages.
 */
#include "cli/CheckCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestFiles.h"
#include "tests/cli/ConverterRun.h"

namespace {

// Gives each test its own folder with one settings file and two inputs. GoogleTest makes a new
// fixture object for each test, so files that one test adds are not seen by another, and a test
// may compare the whole folder listing.
class CheckCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = dir.Write("three.fmt", SettingsText(kThreeFields, "0,1,1,0,0"));
        bad = dir.Write("bad.csv",
                        "plot,species,dbh\n"
                        "1,DF,10\n"
                        "2,DF,1234.5\n"
                        "3,DF,12\n"
                        "10000,DF,12\n"
                        "5,ab\x1b"
                        "cd,12\n"
                        "-999,DF,1\n");
        good = dir.Write("good.csv", "plot,species,dbh\n1,DF,10\n2,WP,11\n3,DF,12\n");
    }
    TempDir dir;
    std::string settings, bad, good;
};

TEST_F(CheckCommandTest, ListsEveryFailingLineAsCompilersDoAndExitsWith1) {
    const CommandRun run = RunBinary(dir, {"--check", settings, bad});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, bad +
                           ":3: error processing dbh: field text \"1234.5\". "
                           "A DBH of 1234.5 inches is not below 1000 inches: check the DBH units.\n" +
                           bad +
                           ":5: error processing plot id: field text \"10000\". "
                           "A plot id of 10000 is more than 9999: number the plots from 1 to 9999.\n" +
                           bad +
                           ":6: error processing species code: field text \"ab\\x1Bcd\". The species code "
                           "\"ab\\x1Bcd\" is longer than 3 characters: give it a GRM code in Species Definitions.\n" +
                           bad +
                           ":7: error processing plot id: field text \"-999\". The plot id of -999 would start "
                           "\"-999\" in the GRM record, which GRM reads as the end of its tree data: check the sign "
                           "of the plot id.\n" +
                           "4 of 6 records would fail\n");
    // Nothing is written.
    EXPECT_EQ(FileNames(dir.path()),
              (std::vector<std::string>{"bad.csv", "good.csv", "stderr", "stdout", "three.fmt"}));
}

TEST_F(CheckCommandTest, EveryRecordConvertingExitsWith0) {
    const CommandRun run = RunBinary(dir, {"--check", settings, good});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "All 3 records convert\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(CheckCommandTest, MaxErrorsLimitsTheListNotTheCount) {
    const struct {
        const char* limit;
        int lines;
        const char* closing;
    } cases[] = {
        {"2", 2, "4 of 6 records would fail (the first 2 are listed)\n"},
        {"1", 1, "4 of 6 records would fail (the first is listed)\n"},
        {"0", 0, "4 of 6 records would fail (none are listed)\n"},
        {"4", 4, "4 of 6 records would fail\n"},
    };
    for (const auto& c : cases) {
        const CommandRun run = RunBinary(dir, {"--check", "--max-errors", c.limit, settings, bad});
        EXPECT_EQ(run.status, 1) << c.limit;
        const std::string closing = c.closing;
        // Must stop the test when the output is too short: the subtraction below is unsigned and
        // would wrap to a huge position, for which substr throws.
        ASSERT_GE(run.err.size(), closing.size()) << c.limit;
        EXPECT_EQ(run.err.substr(run.err.size() - closing.size()), closing) << c.limit;
        long listed = 0;
        // Counts the listed lines by the input's path and colon, which start each of them; the
        // closing line does not hold the path. Moving on by one after a hit keeps find from
        // returning the same place again.
        for (size_t at = 0; (at = run.err.find(bad + ":", at)) != std::string::npos; ++at) ++listed;
        EXPECT_EQ(listed, c.lines) << c.limit;
    }
}

// The cases with unusable settings are given the input with failing records, which alone would end
// with 1, so they also show that a settings problem takes precedence over the records.
TEST_F(CheckCommandTest, EverythingElseExitsWith2) {
    const std::string zero = dir.Write(
        "zero.fmt",
        SettingsText({"1,0,0,0,0", "0,0,0,0,0", "0,0,0,0,0", "0,0,0,0,0", "1,2,0,0,0", "1,3,0,0,0"}, "0,1,1,0,0"));
    const std::string invalid = dir.Write("invalid.fmt", "not settings\n");
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string err;  // the start of what standard error says
    } cases[] = {
        {"a missing input",
         {"--check", settings, dir.File("missing.csv")},
         dir.File("missing.csv") + ": Input Data File not found.\n"},
        {"a zero position", {"--check", zero, bad}, "Zero is not a legal field or column value.\n"},
        {"a rejected settings file", {"--check", invalid, bad}, ""},
        {"an output given",
         {"--check", settings, bad, dir.File("out.grm")},
         "tallyform-convert: \"" + dir.File("out.grm") + "\" is one argument too many."},
        {"no input", {"--check", settings}, "tallyform-convert: INPUT is missing"},
        {"--max-errors without --check",
         {"--max-errors", "3", settings, bad, dir.File("out.grm")},
         "tallyform-convert: --max-errors is given only with --check."},
        {"a negative --max-errors",
         {"--check", "--max-errors", "-1", settings, bad},
         "tallyform-convert: --max-errors takes a whole number from 0 to 1000000000."},
        {"--check with --summary", {"--check", "--summary", settings, bad}, ""},
        {"--check with --detect", {"--check", "--detect", settings, bad}, ""},
        {"--max-errors with --detect",
         {"--detect", "--max-errors", "3", bad, dir.File("out.grm")},
         "tallyform-convert: --max-errors is given only with --check."},
    };
    for (const auto& c : cases) {
        const CommandRun run = RunBinary(dir, c.args);
        EXPECT_EQ(run.status, 2) << c.what;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and usage help after the message does not matter.
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << c.what << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.what;
        // Checked for each case, since some name this file as their output: a refused command must
        // not leave it behind.
        EXPECT_FALSE(FileExists(dir.File("out.grm"))) << c.what;
    }
}

// Calls the formatter directly, without running the program. The values are the line, the field
// number, the field's text and the reason; field 5 comes out as "dbh" and the tab as \x09.
TEST_F(CheckCommandTest, FailingLineText) {
    EXPECT_EQ(FailingLineText("in.csv", {20, 5, "12\t4", "Why."}),
              "in.csv:20: error processing dbh: field text \"12\\x094\". Why.");
}

}  // namespace

namespace {

// The reason of a DBH of 1234.5 inches, after its field text.
const std::string kDbhReason = " A DBH of 1234.5 inches is not below 1000 inches: check the DBH units.";

TEST_F(CheckCommandTest, ListsWarningsBesideTheErrorsInLineOrderAndCountsThem) {
    const std::string typos = dir.Write("typos.csv",
                                        "plot,species,dbh\n"
                                        "1a,DF,10\n"
                                        "2,DF,1234.5\n"
                                        "3,DF,45..2\n"
                                        "4,,abc\n"
                                        "5,DF,45.0\n"
                                        "6,DF,-3\n");
    const CommandRun run = RunBinary(dir, {"--check", settings, typos});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, typos + ":2: warning: plot id: \"1a\" read as 1\n" + typos +
                           ":3: error processing dbh: field text \"1234.5\"." + kDbhReason + "\n" + typos +
                           ":4: warning: dbh: \"45..2\" read as 45\n" + typos + ":5: warning: species code: empty\n" +
                           typos + ":5: warning: dbh: \"abc\" is not a number\n" + typos +
                           ":7: warning: dbh: \"-3\" is negative\n" +
                           "1 of 6 records would fail; 5 warnings on 4 lines\n");

    // Warnings alone fail nothing.
    const std::string warned = dir.Write("warned.csv", "plot,species,dbh\n1,DF,10x\n");
    // The warning and the count part ways here: the warning goes to standard error, while the
    // closing sentence goes to standard output because the status is 0.
    const CommandRun alone = RunBinary(dir, {"--check", settings, warned});
    EXPECT_EQ(alone.status, 0);
    EXPECT_EQ(alone.err, warned + ":2: warning: dbh: \"10x\" read as 10\n");
    EXPECT_EQ(alone.out, "The 1 record converts; 1 warning on 1 line\n");
}

}  // namespace

namespace {

// With --strict the same warning gives status 1, and the closing sentence moves to standard error
// although it still says that the record converts. The second run shows that an input without
// warnings still ends with 0.
TEST_F(CheckCommandTest, StrictFailsOnWarningsAlone) {
    const std::string warned = dir.Write("warned.csv", "plot,species,dbh\n1,DF,10x\n");
    const CommandRun run = RunBinary(dir, {"--check", "--strict", settings, warned});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, warned + ":2: warning: dbh: \"10x\" read as 10\nThe 1 record converts; 1 warning on 1 line\n");
    EXPECT_EQ(RunBinary(dir, {"--check", "--strict", settings, good}).status, 0);
}

// A 200-tree metric inventory with the twelve typing errors field crews make (made from the
// region A inventory by typing-errors/make-typing-errors.py): each is named on its line.
TEST_F(CheckCommandTest, EachOfTwelveTypingErrorsIsNamed) {
    const std::string input = TestData("typing-errors/typing-errors.csv");
    const CommandRun run = RunBinary(dir, {"--check", TestData("typing-errors/typing-errors.fmt"), input});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "All 200 records convert; 12 warnings on 12 lines\n");
    // In the order of the input's lines. The last value is judged after conversion: 1234 times
    // 0.3937 is 485.8258, which is below the 1000 inches at which a DBH fails, so it is a warning
    // and the record still converts.
    const char* expected[] = {
        ":10: warning: height: \"2O.5\" read as 2",
        ":25: warning: dbh: \"45..2\" read as 45",
        ":40: warning: plot id: \"1a\" read as 1",
        ":55: warning: dbh: empty",
        ":70: warning: dbh: \"abc\" is not a number",
        ":85: warning: dbh: \"-30\" is negative",
        ":100: warning: height: \"-5.0\" is negative",
        ":115: warning: crown ratio: \"150\" gives 150, larger than any tree",
        ":130: warning: status code: \"lvie\" is not a status code of the definitions",
        ":145: warning: status code: \"L\" is not a status code of the definitions",
        ":160: warning: tree count: \"x25\" is not a number",
        ":175: warning: dbh: \"1234\" gives 485.8258, larger than any tree",
    };
    std::string lines;
    for (const char* line : expected) lines += input + line + "\n";
    // Comparing all of standard error also catches a warning on any of the other 188 lines.
    EXPECT_EQ(run.err, lines);
}

// The example inventory that comes with the program is as its crew meant it.
TEST_F(CheckCommandTest, TheExampleInventoryGivesNoWarning) {
    // --strict turns any warning into status 1. The folder macro must expand to a string literal,
    // as it is joined to the file names by literal concatenation.
    const CommandRun run = RunBinary(
        dir, {"--check", "--strict", TALLYFORM_EXAMPLES "/inventory.fmt", TALLYFORM_EXAMPLES "/inventory.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("warning"), std::string::npos) << run.out;
}

// No name reaches the terminal raw: a line feed in the input's name cannot forge a line of the
// check, nor escapes in the settings, output or column names steer the terminal.
TEST(TerminalNamesTest, EveryNameIsShownEscaped) {
    TempDir dir;
    const std::string settings = dir.Write("three.fmt", SettingsText(kThreeFields, "0,1,1,0,0"));
    // A line feed is allowed in a POSIX file name. Printed raw, this one would put a second line
    // on the terminal that looks like an error in fake.csv.
    const std::string forged =
        dir.Write("x.csv\nfake.csv:99: error processing dbh: field text \"1\"", "plot,species,dbh\n1,DF,1234.5\n");
    CommandRun run = RunBinary(dir, {"--check", settings, forged});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, dir.File("x.csv\\x0Afake.csv:99: error processing dbh: field text \"1\"") +
                           ":2: error processing dbh: field text \"1234.5\"." + kDbhReason +
                           "\n1 of 1 record would fail\n");

    run = RunBinary(dir, {dir.File("s\x1b[2J\xc2\x9b.fmt"), forged, dir.File("out.grm")});
    EXPECT_EQ(run.err, dir.File("s\\x1B[2J\\xC2\\x9B.fmt") + ": no such settings file\n");

    const std::string good = dir.Write("good.csv", "plot,species,dbh\n1,DF,10\n");
    run = RunBinary(dir, {settings, good,
                          dir.File("o\x9b"
                                   "ut.grm")});
    EXPECT_EQ(run.out, "Processing Complete: wrote 1 record to " + dir.File("o\\x9But.grm") + "\n");

    // Here the bytes come from inside the file, as a column name that --detect repeats on standard
    // output.
    run = RunBinary(dir, {"--detect", dir.Write("named.csv", "spp,dbh,\x1b]0;x\x07\n"), dir.File("new.fmt")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\\x1B]0;x\\x07"), std::string::npos) << run.out;
    // Needed beside the check above, which would also pass if the name were printed once escaped
    // and once raw.
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << run.out;
}

}  // namespace
