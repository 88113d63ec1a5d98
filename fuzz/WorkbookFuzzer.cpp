// Fuzzes the workbook reader. Whatever the bytes, the reader must end (at the end of the sheet or
// in a problem with its message), never crash or grow without bound, and every row it gives must
// be within the caps: its number one more than the row before and at most the row limit, at most
// kWorkbookColumnLimit cells, the last of them holding text, each text at most kWorkbookCellTextLimit
// bytes.
//
// Input: a byte for the form, then the form's bytes. Form 0: a whole file (the seeds are real
// workbooks). Form 1: a line of shared-string items, then the XML inside a worksheet, wrapped into
// an .xlsx. Form 2: the XML of the tables, wrapped into an .ods. Wrapped parts are stored unpacked,
// so the fuzzer reaches the XML directly.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzBytes.h"
#include "fuzz/FuzzCheck.h"
#include "tests/support/ZipWriter.h"
#include "workbook/WorkbookLimits.h"
#include "workbook/WorkbookReader.h"

namespace {

// Rows whose every cell is checked; past them only the row's shape is (a repeated row of many cells
// would otherwise cost the checks more time than the reading).
constexpr long kRowsCheckedWhole = 2000;

void CheckRow(const WorkbookReader& reader, long expectedNumber) {
    FUZZ_REQUIRE(reader.rowNumber() == expectedNumber);
    FUZZ_REQUIRE(reader.rowNumber() <= kWorkbookRowLimit);
    const SheetRow& row = reader.row();
    FUZZ_REQUIRE(row.size() >= 0 && row.size() <= kWorkbookColumnLimit);
    if (row.size() > 0) FUZZ_REQUIRE(!row.Cell(row.size()).empty());
    FUZZ_REQUIRE(row.Cell(0).empty() && row.Cell(row.size() + 1).empty());
    if (expectedNumber > kRowsCheckedWhole) return;
    for (int column = 1; column <= row.size(); ++column) {
        FUZZ_REQUIRE(row.Cell(column).size() <= kWorkbookCellTextLimit);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes bytes(data, size);
    std::string workbook;
    switch (bytes.Byte() % 3) {
        case 0: workbook = std::string(bytes.Rest()); break;
        case 1: {
            const std::string_view shared = bytes.Line();
            workbook = MakeXlsx(bytes.Rest(), shared, false);
            break;
        }
        default: workbook = MakeOds(bytes.Rest(), false); break;
    }
    WorkbookReader reader;
    if (!reader.OpenBytes(workbook)) {
        FUZZ_REQUIRE(reader.failed() && !reader.error().empty());
        FUZZ_REQUIRE(!reader.ReadRow());
        return 0;
    }
    FUZZ_REQUIRE(reader.kind() == WorkbookKind::Xlsx || reader.kind() == WorkbookKind::Ods);
    long number = 0;
    while (reader.ReadRow()) CheckRow(reader, ++number);
    FUZZ_REQUIRE(reader.failed() == (reader.problem() != WorkbookProblem::None));
    FUZZ_REQUIRE(reader.failed() == !reader.error().empty());
    FUZZ_REQUIRE(!reader.ReadRow());  // the end stays the end
    return 0;
}
