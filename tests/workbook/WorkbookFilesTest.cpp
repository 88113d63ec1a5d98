// The workbooks of tests/data/workbooks, made by LibreOffice (scripts/make-test-workbooks.sh): each
// must give, row for row and field for field, what its CSV source gives when cut as a delimited
// line, and the bad ones their problem.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "tests/support/TestFiles.h"
#include "base/NumberText.h"
#include "engine/ProcessCommand.h"
#include "engine/TreeDataConverter.h"
#include "tests/workbook/WorkbookTestSupport.h"
#include "settings/FormSettings.h"
#include "settings/Responses.h"

namespace {

std::string Workbook(const std::string& name) { return TestData("workbooks/" + name); }

// The lines of a CSV file cut as the delimited reader cuts them (every comma ends a field), the
// lines after the last one with any text left out, as a sheet saved as CSV gives its rows.
Rows CsvRows(const std::string& path) {
    Rows rows;
    size_t filled = 0;
    const std::string bytes = ReadBytes(path);
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        for (size_t start = 0;;) {
            const size_t comma = line.find(',', start);
            fields.push_back(line.substr(start, comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        while (!fields.empty() && fields.back().empty()) fields.pop_back();
        rows.push_back(fields);
        if (!fields.empty()) filled = rows.size();
        at = end + 1;
    }
    rows.resize(filled);
    return rows;
}

// A workbook's field equals its CSV field when the texts are the same, or when both are numbers of
// the same value ("1.0" in the CSV is the number 1, which the workbook gives as "1").
bool SameField(const std::string& workbook, const std::string& csv) {
    double a = 0, b = 0;
    return workbook == csv || (ParseStoredNumber(workbook, &a) && ParseStoredNumber(csv, &b) && a == b);
}

void ExpectRowsOfCsv(const std::string& workbook, const std::string& csv) {
    const ReadResult result = ReadWorkbookFile(workbook);
    ASSERT_EQ(result.problem, WorkbookProblem::None) << workbook;
    const Rows expected = CsvRows(csv);
    ASSERT_EQ(result.rows.size(), expected.size()) << workbook;
    for (size_t row = 0; row < expected.size(); ++row) {
        ASSERT_EQ(result.rows[row].size(), expected[row].size()) << workbook << " row " << row + 1;
        for (size_t field = 0; field < expected[row].size(); ++field) {
            EXPECT_TRUE(SameField(result.rows[row][field], expected[row][field]))
                << workbook << " row " << row + 1 << " field " << field + 1 << ": \"" << result.rows[row][field]
                << "\" for \"" << expected[row][field] << '"';
        }
    }
}

TEST(WorkbookFilesTest, SavedCsvFilesGiveTheirLines) {
    for (const char* format : {"xlsx", "ods"}) {
        ExpectRowsOfCsv(Workbook(std::string("region-a.") + format), TestData("region-a.csv"));
        ExpectRowsOfCsv(Workbook(std::string("gaps.") + format), Workbook("gaps.csv"));
    }
    // The same with cells beyond the last column a field can name.
    ExpectRowsOfCsv(Workbook("wide.xlsx"), Workbook("gaps.csv"));
}

TEST(WorkbookFilesTest, NumbersKeepTheirShortestTextAndGapsStay) {
    // Numbers that binary floating point cannot hold come out as typed; the empty rows between
    // filled ones are rows without cells; the two empty rows at the end are no rows.
    const Rows expected = {{"plot", "tree", "species", "dbh", "height", "code"},
                           {"1", "1", "DF", "6.7", "24", "ok"},
                           {"1", "2", "PP", "0.1"},
                           {},
                           {"1", "3", "", "2.675", "1.005", "x y"},
                           {},
                           {},
                           {"2", "1", "WF", "12345.678", "100000"},
                           {"2", "2", "IC", "0.0001", "0.00001", "last"}};
    EXPECT_EQ(ReadWorkbookFile(Workbook("gaps.xlsx")).rows, expected);
    EXPECT_EQ(ReadWorkbookFile(Workbook("gaps.ods")).rows, expected);
}

TEST(WorkbookFilesTest, CellTypesGiveTheirStoredValuesInBothFormats) {
    // cell-types.fods as LibreOffice saved it. Row 2: "093" kept as text, 93 shown as "093" (and
    // read so), a
    // formula, TRUE, a date, two blanks; row 3: a formula of 0.1 + 0.2 (stored as 0.3), an empty
    // cell, 7 shown as "007", FALSE, a time, two paragraphs; row 4 empty; row 5: a merged cell over
    // a covered one, a division by zero, a string formula, a date and time, blanks at both ends.
    // The second sheet is not read.
    const Rows expected = {
        {"plot", "tree", "species", "dbh", "code", "shown", "twice", "live", "measured", "note"},
        {"1", "1", "DF", "6.7", "093", "093", "13.4", "TRUE", "45366", "two  spaces"},
        {"1", "2", "PP", "0.3", "", "007", "0.6", "FALSE", "0.4375", "first line\nsecond line"},
        {},
        {"2", "", "merged", "", "#DIV/0!", "2.675", "xmerged", "45366.25", "0.00001", " lead and trail "},
        {"3"}};
    EXPECT_EQ(ReadWorkbookFile(Workbook("cell-types.xlsx")).rows, expected);
    EXPECT_EQ(ReadWorkbookFile(Workbook("cell-types.ods")).rows, expected);
}

TEST(WorkbookFilesTest, BadWorkbooksGiveTheirProblem) {
    const struct {
        const char* name;
        WorkbookProblem problem;
        WorkbookKind kind;
    } cases[] = {
        {"protected.xlsx", WorkbookProblem::Protected, WorkbookKind::Protected},  // encrypted: a compound file
        {"protected.ods", WorkbookProblem::Protected, WorkbookKind::Ods},         // encrypted parts
        {"truncated.xlsx", WorkbookProblem::Damaged, WorkbookKind::Damaged},
        {"corrupt.xlsx", WorkbookProblem::Damaged, WorkbookKind::Xlsx},
        {"not-well-formed.xlsx", WorkbookProblem::Damaged, WorkbookKind::Xlsx},
        {"bomb.xlsx", WorkbookProblem::ExpandsTooMuch, WorkbookKind::Xlsx},
        {"gaps.xls", WorkbookProblem::NotSpreadsheet, WorkbookKind::OtherDocument},
        {"document.docx", WorkbookProblem::NotSpreadsheet, WorkbookKind::OtherDocument},
        {"missing.xlsx", WorkbookProblem::CannotOpen, WorkbookKind::NotWorkbook},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadWorkbookFile(Workbook(c.name)).problem, c.problem) << c.name;
        EXPECT_EQ(RecognizeWorkbook(Workbook(c.name)), c.kind) << c.name;
    }
    EXPECT_EQ(RecognizeWorkbook(Workbook("gaps.csv")), WorkbookKind::NotWorkbook);
    EXPECT_EQ(RecognizeWorkbook(Workbook("gaps.xlsx")), WorkbookKind::Xlsx);
    EXPECT_EQ(RecognizeWorkbook(Workbook("gaps.ods")), WorkbookKind::Ods);
    EXPECT_EQ(ReadWorkbookFile(TestData("workbooks")).problem, WorkbookProblem::CannotOpen);  // a folder
}

// Converts `lines` (a delimited inventory) with the settings of region-a.fmt.
std::string ConvertRegionA(const std::string& lines) {
    TreeDataConverter converter;
    EXPECT_TRUE(converter.LoadSettings(TestData("region-a.fmt")));
    FormSettings form;
    CopyResponsesToForm(converter.responses(), &form);
    LineReader input(lines);
    StringSink output;
    EXPECT_EQ(converter.ConvertLines(&input, &output, BuildConversionRequest(form)), ConversionSucceeded);
    return output.text();
}

TEST(WorkbookFilesTest, TheRealInventoryAsAWorkbookConvertsToTheSameRecords) {
    const std::string csv = ConvertRegionA(ReadBytes(TestData("region-a.csv")));
    ASSERT_EQ(std::count(csv.begin(), csv.end(), '\n'), 131);
    for (const char* name : {"region-a.xlsx", "region-a.ods"}) {
        std::string lines;
        for (const std::vector<std::string>& row : ReadWorkbookFile(Workbook(name)).rows) {
            for (size_t k = 0; k < row.size(); ++k) lines += (k > 0 ? "," : "") + row[k];
            lines += "\n";
        }
        EXPECT_EQ(ConvertRegionA(lines), csv) << name;
    }
}

}  // namespace
