#ifndef TALLYFORM_BENCH_WORKBOOKGENERATOR_H
#define TALLYFORM_BENCH_WORKBOOKGENERATOR_H

#include <string>

// Makes large, realistic inventory workbooks for benchmarks: a header row and `rows` trees of 13
// columns (plot, tree, count, status, species, diameter, its increment, height, topkill height,
// height increment, crown ratio, a damage code and its severity), the species as shared or plain
// text, the rest numbers, laid out as LibreOffice writes each format (an .xlsx also as Excel writes
// it, with fewer attributes). The bytes of the whole file.
enum class XlsxLayout { LibreOffice, Excel };
std::string GenerateXlsxInventory(long rows, XlsxLayout layout);
std::string GenerateOdsInventory(long rows);

#endif
