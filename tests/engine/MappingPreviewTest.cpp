/*
 * Runs the mapping preview on a small inventory file and checks what it reports. The fixture
 * writes that file into a temporary directory and builds a form that maps its fields. The tests
 * then alter the form or the bytes on disk and call PreviewMapping for the first body lines, or
 * PreviewLineAt for a single line. Both return the attributes read, rows with field texts and
 * either a record or a failure, and a problem text when nothing can be previewed. The expected
 * records are spelled out column by column, so a change in the output layout shows up here too.
 */
#include "engine/MappingPreview.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/TestFiles.h"
#include "tests/support/TestForms.h"
#include "text/StringTable.h"

namespace {

// Columns 22 to 48 of a record whose attributes after the DBH are not read.
const std::string kBlankFields(27, ' ');

constexpr char kInventory[] =
    "plot,tree,species,dbh,height\n"
    "7,1,DF,12.34,87\n"
    "7,2,WP,1234.5,60\n"
    "7,3,L,8.0,41\n";

class MappingPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = DelimitedForm(
            dir_.File("trees.csv"), dir_.File("trees.grm"),
            {TreeAttribute::PlotId, TreeAttribute::TreeId, TreeAttribute::SpeciesCode, TreeAttribute::Dbh}, 1);
        // A blank row means the attribute is not read, while the others keep their fields: species
        // stays on field 3 and DBH on field 4. Tree numbers then come from counting body lines
        // instead of from field 2.
        form_.row(TreeAttribute::TreeId) = {};
        WriteBytes(form_.inputFileName, kInventory);
    }

    TempDir dir_;
    FormSettings form_;
    CodeDefinitions definitions_;
};

TEST_F(MappingPreviewTest, ShowsEachBodyLineWithItsTextsAndRecordOrFailure) {
    const MappingPreview preview = PreviewMapping(form_, definitions_);
    ASSERT_EQ(preview.problem, "");
    const std::vector<int> read = {Slot(TreeAttribute::PlotId), Slot(TreeAttribute::SpeciesCode),
                                   Slot(TreeAttribute::Dbh)};
    // The vectors are compared in order, and the tree slot must be absent because its row was
    // blanked.
    EXPECT_EQ(preview.attributes, read);
    ASSERT_EQ(preview.rows.size(), 3u);

    const PreviewRow& first = preview.rows[0];
    EXPECT_EQ(first.lineNumber, 2);
    EXPECT_EQ(first.fieldTexts[Slot(TreeAttribute::SpeciesCode)], "DF");
    EXPECT_EQ(first.fieldTexts[Slot(TreeAttribute::Dbh)], "12.34");
    EXPECT_FALSE(first.failed);
    // Plot 7 fills columns 1 to 4 and the counted tree 1 columns 5 to 7. The DBH ends at column 21
    // with one decimal, so the text 12.34 becomes 12.3 here while fieldTexts keeps it whole. After
    // 27 blanks the final 0 stands in column 49.
    EXPECT_EQ(first.record, "   7  11.00001DF 12.3" + kBlankFields + "0");

    const PreviewRow& second = preview.rows[1];
    EXPECT_TRUE(second.failed);
    // 1234.5 has no room in the four columns that 12.3 takes. The row names the slot at fault and
    // leaves the record empty.
    EXPECT_EQ(second.failedAttribute, Slot(TreeAttribute::Dbh));
    EXPECT_EQ(second.message, "error processing dbh");
    EXPECT_EQ(second.record, "");

    // Lines after a failing one are still shown, numbered as a run would number their trees.
    EXPECT_EQ(preview.rows[2].record, "   7  31.00001L   8.0" + kBlankFields + "0");
    EXPECT_FALSE(FileExists(form_.outputFileName));
}

// The preview reads through the same layer as a run: a byte-order mark or UTF-16 shows the same
// lines as plain UTF-8.
TEST_F(MappingPreviewTest, SpreadsheetExportsShowTheLinesOfTheirText) {
    // Taken before the loop overwrites the input file, since it is the reference for both
    // encodings.
    const MappingPreview plain = PreviewMapping(form_, definitions_);
    std::string little = "\xFF\xFE";
    // A zero byte after each ASCII character gives UTF-16 little-endian, matching the FF FE mark.
    // The string_view stops before the array's terminating null, which iterating the array itself
    // would add to the text.
    for (const char c : std::string_view(kInventory)) little += std::string{c, '\0'};
    for (const std::string& bytes : {"\xEF\xBB\xBF" + std::string(kInventory), little}) {
        WriteBytes(form_.inputFileName, bytes);
        const MappingPreview exported = PreviewMapping(form_, definitions_);
        ASSERT_EQ(exported.rows.size(), plain.rows.size());
        for (size_t k = 0; k < plain.rows.size(); ++k) {
            EXPECT_EQ(exported.rows[k].fieldTexts, plain.rows[k].fieldTexts) << k;
            EXPECT_EQ(exported.rows[k].record, plain.rows[k].record) << k;
        }
    }
}

// A pipe is read once, by Process: the preview neither waits on it nor takes its lines.
TEST_F(MappingPreviewTest, APipeIsNotRead) {
    const std::string fifo = dir_.File("pipe.csv");
    // Nothing ever opens this pipe for writing, so a preview that opened it for ordinary blocking
    // reading would hang the test rather than fail it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    form_.inputFileName = fifo;
    const MappingPreview preview = PreviewMapping(form_, definitions_);
    EXPECT_EQ(preview.problem, LoadResourceString(kPreviewNeedsRegularFile));
    EXPECT_TRUE(preview.rows.empty());
}

TEST_F(MappingPreviewTest, FieldTextsAreShownWithTheirControlCharactersEscaped) {
    WriteBytes(form_.inputFileName, "plot\n7,\x1B[1m,DF\x7F,12\n");
    // Included, and read from field 2, which holds the escape character here. Its one byte is
    // shown as the four characters \x1B, so the text grows from four characters to seven.
    form_.row(TreeAttribute::TreeId) = {1, 2, 0, 0};
    const MappingPreview preview = PreviewMapping(form_, definitions_);
    ASSERT_EQ(preview.rows.size(), 1u);
    EXPECT_EQ(preview.rows[0].fieldTexts[Slot(TreeAttribute::TreeId)], "\\x1B[1m");
    EXPECT_EQ(preview.rows[0].fieldTexts[Slot(TreeAttribute::SpeciesCode)], "DF\\x7F");
}

TEST_F(MappingPreviewTest, FollowsAChangedMapping) {
    form_.row(TreeAttribute::Dbh).fieldNumber = 5;
    form_.row(TreeAttribute::TreeId) = {1, 2, 0, 0};
    const MappingPreview preview = PreviewMapping(form_, definitions_);
    ASSERT_EQ(preview.rows.size(), 3u);
    EXPECT_EQ(preview.rows[1].fieldTexts[Slot(TreeAttribute::Dbh)], "60");
    EXPECT_EQ(preview.rows[1].record, "   7  21.00001WP 60.0" + kBlankFields + "0");
}

TEST_F(MappingPreviewTest, ReadsOnlyTheLinesItShows) {
    std::string many = "header\n";
    for (int i = 0; i < 100; ++i) many += "1,1,DF,10\n";
    WriteBytes(form_.inputFileName, many);
    EXPECT_EQ(PreviewMapping(form_, definitions_).rows.size(), static_cast<size_t>(kPreviewLines));
    EXPECT_EQ(PreviewMapping(form_, definitions_, 3).rows.back().lineNumber, 4);
}

TEST_F(MappingPreviewTest, ReportsWhatProcessWouldStopAt) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer. Each gets a fresh copy
        // of the form, so one case's change cannot reach the next.
        void (*change)(FormSettings*);
        const char* problem;
    };
    const Case cases[] = {
        {"no input name", [](FormSettings* f) { f->inputFileName.clear(); }, "Input Data File Name required."},
        {"missing input", [](FormSettings* f) { f->inputFileName += ".gone"; }, "Input Data File not found."},
        {"no format", [](FormSettings* f) { f->inputFormat = NoInputFormat; }, "Select Input Data File format."},
        {"zero field", [](FormSettings* f) { f->row(TreeAttribute::Dbh).fieldNumber = 0; },
         "Zero is not a legal field or column value."},
    };
    for (const Case& c : cases) {
        FormSettings form = form_;
        c.change(&form);
        const MappingPreview preview = PreviewMapping(form, definitions_);
        EXPECT_EQ(preview.problem, c.problem) << c.what;
        EXPECT_TRUE(preview.rows.empty()) << c.what;
    }
    // The output file name is not needed to preview.
    FormSettings noOutput = form_;
    noOutput.outputFileName.clear();
    EXPECT_EQ(PreviewMapping(noOutput, definitions_).rows.size(), 3u);
}

// One line read again, as the whole-file check's list shows it: numbered as a run numbers its tree,
// and nothing for a line that is no body line.
TEST_F(MappingPreviewTest, OneLineIsReadAgainWithTheTreeNumberOfARun) {
    const MappingPreview last = PreviewLineAt(form_, definitions_, 4);
    ASSERT_EQ(last.rows.size(), 1u);
    EXPECT_EQ(last.rows[0].lineNumber, 4);
    EXPECT_EQ(last.rows[0].record, "   7  31.00001L   8.0" + kBlankFields + "0");  // the third tree
    EXPECT_EQ(last.attributes, PreviewMapping(form_, definitions_).attributes);

    const MappingPreview failing = PreviewLineAt(form_, definitions_, 3);
    ASSERT_EQ(failing.rows.size(), 1u);
    EXPECT_TRUE(failing.rows[0].failed);
    EXPECT_EQ(failing.rows[0].message, "error processing dbh");
    EXPECT_EQ(failing.rows[0].fieldTexts[Slot(TreeAttribute::Dbh)], "1234.5");

    // Before the first line, the heading, just past the last line, and far beyond the end. These
    // give no rows but are not problems, unlike a form that cannot be read.
    for (long notABodyLine : {0L, 1L, 5L, 1000L}) {
        const MappingPreview none = PreviewLineAt(form_, definitions_, notABodyLine);
        EXPECT_TRUE(none.rows.empty()) << notABodyLine;
        EXPECT_EQ(none.problem, "") << notABodyLine;
    }
    // What stops the preview stops it here too.
    FormSettings noInput = form_;
    noInput.inputFileName.clear();
    EXPECT_EQ(PreviewLineAt(noInput, definitions_, 2).problem, "Input Data File Name required.");
    EXPECT_FALSE(FileExists(form_.outputFileName));
}

}  // namespace
