// The workbook reader on workbooks made up in memory: every rule of how cells become texts and rows,
// in each format, and every way a workbook can be bad.
#include "workbook/WorkbookReader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/ZipWriter.h"
#include "workbook/WorkbookLimits.h"
#include "tests/workbook/WorkbookTestSupport.h"

namespace {

// One cell's stored form and the text it gives.
struct CellCase {
    // Printed with a failure, so it says which rule the case stands for.
    const char* what;
    const char* stored;  // the cell's XML
    // The text expected in the first field of the row.
    const char* text;
};

// Cells name these items by position, counted from 0, so an item put in between would shift the
// index that the cases below write in their v elements.
constexpr char kSharedItems[] =
    "<si><t>plain</t></si>"
    "<si><r><t>Doug</t></r><r><rPr><b/></rPr><t>las fir</t></r><rPh sb=\"0\" eb=\"1\"><t>phonetic</t></rPh></si>"
    "<si><t>a_x000D_b</t></si>"
    "<si><t xml:space=\"preserve\"> 093 </t></si>";

// The t attribute decides how a value is read: without it, or with "n", the value is a number and
// is rewritten as its shortest text, "s" is an index into the shared strings, and "str" is the
// cached text of a formula. The formula itself never shows in the result.
TEST(WorkbookReaderTest, XlsxCellsGiveTheirStoredValues) {
    const CellCase cases[] = {
        {"a number as its shortest text", "<c r=\"A1\"><v>6.7000000000000002</v></c>", "6.7"},
        {"a whole number without a point", "<c r=\"A1\" t=\"n\"><v>24.0</v></c>", "24"},
        {"a sum binary cannot hold", "<c r=\"A1\"><v>0.30000000000000004</v></c>", "0.30000000000000004"},
        {"a small number, plain", "<c r=\"A1\"><v>1E-005</v></c>", "0.00001"},
        {"a large number in E notation", "<c r=\"A1\"><v>1.23456789012346E+017</v></c>", "1.23456789012346E+17"},
        {"a large whole number", "<c r=\"A1\"><v>100000</v></c>", "100000"},
        {"the display format is not applied", "<c r=\"A1\" s=\"3\"><v>93</v></c>", "93"},
        {"a shared string", "<c r=\"A1\" t=\"s\"><v>0</v></c>", "plain"},
        {"rich text runs joined, phonetic runs left out", "<c r=\"A1\" t=\"s\"><v>1</v></c>", "Douglas fir"},
        {"an escaped character", "<c r=\"A1\" t=\"s\"><v>2</v></c>", "a\rb"},
        {"text that looks like a number, blanks kept", "<c r=\"A1\" t=\"s\"><v>3</v></c>", " 093 "},
        {"an inline string", "<c r=\"A1\" t=\"inlineStr\"><is><t>093</t></is></c>", "093"},
        {"an inline string in runs", "<c r=\"A1\" t=\"inlineStr\"><is><r><t>D</t></r><r><t>F</t></r></is></c>", "DF"},
        {"a formula by its cached number", "<c r=\"A1\"><f>B1*2</f><v>13.4</v></c>", "13.4"},
        {"a formula by its cached text", "<c r=\"A1\" t=\"str\"><f>B1&amp;C1</f><v>xy</v></c>", "xy"},
        {"true", "<c r=\"A1\" t=\"b\"><v>1</v></c>", "TRUE"},
        {"false", "<c r=\"A1\" t=\"b\"><v>0</v></c>", "FALSE"},
        {"an error by its code", "<c r=\"A1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>", "#DIV/0!"},
        {"a date and time by its serial number", "<c r=\"A1\" s=\"1\"><v>45366.25</v></c>", "45366.25"},
        {"an ISO date cell as a serial number", "<c r=\"A1\" t=\"d\"><v>2024-03-15T06:00:00</v></c>", "45366.25"},
        {"an empty cell", "<c r=\"A1\" s=\"2\"/>", ""},
    };
    for (const CellCase& c : cases) {
        // The filled cell B1 keeps the row alive. Empty cells at the end of a row and empty rows
        // at the end of a sheet are dropped, so without it the case of an empty cell would give no
        // row at all, and there would be no first field to compare.
        const std::string sheet =
            std::string("<sheetData><row r=\"1\">") + c.stored + "<c r=\"B1\"><v>1</v></c></row></sheetData>";
        const ReadResult result = ReadWorkbookBytes(MakeXlsx(sheet, kSharedItems));
        ASSERT_EQ(result.problem, WorkbookProblem::None) << c.what;
        ASSERT_EQ(result.rows.size(), 1u) << c.what;
        EXPECT_EQ(result.rows[0][0], c.text) << c.what;
    }
}

// For a number, date, time or boolean the value attribute counts and the displayed paragraph is
// ignored: value 93 shown as 093 reads as 93. For text the paragraphs come first, and string-value
// is used when there are none. A percentage is multiplied by a hundred, so 0.155 reads as 15.5.
TEST(WorkbookReaderTest, OdsCellsGiveTheirStoredValues) {
    const CellCase cases[] = {
        {"a number by its value, not its display",
         "<table:table-cell office:value-type=\"float\" office:value=\"93\"><text:p>093</text:p></table:table-cell>",
         "93"},
        {"a number binary cannot hold", "<table:table-cell office:value-type=\"float\" office:value=\"6.7\"/>", "6.7"},
        {"a percentage as shown, without its sign",
         "<table:table-cell office:value-type=\"percentage\" office:value=\"0.155\"/>", "15.5"},
        {"a number without a value, as odfpy writes one", "<table:table-cell office:value-type=\"float\"/>", ""},
        {"a currency by its value", "<table:table-cell office:value-type=\"currency\" office:value=\"12.5\"/>", "12.5"},
        {"a date", "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-03-15\"/>", "45366"},
        {"a date and time", "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-03-15T06:00:00\"/>",
         "45366.25"},
        {"a time", "<table:table-cell office:value-type=\"time\" office:time-value=\"PT10H30M00S\"/>", "0.4375"},
        {"true", "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\"/>", "TRUE"},
        {"false", "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"false\"/>", "FALSE"},
        {"text that looks like a number",
         "<table:table-cell office:value-type=\"string\"><text:p>093</text:p></table:table-cell>", "093"},
        {"paragraphs joined by line feeds",
         "<table:table-cell "
         "office:value-type=\"string\"><text:p>first</text:p><text:p>second</text:p></table:table-cell>",
         "first\nsecond"},
        {"spaces written as text:s",
         "<table:table-cell><text:p><text:s/>a<text:s text:c=\"3\"/>b </text:p></table:table-cell>", " a   b "},
        {"runs of literal blanks are one, leading ones none",
         "<table:table-cell><text:p>  a \n\t b</text:p></table:table-cell>", "a b"},
        {"tabs and line breaks",
         "<table:table-cell><text:p>a<text:tab/>b<text:line-break/>c</text:p></table:table-cell>", "a\tb\nc"},
        {"spans are text", "<table:table-cell><text:p>Doug<text:span>las</text:span> fir</text:p></table:table-cell>",
         "Douglas fir"},
        {"a note is not the cell's text",
         "<table:table-cell><office:annotation><text:p>checked</text:p></office:annotation><text:p>DF</text:p>"
         "</table:table-cell>",
         "DF"},
        {"an error by the code its paragraph shows",
         "<table:table-cell office:value-type=\"string\" "
         "office:string-value=\"\"><text:p>#DIV/0!</text:p></table:table-cell>",
         "#DIV/0!"},
        {"a text kept only as string-value",
         "<table:table-cell office:value-type=\"string\" office:string-value=\"xy\"/>", "xy"},
        {"references in a string-value", "<table:table-cell office:string-value=\"D&amp;F &lt;2&#38;\"/>", "D&F <2&"},
        {"an empty cell", "<table:table-cell/>", ""},
    };
    for (const CellCase& c : cases) {
        // As in the .xlsx test, a filled second cell keeps the row and its first field when the
        // cell under test is empty.
        const std::string tables =
            std::string("<table:table><table:table-row>") + c.stored +
            "<table:table-cell office:value-type=\"float\" office:value=\"1\"/></table:table-row></table:table>";
        const ReadResult result = ReadWorkbookBytes(MakeOds(tables));
        ASSERT_EQ(result.problem, WorkbookProblem::None) << c.what;
        ASSERT_EQ(result.rows.size(), 1u) << c.what;
        EXPECT_EQ(result.rows[0][0], c.text) << c.what;
    }
}

TEST(WorkbookReaderTest, OdsSpaceCountsFillACellToItsLimitAtMost) {
    // Counts of spaces as large as a file may write: the cell keeps what fits, after what it holds.
    const std::string tables =
        "<table:table><table:table-row><table:table-cell><text:p>a<text:s text:c=\"2000000000\"/>"
        "<text:s text:c=\"2000000000\"/>b</text:p></table:table-cell></table:table-row></table:table>";
    // Each count fits a signed 32-bit integer but their sum of 4,000,000,000 does not, so the room
    // left in the cell has to be worked out before the spaces are added.
    const ReadResult result = ReadWorkbookBytes(MakeOds(tables));
    ASSERT_EQ(result.problem, WorkbookProblem::None);
    ASSERT_EQ(result.rows.size(), 1u);
    // The "a" takes one byte and spaces fill the rest, so the second run of spaces and the "b"
    // find no room. A full cell is cut and is not an error.
    EXPECT_EQ(result.rows[0][0], "a" + std::string(kWorkbookCellTextLimit - 1, ' '));
}

// A row or cell without a reference comes right after the one before it, and a reference may only
// move forward. Positions that are skipped still count, as empty rows or empty fields.
TEST(WorkbookReaderTest, XlsxReferencesPlaceRowsAndCells) {
    // Row 1 without references; rows 2 and 4 missing; row 3 skips columns and ends in empty cells;
    // row 5 holds only empty cells; rows after row 6 are empty.
    const std::string sheet =
        "<sheetData>"
        "<row><c><v>1</v></c><c><v>2</v></c></row>"
        "<row r=\"3\"><c r=\"B3\"><v>5</v></c><c><v>6</v></c><c r=\"E3\" t=\"s\"><v>0</v></c><c r=\"F3\" "
        "s=\"1\"/></row>"
        "<row r=\"5\"><c r=\"A5\" s=\"1\"/><c r=\"B5\" t=\"str\"><v></v></c></row>"
        "<row><c r=\"C6\"><v>7</v></c></row>"
        "<row r=\"7\"><c r=\"A7\" s=\"1\"/></row><row r=\"1000\"/>"
        "</sheetData>";
    const ReadResult result = ReadWorkbookBytes(MakeXlsx(sheet, "<si><t>DF</t></si>"));
    ASSERT_EQ(result.problem, WorkbookProblem::None);
    // In row 3 the 6 has no reference and lands in C, after B3; D is skipped and gives an empty
    // field, and the empty F3 is dropped. Row 5 stays as an empty row because row 6 has text,
    // while rows 7 and 1000 have nothing filled after them and vanish.
    const Rows expected = {{"1", "2"}, {}, {"", "5", "6", "", "DF"}, {}, {}, {"", "", "7"}};
    EXPECT_EQ(result.rows, expected);
}

// A repeated row or cell counts as that many rows or columns with the same content. Empty repeats
// are held back until something filled follows, so the long run of empty rows that ends the table
// adds nothing.
TEST(WorkbookReaderTest, OdsRepeatsCountAsRowsAndColumns) {
    const std::string tables =
        "<table:table table:name=\"Trees\">"
        "<table:table-column table:number-columns-repeated=\"4\"/>"
        "<table:table-header-rows><table:table-row><table:table-cell><text:p>plot</text:p></table:table-cell>"
        "</table:table-row></table:table-header-rows>"
        "<table:table-row table:number-rows-repeated=\"2\">"
        "<table:table-cell table:number-columns-repeated=\"2\" office:value-type=\"float\" office:value=\"4\"/>"
        "<table:table-cell table:number-columns-spanned=\"2\"><text:p>wide</text:p></table:table-cell>"
        "<table:covered-table-cell/><table:table-cell><text:p>x</text:p></table:table-cell></table:table-row>"
        "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell table:number-columns-repeated=\"5\"/>"
        "</table:table-row>"
        "<table:table-row><table:table-cell/><table:table-cell>"
        "<table:table><table:table-row><table:table-cell><text:p>inner</text:p></table:table-cell></table:table-row>"
        "</table:table><text:p>outer</text:p></table:table-cell></table:table-row>"
        "<table:table-row table:number-rows-repeated=\"1048570\"><table:table-cell "
        "table:number-columns-repeated=\"1024\"/>"
        "</table:table-row></table:table>"
        "<table:table table:name=\"Second\"><table:table-row><table:table-cell><text:p>not read</text:p>"
        "</table:table-cell></table:table-row></table:table>";
    const ReadResult result = ReadWorkbookBytes(MakeOds(tables));
    ASSERT_EQ(result.problem, WorkbookProblem::None);
    // The covered cell under the merged "wide" keeps its place as an empty field, so "x" stays in
    // the fifth column. The table nested in a cell adds neither rows nor text, which leaves only
    // "outer", and rows of a header group count like any others.
    const Rows expected = {{"plot"}, {"4", "4", "wide", "", "x"}, {"4", "4", "wide", "", "x"}, {}, {}, {"", "outer"}};
    EXPECT_EQ(result.rows, expected);
}

TEST(WorkbookReaderTest, CellsBeyondTheLastFieldColumnArePassedOver) {
    // NTP1, XFD1 and ZZZZZZZZ1 all saturate to the same column, limit + 1. Cells beyond the limit
    // must therefore not be taken for cells out of order, which would be damage.
    const ReadResult xlsx = ReadWorkbookBytes(MakeXlsx(
        "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"NTO1\"><v>9999</v></c><c r=\"NTP1\"><v>10000</v></c>"
        "<c r=\"XFD1\"><v>16384</v></c><c r=\"ZZZZZZZZ1\"><v>9</v></c></row>"
        "<row r=\"2\"><c r=\"NTP2\"><v>1</v></c></row><row r=\"3\"><c r=\"B3\"><v>3</v></c></row></sheetData>"));
    ASSERT_EQ(xlsx.problem, WorkbookProblem::None);
    ASSERT_EQ(xlsx.rows.size(), 3u);
    // NTO1 is the last column kept, so the row is filled with empty fields from B up to it and
    // ends in 9999.
    EXPECT_EQ(xlsx.rows[0].size(), static_cast<size_t>(kWorkbookColumnLimit));
    EXPECT_EQ(xlsx.rows[0].back(), "9999");
    EXPECT_TRUE(xlsx.rows[1].empty());  // its only cell is beyond: an empty row, as it has a row after it
    EXPECT_EQ(xlsx.rows[2], (std::vector<std::string>{"", "3"}));

    // A million columns of one repeated cell in an .ods.
    const ReadResult ods = ReadWorkbookBytes(MakeOds(
        "<table:table><table:table-row><table:table-cell table:number-columns-repeated=\"1000000\" "
        "office:value-type=\"float\" office:value=\"2\"/><table:table-cell><text:p>beyond</text:p></table:table-cell>"
        "</table:table-row></table:table>"));
    // The repeat is cut at the column limit, so the row holds 9999 copies and not a million, and
    // the cell after it lies beyond the limit too.
    ASSERT_EQ(ods.problem, WorkbookProblem::None);
    ASSERT_EQ(ods.rows.size(), 1u);
    EXPECT_EQ(ods.rows[0].size(), static_cast<size_t>(kWorkbookColumnLimit));
    EXPECT_EQ(ods.rows[0].back(), "2");
}

// The limit applies to rows that hold text. An empty row is only a gap, which counts once a filled
// row follows, so a number far past the limit does no harm on an empty row and fails on a filled
// one.
TEST(WorkbookReaderTest, RowsWithTextBeyondTheRowLimitFail) {
    const std::string last = std::to_string(kWorkbookRowLimit);
    const std::string beyond = std::to_string(kWorkbookRowLimit + 1);
    // Empty rows beyond the limit are no rows, so they do not fail.
    const ReadResult emptyBeyond = ReadWorkbookBytes(MakeXlsx("<sheetData><row r=\"1\"><c><v>1</v></c></row><row r=\"" +
                                                              beyond + "\"/><row r=\"99999999999\"/></sheetData>"));
    EXPECT_EQ(emptyBeyond.problem, WorkbookProblem::None);
    EXPECT_EQ(emptyBeyond.rows.size(), 1u);
    // Kept in a named string because the reader goes on using these bytes after OpenBytes returns;
    // a temporary would be gone before the first ReadRow.
    const std::string lastRow = MakeXlsx("<sheetData><row r=\"" + last + "\"><c><v>1</v></c></row></sheetData>");
    WorkbookReader atLimit;  // reads the bytes it is given as it goes
    ASSERT_TRUE(atLimit.OpenBytes(lastRow));
    // ReadRow also returns true for each empty row in the gap, so the one filled row at 1,048,576
    // is reached after as many calls.
    long rows = 0;
    while (atLimit.ReadRow()) ++rows;
    // ReadRow returns false both at the end of the sheet and on a failure; failed() tells the two
    // apart, so it has to be asked after the loop.
    EXPECT_FALSE(atLimit.failed());
    EXPECT_EQ(rows, kWorkbookRowLimit);
    EXPECT_EQ(atLimit.rowNumber(), kWorkbookRowLimit);

    EXPECT_EQ(
        ReadWorkbookBytes(MakeXlsx("<sheetData><row r=\"" + beyond + "\"><c><v>1</v></c></row></sheetData>")).problem,
        WorkbookProblem::TooManyRows);
    // This row number does not fit 64 bits. It has to saturate: if it wrapped around, it could
    // come out as a small, valid row.
    EXPECT_EQ(
        ReadWorkbookBytes(MakeXlsx("<sheetData><row r=\"99999999999999999999\"><c><v>1</v></c></row></sheetData>"))
            .problem,
        WorkbookProblem::TooManyRows);
    // A repeat count reaches the limit just as a row number does: one filled row written two
    // million times is too many rows.
    EXPECT_EQ(ReadWorkbookBytes(MakeOds("<table:table><table:table-row table:number-rows-repeated=\"2000000\">"
                                        "<table:table-cell><text:p>x</text:p></table:table-cell></table:table-row>"
                                        "</table:table>"))
                  .problem,
              WorkbookProblem::TooManyRows);
}

// The order of the sheet elements decides, not the order of the relationships, the sheetId or the
// part names. Each sheet leads through its r:id to a relationship, whose type says whether it is a
// worksheet and whose target names the part. The targets here come in both forms, relative to xl/
// and absolute from the root of the package.
TEST(WorkbookReaderTest, TheFirstWorksheetIsTheFirstInTheWorkbooksOrder) {
    const std::string type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const std::string relationships = "<Relationship Id=\"rId1\" Type=\"" + type +
                                      "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                                      "<Relationship Id=\"rId2\" Type=\"" +
                                      type +
                                      "worksheet\" Target=\"/xl/worksheets/sheet2.xml\"/>"
                                      "<Relationship Id=\"rId3\" Type=\"" +
                                      type + "chartsheet\" Target=\"chartsheets/sheet1.xml\"/>";
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    auto sheet = [&](const char* text) {
        return "<worksheet xmlns=\"" + main + "\"><sheetData><row><c t=\"inlineStr\"><is><t>" + text +
               "</t></is></c></row></sheetData></worksheet>";
    };
    const std::vector<std::pair<std::string, std::string>> parts = {{"xl/worksheets/sheet1.xml", sheet("one")},
                                                                    {"xl/worksheets/sheet2.xml", sheet("two")},
                                                                    {"xl/chartsheets/sheet1.xml", "<chartsheet/>"}};
    // A chart sheet first is passed over; of the worksheets, the workbook's order decides.
    const ReadResult second = ReadWorkbookBytes(MakeXlsxParts(
        "<sheet name=\"Chart\" sheetId=\"3\" r:id=\"rId3\"/><sheet name=\"Two\" sheetId=\"2\" r:id=\"rId2\"/>"
        "<sheet name=\"One\" sheetId=\"1\" r:id=\"rId1\"/>",
        relationships, parts));
    ASSERT_EQ(second.problem, WorkbookProblem::None);
    EXPECT_EQ(second.rows, (Rows{{"two"}}));

    // A workbook with nothing but a chart sheet opens as a package but has no rows to give, which
    // is a problem of its own and not damage.
    EXPECT_EQ(
        ReadWorkbookBytes(MakeXlsxParts("<sheet name=\"Chart\" sheetId=\"3\" r:id=\"rId3\"/>", relationships, parts))
            .problem,
        WorkbookProblem::NoWorksheet);
    EXPECT_EQ(ReadWorkbookBytes(MakeOds("")).problem, WorkbookProblem::NoWorksheet);
}

// An .xlsx workbook of three worksheets, "Notes", "Data" and "More", with the states given, each
// sheet holding its own name.
std::string ThreeSheets(const char* notesState, const char* dataState) {
    const std::string type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    std::string sheets, relationships;
    std::vector<std::pair<std::string, std::string>> parts;
    const char* names[] = {"Notes", "Data", "More"};
    // The third sheet has no state in any case, so there is always one visible sheet left to fall
    // back on.
    const char* states[] = {notesState, dataState, ""};
    for (int k = 0; k < 3; ++k) {
        // The target is relative to xl/, where the workbook part lies, so the part itself is added
        // below under "xl/" plus the same path.
        const std::string id = "rId" + std::to_string(k + 1),
                          part = "worksheets/sheet" + std::to_string(k + 1) + ".xml";
        // An empty state leaves the attribute out altogether, which is how an ordinary visible
        // sheet is written; the explicit "visible" is a case of its own.
        sheets += "<sheet name=\"" + std::string(names[k]) + "\" sheetId=\"" + std::to_string(k + 1) + "\"" +
                  (*states[k] ? " state=\"" + std::string(states[k]) + "\"" : "") + " r:id=\"" + id + "\"/>";
        relationships += "<Relationship Id=\"" + id + "\" Type=\"" + type + "\" Target=\"" + part + "\"/>";
        parts.push_back({"xl/" + part, "<worksheet xmlns=\"" + main + "\"><sheetData><row><c t=\"inlineStr\"><is><t>" +
                                           names[k] + "</t></is></c></row></sheetData></worksheet>"});
    }
    return MakeXlsxParts(sheets, relationships, parts);
}

// The same in .ods: a table style that hides is named "hidden".
std::string ThreeTables(bool notesHidden, bool dataHidden) {
    std::string tables;
    const char* names[] = {"Notes", "Data", "More"};
    const bool hidden[] = {notesHidden, dataHidden, false};
    for (int k = 0; k < 3; ++k) {
        // A table has no state attribute. Whether it is hidden follows from the style it names, so
        // the reader must know the automatic styles before it chooses a table.
        tables += "<table:table table:name=\"" + std::string(names[k]) + "\" table:style-name=\"" +
                  (hidden[k] ? "hidden" : "shown") +
                  "\"><table:table-row><table:table-cell office:value-type=\"string\"><text:p>" + names[k] +
                  "</text:p></table:table-cell></table:table-row></table:table>";
    }
    return MakeOds(tables, true,
                   "<style:style style:name=\"hidden\" style:family=\"table\"><style:table-properties "
                   "table:display=\"false\"/></style:style>"
                   "<style:style style:name=\"shown\" style:family=\"table\"><style:table-properties "
                   "table:display=\"true\"/></style:style>");
}

// Without a name, the first visible sheet in the workbook's order is read. With a name, exactly
// that sheet is read, hidden or not, and the match is by case: "notes" does not find "Notes".
TEST(WorkbookReaderTest, TheFirstVisibleSheetIsReadOrTheOneNamed) {
    const struct {
        const char* what;
        std::string workbook;
        std::string wanted;
        const char* read;  // the sheet read, empty when none is
    } cases[] = {
        {"a hidden first sheet is passed over", ThreeSheets("hidden", ""), "", "Data"},
        {"so is a very hidden one", ThreeSheets("veryHidden", ""), "", "Data"},
        {"every hidden sheet", ThreeSheets("hidden", "veryHidden"), "", "More"},
        {"a visible first sheet is read", ThreeSheets("visible", "hidden"), "", "Notes"},
        {"a sheet named, though hidden", ThreeSheets("hidden", ""), "Notes", "Notes"},
        {"a sheet named", ThreeSheets("", ""), "More", "More"},
        {"a name no sheet has", ThreeSheets("", ""), "notes", ""},
        {"an .ods hidden first table is passed over", ThreeTables(true, false), "", "Data"},
        {"every hidden table", ThreeTables(true, true), "", "More"},
        {"an .ods table named, though hidden", ThreeTables(true, false), "Notes", "Notes"},
        {"an .ods table named", ThreeTables(false, false), "More", "More"},
        {"an .ods name no table has", ThreeTables(false, false), "Nothing", ""},
    };
    for (const auto& c : cases) {
        WorkbookReader reader;
        const bool opened = reader.OpenBytes(c.workbook, WideTexts(c.wanted));
        // An empty name in read marks the cases that must fail to open. A wrong sheet name is
        // reported by OpenBytes, before any row is read.
        if (*c.read == 0) {
            EXPECT_FALSE(opened) << c.what;
            EXPECT_EQ(reader.problem(), WorkbookProblem::UnknownSheet) << c.what;
            // The message lists all sheets in the workbook's order, the hidden ones included,
            // since those can be named too.
            EXPECT_EQ(reader.error(), "The spreadsheet has no sheet named \"" + c.wanted +
                                          "\". Its sheets are: \"Notes\", \"Data\", \"More\".")
                << c.what;
            continue;
        }
        ASSERT_TRUE(opened) << c.what << ": " << reader.error();
        EXPECT_EQ(reader.sheetName(), c.read) << c.what;
        // Each sheet holds its own name in its only cell, so the rows show that the sheet reported
        // by sheetName() is also the one being read.
        EXPECT_EQ(CollectRows(&reader, opened).rows, (Rows{{c.read}})) << c.what;
    }
    // Every table hidden in .ods as in .xlsx: the first is read.
    WorkbookReader all;
    // Falling back to the first table keeps a workbook whose tables are all hidden readable. The
    // table has no rows, and it opens all the same.
    ASSERT_TRUE(all.OpenBytes(MakeOds("<table:table table:name=\"Only\" table:style-name=\"hidden\"/>", true,
                                      "<style:style style:name=\"hidden\" style:family=\"table\">"
                                      "<style:table-properties table:display=\"false\"/></style:style>")))
        << all.error();
    EXPECT_EQ(all.sheetName(), "Only");
}

// Each formula stands in D2, reached in a different way: by its reference, by counting a row and
// three cells without references, and by a cell repeated three times in the second row. The
// message has to give the same name for all, so positions must be counted even where nothing is
// stored.
TEST(WorkbookReaderTest, AFormulaWithoutAStoredResultFailsNamingItsCell) {
    const struct {
        const char* what;
        std::string workbook;
    } cases[] = {
        {"xlsx", MakeXlsx("<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"><c r=\"A2\"><v>1</v></c>"
                          "<c r=\"D2\"><f>A2*2</f></c></row></sheetData>")},
        {"xlsx, the cell placed by the one before",
         MakeXlsx("<sheetData><row/><row><c/><c/><c/><c><f>A2*2</f></c></row></sheetData>")},
        {"ods",
         MakeOds(
             "<table:table><table:table-row><table:table-cell/></table:table-row><table:table-row>"
             "<table:table-cell table:number-columns-repeated=\"3\"/><table:table-cell table:formula=\"of:=[.A2]*2\"/>"
             "</table:table-row></table:table>")},
    };
    for (const auto& c : cases) {
        // The problem is checked through the helper, and the workbook is then read a second time
        // directly, because the message is asked of the reader itself.
        const ReadResult result = ReadWorkbookBytes(c.workbook);
        EXPECT_EQ(result.problem, WorkbookProblem::FormulaWithoutResult) << c.what;
        // Found as the sheet is read, or while an .ods workbook is opened (which reads on to its table).
        WorkbookReader reader;
        if (reader.OpenBytes(c.workbook)) {
            while (reader.ReadRow()) {}
        }
        EXPECT_EQ(reader.error(),
                  "The workbook's cell D2 holds a formula without a stored result. Open and save it in a "
                  "spreadsheet program, then convert again.")
            << c.what;
    }
    // A formula with its result, an empty text among them, reads as ever.
    EXPECT_EQ(
        ReadWorkbookBytes(
            MakeXlsx("<sheetData><row><c t=\"str\"><f>\"\"</f><v></v></c><c><f>1</f><v>1</v></c></row></sheetData>"))
            .rows,
        (Rows{{"", "1"}}));
}

// Only percentages and plain zero padding change a number's text; other formats leave the stored
// value. In .xlsx the way leads from the cell's s attribute to an entry of cellXfs, from there to
// a numFmtId, and then to a format code that is either built in or listed in numFmts.
TEST(WorkbookReaderTest, PercentagesAndZeroPaddedNumbersReadAsShown) {
    const std::string type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    // Formats: 0 general, 1 built-in 9 (0%), 2 "000", 3 "0.0%", 4 "#,##0".
    const std::string styles =
        "<styleSheet xmlns=\"" + main +
        "\"><numFmts count=\"3\"><numFmt numFmtId=\"164\" formatCode=\"000\"/>"
        "<numFmt numFmtId=\"165\" formatCode=\"0.0%\"/><numFmt numFmtId=\"166\" formatCode=\"#,##0\"/></numFmts>"
        "<cellXfs count=\"5\"><xf numFmtId=\"0\"/><xf numFmtId=\"9\"/><xf numFmtId=\"164\"/>"
        "<xf numFmtId=\"165\"/><xf numFmtId=\"166\"/></cellXfs></styleSheet>";
    const std::string workbook = MakeXlsxParts(
        "<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/>",
        "<Relationship Id=\"rId1\" Type=\"" + type +
            "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
            "<Relationship Id=\"rId2\" Type=\"" +
            type + "styles\" Target=\"styles.xml\"/>",
        {{"xl/worksheets/sheet1.xml",
          "<worksheet xmlns=\"" + main +
              "\"><sheetData><row><c s=\"0\"><v>0.55</v></c><c s=\"1\"><v>0.55</v></c>"
              "<c s=\"2\"><v>93</v></c><c s=\"3\"><v>0.125</v></c><c s=\"4\"><v>93</v></c><c s=\"2\"><v>9.5</v></c>"
              "<c s=\"9\"><v>93</v></c><c s=\"2\" t=\"inlineStr\"><is><t>7</t></is></c></row></sheetData></worksheet>"},
         {"xl/styles.xml", styles}});
    // In order: general keeps 0.55, format 9 makes it 55, "000" pads 93 to 093, "0.0%" makes 0.125
    // into 12.5, and "#,##0" changes nothing. 9.5 is no whole number and is not padded, style 9
    // does not exist and counts as general, and the text "7" is left alone because formats apply
    // to numbers.
    EXPECT_EQ(ReadWorkbookBytes(workbook).rows, (Rows{{"0.55", "55", "093", "12.5", "93", "9.5", "93", "7"}}));

    // In .ods the value type says percentage, and a data style of zeros alone pads: named by the
    // cell, its row or its column.
    const std::string padded =
        "<number:number-style style:name=\"N1\"><number:number number:decimal-places=\"0\" "
        "number:min-integer-digits=\"3\"/>"
        "</number:number-style><number:number-style style:name=\"N2\"><number:number number:decimal-places=\"0\" "
        "number:min-integer-digits=\"3\" number:grouping=\"true\"/></number:number-style>"
        "<style:style style:name=\"ce1\" style:family=\"table-cell\" style:data-style-name=\"N1\"/>"
        "<style:style style:name=\"ce2\" style:family=\"table-cell\" style:data-style-name=\"N2\"/>";
    // Writes one cell of value 7, so that the cells differ only in the style they name.
    auto number = [](const char* attributes) {
        return std::string("<table:table-cell office:value-type=\"float\" office:value=\"7\"") + attributes + "/>";
    };
    // The first cell names ce1 and is padded to 007; ce2 groups its digits, so it is not zeros
    // alone and does not pad. The third cell names no style and its column has none either. The
    // fifth has none of its own but stands in the column after the four repeated ones, whose
    // default is ce1, and becomes 007.
    EXPECT_EQ(ReadWorkbookBytes(
                  MakeOds("<table:table><table:table-column table:number-columns-repeated=\"4\"/>"
                          "<table:table-column table:default-cell-style-name=\"ce1\"/><table:table-row>" +
                              number(" table:style-name=\"ce1\"") + number(" table:style-name=\"ce2\"") + number("") +
                              "<table:table-cell office:value-type=\"percentage\" office:value=\"0.07\"/>" +
                              number("") + "</table:table-row></table:table>",
                          true, padded))
                  .rows,
              (Rows{{"007", "7", "7", "7", "007"}}));
}

TEST(WorkbookReaderTest, PackagePartsOfTooManyEntriesAreRefused) {
    const std::string type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    std::string relationships =
        "<Relationship Id=\"rId1\" Type=\"" + type + "worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    // Together with rId1 this makes one relationship more than the limit. The extra ones belong to
    // no sheet element, so it is the entries of the part that are counted and not the sheets that
    // are used.
    for (size_t k = 0; k < kWorkbookSheetLimit; ++k) {
        relationships +=
            "<Relationship Id=\"x" + std::to_string(k) + "\" Type=\"" + type + "worksheet\" Target=\"a.xml\"/>";
    }
    const ReadResult sheets =
        ReadWorkbookBytes(MakeXlsxParts("<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/>", relationships,
                                        {{"xl/worksheets/sheet1.xml", "<worksheet/>"}}));
    EXPECT_EQ(sheets.problem, WorkbookProblem::Damaged);

    // The texts of a reader that keeps them wide are fewer, in the same memory.
    std::string items;
    // Each text takes its width plus one byte, so the same memory holds fewer wide texts: the
    // limit is scaled by the ratio of the two sizes.
    const size_t wideLimit = kWorkbookSharedStringLimit * (kWorkbookFieldTextWidth + 1) / (kWorkbookWideTextWidth + 1);
    // The loop runs up to and including the limit, which makes one item too many.
    for (size_t k = 0; k <= wideLimit; ++k) items += "<si/>";
    WorkbookReader reader;
    // Stored, as such a table packs too well to pass the bound on expansion.
    EXPECT_FALSE(reader.OpenBytes(MakeXlsx("<sheetData/>", items, false), WideTexts()));
    EXPECT_EQ(reader.problem(), WorkbookProblem::TooManyTexts);
    EXPECT_EQ(reader.error(), "The spreadsheet holds more than " + std::to_string(wideLimit) +
                                  " different texts, more than can be read.");
    // One "<si/>" is five characters, so this removes a single item and leaves exactly the limit,
    // which still reads.
    items.resize(items.size() - 5);
    EXPECT_EQ(ReadWorkbookBytes(MakeXlsx("<sheetData/>", items, false)).problem, WorkbookProblem::None);
}

// The workbook is a string with its length, not a C string, since archive bytes hold zeros.
struct BadCase {
    const char* what;
    std::string workbook;
    WorkbookProblem problem;
};

// Text that merely is no workbook gives NotSpreadsheet, as does a sound archive of another kind of
// document. Damaged is kept for files that show they are a workbook or an archive and then break
// the rules.
TEST(WorkbookReaderTest, BadWorkbooksEndInTheirProblem) {
    // The workbook has one shared string, so index 0 would be found and index 1, used in a case
    // below, is the first that is missing.
    auto sheet = [](const std::string& rows) {
        return MakeXlsx("<sheetData>" + rows + "</sheetData>", "<si><t>a</t></si>");
    };
    ZipWriter document;
    document.Add("[Content_Types].xml", "<Types/>");
    document.Add("word/document.xml", "<document/>");
    // The template's type begins with the whole type of a spreadsheet, so the mimetype part has to
    // be compared in full and not by its beginning. It is stored without compression, as the
    // format asks for.
    ZipWriter template_;
    template_.Add("mimetype", "application/vnd.oasis.opendocument.spreadsheet-template", false);
    template_.Add("content.xml", "<x/>");
    // Cut in half below: the archive keeps its signature at the start but loses the directory that
    // a zip file has at its end.
    const std::string good = MakeXlsx("<sheetData><row><c><v>1</v></c></row></sheetData>");
    const BadCase cases[] = {
        {"rows out of order", sheet("<row r=\"2\"><c><v>1</v></c></row><row r=\"1\"/>"), WorkbookProblem::Damaged},
        {"cells out of order", sheet("<row><c r=\"B1\"><v>1</v></c><c r=\"A1\"><v>1</v></c></row>"),
         WorkbookProblem::Damaged},
        {"a row number that is none", sheet("<row r=\"x\"/>"), WorkbookProblem::Damaged},
        {"a cell reference that is none", sheet("<row><c r=\"12\"/></row>"), WorkbookProblem::Damaged},
        {"a number that is none", sheet("<row><c><v>1,5</v></c></row>"), WorkbookProblem::Damaged},
        {"a shared string that is missing", sheet("<row><c t=\"s\"><v>1</v></c></row>"), WorkbookProblem::Damaged},
        {"a shared string index that is none", sheet("<row><c t=\"s\"><v>x</v></c></row>"), WorkbookProblem::Damaged},
        {"a boolean that is none", sheet("<row><c t=\"b\"><v>2</v></c></row>"), WorkbookProblem::Damaged},
        {"an unknown cell type", sheet("<row><c t=\"q\"><v>2</v></c></row>"), WorkbookProblem::Damaged},
        {"XML that is not well formed", sheet("<row><c><v>1</v></row>"), WorkbookProblem::Damaged},
        {"an .ods number that is none",
         MakeOds("<table:table><table:table-row><table:table-cell office:value-type=\"float\" office:value=\"1,5\"/>"
                 "</table:table-row></table:table>"),
         WorkbookProblem::Damaged},
        {"an .ods date that is none",
         MakeOds(
             "<table:table><table:table-row><table:table-cell office:value-type=\"date\" office:date-value=\"soon\"/>"
             "</table:table-row></table:table>"),
         WorkbookProblem::Damaged},
        {"a word-processor document", document.Finish(), WorkbookProblem::NotSpreadsheet},
        {"a spreadsheet template", template_.Finish(), WorkbookProblem::NotSpreadsheet},
        {"a truncated archive", good.substr(0, good.size() / 2), WorkbookProblem::Damaged},
        {"an archive signature and nothing else", std::string("PK\x03\x04", 4), WorkbookProblem::Damaged},
        {"a text file", "plot,tree\n1,1\n", WorkbookProblem::NotSpreadsheet},
        {"an empty file", "", WorkbookProblem::NotSpreadsheet},
    };
    // The rows before the damage are read (a sheet is streamed); the read then ends in the problem.
    for (const BadCase& c : cases) EXPECT_EQ(ReadWorkbookBytes(c.workbook).problem, c.problem) << c.what;
}

// The entities would expand to only 8 * 10 = 80 characters, far below any limit on size, so the
// refusal has to come from the declaration itself.
TEST(WorkbookReaderTest, DocumentTypeDeclarationsAreRefused) {
    // The way an entity expansion attack begins; no workbook part has one.
    const std::string laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row><c "
        "t=\"inlineStr\"><is><t>&b;</t></is></c></row></sheetData></worksheet>";
    const std::string type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const ReadResult result = ReadWorkbookBytes(
        MakeXlsxParts("<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/>",
                      "<Relationship Id=\"rId1\" Type=\"" + type + "worksheet\" Target=\"worksheets/sheet1.xml\"/>",
                      {{"xl/worksheets/sheet1.xml", laughs}}));
    EXPECT_EQ(result.problem, WorkbookProblem::Damaged);
    // No row comes out, as the declaration stands before the first element of the sheet.
    EXPECT_TRUE(result.rows.empty());
}

// The bound is a ratio between the bytes unpacked and the bytes packed: at 200 times, about 16 KiB
// of packed data allows some 3 MiB. It is checked while the part is being unpacked, so the rest of
// the blanks is never produced.
TEST(WorkbookReaderTest, AZipBombIsStoppedEarly) {
    // 16 MiB of blanks inside the sheet pack into about 16 KiB: the read stops after 3 MiB.
    const std::string blanks(16 << 20, ' ');
    const std::string bomb = MakeXlsx("<sheetData>" + blanks + "<row><c><v>1</v></c></row></sheetData>");
    // Makes sure that the blanks really pack this well; otherwise the ratio would not be reached
    // and the test would prove nothing.
    ASSERT_LT(bomb.size(), 64u << 10);
    WorkbookReader reader;
    // Opening succeeds because the sheet is only unpacked as rows are asked for. The blanks stand
    // before the first row, so the failure shows in the first ReadRow.
    ASSERT_TRUE(reader.OpenBytes(bomb));
    EXPECT_FALSE(reader.ReadRow());
    EXPECT_EQ(reader.problem(), WorkbookProblem::ExpandsTooMuch);
    EXPECT_NE(reader.error().find("xl/worksheets/sheet1.xml"), std::string::npos) << reader.error();

    // Stored without compression, the same sheet expands by nothing and reads.
    const std::string stored =
        MakeXlsx("<sheetData>" + std::string(3 << 20, ' ') + "<row><c><v>1</v></c></row></sheetData>", {}, false);
    EXPECT_EQ(ReadWorkbookBytes(stored).rows, (Rows{{"1"}}));
}

TEST(WorkbookReaderTest, DamagedCompressedDataSaysWhy) {
    std::string rows;
    // Enough varied rows that the packed data reaches well past the 60 bytes touched below.
    for (int k = 1; k <= 2000; ++k)
        rows += "<row r=\"" + std::to_string(k) + "\"><c><v>" + std::to_string(k * 7) + "</v></c></row>";
    std::string workbook = MakeXlsx("<sheetData>" + rows + "</sheetData>");
    // The sheet's packed data, past its local header (30 bytes, the name, an extra field), broken.
    const std::string name = "xl/worksheets/sheet1.xml";
    // The name follows the 30 fixed bytes of its local header, and the directory at the end of the
    // archive repeats it later, so the first match leads to the header.
    const size_t header = workbook.find(name) - 30;
    // Byte 28 of the header is the low byte of the extra field's length, which is enough for a
    // field shorter than 256 bytes. Without the cast a byte of 128 or more could turn negative and
    // move the start of the data backwards.
    const size_t data = header + 30 + name.size() + static_cast<unsigned char>(workbook[header + 28]);
    // The first 40 bytes stay whole, so the damage lies inside the packed stream and not in the
    // headers. The archive still opens, and the fault is met only when the data is unpacked.
    for (size_t k = data + 40; k < data + 60; ++k) workbook[k] = '\xFF';
    const ReadResult result = ReadWorkbookBytes(workbook);
    EXPECT_EQ(result.problem, WorkbookProblem::Damaged);
    WorkbookReader reader;
    // The damage may be met while opening or while reading rows, so the loop runs only when
    // opening worked, and the message is checked after both.
    if (reader.OpenBytes(workbook)) {
        while (reader.ReadRow()) {}
    }
    // libzip gives no reason for some damage zlib finds; the detail then says what it is.
    EXPECT_FALSE(reader.error().ends_with(": )")) << reader.error();
    EXPECT_NE(reader.error().find("xl/worksheets/sheet1.xml: "), std::string::npos) << reader.error();
}

// The limit covers the sum of all parts taken from one archive, in addition to the limit each call
// sets for its part.
TEST(WorkbookReaderTest, AllPartsTogetherExpandNoFurtherThanTheLimit) {
    const std::string workbook = MakeXlsx("<sheetData><row><c><v>1</v></c></row></sheetData>", "<si><t>a</t></si>");
    std::string first, second;
    {
        WorkbookError error;
        WorkbookArchive unlimited(&error);
        ASSERT_TRUE(unlimited.OpenBytes(workbook));
        // Reads the two parts once under the default limit to learn their unpacked sizes, so the
        // test does not depend on the exact XML that MakeXlsx writes.
        ASSERT_TRUE(unlimited.ReadSmallPart("xl/workbook.xml", 1000, &first));
        ASSERT_TRUE(unlimited.ReadSmallPart("xl/_rels/workbook.xml.rels", 1000, &second));
    }
    // A limit that the first two parts reach exactly.
    WorkbookError error;
    // Reaching the limit exactly is allowed, so both parts read again, and the next part fails
    // with TooLarge although it is well below its own limit of 1000 bytes.
    WorkbookArchive archive(&error, first.size() + second.size());
    ASSERT_TRUE(archive.OpenBytes(workbook));
    std::string text;
    EXPECT_TRUE(archive.ReadSmallPart("xl/workbook.xml", 1000, &text));
    EXPECT_TRUE(archive.ReadSmallPart("xl/_rels/workbook.xml.rels", 1000, &text));
    EXPECT_FALSE(archive.ReadSmallPart("xl/worksheets/sheet1.xml", 1000, &text));
    EXPECT_EQ(error.problem(), WorkbookProblem::TooLarge);
}

// The messages spell their limits out as text, so each is checked next to the constant it speaks
// of. Whoever changes a constant has to change the message as well.
TEST(WorkbookReaderTest, MessagesNameTheLimits) {
    EXPECT_EQ(WorkbookProblemText(WorkbookProblem::Damaged), "The spreadsheet is damaged and cannot be read.");
    EXPECT_NE(WorkbookProblemText(WorkbookProblem::TooManyRows).find("1,048,576"), std::string_view::npos);
    EXPECT_EQ(kWorkbookRowLimit, 1048576);
    const std::string_view tooLarge = WorkbookProblemText(WorkbookProblem::TooLarge);
    EXPECT_NE(tooLarge.find("50 times"), std::string_view::npos);
    EXPECT_NE(tooLarge.find("512 MB"), std::string_view::npos);
    EXPECT_NE(tooLarge.find("16 GB"), std::string_view::npos);
    EXPECT_EQ(kWorkbookArchiveRatio, 50u);
    // The limit is 50 times the archive's size, held between a floor and a ceiling: an empty
    // archive gets 512 MiB, 100 MiB gives 5000 MiB, and 1 TiB would give 50 TiB but stops at 16
    // GiB.
    EXPECT_EQ(WorkbookExpandedLimit(0), uint64_t{512} << 20);
    EXPECT_EQ(WorkbookExpandedLimit(uint64_t{100} << 20), uint64_t{5000} << 20);
    EXPECT_EQ(WorkbookExpandedLimit(uint64_t{1} << 40), uint64_t{16} << 30);
    EXPECT_NE(WorkbookProblemText(WorkbookProblem::ExpandsTooMuch).find("200 times"), std::string_view::npos);
    EXPECT_EQ(kWorkbookExpansionRatio, 200u);
    // Starts at 1 to leave out None and ends at OutOfMemory, so a problem added after that one
    // would not be covered until the end of the loop is moved.
    for (int k = 1; k <= static_cast<int>(WorkbookProblem::OutOfMemory); ++k) {
        EXPECT_FALSE(WorkbookProblemText(static_cast<WorkbookProblem>(k)).empty()) << k;
    }
    WorkbookError error;
    error.Set(WorkbookProblem::Damaged, "content.xml, line 3: mismatched tag");
    // A failure often causes others on the way out; a later Set leaves both the problem and the
    // detail of the first untouched.
    error.Set(WorkbookProblem::TooLarge);  // the first problem is the cause
    EXPECT_EQ(error.Message(), "The spreadsheet is damaged and cannot be read. (content.xml, line 3: mismatched tag)");
}

TEST(WorkbookReaderTest, CellTextsKeepAtMostTheCellLimit) {
    const std::string longText(kWorkbookCellTextLimit + 100, 'x');
    // The accented letter takes two bytes, of which only the first would still fit.
    const std::string accented = std::string(kWorkbookCellTextLimit - 1, 'y') + "\xC3\xA9";  // é across the limit
    const ReadResult result = ReadWorkbookBytes(MakeXlsx("<sheetData><row><c t=\"inlineStr\"><is><t>" + longText +
                                                         "</t></is></c><c t=\"inlineStr\"><is><t>" + accented +
                                                         "</t></is></c></row></sheetData>"));
    ASSERT_EQ(result.rows.size(), 1u);
    // The cell is cut at the limit without an error, and the cell after it is read as usual.
    EXPECT_EQ(result.rows[0][0], longText.substr(0, kWorkbookCellTextLimit));
    EXPECT_EQ(result.rows[0][1], accented.substr(0, kWorkbookCellTextLimit - 1));  // never half a character
}

TEST(WorkbookReaderTest, SharedTextsKeepTheBytesAFieldUses) {
    // A field reads the first 10 bytes of a cell: that much of each shared text is kept, never half
    // a character, an escape decoded before the cut; a reader of column names asks for more.
    const std::string workbook = MakeXlsx(
        "<sheetData><row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c t=\"s\"><v>2</v></c></row></sheetData>",
        "<si><t>Douglas fir, coastal</t></si><si><t>123456789\xC3\xA9</t></si><si><t>_x0041_BCDEFGHIJKL</t></si>");
    // In the second text the accented letter would take bytes 10 and 11, so it is dropped whole
    // and nine bytes stay. In the third the escape becomes "A" first, which leaves room up to "J";
    // cutting the stored text first would have kept only "ABCD".
    EXPECT_EQ(ReadWorkbookBytes(workbook, {}).rows, (Rows{{"Douglas fi", "123456789", "ABCDEFGHIJ"}}));
    EXPECT_EQ(ReadWorkbookBytes(workbook).rows, (Rows{{"Douglas fir, coastal", "123456789\xC3\xA9", "ABCDEFGHIJKL"}}));
    // A shared text longer than what is kept is shortened and does not make the workbook a bad
    // one.
    EXPECT_EQ(ReadWorkbookBytes(MakeXlsx("<sheetData/>", "<si><t>" + std::string(400, 'x') + "</t></si>")).problem,
              WorkbookProblem::None);
}

// The kind is told from the bytes alone, without a file name. The signature only says that a file
// is an archive or a compound file; what is inside then separates workbooks from other documents,
// protected files and damaged ones.
TEST(WorkbookReaderTest, RecognisesWorkbooksByTheirContent) {
    ZipWriter plain;
    plain.Add("readme.txt", "hello");
    // Room for the 512 bytes of the header and one sector of the same size, all zeros, so that
    // only the bytes set below carry meaning.
    std::string compound(1024, '\0');
    compound.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    std::string encrypted = compound;
    const char name[] = "E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0\0";
    // 640 is 512 for the header plus 128 for the first directory entry. The name is UTF-16, hence
    // the zero after each letter, and with its terminator it takes 34 bytes: 16 letters of two
    // bytes and two zeros.
    encrypted.replace(640, sizeof name, name, sizeof name);  // the second entry of the first directory sector
    // An entry holds the length of its name in bytes at offset 64, the terminator included, and
    // its type at offset 66, where 2 is a stream.
    encrypted[640 + 64] = sizeof name;
    encrypted[640 + 66] = 2;
    std::string misaligned = compound;
    // The same name, 10 bytes past the start of an entry. A plain search through the bytes would
    // find it and wrongly call the file protected; entries have to be looked at in steps of 128
    // bytes.
    misaligned.replace(650, sizeof name, name, sizeof name);
    const struct {
        const char* what;
        std::string bytes;
        WorkbookKind kind;
    } cases[] = {
        {"an .xlsx", MakeXlsx("<sheetData/>"), WorkbookKind::Xlsx},
        {"an .ods", MakeOds("<table:table/>"), WorkbookKind::Ods},
        {"a CSV file", "plot,tree\n", WorkbookKind::NotWorkbook},
        {"an empty file", "", WorkbookKind::NotWorkbook},
        {"three bytes of a signature", "PK\x03", WorkbookKind::NotWorkbook},
        {"another zip archive", plain.Finish(), WorkbookKind::OtherDocument},
        {"a damaged zip archive", std::string("PK\x03\x04garbage", 11), WorkbookKind::Damaged},
        {"a compound file (an .xls)", compound, WorkbookKind::OtherDocument},
        {"a password-protected .xlsx", encrypted, WorkbookKind::Protected},
        {"a name that is no directory entry", misaligned, WorkbookKind::OtherDocument},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecognizeWorkbookBytes(c.bytes), c.kind) << c.what;
        // The signature check is the quick first question and must agree with the full one: it
        // holds for damaged and foreign files too, and fails only where there is no signature, or
        // too little of one as with the three bytes.
        EXPECT_EQ(HasWorkbookSignature(c.bytes), c.kind != WorkbookKind::NotWorkbook) << c.what;
    }
    // The reader reports the same difference: a protected workbook gets its own problem, so the
    // user can be told why, and another compound file is simply no spreadsheet it reads.
    EXPECT_EQ(ReadWorkbookBytes(encrypted).problem, WorkbookProblem::Protected);
    EXPECT_EQ(ReadWorkbookBytes(compound).problem, WorkbookProblem::NotSpreadsheet);
}

}  // namespace
