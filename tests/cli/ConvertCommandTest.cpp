/*
 * Checks the convert command from its arguments to its exit status, its two output streams and the
 * bytes of the records file. The fixture gives each test a fresh temporary directory holding
 * settings for three fields and a small CSV whose third line fails. Runs go through RunBinary with
 * a command line, through RunInProcess with string streams, or, for forced chunking, through the
 * converter itself. The expected statuses follow one scheme: 0 for a conversion, 1 when a record
 * or a strict run fails, and 2 when the run is refused before any record is written. A written
 * record is 49 characters and a CR LF, so the tests find record n at a multiple of 51.
 */
#include "cli/ConvertCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"
#include "engine/ProcessCommand.h"
#include "engine/TreeDataConverter.h"
#include "settings/Responses.h"
#include "tests/cli/ConverterRun.h"
#include "settings/SettingsFile.h"

namespace {

// Calls the command's function directly, so no argument parsing takes part and the options are
// limited to the summary flag. The result has the same shape as RunBinary's, which lets a test
// swap one for the other without changing its checks.
CommandRun RunInProcess(const std::string& settings, const std::string& input, const std::string& output,
                        bool summary = false) {
    std::ostringstream out, err;
    const int status = RunConvertCommand({settings, input, output, summary}, out, err);
    return {status, out.str(), err.str()};
}

class ConvertCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last row describes the input: its first number chooses the format (0 is delimited, 1
        // is columns), and the next two say that there are header lines and how many. Here that is
        // a delimited file with one header line.
        WriteBytes(dir.File("three.fmt"), SettingsText(kThreeFields, "0,1,1,0,0"));
        WriteBytes(dir.File("in.csv"), "plot,species,dbh\n1,DF,10\n2,WP,1000\n3,DF,12\n");
    }
    TempDir dir;
};

TEST_F(ConvertCommandTest, TheWorkedExamplesByteForByte) {
    const struct {
        const char* settings;
        const char* input;
        const char* expected;
    } examples[] = {
        {"worked-example-1.fmt", "worked-example-1.csv", "worked-example-1.grm"},
        {"worked-example-2.fmt", "worked-example-2.txt", "worked-example-2.grm"},
    };
    // Each pair is one settings file and one input with a single record, so the result line must
    // use the singular "1 record".
    for (const auto& e : examples) {
        const std::string output = dir.File(std::string(e.expected));
        const CommandRun run = RunBinary(dir, {TestData(e.settings), TestData(e.input), output});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "Processing Complete: wrote 1 record to " + output + "\n");
        EXPECT_EQ(ReadBytes(output), ReadBytes(TestData(e.expected))) << e.input;
    }
    // The literals pin the layout in the source as well, so an expected file regenerated from a
    // changed converter would still fail here. They also show the field widths: four characters of
    // plot, then three, then six of tree count ("6.5000" in the first example).
    EXPECT_EQ(ReadBytes(dir.File("worked-example-1.grm")), "  27 146.50001DF 12.3 15 87    1.5525 2         0\r\n");
    EXPECT_EQ(ReadBytes(dir.File("worked-example-2.grm")), "   3  12.50001WP 1234  9100                    20\r\n");
}

// The example inventory as R and LibreOffice write it (quoted texts, row names, tabs, a notes
// column with delimiters, quotes and line breaks, semicolons with decimal commas) converts to the
// example's records, on one thread and shared in chunks of a few lines.
TEST_F(ConvertCommandTest, TheExampleAsOtherProgramsWriteItByteForByte) {
    const std::string expected = ReadBytes(TALLYFORM_EXAMPLES "/inventory.grm");
    const std::string settings = TALLYFORM_EXAMPLES "/inventory.fmt";
    const std::pair<const char*, std::string> files[] = {
        {"r-write-csv.csv", settings},   {"r-write-csv-row-names.csv", TestData("quoted/inventory-row-names.fmt")},
        {"r-write-table.tsv", settings}, {"lo-quoted.csv", settings},
        {"lo-notes.csv", settings},      {"lo-german.csv", settings},
    };
    // Every input must give the same records, so one expected file serves them all. Only the file
    // with row names needs settings of its own.
    for (const auto& [name, fmt] : files) {
        const std::string input = TestData(std::string("quoted/") + name);
        for (const char* jobs : {"1", "4"}) {
            const std::string output = dir.File(std::string(name) + jobs + ".grm");
            const CommandRun run = RunBinary(dir, {"--jobs", jobs, fmt, input, output});
            EXPECT_EQ(run.status, 0) << name << run.err;
            // Comparing inside EXPECT_TRUE keeps gtest from printing both whole files when they
            // differ; the message names the input instead.
            EXPECT_TRUE(ReadBytes(output) == expected) << name << " on " << jobs << " threads";
        }
        // Shared in chunks of a few lines, whatever the input's size.
        TreeDataConverter converter;
        // The steps below copy the loaded responses into the form, so a failed load has to end the
        // test here. The file names are set after the copy, so that nothing copied from the
        // settings can replace them.
        ASSERT_TRUE(converter.LoadSettings(fmt));
        FormSettings form;
        CopyResponsesToForm(converter.responses(), &form);
        form.inputFileName = input;
        form.outputFileName = dir.File(std::string(name) + ".shared.grm");
        converter.SetThreads({3, 0, 64, 2});
        EXPECT_EQ(RunProcessCommand(form, &converter).result, ConversionSucceeded) << name;
        EXPECT_TRUE(ReadBytes(form.outputFileName) == expected) << name << " in chunks";
    }
    // The separator note is checked at both places it appears: as a whole line of the summary,
    // hence the line breaks around the searched text, and as the second line of a check. The
    // comma-separated file afterwards must give the check's first line alone.
    const CommandRun german =
        RunBinary(dir, {"--summary", settings, TestData("quoted/lo-german.csv"), dir.File("g.grm")});
    EXPECT_NE(german.out.find("\nRead as semicolon-separated, with decimal commas\n"), std::string::npos) << german.out;
    const CommandRun checked = RunBinary(dir, {"--check", settings, TestData("quoted/lo-german.csv")});
    EXPECT_EQ(checked.out, "All 48 records convert\nRead as semicolon-separated, with decimal commas\n");
    const CommandRun comma = RunBinary(dir, {"--check", settings, TestData("quoted/lo-notes.csv")});
    EXPECT_EQ(comma.out, "All 48 records convert\n");
}

TEST_F(ConvertCommandTest, AQuoteLeftOpenWritesNothingAndNamesItsLine) {
    const std::string output = dir.File("out.grm");
    WriteBytes(output, "old\r\n");
    const std::string input = dir.Write("open.csv", "plot,species,dbh\n1,DF,10\n2,\"WP,12\n3,DF,12\n");
    const CommandRun run = RunBinary(dir, {dir.File("three.fmt"), input, output});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(
        run.err.find(input + ": line 3: a quoted field starts there and no closing quote follows before the end of "
                             "the file"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(ReadBytes(output), "old\r\n");
    const CommandRun check = RunBinary(dir, {"--check", dir.File("three.fmt"), input});
    EXPECT_EQ(check.status, 2);
    EXPECT_NE(check.err.find("line 3: a quoted field"), std::string::npos) << check.err;
}

TEST_F(ConvertCommandTest, TheRegionAInventory) {
    const std::string output = dir.File("region-a.grm");
    const CommandRun run = RunBinary(dir, {TestData("region-a.fmt"), TestData("region-a.csv"), output});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Processing Complete: wrote 131 records to " + output + "\n");
    const std::string grm = ReadBytes(output);
    // 131 records of 51 bytes make 6681. The assertion has to stop the test on any other size,
    // because a short last record would make substr below start past the end and throw.
    ASSERT_EQ(grm.size(), 131u * 51);
    for (size_t at = 0; at < grm.size(); at += 51) {
        // The two checks together prove that the records are aligned: a line end stands at offset
        // 49 of each one and nowhere earlier. A single record one byte too long would shift every
        // later one and show up from that record on.
        EXPECT_EQ(grm.substr(at + 49, 2), "\r\n") << "record " << at / 51 + 1;
        EXPECT_EQ(grm.substr(at, 49).find_first_of("\r\n"), std::string::npos) << "record " << at / 51 + 1;
    }
}

TEST_F(ConvertCommandTest, WorkbooksConvertAsTheirCsvWithTheSameSummary) {
    const std::string fromCsv = dir.File("csv.grm");
    const CommandRun csv = RunBinary(dir, {"--summary", TestData("region-a.fmt"), TestData("region-a.csv"), fromCsv});
    // The CSV run is the yardstick for both workbooks, so the test ends here if it fails.
    ASSERT_EQ(csv.status, 0) << csv.err;
    for (const char* name : {"region-a.xlsx", "region-a.ods"}) {
        const std::string output = dir.File(std::string(name) + ".grm");
        const CommandRun run =
            RunBinary(dir, {"--summary", TestData("region-a.fmt"), TestData(std::string("workbooks/") + name), output});
        EXPECT_EQ(run.status, 0) << run.err;
        // The summary names the sheet read, then says what the CSV's says.
        EXPECT_EQ(run.out.substr(run.out.find('\n')), "\nSheet read: region-a" + csv.out.substr(csv.out.find('\n')))
            << name;
        EXPECT_TRUE(ReadBytes(output) == ReadBytes(fromCsv)) << name;
    }
}

TEST_F(ConvertCommandTest, WorkbooksAsUsersKeepThemConvertAsTheirCsv) {
    // LibreOffice workbooks of the example trees: a hidden sheet of notes first, species codes as
    // numbers formatted 000, crown ratios as percentages. The CSV holds what the sheet shows.
    const std::string settings = TALLYFORM_EXAMPLES "/inventory.fmt";
    const std::string fromCsv = dir.File("csv.grm");
    // The CSV carries the values as displayed, so equal records prove that the workbook reader
    // applied the number formats. A species stored as a plain number must keep its leading zeros,
    // and a crown ratio must arrive as its percentage rather than as a fraction.
    ASSERT_EQ(RunBinary(dir, {settings, TestData("workbooks/as-kept.csv"), fromCsv}).status, 0);
    for (const char* name : {"as-kept.xlsx", "as-kept.ods"}) {
        const std::string input = TestData(std::string("workbooks/") + name);
        const std::string output = dir.File(std::string(name) + ".grm");
        const CommandRun run = RunBinary(dir, {"--summary", settings, input, output});
        EXPECT_EQ(run.status, 0) << run.err;
        // No sheet was named, and the notes sheet comes first in the workbook, so reading Trees
        // shows that a hidden sheet is passed over by default.
        EXPECT_NE(run.out.find("\nSheet read: Trees\n"), std::string::npos) << run.out;
        EXPECT_TRUE(ReadBytes(output) == ReadBytes(fromCsv)) << name;

        const CommandRun check = RunBinary(dir, {"--check", settings, input});
        EXPECT_EQ(check.out, "All 12 records convert (sheet \"Trees\")\n") << name;
        // The hidden sheet when it is asked for, and a name no sheet has.
        const CommandRun notes = RunBinary(dir, {"--check", "--sheet", "Notes", settings, input});
        EXPECT_EQ(notes.out, "All 0 records convert (sheet \"Notes\")\n") << name << notes.err;
        // The message lists the hidden sheet too, since it can be asked for by name. The wrong
        // name is found before the output is opened, so none.grm must not exist afterwards.
        const CommandRun unknown = RunBinary(dir, {"--sheet", "Plots", settings, input, dir.File("none.grm")});
        EXPECT_EQ(unknown.status, 2) << name;
        EXPECT_NE(unknown.err.find(
                      input + ": The spreadsheet has no sheet named \"Plots\". Its sheets are: \"Notes\", \"Trees\"."),
                  std::string::npos)
            << unknown.err;
        EXPECT_FALSE(FileExists(dir.File("none.grm"))) << name;
    }
}

TEST_F(ConvertCommandTest, ABadWorkbookExitsWith2AndKeepsTheOldOutput) {
    const std::string output = dir.File("out.grm");
    WriteBytes(output, "old\r\n");
    const std::string damaged = TestData("workbooks/corrupt.xlsx");
    CommandRun run = RunBinary(dir, {TestData("region-a.fmt"), damaged, output});
    EXPECT_EQ(run.status, 2);
    // Two messages are expected: the general one for the input file, and a line that puts the path
    // before the particular cause.
    EXPECT_NE(run.err.find("Input Data File could not be read."), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(damaged + ": The spreadsheet is damaged and cannot be read."), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(output), "old\r\n");

    // The column format refuses any workbook before the output is touched.
    WriteBytes(
        dir.File("columns.fmt"),
        SettingsText({"1,1,1,1,0", "0,0,0,0,0", "0,0,0,0,0", "0,0,0,0,0", "1,0,2,3,0", "1,0,4,6,0"}, "1,0,0,0,0"));
    // The old output is still in place from the first run, so the same bytes prove that this
    // refusal leaves it alone as well.
    run = RunBinary(dir, {dir.File("columns.fmt"), TestData("workbooks/gaps.xlsx"), output});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("A spreadsheet can be read only as a Comma/Tab Delimited File."), std::string::npos)
        << run.err;
    EXPECT_EQ(ReadBytes(output), "old\r\n");
}

TEST_F(ConvertCommandTest, AFailedRecordExitsWith1AndSaysWhere) {
    const std::string output = dir.File("out.grm");
    const CommandRun run = RunBinary(dir, {dir.File("three.fmt"), dir.File("in.csv"), output});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("error processing dbh\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Line 3"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\"1000\""), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(output), "   1  11.00001DF 10.0" + std::string(27, ' ') + "0\r\n");
}

TEST_F(ConvertCommandTest, EverythingElseExitsWith2) {
    WriteBytes(dir.File("bad.fmt"), "Responses\r\n");
    // 10000 is one above the largest number accepted, and the next file has a -1 in the third
    // place, a column. Both must give the same range message.
    WriteBytes(dir.File("range.fmt"),
               SettingsText({"1,10000,0,0,0", "", "", "", "1,2,0,0,0", "1,3,0,0,0"}, "0,0,0,0,0"));
    WriteBytes(dir.File("negative.fmt"),
               SettingsText({"0,0,-1,0,0", "", "", "", "1,2,0,0,0", "1,3,0,0,0"}, "0,0,0,0,0"));
    WriteBytes(dir.File("noformat.fmt"), SettingsText(kThreeFields, "5,0,0,0,0"));
    WriteBytes(dir.File("zero.fmt"), SettingsText({"1,0,0,0,0", "", "", "", "1,2,0,0,0", "1,3,0,0,0"}, "0,0,0,0,0"));
    WriteBytes(dir.File("variant.fmt"), SettingsText(kThreeFields, "0,1,1,0,0", "21"));
    const std::string lists = SettingsText(kThreeFields, "0,1,1,0,0");
    // One byte above the limit, so the test fails if the comparison is off by one.
    const std::string pastTheLimit(kSettingsListsLimit + 1, 'x');
    // "species codes" and its line end are 15 characters, so the text lands at the start of the
    // following line, which is the first list. No line is added, and the reported line number
    // stays that of the unchanged layout.
    WriteBytes(dir.File("species.fmt"),  // line 34, the first species list
               std::string(lists).insert(lists.find("species codes\r\n") + 15, pastTheLimit));
    const std::string statusLists = "status codes\r\n\r\n\r\n\r\n";
    WriteBytes(dir.File("status.fmt"),  // line 25, the third status list, after half the limit in the first
               std::string(lists).replace(lists.find(statusLists), statusLists.size(),
                                          "status codes\r\n" + std::string(kSettingsListsLimit / 2, 'a') + "\r\n\r\n" +
                                              std::string(kSettingsListsLimit / 2 + 1, 'b') + "\r\n"));
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* message;
    };
    const std::string in = dir.File("in.csv"), out = dir.File("out.grm");
    // Each row is a full command line and a part of the message it must produce. Where a row has
    // two faults, as the one with a missing input and the settings file as output, it fixes the
    // order in which they are reported. A new check in the command has to keep that order.
    const Case cases[] = {
        {"no arguments", {}, "SETTINGS is missing"},
        {"too few", {dir.File("three.fmt"), in}, "OUTPUT is missing"},
        {"too many", {dir.File("three.fmt"), in, out, "extra"}, "\"extra\" is one argument too many."},
        {"an unknown option", {"--frobnicate", dir.File("three.fmt"), in, out}, "--frobnicate is not an option"},
        {"settings missing", {dir.File("none.fmt"), in, out}, "none.fmt: no such settings file\n"},
        {"settings rejected", {dir.File("bad.fmt"), in, out}, "bad.fmt: Invalid settings file: line 1 does not read"},
        {"variant outside the catalogue",
         {dir.File("variant.fmt"), in, out},
         "variant.fmt: Invalid settings file: line 32 names no variant"},
        {"species lists past the limit",
         {dir.File("species.fmt"), in, out},
         "species.fmt: Invalid settings file: line 34 takes the code lists past 1 MiB.\n"},
        {"status lists past the limit",
         {dir.File("status.fmt"), in, out},
         "status.fmt: Invalid settings file: line 25 takes the code lists past 1 MiB."},
        {"a field above 9999", {dir.File("range.fmt"), in, out}, "Please enter an integer between 0 and 9999."},
        {"a negative column", {dir.File("negative.fmt"), in, out}, "Please enter an integer between 0 and 9999."},
        {"input missing", {dir.File("three.fmt"), dir.File("none.csv"), out}, "none.csv: Input Data File not found.\n"},
        {"empty input name", {dir.File("three.fmt"), "", out}, "Input Data File Name required."},
        {"no format", {dir.File("noformat.fmt"), in, out}, "Select Input Data File format."},
        {"empty output name", {dir.File("three.fmt"), in, ""}, "Output Data File Name required."},
        {"a zero field", {dir.File("zero.fmt"), in, out}, "Zero is not a legal field or column value."},
        {"output not writable",
         {dir.File("three.fmt"), in, dir.File("no/out.grm")},
         "Output Data File could not be written."},
        {"output is the input", {dir.File("three.fmt"), in, in}, "Input Data File"},
        {"output is the settings file",
         {dir.File("three.fmt"), in, dir.File("three.fmt")},
         "The Output File Name names the open settings file. Choose another output file."},
        {"the input check comes before the settings file's",
         {dir.File("three.fmt"), dir.File("none.csv"), dir.File("three.fmt")},
         "Input Data File not found."},
        {"no threads", {"--jobs", "0", dir.File("three.fmt"), in, out}, "--jobs takes a whole number from 1 to 64."},
        {"threads for --detect", {"--detect", "--jobs", "2", in, out}, "--detect and --jobs cannot be given together."},
    };
    // Standard output must stay empty in each case, so a script that reads it never takes an error
    // for a result.
    for (const Case& c : cases) {
        const CommandRun run = RunBinary(dir, c.args);
        EXPECT_EQ(run.status, 2) << c.what << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << "\n" << run.err;
        EXPECT_EQ(run.out, "") << c.what;
    }
    // Checked after all the cases, since nearly all of them name the same output. The input and
    // the settings file are compared too, because some cases give them as OUTPUT and a late
    // refusal would already have overwritten them.
    EXPECT_FALSE(FileExists(out));
    EXPECT_EQ(ReadBytes(in), "plot,species,dbh\n1,DF,10\n2,WP,1000\n3,DF,12\n");
    EXPECT_EQ(ReadBytes(dir.File("three.fmt")), SettingsText(kThreeFields, "0,1,1,0,0"));
}

// "-", and every name of the standard output, as OUTPUT: the records go where the standard output
// goes (a pipe, also one of another descriptor, a file opened for appending, which keeps what it held), and
// the report goes to standard error. Nothing is replaced and no other file is made.
TEST_F(ConvertCommandTest, TheStandardOutputAsOutputIsWrittenDirectly) {
    WriteBytes(dir.File("two.csv"), "plot,species,dbh\n1,DF,10\n3,DF,12\n");
    // The number after the plot counts on over the whole file: the second record has 2 although it
    // is the first of plot 3.
    const std::string records = "   1  11.00001DF 10.0" + std::string(27, ' ') + "0\r\n" + "   3  21.00001DF 12.0" +
                                std::string(27, ' ') + "0\r\n";
    const std::string all = dir.File("all.grm"), piped = dir.File("piped.grm");
    const struct {
        const char* output;
        std::string redirection;
        std::string received;  // the file the records end in
        std::string before;    // what that file held before the run
    } cases[] = {
        {"-", "| cat >" + piped, piped, ""},
        {"/dev/stdout", "| cat >" + piped, piped, ""},
        {"/dev/fd/1", "| cat >" + piped, piped, ""},
        {"/proc/self/fd/1", "| cat >" + piped, piped, ""},
        {"-", ">>" + all, all, "earlier\r\n"},
        {"/dev/stdout", ">>" + all, all, "earlier\r\n"},
        {"/dev/stdout", ">" + all, all, ""},
        {"/dev/fd/3", "3>&1 | cat >" + piped, piped, ""},  // a pipe as >(cat) gives it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.output) + " " + c.redirection);
        // The file is filled before the run so that appending and truncating can be told apart.
        // With >> the earlier line must still stand before the records; with > or a pipe the file
        // starts empty.
        WriteBytes(c.received, c.before);
        const CommandRun run =
            RunBinaryInto(dir, {dir.File("three.fmt"), dir.File("two.csv"), c.output}, c.redirection);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadBytes(c.received), c.before + records);
        // The report names the output as it was given on the command line, "-" included, not the
        // file or pipe behind it.
        EXPECT_EQ(run.err, "Processing Complete: wrote 2 records to " + std::string(c.output) + "\n");
        // Both target files are shared by several cases, and the directory listing at the end must
        // not contain them.
        std::remove(c.received.c_str());
    }
    // The complete list proves that no file called "-" and no temporary file was left behind. The
    // vectors are compared in order, so a file added to the fixture has to be entered here at its
    // place.
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>({"in.csv", "stderr", "three.fmt", "two.csv"}));
}

TEST_F(ConvertCommandTest, SummaryReportsWhatWasWritten) {
    const std::string out = dir.File("out.grm");
    CommandRun run = RunInProcess(dir.File("three.fmt"), dir.File("in.csv"), out, true);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Records written before line 3: 1\nPlots: 1\nSpecies: DF 1\nDBH: 10.0 to 10.0 inches\n");

    WriteBytes(dir.File("in.csv"), "plot,species,dbh\n1,DF,10\n2,ZZ,15.5\n");
    run = RunInProcess(dir.File("three.fmt"), dir.File("in.csv"), out, true);
    EXPECT_EQ(run.status, 0) << run.err;
    // An unknown species code is written and counted like any other and does not change the exit
    // status. Its warning is part of the summary on standard output.
    EXPECT_EQ(run.out, "Processing Complete: wrote 2 records to " + out +
                           "\nRecords written: 2\nPlots: 2\nSpecies: DF 1, ZZ 1\nDBH: 10.0 to 15.5 inches\n"
                           "Warning: species code ZZ (1 record) is not a species of the selected variant; GRM will "
                           "not recognise it.\n");
    // Without the option nothing but the result line.
    EXPECT_EQ(RunInProcess(dir.File("three.fmt"), dir.File("in.csv"), out).out,
              "Processing Complete: wrote 2 records to " + out + "\n");
}

TEST_F(ConvertCommandTest, AnyNumberOfThreadsWritesTheSameOutputSummaryAndCheck) {
    // Above the size from which a run shares its work, with a failing line near the end.
    std::string text = "plot,species,dbh\n";
    const char* species[] = {"DF", "WP", "PP", "ZZ"};
    // The three remainders give 500 plots, four species, of which ZZ is unknown, and diameters
    // from 0 to 299. Each part of the summary thus has something to merge between threads.
    for (int i = 0; i < 500000; ++i)
        text += std::to_string(i % 500) + "," + species[i % 4] + "," + std::to_string(i % 300) + "\n";
    const std::string good = dir.Write("good.csv", text);
    const std::string bad = dir.Write("bad.csv", text + "1,DF,1000.5\n1,DF,10\n");
    // Questionable values early, late and in between: their count, and where a strict run stops.
    std::string typos = text;
    // The positions are taken from the untouched text and used from back to front, so an insertion
    // never moves a place still to come. Searching for the next line break puts each new row
    // between two whole lines.
    for (const size_t at : {text.size() - 40, text.size() / 2, size_t{100}})
        typos.insert(typos.find('\n', at) + 1, "7a,DF,-2\n");
    const std::string warned = dir.Write("warned.csv", typos);
    // The cut is made at a byte count, not at a line end, so it can split the row it falls in as
    // well. That does no harm, as the runs are compared with each other and not with fixed text.
    const std::string shifted =
        dir.Write("shifted.csv", text.substr(0, text.size() / 2) + "8,DF\n" + text.substr(text.size() / 2));
    const std::string settings = dir.File("three.fmt");
    for (const std::string& input : {good, bad, warned, shifted}) {
        const CommandRun one = RunBinary(dir, {"--summary", "--jobs", "1", settings, input, dir.File("one.grm")});
        const CommandRun shared = RunBinary(dir, {"--summary", "--jobs", "3", settings, input, dir.File("shared.grm")});
        EXPECT_EQ(shared.status, one.status) << input;
        EXPECT_EQ(shared.err, one.err) << input;
        // The first line is left out because a successful run names its output there, one.grm or
        // shared.grm. For the failing input that line is the count of records written, which the
        // comparison of the two files covers.
        EXPECT_EQ(shared.out.substr(shared.out.find('\n')), one.out.substr(one.out.find('\n'))) << input;
        EXPECT_TRUE(ReadBytes(dir.File("one.grm")) == ReadBytes(dir.File("shared.grm"))) << input;
        // A strict run stops at the first questionable value of the input, not at the first one
        // any thread meets. The one near the start, the middle and the end of the warned input
        // would expose a mix-up.
        const CommandRun strictOne = RunBinary(dir, {"--strict", "--jobs", "1", settings, input, dir.File("one.grm")});
        const CommandRun strictShared =
            RunBinary(dir, {"--strict", "--jobs", "3", settings, input, dir.File("shared.grm")});
        EXPECT_EQ(strictShared.status, strictOne.status) << input;
        EXPECT_EQ(strictShared.err, strictOne.err) << input;
        EXPECT_TRUE(ReadBytes(dir.File("one.grm")) == ReadBytes(dir.File("shared.grm"))) << input;

        const CommandRun checkedOnce = RunBinary(dir, {"--check", "--jobs", "1", settings, input});
        const CommandRun checkedShared = RunBinary(dir, {"--check", "--jobs", "3", settings, input});
        EXPECT_EQ(checkedShared.status, checkedOnce.status) << input;
        EXPECT_EQ(checkedShared.out, checkedOnce.out) << input;
        EXPECT_EQ(checkedShared.err, checkedOnce.err) << input;
    }
    // The loop only shows that the runs agree; a fixed status here makes sure that the bad input
    // really fails at its record.
    EXPECT_EQ(RunBinary(dir, {"--jobs", "3", settings, bad, dir.File("shared.grm")}).status, 1);
}

TEST_F(ConvertCommandTest, HelpAndVersion) {
    CommandRun run = RunBinary(dir, {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("SETTINGS"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("INPUT"), std::string::npos);
    EXPECT_NE(run.out.find("OUTPUT"), std::string::npos);
    EXPECT_NE(run.out.find("Exit status"), std::string::npos);
    run = RunBinary(dir, {"--version"});
    EXPECT_EQ(run.status, 0);
    // rfind with position 0 can match only at the start, so the program's name must open the
    // output.
    EXPECT_EQ(run.out.rfind("tallyform-convert ", 0), 0u) << run.out;
}

TEST_F(ConvertCommandTest, TheSettingsAreReadAsTheFormWouldShowThem) {
    WriteBytes(dir.File("in.csv"), "1,df,123,5,2\n");
    // DBH units 9 (no such entry: none, which divides by 1), species definitions flag 5 (on),
    // damage 1 read from field 4 and its severity, unticked in the file, read from field 5 as it
    // follows its damage row.
    std::string text = SettingsText(
        {"1,1,0,0,0", "", "", "", "1,2,0,0,5", "1,3,0,0,9", "", "", "", "", "", "1,4,0,0,0", "0,5,0,0,0"}, "0,0,0,0,0");
    // The six bytes after the heading are three empty lists. They become two empty ones and "df",
    // so the code in the input maps to the third list, row 2 counted from 0, and is written as DF.
    text.replace(text.find("species codes\r\n\r\n\r\n\r\n") + 15, 6, "\r\n\r\ndf\r\n");  // row 2: DF
    WriteBytes(dir.File("form.fmt"), text);
    const std::string output = dir.File("out.grm");
    const CommandRun run = RunInProcess(dir.File("form.fmt"), dir.File("in.csv"), output);
    EXPECT_EQ(run.status, kExitConverted) << run.err;
    // A dbh of 123 has no room for its decimal in four characters and comes out as 1230, in tenths
    // without the point. The damage and severity, " 5 2", take four of the 27 places that are
    // blank in a three-field record: 14 before them and 9 after.
    EXPECT_EQ(ReadBytes(output),
              "   1  11.00001DF 1230" + std::string(14, ' ') + " 5 2" + std::string(9, ' ') + "0\r\n");
}

}  // namespace

namespace {

// The number in the warning counts the header lines found, not those the settings ask for: an
// empty input gives 0 even where one is expected. A single record is enough to silence it, and the
// status is 0 in every case.
TEST(ConvertCommandWarningTest, AnInputWithoutRecordsSaysSoOnStandardError) {
    TempDir dir;
    const std::string one = dir.Write("one.fmt", SettingsText(kThreeFields, "0,1,1,0,0"));
    const std::string three = dir.Write("three.fmt", SettingsText(kThreeFields, "0,1,3,0,0"));
    const std::string none = dir.Write("none.fmt", SettingsText(kThreeFields, "0,0,0,0,0"));
    const struct {
        const char* what;
        std::string settings;
        std::string input;
        const char* warning;
    } cases[] = {
        {"an empty input", one, "", "Warning: the input holds no records (0 header lines).\n"},
        {"the header line alone", one, "plot,species,dbh\n", "Warning: the input holds no records (1 header line).\n"},
        {"three header lines alone", three, "a\nb\nc\n", "Warning: the input holds no records (3 header lines).\n"},
        {"an empty input without header lines", none, "", "Warning: the input holds no records (0 header lines).\n"},
        {"one record", one, "plot,species,dbh\n1,DF,10\n", ""},
    };
    for (const auto& c : cases) {
        const CommandRun run = RunBinary(dir, {c.settings, dir.Write("in.csv", c.input), dir.File("out.grm")});
        EXPECT_EQ(run.status, 0) << c.what;
        EXPECT_EQ(run.err, c.warning) << c.what;
    }
}

TEST(ConvertCommandWarningTest, TreesPerHectareAreWrittenPerAcre) {
    TempDir dir;
    // The tree count in field 4, its scale the eighth entry of the list.
    std::vector<std::string> rows = kThreeFields;
    // Row 2 is the tree count. The last number is the scale's place in the list counted from 0, so
    // 7 is the eighth entry.
    rows[2] = "1,4,0,0,7";
    const std::string settings = dir.Write("ha.fmt", SettingsText(rows, "0,1,1,0,0"));
    const std::string input = dir.Write("in.csv", "plot,species,dbh,tph\n1,DF,10,25\n1,DF,12,\n");
    const CommandRun run = RunBinary(dir, {settings, input, dir.File("out.grm")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string written = ReadBytes(dir.File("out.grm"));
    ASSERT_EQ(written.size(), 2 * 51u) << written;
    // 25 / 2.4710538 is 10.1171, cut to the six characters from offset 7. The second record's
    // count starts at 51 + 7 = 58, and its default of one tree is not divided, or it would read
    // 0.4047.
    EXPECT_EQ(written.substr(7, 6), "10.117") << written;       // 25 / 2.4710538
    EXPECT_EQ(written.substr(51 + 7, 6), "1.0000") << written;  // an empty count is one tree
}

TEST_F(ConvertCommandTest, QuestionableValuesAreCountedAndStrictFailsOnTheFirst) {
    const std::string settings = dir.File("three.fmt");
    const std::string input = dir.Write("typos.csv", "plot,species,dbh\n1,DF,10\n2a,DF,11\n3,DF,12\n4,DF,-3x\n");
    const std::string output = dir.File("out.grm");
    const CommandRun run = RunBinary(dir, {settings, input, output});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Processing Complete: wrote 4 records to " + output + "\n");
    EXPECT_EQ(run.err, "Warning: 3 questionable values on 2 lines; tallyform-convert --check lists them.\n");
    // Kept for the strict run below, which writes to the same file.
    const std::string written = ReadBytes(output);

    const std::string one = dir.Write("one.csv", "plot,species,dbh\n1,DF,10\n2,DF,11x\n");
    EXPECT_EQ(RunBinary(dir, {settings, one, dir.File("one.grm")}).err,
              "Warning: 1 questionable value on 1 line; tallyform-convert --check lists them.\n");

    // Strict: the first questionable value fails its record as its attribute would.
    const CommandRun strict = RunBinary(dir, {"--strict", settings, input, output});
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.out, "");
    EXPECT_EQ(strict.err, "error processing plot id\nLine 3 of the input, warning: plot id: \"2a\" read as 2.\n");
    EXPECT_EQ(ReadBytes(output), written.substr(0, 51));

    // A line with fewer fields than the form reads: a column lost in an export.
    const std::string short_ = dir.Write("short.csv", "plot,species,dbh\n1,DF\n");
    // The record fails at dbh because that attribute reads field 3 and the line ends after field
    // 2. The warning speaks of the line, not of a value.
    const CommandRun shifted = RunBinary(dir, {"--strict", settings, short_, output});
    EXPECT_EQ(shifted.status, 1);
    EXPECT_EQ(shifted.err,
              "error processing dbh\nLine 2 of the input, warning: fields: the line has fewer fields "
              "than the 3 the form reads.\n");
}

TEST_F(ConvertCommandTest, AnInputWithNoRecordsIsToldAndFailsAStrictRun) {
    const std::string settings = dir.File("three.fmt");
    const struct {
        const char* text;
        const char* warning;
    } cases[] = {
        {"plot,species,dbh\n", "Warning: the input holds no records (1 header line).\n"},
        {"", "Warning: the input holds no records (0 header lines).\n"},
    };
    for (const auto& c : cases) {
        const std::string input = dir.Write("empty.csv", c.text);
        const CommandRun run = RunBinary(dir, {settings, input, dir.File("out.grm")});
        EXPECT_EQ(run.status, 0) << c.text;
        EXPECT_EQ(run.err, c.warning);
        // An export that lost its rows would pass a normal run with a warning alone; with --strict
        // the same input has to fail, so that a script can notice it by the status.
        EXPECT_EQ(RunBinary(dir, {"--strict", settings, input, dir.File("out.grm")}).status, 1) << c.text;
    }
}

}  // namespace
