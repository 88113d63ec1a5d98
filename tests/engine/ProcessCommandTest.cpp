/*
 * Runs the process command on filled-in forms and looks at the message it returns and at the files
 * on disk. RunProcessCommand first checks the form in a fixed order; a failed check gives a
 * message with `ran` false and leaves the output as it was. Otherwise the form becomes a
 * ConversionRequest, the converter runs, and its result and report become the message.
 * ConversionMessage and BuildConversionRequest are also tested alone, without files.
 */
#include "engine/ProcessCommand.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "tests/support/TestFiles.h"
#include "tests/support/TestForms.h"
#include "text/StringTable.h"

namespace {

using A = TreeAttribute;

// A delimited form that reads plot, species and DBH from fields 1 to 3 of an existing input.
class ProcessCommandTest : public ::testing::Test {
protected:
    // The output file exists beforehand with known text, so a command that should refuse can be
    // shown not to have emptied or replaced it. googletest makes a new fixture for each test, so
    // changes to the form or the files do not carry over.
    void SetUp() override {
        WriteBytes(dir.File("in.csv"), "1,DF,10\n2,WP,11\n");
        WriteBytes(dir.File("out.grm"), "old output\n");
        form = DelimitedForm(dir.File("in.csv"), dir.File("out.grm"), {A::PlotId, A::SpeciesCode, A::Dbh});
    }

    TempDir dir;
    FormSettings form;
    // Held by the fixture rather than made for each command, so that a test can read the report of
    // the latest run after the message has come back.
    TreeDataConverter converter;
};

// One faulty form: `change` edits a copy of the valid form, `text` and `title` are the message
// expected for it, and `what` names the case when it fails.
struct CheckCase {
    const char* what;
    std::function<void(FormSettings*, const TempDir&)> change;
    const char* text;
    const char* title;
};

TEST_F(ProcessCommandTest, ChecksComeInOrderAndLeaveTheOutputAlone) {
    const char* kMissing = "Missing Info";
    // A case with several faults proves the order of the checks, since the message must be that of
    // the earliest one. Together they fix it as input name, existence of the input, format, output
    // name, and then the positions.
    const CheckCase cases[] = {
        {"empty input name, before everything",
         [](FormSettings* f, const TempDir&) {
             f->inputFileName.clear();
             f->inputFormat = NoInputFormat;
             f->outputFileName.clear();
         },
         "Input Data File Name required.", kMissing},
        {"missing input, before the format",
         [](FormSettings* f, const TempDir& d) {
             f->inputFileName = d.File("none.csv");
             f->inputFormat = NoInputFormat;
             f->outputFileName.clear();
         },
         "Input Data File not found.", "Error"},
        {"a directory is no input", [](FormSettings* f, const TempDir& d) { f->inputFileName = d.path(); },
         "Input Data File not found.", "Error"},
        {"no format, before the output name",
         [](FormSettings* f, const TempDir&) {
             f->inputFormat = NoInputFormat;
             f->outputFileName.clear();
         },
         "Select Input Data File format.", kMissing},
        {"a format outside the two", [](FormSettings* f, const TempDir&) { f->inputFormat = 2; },
         "Select Input Data File format.", kMissing},
        {"empty output name", [](FormSettings* f, const TempDir&) { f->outputFileName.clear(); },
         "Output Data File Name required.", kMissing},
        {"an included delimited row with field 0",
         [](FormSettings* f, const TempDir&) {
             // A row holds include, field number, begin column and end column, in that order. The
             // columns 5 and 5 are fine; the delimited format looks at the field number, and that
             // is 0.
             f->row(A::TreeCount) = {1, 0, 5, 5};
         },
         "Zero is not a legal field or column value.", "Error"},
        {"species always carries its position",
         [](FormSettings* f, const TempDir&) {
             // The row is not included and is still refused: species and dbh are read whatever
             // their flag, so their positions have to be set.
             f->row(A::SpeciesCode) = {0, 0, 0, 0};
         },
         "Zero is not a legal field or column value.", "Error"},
        {"dbh always carries its position", [](FormSettings* f, const TempDir&) { f->row(A::Dbh).fieldNumber = 0; },
         "Zero is not a legal field or column value.", "Error"},
        {"column format, begin 0",
         [](FormSettings* f, const TempDir&) {
             f->inputFormat = ColumnFormatted;
             f->row(A::PlotId) = {1, 0, 1, 4};
             f->row(A::SpeciesCode) = {1, 0, 5, 6};
             f->row(A::Dbh) = {1, 0, 0, 9};
         },
         "Zero is not a legal field or column value.", "Error"},
        {"column format, end 0",
         [](FormSettings* f, const TempDir&) {
             f->inputFormat = ColumnFormatted;
             // The end of 0 also lies before the begin of 1, but the message is the one about
             // zero, not the one about the order.
             f->row(A::PlotId) = {1, 0, 1, 0};
             f->row(A::SpeciesCode) = {1, 0, 5, 6};
             f->row(A::Dbh) = {1, 0, 7, 9};
         },
         "Zero is not a legal field or column value.", "Error"},
        {"begin after end",
         [](FormSettings* f, const TempDir&) {
             f->inputFormat = ColumnFormatted;
             f->row(A::PlotId) = {1, 0, 1, 4};
             // Begin 12 lies just past end 11, the smallest step that breaks the rule. Equal
             // columns are allowed and stand for a field of one character.
             f->row(A::SpeciesCode) = {1, 0, 12, 11};
             f->row(A::Dbh) = {1, 0, 7, 9};
         },
         "End Column must be larger than Begin Column.", "Error"},
        {"slot order: the plot's order error before the tree count's zero",
         [](FormSettings* f, const TempDir&) {
             f->inputFormat = ColumnFormatted;
             // The plot, slot 0, has its columns in the wrong order, and the tree count, slot 2,
             // begins at 0. The rows are checked slot by slot with both tests for each, so the
             // plot is reported. A pass for zeros over all rows first would name the wrong fault.
             f->row(A::PlotId) = {1, 0, 5, 4};
             f->row(A::TreeCount) = {1, 0, 0, 3};
             f->row(A::SpeciesCode) = {1, 0, 5, 6};
             f->row(A::Dbh) = {1, 0, 7, 9};
         },
         "End Column must be larger than Begin Column.", "Error"},
        {"within a slot the zero test comes first",
         [](FormSettings* f, const TempDir&) {
             f->inputFormat = ColumnFormatted;
             // Begin 5 and end 0 break both rules within a single row, which shows which of the
             // two tests runs first.
             f->row(A::PlotId) = {1, 0, 5, 0};
             f->row(A::SpeciesCode) = {1, 0, 5, 6};
             f->row(A::Dbh) = {1, 0, 7, 9};
         },
         "Zero is not a legal field or column value.", "Error"},
    };
    for (const CheckCase& c : cases) {
        // Each case starts from a new copy of the valid form, so its faults are the only ones
        // present and do not reach the next case.
        FormSettings changed = form;
        c.change(&changed, dir);
        const ProcessMessage message = RunProcessCommand(changed, &converter);
        EXPECT_EQ(message.text, c.text) << c.what;
        EXPECT_EQ(message.title, c.title) << c.what;
        EXPECT_EQ(message.icon, MessageIcon::Exclamation) << c.what;
        EXPECT_FALSE(message.ran) << c.what;
        // The old text must survive every refusal, so the output may not be opened for writing
        // until all checks have passed.
        EXPECT_EQ(ReadBytes(dir.File("out.grm")), "old output\n") << c.what;
    }
}

TEST_F(ProcessCommandTest, RowsThatAreNotIncludedAreNeverChecked) {
    form.row(A::TreeId) = {0, 0, 0, 0};
    // Begin 9 and end 2 would be refused in an included row, as would the zeros in the rows around
    // it. Include is 0 here, so the run must go through.
    form.row(A::Height) = {0, 0, 9, 2};
    form.row(A::StatusCode) = {0, 0, 0, 0};
    form.inputFormat = ColumnFormatted;
    form.row(A::PlotId) = {1, 0, 1, 1};  // begin equal to end passes
    form.row(A::SpeciesCode) = {1, 0, 3, 4};
    // The columns fit the input of the fixture, read here by position: in 1,DF,10 the plot is in
    // column 1, the species in 3 and 4 and the dbh in 6 and 7. The commas fall between the ranges.
    form.row(A::Dbh) = {1, 0, 6, 7};
    const ProcessMessage message = RunProcessCommand(form, &converter);
    EXPECT_EQ(message.text, LoadResourceString(kProcessingCompleteMessage));
    EXPECT_EQ(message.title, "Done");
    EXPECT_EQ(message.icon, MessageIcon::Information);
    EXPECT_TRUE(message.ran);
    // A record has 21 characters up to the dbh, 27 blanks for attributes the form does not read, a
    // final 0 and a line end of two bytes, 51 in all.
    EXPECT_EQ(ReadBytes(dir.File("out.grm")), "   1  11.00001DF 10.0" + std::string(27, ' ') + "0\r\n" +
                                                  "   2  21.00001WP 11.0" + std::string(27, ' ') + "0\r\n");
}

TEST_F(ProcessCommandTest, TheCompletionMessageIsExact) {
    EXPECT_EQ(std::string(LoadResourceString(kProcessingCompleteMessage)),
              "   Processing Complete" + std::string(17, ' '));
    // Three blanks, 19 letters and blanks of text and 17 more blanks make 39, so a change to the
    // padding shows as well.
    EXPECT_EQ(std::string(LoadResourceString(kProcessingCompleteMessage)).size(), 39u);
}

TEST_F(ProcessCommandTest, AFailedRecordNamesItsAttributeAndWhere) {
    // The second species code, ABCD, cannot be written to a record. The run stops there: the third
    // line, though good, is not converted, while the record before the failure stays in the
    // output.
    WriteBytes(dir.File("in.csv"), "1,DF,10\n2,ABCD,11\n3,DF,12\n");
    const ProcessMessage message = RunProcessCommand(form, &converter);
    EXPECT_EQ(message.text, "error processing species code");
    EXPECT_EQ(message.title, "Error");
    EXPECT_EQ(message.icon, MessageIcon::Stop);
    // The result carries the attribute's slot, from which the text of the message is formed; the
    // line and the field text go to `detail`.
    EXPECT_EQ(message.result, Slot(A::SpeciesCode));
    EXPECT_NE(message.detail.find("Line 2"), std::string::npos) << message.detail;
    EXPECT_NE(message.detail.find("ABCD"), std::string::npos) << message.detail;
    EXPECT_EQ(ReadBytes(dir.File("out.grm")), "   1  11.00001DF 10.0" + std::string(27, ' ') + "0\r\n");
}

// Control characters of the field text reach the message escaped; a species code never reaches a
// record with one.
TEST_F(ProcessCommandTest, AFailedFieldTextIsShownWithItsControlCharactersEscaped) {
    WriteBytes(dir.File("in.csv"), "1,DF,10\n2,D\x1B,11\n3,\x1B[2J,12\n");
    const ProcessMessage message = RunProcessCommand(form, &converter);
    EXPECT_EQ(message.text, "error processing species code");
    // The expected text has a backslash, x, 1 and B, four visible characters, where the input has
    // one control byte. The detail is compared whole, so the raw byte cannot slip in at either
    // place where the code is quoted.
    EXPECT_EQ(message.detail,
              "Line 2 of the input, field text \"D\\x1B\". The species code \"D\\x1B\" holds a "
              "control character: remove it from the input, or translate the code in Species "
              "Definitions.");
    EXPECT_EQ(ReadBytes(dir.File("out.grm")), "   1  11.00001DF 10.0" + std::string(27, ' ') + "0\r\n");
}

TEST(ConversionMessageTest, EveryAttributeHasItsErrorName) {
    // In slot order, one name for each attribute: the loop uses the slot as index and runs to
    // kAttributeCount, so a new attribute needs its name here too, or the loop would read past the
    // end.
    const char* names[] = {
        "plot id",       "tree id",         "tree count",      "status code",       "species code",
        "dbh",           "dbh increment",   "height",          "topkill height",    "height increment",
        "crown ratio",   "damage code 1",   "severity code 1", "damage code 2",     "severity code 2",
        "damage code 3", "severity code 3", "value class",     "prescription code",
    };
    for (int i = 0; i < kAttributeCount; ++i) {
        // An empty report is enough, since the text, title and icon follow from the result alone.
        const ProcessMessage message = ConversionMessage(i, ConversionReport{});
        EXPECT_EQ(message.text, std::string("error processing ") + names[i]);
        EXPECT_EQ(message.title, "Error");
        EXPECT_EQ(message.icon, MessageIcon::Stop);
    }
}

TEST(ConversionMessageTest, ACancelledRunIsNoError) {
    // ConversionCancelled has to be told apart from the slot numbers, or a cancelled run would be
    // shown as a failed attribute with the stop icon.
    const ProcessMessage message = ConversionMessage(ConversionCancelled, ConversionReport{});
    EXPECT_EQ(message.text, "Processing cancelled.");
    EXPECT_EQ(message.title, "Tallyform");
    EXPECT_EQ(message.icon, MessageIcon::Information);
    EXPECT_EQ(message.result, ConversionCancelled);
}

TEST_F(ProcessCommandTest, OnlyHeaderLinesCompleteWithAnEmptyOutput) {
    WriteBytes(dir.File("in.csv"), "plot,species,dbh\nunits,,cm\n");
    form.hasHeader = 1;
    form.headerLineCount = 2;
    // A run without records counts as a success, and it still replaces the old output, here with
    // an empty file.
    EXPECT_EQ(RunProcessCommand(form, &converter).text, LoadResourceString(kProcessingCompleteMessage));
    EXPECT_EQ(ReadBytes(dir.File("out.grm")), "");
}

TEST_F(ProcessCommandTest, HeaderLinesAreSkippedOnlyWithTheHeaderBox) {
    WriteBytes(dir.File("in.csv"), "1,DF,10\n2,WP,11\n");
    form.hasHeader = 0;
    // A header count of 1 without the header box has no effect: both lines are converted. Once the
    // box is set below, the same count drops the first line and one record is left.
    form.headerLineCount = 1;
    EXPECT_EQ(RunProcessCommand(form, &converter).text, LoadResourceString(kProcessingCompleteMessage));
    EXPECT_EQ(converter.report().recordsWritten, 2);
    form.hasHeader = 1;
    EXPECT_EQ(RunProcessCommand(form, &converter).text, LoadResourceString(kProcessingCompleteMessage));
    EXPECT_EQ(converter.report().recordsWritten, 1);
}

TEST_F(ProcessCommandTest, AnOutputThatIsTheInputIsRefusedAndTheInputKept) {
    // Leads out of the directory and back in, as in /tmp/x/../x/in.csv, so the name differs from
    // the input name but the file is the same. Comparing the two names as text would miss it. The
    // part after the last slash is taken as the directory's name, so dir.path() must not end in a
    // slash.
    form.outputFileName = dir.path() + "/../" + dir.path().substr(dir.path().rfind('/') + 1) + "/in.csv";
    const ProcessMessage message = RunProcessCommand(form, &converter);
    EXPECT_EQ(message.title, "Error");
    EXPECT_NE(message.text, LoadResourceString(kProcessingCompleteMessage));
    EXPECT_NE(message.text.find("Output"), std::string::npos) << message.text;
    EXPECT_FALSE(message.ran);
    // Opening the output for writing would have emptied the input before it was read, so the
    // refusal must come before that.
    EXPECT_EQ(ReadBytes(dir.File("in.csv")), "1,DF,10\n2,WP,11\n");
}

// The settings file open on the form, named directly, through a symbolic or a hard link: refused
// after every check, with nothing opened or written.
TEST_F(ProcessCommandTest, AnOutputThatIsTheOpenSettingsFileIsRefused) {
    const std::string settings = dir.Write("open.fmt", "responses\r\n");
    ASSERT_EQ(symlink(settings.c_str(), dir.File("soft.grm").c_str()), 0);
    // A hard link has to be on the same file system as its target, which holds because both are in
    // the one temporary directory. It is a second name for the file, not a path leading to it, so
    // following links does not reveal it.
    ASSERT_EQ(link(settings.c_str(), dir.File("hard.grm").c_str()), 0);
    for (const std::string& output : {settings, dir.File("soft.grm"), dir.File("hard.grm")}) {
        SCOPED_TRACE(output);
        form.outputFileName = output;
        // The third argument is the path of the settings file open on the form; it is what the
        // output is compared with.
        const ProcessMessage message = RunProcessCommand(form, &converter, settings);
        EXPECT_EQ(message.text, "The Output File Name names the open settings file. Choose another output file.");
        EXPECT_EQ(message.title, "Error");
        EXPECT_EQ(message.icon, MessageIcon::Exclamation);
        EXPECT_FALSE(message.ran);
        // Reading the file by its own name covers all three outputs, since writing through either
        // link would change the same bytes.
        EXPECT_EQ(ReadBytes(settings), "responses\r\n");
    }
    // The checks before it come first.
    form.inputFileName = dir.File("none.csv");
    // The output still names the settings file here, through the last link tried, so this message
    // and the next show that the earlier checks win.
    EXPECT_EQ(RunProcessCommand(form, &converter, settings).text, "Input Data File not found.");
    form.inputFileName = dir.File("in.csv");
    form.row(A::Dbh).fieldNumber = 0;
    EXPECT_EQ(RunProcessCommand(form, &converter, settings).text, "Zero is not a legal field or column value.");
    // Without an open settings file, or with another one, the output is written.
    form.row(A::Dbh).fieldNumber = 3;
    form.outputFileName = dir.File("out.grm");
    EXPECT_EQ(RunProcessCommand(form, &converter, settings).text, LoadResourceString(kProcessingCompleteMessage));
    // The link refused above is accepted once no settings path is passed, so the refusal depends
    // on that argument and not on the output being a link.
    form.outputFileName = dir.File("soft.grm");
    EXPECT_EQ(RunProcessCommand(form, &converter).text, LoadResourceString(kProcessingCompleteMessage));
}

TEST_F(ProcessCommandTest, AnOutputThatCannotBeWrittenIsAnError) {
    form.outputFileName = dir.File("missing/out.grm");
    ProcessMessage message = RunProcessCommand(form, &converter);
    EXPECT_EQ(message.text, "Output Data File could not be written.");
    EXPECT_EQ(message.title, "Error");
    EXPECT_NE(message.detail.find("missing/out.grm"), std::string::npos) << message.detail;
    // On Linux this device can be opened, but every write fails as on a full disk. It covers an
    // error while writing, where the missing directory above covers one while opening.
    form.outputFileName = "/dev/full";
    message = RunProcessCommand(form, &converter);
    EXPECT_EQ(message.text, "Output Data File could not be written.");
}

TEST(BuildConversionRequestTest, PositionsByFormatAndIncludeFlag) {
    FormSettings form;
    form.inputFileName = "in";
    form.outputFileName = "out";
    // Odd slots are included, and each position shows its slot: slot 7 gets field 17 and columns
    // 37 to 57. A value taken from the wrong row or the wrong member would stand out.
    for (int slot = 0; slot < kAttributeCount; ++slot) form.rows[slot] = {slot % 2, 10 + slot, 30 + slot, 50 + slot};
    form.row(A::SpeciesCode).include = 0;  // species and DBH are read whatever their flag
    form.row(A::Dbh).include = 0;

    form.inputFormat = Delimited;
    ConversionRequest request = BuildConversionRequest(form);
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        // The rule for a position to be passed on: the row is included, or it is species or dbh.
        // Otherwise the request holds -1, which no form position in this test can be mistaken for.
        const bool read = slot % 2 == 1 || slot == Slot(A::SpeciesCode) || slot == Slot(A::Dbh);
        // The flag is copied as it is on the form, so species and dbh have include 0 and a valid
        // position at the same time. Code that reads the request must not take the flag alone as a
        // sign that they are absent.
        EXPECT_EQ(request.include[slot], form.rows[slot].include) << slot;
        EXPECT_EQ(request.fieldNumber[slot], read ? 10 + slot : -1) << slot;
        EXPECT_EQ(request.beginColumn[slot], -1) << slot;
        EXPECT_EQ(request.endColumn[slot], -1) << slot;
    }
    EXPECT_EQ(request.fieldNumber[kAttributeCount], 0);  // the spare slot

    form.inputFormat = ColumnFormatted;
    // The same form with the other format: the field numbers are still filled in but come out as
    // -1, and the columns take their place. A request carries the positions of one format at a
    // time.
    request = BuildConversionRequest(form);
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        const bool read = slot % 2 == 1 || slot == Slot(A::SpeciesCode) || slot == Slot(A::Dbh);
        EXPECT_EQ(request.fieldNumber[slot], -1) << slot;
        EXPECT_EQ(request.beginColumn[slot], read ? 30 + slot : -1) << slot;
        EXPECT_EQ(request.endColumn[slot], read ? 50 + slot : -1) << slot;
    }
    EXPECT_EQ(request.inputFileName, "in");
    EXPECT_EQ(request.outputFileName, "out");
    EXPECT_EQ(request.inputFormat, ColumnFormatted);
}

TEST(BuildConversionRequestTest, OptionsGoToTheirSlots) {
    FormSettings form;
    // Every option is set to the number of the slot it belongs in, so the loop below can compare
    // each slot with its own index. The number 11 would appear in slot 11 if the damage setting
    // were passed on.
    form.treeCountScale = 2;
    form.useStatusDefinitions = 3;
    form.useSpeciesDefinitions = 4;
    form.dbhUnits = 5;
    form.dbhIncrementUnits = 6;
    form.heightUnits = 7;
    form.heightIncrementUnits = 9;
    form.crownRatioUnits = 10;
    form.useDamageDefinitions = 11;  // never passed to the engine
    form.useValueDefinitions = 17;
    form.hasHeader = 1;
    form.headerLineCount = 4;
    const ConversionRequest request = BuildConversionRequest(form);
    for (int slot = 0; slot < kAttributeSlots; ++slot) {
        // The slots that take an option; all others, up to kAttributeSlots, must stay 0.
        const bool carries = slot == 2 || slot == 3 || slot == 4 || slot == 5 || slot == 6 || slot == 7 || slot == 9 ||
                             slot == 10 || slot == 17;
        EXPECT_EQ(request.option[slot], carries ? slot : 0) << slot;
    }
    // The count is passed on because hasHeader is set.
    EXPECT_EQ(request.headerLineCount, 4);
}

}  // namespace
