// Fuzzes the package parts of an .xlsx workbook that the reader holds whole: the sheets of
// xl/workbook.xml, its relationships, the shared strings and the styles. Whatever they hold, the
// reader must end in a sheet or a problem with its message, and what it gives must follow from
// what was asked: the sheet named is the sheet read, an unknown name is the problem said, a shared
// text keeps at most the bytes asked for and is the start of the same text read wider, and a number
// reads as a number however its format shows it.
//
// Input: a byte (bit 0: ask for a sheet by name, unless the name is empty), then lines: the name
// asked for, the <sheet> elements, the <Relationship> elements, the <si> items; the rest is the
// styles part. The workbook also holds, as rId1, a worksheet whose cells name the first shared
// texts and cell formats, and the relationships of the shared strings and the styles. Parts are
// stored unpacked.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/NumberText.h"
#include "fuzz/FuzzBytes.h"
#include "fuzz/FuzzCheck.h"
#include "tests/support/ZipWriter.h"
#include "workbook/WorkbookLimits.h"
#include "workbook/WorkbookReader.h"

namespace {

constexpr int kCellsEach = 6;  // shared texts, and numbers of each cell format, in the worksheet
constexpr std::string_view kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

std::string Sheet() {
    std::string cells;
    for (int k = 0; k < kCellsEach; ++k) cells += "<c t=\"s\"><v>" + std::to_string(k) + "</v></c>";
    for (int k = 0; k < kCellsEach; ++k) cells += "<c s=\"" + std::to_string(k) + "\"><v>0.07</v></c>";
    return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row>" + cells +
           "</row></sheetData></worksheet>";
}

struct Read {
    bool opened = false;
    std::string sheetName;
    WorkbookProblem problem = WorkbookProblem::None;
    std::string error;
    std::vector<std::vector<std::string>> rows;
};

Read ReadWith(const std::string& workbook, const WorkbookChoice& choice) {
    WorkbookReader reader;
    Read read;
    read.opened = reader.OpenBytes(workbook, choice);
    if (read.opened) {
        read.sheetName = reader.sheetName();
        while (reader.ReadRow()) {
            std::vector<std::string>& cells = read.rows.emplace_back();
            for (int column = 1; column <= reader.row().size(); ++column) cells.emplace_back(reader.row().Cell(column));
        }
    }
    read.problem = reader.problem();
    read.error = reader.error();
    FUZZ_REQUIRE(reader.failed() == !read.error.empty());
    FUZZ_REQUIRE(!reader.ReadRow());
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes bytes(data, size);
    const bool askByName = (bytes.Byte() & 1) != 0;
    const std::string wanted(bytes.Line());
    // An empty name asks for none: the first visible sheet is read.
    const bool named = askByName && !wanted.empty();
    const std::string sheets(bytes.Line());
    std::string relationships(bytes.Line());
    const std::string items(bytes.Line());
    const std::string styles(bytes.Rest());
    relationships += "<Relationship Id=\"rId1\" Type=\"" + std::string(kRelations) +
                     "worksheet\" Target=\"worksheets/s.xml\"/>"
                     "<Relationship Id=\"rIdS\" Type=\"" +
                     std::string(kRelations) +
                     "sharedStrings\" Target=\"strings.xml\"/>"
                     "<Relationship Id=\"rIdT\" Type=\"" +
                     std::string(kRelations) + "styles\" Target=\"styles.xml\"/>";
    const std::string workbook =
        MakeXlsxParts(sheets, relationships,
                      {{"xl/worksheets/s.xml", Sheet()},
                       {"xl/strings.xml",
                        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + items + "</sst>"},
                       {"xl/styles.xml", styles}},
                      false);

    WorkbookChoice narrow;
    if (named) narrow.sheet = wanted;
    const Read read = ReadWith(workbook, narrow);
    if (read.problem == WorkbookProblem::UnknownSheet) {
        FUZZ_REQUIRE(named && !read.opened);
        FUZZ_REQUIRE(read.error.find(wanted) != std::string::npos);
    }
    if (!read.opened) return 0;
    if (named) FUZZ_REQUIRE(read.sheetName == wanted);

    WorkbookChoice wide = narrow;
    wide.sharedTextWidth = kWorkbookWideTextWidth;
    const Read wider = ReadWith(workbook, wide);
    FUZZ_REQUIRE(wider.opened && wider.sheetName == read.sheetName);
    // Only the sheet rId1 names is known for what its cells hold.
    if (read.rows.size() != 1 || wider.rows.size() != 1 || read.problem != WorkbookProblem::None) return 0;
    const std::vector<std::string>& cells = read.rows[0];
    const std::vector<std::string>& wideCells = wider.rows[0];
    if (cells.size() != 2 * kCellsEach) return 0;  // another sheet
    FUZZ_REQUIRE(wideCells.size() == cells.size());
    for (size_t k = 0; k < kCellsEach; ++k) {
        FUZZ_REQUIRE(cells[k].size() <= kWorkbookFieldTextWidth);
        FUZZ_REQUIRE(wideCells[k].size() <= kWorkbookWideTextWidth);
        FUZZ_REQUIRE(wideCells[k].starts_with(cells[k]));
    }
    for (size_t k = kCellsEach; k < cells.size(); ++k) {
        double value = 0.0;
        FUZZ_REQUIRE(ParseStoredNumber(cells[k], &value));
        FUZZ_REQUIRE(value == 0.07 || value == 7.0);
    }
    return 0;
}
