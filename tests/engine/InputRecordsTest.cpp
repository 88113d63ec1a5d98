// Workbooks as the input of every reading command: Process, the run summary, the mapping preview
// and Detect Fields read a workbook's first worksheet as the same sheet saved as CSV, byte for byte,
// and a workbook that cannot be read (at once or late in its sheet) writes nothing.
#include "engine/InputRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestFiles.h"
#include "tests/support/TestForms.h"
#include "tests/support/ZipWriter.h"
#include "base/ShownText.h"
#include "mapping/HeaderMapping.h"
#include "engine/MappingPreview.h"
#include "engine/ProcessCommand.h"
#include "engine/TreeDataConverter.h"
#include "engine/WholeFileCheck.h"
#include "text/StringTable.h"
#include "settings/Responses.h"

namespace {

using enum TreeAttribute;

// Gives the path of a file in the workbooks folder of the test data; gaps.csv lies there as well,
// beside the workbooks made from it.
std::string Workbook(const std::string& name) { return TestData("workbooks/" + name); }

// The form of a settings file of tests/data, naming `input` and `output`.
FormSettings FormOf(const std::string& settings, const std::string& input, const std::string& output) {
    // This converter serves only to load the responses and is gone when the function returns,
    // along with the code definitions it loaded. Process therefore loads the same settings again
    // for a run that needs them.
    TreeDataConverter converter;
    EXPECT_TRUE(converter.LoadSettings(TestData(settings)));
    FormSettings form;
    CopyResponsesToForm(converter.responses(), &form);
    // Set after the copy, so that file names in the saved responses cannot replace the caller's.
    form.inputFileName = input;
    form.outputFileName = output;
    return form;
}

// gaps.csv's columns, one header line: plot, tree, species, DBH, height.
FormSettings GapsForm(const std::string& input, const std::string& output) {
    FormSettings form;
    form.inputFileName = input;
    form.outputFileName = output;
    form.inputFormat = Delimited;
    form.hasHeader = 1;
    form.headerLineCount = 1;
    // A row's numbers are include, field number, first column and last column. The last two stay
    // 0, as a delimited file is read by field number.
    form.row(PlotId) = {1, 1, 0, 0};
    form.row(TreeId) = {1, 2, 0, 0};
    form.row(SpeciesCode) = {1, 3, 0, 0};
    form.row(Dbh) = {1, 4, 0, 0};
    form.row(Height) = {1, 5, 0, 0};
    return form;
}

// What one Process command did: its message, the output's bytes and the run's summary.
struct ProcessRun {
    ProcessMessage message;
    ConversionReport report;
    std::string output;
    std::string summary;
};

// Processes `form`, with the code definitions of the settings file `settings` of tests/data when
// one is named, or else `definitions` when given.
ProcessRun Process(const FormSettings& form, const char* settings = nullptr,
                   const CodeDefinitions* definitions = nullptr) {
    TreeDataConverter converter;
    if (settings != nullptr) {
        EXPECT_TRUE(converter.LoadSettings(TestData(settings)));
    } else if (definitions != nullptr) {
        converter.definitions() = *definitions;
    }
    RunSummary summary;
    converter.SetSummary(&summary);
    ProcessRun run;
    run.message = RunProcessCommand(form, &converter);
    run.report = converter.report();
    run.output = ReadBytes(form.outputFileName);
    run.summary = summary.Text(converter.definitions().GetVariantIndex(), converter.report());
    return run;
}

void ExpectSameRun(const ProcessRun& workbook, const ProcessRun& csv, const std::string& name) {
    EXPECT_EQ(workbook.message.text, csv.message.text) << name;
    EXPECT_EQ(workbook.message.detail, csv.message.detail) << name;
    EXPECT_EQ(workbook.report.result, csv.report.result) << name;
    EXPECT_EQ(workbook.report.recordsWritten, csv.report.recordsWritten) << name;
    EXPECT_EQ(workbook.output, csv.output) << name;
    // A workbook's summary names its sheet first.
    const std::string sheetLine =
        workbook.report.sheetName.empty() ? "" : "Sheet read: " + workbook.report.sheetName + "\n";
    EXPECT_EQ(workbook.summary, sheetLine + csv.summary) << name;
}

TEST(InputRecordsTest, EachWorkbookConvertsToTheRecordsOfItsCsv) {
    TempDir dir;
    const struct {
        const char* workbook;
        std::string csv;
        bool regionA;  // converted with region-a.fmt, else with gaps.csv's columns
    } cases[] = {
        {"region-a.xlsx", TestData("region-a.csv"), true}, {"region-a.ods", TestData("region-a.csv"), true},
        {"gaps.xlsx", Workbook("gaps.csv"), false},        {"gaps.ods", Workbook("gaps.csv"), false},
        {"wide.xlsx", Workbook("gaps.csv"), false},  // cells far beyond the last field named
    };
    for (const auto& c : cases) {
        const auto form = [&](const std::string& input, const std::string& output) {
            return c.regionA ? FormOf("region-a.fmt", input, output) : GapsForm(input, output);
        };
        const char* settings = c.regionA ? "region-a.fmt" : nullptr;
        const ProcessRun csv = Process(form(c.csv, dir.File("csv.grm")), settings);
        const ProcessRun workbook = Process(form(Workbook(c.workbook), dir.File("workbook.grm")), settings);
        ASSERT_TRUE(csv.message.ran) << csv.message.text;
        ExpectSameRun(workbook, csv, c.workbook);
    }
    // The real inventory converts whole; the gaps stop where the CSV does, at its blank line.
    EXPECT_EQ(Process(FormOf("region-a.fmt", Workbook("region-a.xlsx"), dir.File("a.grm")), "region-a.fmt")
                  .report.recordsWritten,
              131);
}

// `csv` without its last lines that hold nothing but commas: the rows after a sheet's last filled one
// are no lines of the sheet, as the same sheet saved again gives none.
std::string WithoutTrailingEmptyLines(const TempDir& dir, const std::string& csv) {
    std::string text = ReadBytes(csv);
    while (!text.empty()) {
        // The search starts one character before the final line feed and so finds the end of the
        // line before the last. For "a,b\n,,\n", 7 characters long, it starts at index 5 and finds
        // index 3, which makes ",,\n" the last line.
        const size_t start = text.find_last_of('\n', text.size() - 2);
        const std::string last = text.substr(start == std::string::npos ? 0 : start + 1);
        // Any character other than a comma or a line end makes this a filled line, and the
        // trimming stops there. Empty lines further up stay, since they count in the line numbers.
        if (last.find_first_not_of(",\r\n") != std::string::npos) break;
        // Cuts just behind the line feed that was found, so the line before keeps its line end:
        // the example becomes "a,b\n".
        text.erase(start == std::string::npos ? 0 : start + 1);
    }
    // Both gaps cases below write this same file name, with the same text, so the second call
    // changes nothing for the first.
    return dir.Write("trimmed.csv", text);
}

TEST(InputRecordsTest, TheWholeFileCheckOfAWorkbookListsTheLinesOfItsCsv) {
    TempDir dir;
    const struct {
        const char* workbook;
        std::string csv;
    } cases[] = {
        {"region-a.xlsx", TestData("region-a.csv")},
        {"region-a.ods", TestData("region-a.csv")},
        {"gaps.xlsx", WithoutTrailingEmptyLines(dir, Workbook("gaps.csv"))},
        {"gaps.ods", WithoutTrailingEmptyLines(dir, Workbook("gaps.csv"))},
    };
    for (const auto& c : cases) {
        const bool regionA = std::string(c.workbook).starts_with("region-a");
        const auto check = [&](const std::string& input) {
            TreeDataConverter converter;
            if (regionA) {
                EXPECT_TRUE(converter.LoadSettings(TestData("region-a.fmt")));
            }
            const FormSettings form = regionA ? FormOf("region-a.fmt", input, "out") : GapsForm(input, "out");
            return CheckWholeFile(&converter, BuildConversionRequest(form));
        };
        const CheckReport csv = check(c.csv);
        const CheckReport workbook = check(Workbook(c.workbook));
        EXPECT_EQ(workbook.result, ConversionSucceeded) << c.workbook << ": " << workbook.error;
        EXPECT_EQ(workbook.recordsChecked, csv.recordsChecked) << c.workbook;
        EXPECT_EQ(workbook.failingLines, csv.failingLines) << c.workbook;
        ASSERT_EQ(workbook.listed.size(), csv.listed.size()) << c.workbook;
        for (size_t k = 0; k < csv.listed.size(); ++k) {
            EXPECT_EQ(workbook.listed[k].lineNumber, csv.listed[k].lineNumber) << c.workbook;
            EXPECT_EQ(workbook.listed[k].attribute, csv.listed[k].attribute) << c.workbook;
            EXPECT_EQ(workbook.listed[k].fieldText, csv.listed[k].fieldText) << c.workbook;
        }
    }
    // A bad workbook is an input failure with the reader's message.
    TreeDataConverter converter;
    const CheckReport bad =
        CheckWholeFile(&converter, BuildConversionRequest(GapsForm(Workbook("corrupt.xlsx"), "out")));
    EXPECT_EQ(bad.result, ConversionInputFailed);
    EXPECT_NE(bad.error.find(LoadResourceString(kWorkbookDamaged)), std::string::npos) << bad.error;
}

// Reads the records of `input` with `form`'s mapping through the read loop, keeping each line's
// number and its texts of the slots in `slots`.
class KeptTexts : public LineVisitor {
public:
    // Copies the texts into strings of its own, so they can be examined after the read loop has
    // ended. The order is fixed as species, DBH, height, which is the order of the expected
    // vectors below.
    bool Take(const ConvertedLine& line) override {
        lines.push_back(line.lineNumber);
        texts.push_back({std::string(line.fields[Slot(SpeciesCode)]), std::string(line.fields[Slot(Dbh)]),
                         std::string(line.fields[Slot(Height)])});
        return true;
    }
    // Runs in step with texts: texts[k] belongs to the line numbered lines[k].
    std::vector<long> lines;
    std::vector<std::vector<std::string>> texts;
};

TEST(InputRecordsTest, ACellIsOneFieldWhateverItHoldsAndIsCutToTenCharacters) {
    TempDir dir;
    const std::string input = dir.Write(
        "cells.xlsx",
        MakeXlsx("<sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>plot</t></is></c></row>"
                 "<row r=\"2\"><c><v>1</v></c><c><v>2</v></c>"
                 "<c t=\"inlineStr\"><is><t>D,F</t></is></c><c><v>6.7</v></c>"
                 "<c t=\"inlineStr\"><is><t>a\tb</t></is></c></row>"
                 "<row r=\"4\"><c><v>1</v></c><c><v>3</v></c>"
                 "<c t=\"inlineStr\"><is><t>ABCDEFGHIJKLMN</t></is></c><c><v>12.25</v></c></row></sheetData>"));
    const ConversionRequest request = BuildConversionRequest(GapsForm(input, dir.File("out.grm")));
    InputRecords records;
    ASSERT_TRUE(records.Open(request, Delimited));
    EXPECT_TRUE(records.isWorkbook());
    TreeDataConverter converter;
    KeptTexts kept;
    EXPECT_EQ(converter.ReadLines(records.source(), request, &kept), ConversionSucceeded);
    ASSERT_FALSE(records.source()->failed()) << records.source()->error();
    ASSERT_EQ(kept.lines, (std::vector<long>{2, 3, 4}));  // the empty row 3 is a blank line
    EXPECT_EQ(kept.texts[0], (std::vector<std::string>{"D,F", "6.7", "a\tb"}));
    EXPECT_EQ(kept.texts[1], (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(kept.texts[2], (std::vector<std::string>{"ABCDEFGHIJ", "12.25", ""}));
}

// The coded fields of a record read alike from a text file and from a workbook cell, translated by
// lists with empty items: an empty field is no code and stays empty (status 0, no species, no value
// class), and a species code holding a control byte fails its record, which is not written. A
// workbook cell may hold a line break or a tab, a text line a NUL; the record before is written.
TEST(InputRecordsTest, EmptyCodesAndControlBytesReadAlikeFromTextAndWorkbooks) {
    CodeDefinitions definitions;
    definitions.SetSpeciesCodes(0, "wp,");
    definitions.SetStatusCodes(StatusClass::Live, "L,,");
    definitions.SetValueCodes(ValueCategory::Desirable, ",G");
    definitions.RebuildTables();
    constexpr int kPassed = ConversionSucceeded;
    const int kSpecies = Slot(SpeciesCode);
    struct Case {
        const char* what;
        std::string status, species, value;
        bool inText, inWorkbook;  // where the texts can stand
        int result;
        const char* written;  // columns 14 to 17 (status and species) and 48 (value class) when it passes
    };
    const Case cases[] = {
        {"empty coded fields", "", "", "", true, true, kPassed, "0   | "},
        {"blanks are codes no list names", " ", " ", " ", true, true, kPassed, "0   | "},
        {"the codes beside the empty items", "L", "wp", "G", true, true, kPassed, "1WP |1"},
        {"the filler as the species", "", "~junk~", "", true, true, kSpecies, ""},
        {"a line break", "L", "DF\n", "G", false, true, kSpecies, ""},
        {"a line break alone", "L", "\n", "G", false, true, kSpecies, ""},
        {"a carriage return", "L", "D\rF", "G", true, true, kSpecies, ""},
        {"a tab", "L", "DF\t", "G", false, true, kSpecies, ""},
        {"a delete", "L", "D\x7F", "G", true, true, kSpecies, ""},
        {"a NUL", "L", std::string("D\0", 2), "G", true, false, kSpecies, ""},
        {"a start of heading", "L", "\x01", "G", true, false, kSpecies, ""},
    };
    // A cell's text in the sheet's XML: control bytes as character references.
    const auto cell = [](const std::string& text) {
        std::string xml = "<c t=\"inlineStr\"><is><t xml:space=\"preserve\">";
        for (const char c : text)
            xml += IsControlByte(c) ? "&#" + std::to_string(static_cast<int>(c)) + ";" : std::string(1, c);
        return xml + "</t></is></c>";
    };
    const auto field = [](std::string_view record, TreeAttribute attribute) {
        return std::string(record.substr(Info(attribute).firstColumn - 1, Info(attribute).width));
    };
    TempDir dir;
    for (const Case& c : cases) {
        FormSettings form = DelimitedForm("", "", {PlotId, StatusCode, SpeciesCode, Dbh, ValueClass});
        form.useStatusDefinitions = form.useSpeciesDefinitions = form.useValueDefinitions = 1;
        std::vector<ProcessRun> runs;
        if (c.inText) {
            form.inputFileName =
                dir.Write("trees.csv", "1,L,wp,10,G\r\n2," + c.status + "," + c.species + ",12," + c.value + "\r\n");
            form.outputFileName = dir.File("text.grm");
            runs.push_back(Process(form, nullptr, &definitions));
        }
        if (c.inWorkbook) {
            form.inputFileName =
                dir.Write("trees.xlsx", MakeXlsx("<sheetData><row r=\"1\"><c><v>1</v></c>" + cell("L") + cell("wp") +
                                                 "<c><v>10</v></c>" + cell("G") + "</row><row r=\"2\"><c><v>2</v></c>" +
                                                 cell(c.status) + cell(c.species) + "<c><v>12</v></c>" + cell(c.value) +
                                                 "</row></sheetData>"));
            form.outputFileName = dir.File("workbook.grm");
            runs.push_back(Process(form, nullptr, &definitions));
        }
        for (const ProcessRun& run : runs) {
            EXPECT_EQ(run.report.result, c.result) << c.what;
            const std::string_view output = run.output;
            const size_t recordLine = kTreeRecordWidth + 2;
            ASSERT_EQ(output.size(), (c.result == kPassed ? 2 : 1) * recordLine) << c.what;
            EXPECT_EQ(field(output, StatusCode) + field(output, SpeciesCode) + "|" + field(output, ValueClass),
                      "1WP |1")
                << c.what;
            if (c.result == kPassed) {
                const std::string_view second = output.substr(recordLine, kTreeRecordWidth);
                EXPECT_EQ(field(second, StatusCode) + field(second, SpeciesCode) + "|" + field(second, ValueClass),
                          c.written)
                    << c.what;
            }
        }
        if (runs.size() == 2) {
            EXPECT_EQ(runs[0].output, runs[1].output) << c.what;
        }
    }
}

TEST(InputRecordsTest, AWorkbookIsToldByItsContentNotItsName) {
    TempDir dir;
    // The two names are crossed: the workbook's bytes go under .csv and the text under .xlsx. A
    // choice made by the extension would misread both.
    const std::string named = dir.Write("trees.csv", ReadBytes(Workbook("gaps.xlsx")));
    const std::string text = dir.Write("trees.xlsx", ReadBytes(Workbook("gaps.csv")));
    const ProcessRun fromCsv = Process(GapsForm(Workbook("gaps.csv"), dir.File("a.grm")));
    ExpectSameRun(Process(GapsForm(named, dir.File("b.grm"))), fromCsv, "a workbook named .csv");
    ExpectSameRun(Process(GapsForm(text, dir.File("c.grm"))), fromCsv, "text named .xlsx");
}

class BadWorkbookTest : public ::testing::Test {
protected:
    // Puts a known output in place before each test, so that a run which opens, empties or
    // replaces it too early is noticed.
    void SetUp() override { WriteBytes(output_, "the old output\r\n"); }

    // Processes `form` and checks that the old output is whole and no temporary file is left.
    ProcessMessage ProcessKeepingTheOldOutput(const FormSettings& form) {
        // A new converter for each call, so one refused form leaves nothing behind for the next.
        TreeDataConverter converter;
        const ProcessMessage message = RunProcessCommand(form, &converter);
        EXPECT_TRUE(ReadBytes(output_) == "the old output\r\n") << form.inputFileName;
        // Counting the names in the folder reveals a temporary file that was left over, whatever
        // it is called.
        EXPECT_EQ(FileNames(dir_.path()).size(), names_) << form.inputFileName;
        return message;
    }

    TempDir dir_;
    // Built from dir_, which has to be declared before it: members are initialized in the order of
    // their declaration.
    std::string output_ = dir_.File("out.grm");
    // The number of files expected in the folder. It starts at 1 for the old output, and a test
    // that writes its own input there has to raise it before processing.
    size_t names_ = 1;
};

TEST_F(BadWorkbookTest, TheColumnFormatIsRefusedBeforeTheOutputIsAskedFor) {
    FormSettings form = GapsForm(Workbook("gaps.ods"), output_);
    form.inputFormat = ColumnFormatted;
    form.outputFileName.clear();  // checked after the format
    // The output name is empty here, yet the message is about the format, which shows the order of
    // the checks. The helper looks at output_ and not at the form's name, so it works with the
    // empty one too.
    ProcessMessage message = ProcessKeepingTheOldOutput(form);
    EXPECT_EQ(message.text, "A spreadsheet can be read only as a Comma/Tab Delimited File.");
    EXPECT_EQ(message.title, "Error");
    EXPECT_EQ(message.icon, MessageIcon::Exclamation);
    // The refusal comes before the conversion starts. A damaged workbook differs in this: it is
    // discovered by the run itself, and `ran` is then true.
    EXPECT_FALSE(message.ran);
    form.outputFileName = output_;
    EXPECT_EQ(ProcessKeepingTheOldOutput(form).text, message.text);
    form.inputFormat = -1;  // no format chosen comes first
    EXPECT_EQ(ProcessKeepingTheOldOutput(form).text, "Select Input Data File format.");

    // The engine itself refuses it too, before opening the output.
    form.inputFormat = ColumnFormatted;
    TreeDataConverter converter;
    // Calls Convert directly and so goes past the checks of RunProcessCommand. The same text has
    // to turn up in the report's error.
    EXPECT_EQ(converter.Convert(BuildConversionRequest(form)), ConversionInputFailed);
    EXPECT_NE(converter.report().error.find(message.text), std::string::npos);
    EXPECT_EQ(ReadBytes(output_), "the old output\r\n");
}

TEST_F(BadWorkbookTest, ABadWorkbookGivesTheReadersMessageAndWritesNothing) {
    const struct {
        const char* name;
        int message;
    } cases[] = {
        {"corrupt.xlsx", kWorkbookDamaged},         {"truncated.xlsx", kWorkbookDamaged},
        {"not-well-formed.xlsx", kWorkbookDamaged}, {"protected.xlsx", kWorkbookProtected},
        {"protected.ods", kWorkbookProtected},      {"bomb.xlsx", kWorkbookExpandsTooMuch},
        {"gaps.xls", kWorkbookNotSpreadsheet},      {"document.docx", kWorkbookNotSpreadsheet},
    };
    for (const auto& c : cases) {
        const ProcessMessage message = ProcessKeepingTheOldOutput(GapsForm(Workbook(c.name), output_));
        EXPECT_EQ(message.text, "Input Data File could not be read.") << c.name;
        EXPECT_EQ(message.title, "Error");
        EXPECT_EQ(message.detail.rfind(Workbook(c.name) + ": " + std::string(LoadResourceString(c.message)), 0), 0u)
            << c.name << ": " << message.detail;
        EXPECT_TRUE(message.ran);
        EXPECT_EQ(message.result, ConversionInputFailed);
    }
}

TEST_F(BadWorkbookTest, DamageLateInTheSheetEndsTheRunAsAnInputFailure) {
    // Good rows, then XML that breaks after them: the rows before it have been converted when the
    // damage is found.
    std::string rows;
    for (int row = 2; row <= 3000; ++row) {
        rows += "<row r=\"" + std::to_string(row) + "\"><c><v>1</v></c><c><v>" + std::to_string(row % 900 + 1) +
                "</v></c><c t=\"inlineStr\"><is><t>DF</t></is></c><c><v>10.5</v></c></row>";
    }
    const std::string input =
        dir_.Write("late.xlsx", MakeXlsx("<sheetData>" + rows + "<row r=\"3001\"><c><v>1</c></row></sheetData>"));
    ++names_;
    const ProcessMessage message = ProcessKeepingTheOldOutput(GapsForm(input, output_));
    EXPECT_EQ(message.text, "Input Data File could not be read.");
    EXPECT_NE(message.detail.find(LoadResourceString(kWorkbookDamaged)), std::string::npos) << message.detail;

    // The preview shows the rows it read and says why it stopped.
    CodeDefinitions definitions;
    const MappingPreview preview = PreviewMapping(GapsForm(input, output_), definitions, 5000);
    EXPECT_EQ(preview.rows.size(), 2999u);
    EXPECT_EQ(preview.problem.rfind("Input Data File could not be read. ", 0), 0u) << preview.problem;
}

TEST_F(BadWorkbookTest, AFormulaWithoutAStoredResultFailsTheRunNamingItsCell) {
    // As a program that writes formulas without calculating them saves a sheet: the DBH of the
    // second tree is a formula. Nothing of the run is written.
    const std::string input =
        dir_.Write("formula.xlsx", MakeXlsx("<sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>plot</t></is></c></row>"
                                            "<row r=\"2\"><c><v>1</v></c><c><v>1</v></c><c "
                                            "t=\"inlineStr\"><is><t>DF</t></is></c><c><v>10.5</v></c></row>"
                                            "<row r=\"3\"><c><v>1</v></c><c><v>2</v></c><c "
                                            "t=\"inlineStr\"><is><t>DF</t></is></c><c><f>D2*2</f></c></row>"
                                            "</sheetData>"));
    ++names_;
    const ProcessMessage message = ProcessKeepingTheOldOutput(GapsForm(input, output_));
    EXPECT_EQ(message.text, "Input Data File could not be read.");
    EXPECT_NE(
        message.detail.find("The workbook's cell D3 holds a formula without a stored result. Open and save it in a "
                            "spreadsheet program, then convert again."),
        std::string::npos)
        << message.detail;
}

TEST(InputRecordsTest, ProgressTellsTheShareOfTheSheetRead) {
    std::string rows;
    for (int row = 1; row <= 40000; ++row) {
        rows += "<row><c><v>1</v></c><c><v>" + std::to_string(row % 999 + 1) +
                "</v></c><c t=\"inlineStr\"><is><t>DF</t></is></c><c><v>10.5</v></c></row>";
    }
    TempDir dir;
    FormSettings form =
        GapsForm(dir.Write("big.xlsx", MakeXlsx("<sheetData>" + rows + "</sheetData>")), dir.File("big.grm"));
    form.headerLineCount = 0;
    TreeDataConverter converter;
    std::vector<RunProgress> reports;
    converter.SetProgressObserver([&reports](const RunProgress& progress) { reports.push_back(progress); });
    ASSERT_EQ(RunProcessCommand(form, &converter).result, ConversionSucceeded);
    ASSERT_EQ(reports.size(), 2u);  // every 16,384 records
    EXPECT_EQ(reports[1].records, 32768);
    EXPECT_GT(reports[0].inputBytesTotal, 0u);
    EXPECT_EQ(reports[1].inputBytesTotal, reports[0].inputBytesTotal);
    EXPECT_LT(reports[0].inputBytesRead, reports[1].inputBytesRead);
    EXPECT_LE(reports[1].inputBytesRead, reports[1].inputBytesTotal);
}

TEST(InputRecordsTest, ThePreviewOfAWorkbookIsThatOfItsCsv) {
    CodeDefinitions definitions;
    for (const char* name : {"region-a.xlsx", "region-a.ods"}) {
        const MappingPreview csv = PreviewMapping(FormOf("region-a.fmt", TestData("region-a.csv"), "out"), definitions);
        const MappingPreview workbook = PreviewMapping(FormOf("region-a.fmt", Workbook(name), "out"), definitions);
        // An empty problem and equal row counts are required first, as the loop below reads both
        // lists with the index of the CSV's rows.
        ASSERT_EQ(workbook.problem, "");
        ASSERT_EQ(workbook.rows.size(), csv.rows.size());
        EXPECT_EQ(workbook.attributes, csv.attributes);
        for (size_t k = 0; k < csv.rows.size(); ++k) {
            EXPECT_EQ(workbook.rows[k].lineNumber, csv.rows[k].lineNumber);
            EXPECT_EQ(workbook.rows[k].record, csv.rows[k].record) << name << " line " << csv.rows[k].lineNumber;
            EXPECT_EQ(workbook.rows[k].message, csv.rows[k].message);
        }
    }
    FormSettings columns = GapsForm(Workbook("gaps.xlsx"), "out");
    columns.inputFormat = ColumnFormatted;
    // The preview gives the same refusal as Process, but in its `problem` text and not as a
    // message.
    EXPECT_EQ(PreviewMapping(columns, definitions).problem, LoadResourceString(kSpreadsheetNeedsDelimited));
    // Compared as a whole: a workbook refused on opening gives the path and the reason. Damage met
    // later in a sheet reads differently and begins with "Input Data File could not be read."
    EXPECT_EQ(PreviewMapping(GapsForm(Workbook("protected.xlsx"), "out"), definitions).problem,
              Workbook("protected.xlsx") + ": " + std::string(LoadResourceString(kWorkbookProtected)));
}

TEST(InputRecordsTest, DetectFieldsReadsTheFirstRowsCellsAsTheColumnNames) {
    for (const char* name : {"region-a.xlsx", "region-a.ods", "gaps.xlsx"}) {
        const std::string csv = std::string(name).starts_with("gaps") ? Workbook("gaps.csv") : TestData("region-a.csv");
        FormSettings form;
        form.inputFileName = csv;
        const HeaderMapping fromCsv = DetectHeaderMapping(form);
        form.inputFileName = Workbook(name);
        form.inputFormat = ColumnFormatted;  // what is proposed is delimited whatever the form says
        const HeaderMapping fromWorkbook = DetectHeaderMapping(form);
        ASSERT_FALSE(fromWorkbook.problem.has_value()) << name << ": " << fromWorkbook.problem->detail;
        ASSERT_EQ(fromWorkbook.columns.size(), fromCsv.columns.size()) << name;
        for (size_t k = 0; k < fromCsv.columns.size(); ++k) {
            EXPECT_EQ(fromWorkbook.columns[k].name, fromCsv.columns[k].name) << name;
            EXPECT_EQ(fromWorkbook.columns[k].attribute, fromCsv.columns[k].attribute) << name;
            // A number cell holds no decimal point to tell a tree count of whole trees ("1.0" in
            // the CSV is the number 1), so only the name can choose that count's scale.
            if (fromCsv.columns[k].attribute == Slot(TreeCount)) continue;
            EXPECT_EQ(fromWorkbook.columns[k].choice, fromCsv.columns[k].choice) << name << " column " << k + 1;
        }
        EXPECT_TRUE(fromWorkbook.FindsRequiredAttributes());
    }
    // A cell's comma is part of its name; a bad workbook says why.
    TempDir dir;
    FormSettings form;
    form.inputFileName = dir.Write(
        "names.xlsx",
        MakeXlsx(
            "<sheetData><row><c t=\"inlineStr\"><is><t>Ht, ft</t></is></c>"
            "<c t=\"inlineStr\"><is><t>spp</t></is></c><c t=\"inlineStr\"><is><t>dbh</t></is></c></row></sheetData>"));
    const HeaderMapping names = DetectHeaderMapping(form);
    ASSERT_EQ(names.columns.size(), 3u);
    EXPECT_EQ(names.columns[0].name, "Ht, ft");
    EXPECT_EQ(names.columns[0].attribute, Slot(Height));
    // A sheet of one column is no line without a delimiter.
    form.inputFileName =
        dir.Write("one.xlsx", MakeXlsx("<sheetData><row><c t=\"inlineStr\"><is><t>spp</t></is></c></row></sheetData>"));
    EXPECT_EQ(DetectHeaderMapping(form).notice, "");
    form.inputFileName = dir.Write("one.csv", "spp\n");
    EXPECT_NE(DetectHeaderMapping(form).notice, "");
    form.inputFileName = Workbook("corrupt.xlsx");
    const HeaderMapping bad = DetectHeaderMapping(form);
    ASSERT_TRUE(bad.problem.has_value());
    EXPECT_EQ(bad.problem->text, "Input Data File could not be read.");
    EXPECT_NE(bad.problem->detail.find(LoadResourceString(kWorkbookDamaged)), std::string::npos);
}

}  // namespace
