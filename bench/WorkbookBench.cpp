// Benchmarks of reading generated inventory workbooks of 100,000 trees, each row's cells visited as
// a conversion visits them, from a file and from memory.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/WorkbookGenerator.h"
#include "workbook/WorkbookReader.h"

namespace {

constexpr long kTrees = 100000;

// The same workbook twice: in memory and at the path it was written to.
struct GeneratedWorkbook {
    std::string bytes, path;
};

// The values index the array built in Workbook, so both have to keep the same order.
enum class Made { LibreOfficeXlsx, ExcelXlsx, LibreOfficeOds };

// The first call generates and writes all three workbooks; later calls return the stored ones, and
// the references stay valid until the program ends.
const GeneratedWorkbook& Workbook(Made which) {
    static const std::array<GeneratedWorkbook, 3> files = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tallyform-bench";
        std::filesystem::create_directories(folder);
        std::array<GeneratedWorkbook, 3> made = {
            GeneratedWorkbook{GenerateXlsxInventory(kTrees, XlsxLayout::LibreOffice),
                              (folder / "inventory.xlsx").string()},
            GeneratedWorkbook{GenerateXlsxInventory(kTrees, XlsxLayout::Excel),
                              (folder / "inventory-excel.xlsx").string()},
            GeneratedWorkbook{GenerateOdsInventory(kTrees), (folder / "inventory.ods").string()}};
        for (const GeneratedWorkbook& file : made) {
            std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
            out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
            if (file.bytes.empty() || !out) {
                std::fprintf(stderr, "cannot write %s\n", file.path.c_str());
                std::exit(1);
            }
        }
        return made;
    }();
    return files[static_cast<size_t>(which)];
}

// Reads every row and touches every cell's text, as cutting fields does.
void ReadAll(benchmark::State& state, Made which, bool fromFile) {
    // Fetched before the timed loop, so that generating the workbooks is not measured.
    const GeneratedWorkbook& file = Workbook(which);
    long rows = 0;
    for (auto _ : state) {
        WorkbookReader reader;
        // Opening is part of the measured time, as a conversion pays for it too.
        const bool opened = fromFile ? reader.Open(file.path) : reader.OpenBytes(file.bytes);
        if (!opened) {
            state.SkipWithError(reader.error().c_str());
            return;
        }
        size_t characters = 0;
        // Reset on each pass, so that after the loop it holds the rows of one pass, which are then
        // multiplied by the iterations.
        rows = 0;
        while (reader.ReadRow()) {
            ++rows;
            for (int column = 1; column <= reader.row().size(); ++column)
                characters += reader.row().Cell(column).size();
        }
        // Expects 100,001 rows, the trees and the header. This also catches a reader that returns
        // the repeated empty row closing the ODS sheet as data.
        if (reader.failed() || rows != kTrees + 1) state.SkipWithError("the workbook was not read whole");
        // Keeps the compiler from dropping the cell accesses, whose sum is not used otherwise.
        benchmark::DoNotOptimize(characters);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    // Throughput is based on the size of the workbook file, not of the XML inside it.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.bytes.size()));
    state.counters["file_MB"] = static_cast<double>(file.bytes.size()) / 1e6;
}

void BM_ReadLibreOfficeXlsx(benchmark::State& state) { ReadAll(state, Made::LibreOfficeXlsx, true); }
void BM_ReadExcelXlsx(benchmark::State& state) { ReadAll(state, Made::ExcelXlsx, true); }
void BM_ReadLibreOfficeOds(benchmark::State& state) { ReadAll(state, Made::LibreOfficeOds, true); }
// Reads the same workbook as BM_ReadExcelXlsx, so the two differ only in where the bytes come
// from.
void BM_ReadExcelXlsxInMemory(benchmark::State& state) { ReadAll(state, Made::ExcelXlsx, false); }

}  // namespace

// At least two seconds of measuring per benchmark steadies the average, as a single pass over the
// workbook is long.
BENCHMARK(BM_ReadLibreOfficeXlsx)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadExcelXlsx)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadLibreOfficeOds)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadExcelXlsxInMemory)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
