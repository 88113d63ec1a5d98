/*
 * Builds a worksheet as one XML string from pseudo-random trees and hands it to MakeXlsx or
 * MakeOds for packing into a workbook. Each generator starts its own TreeMaker from the same
 * state, so equal row counts give the same trees in every format and layout, and reading times can
 * be compared. Texts enter the XML without escaping, which holds only while the titles and species
 * codes contain no markup characters.
 */
#include "bench/WorkbookGenerator.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "tests/support/ZipWriter.h"

namespace {

// The order is that of the cells in a tree, and the positions 0 to 12 are also the shared string
// indexes of the titles.
constexpr std::array<const char*, 13> kHeader = {"plot",   "tree",    "trees",  "status", "species", "dbh",     "dincr",
                                                 "height", "topkill", "htincr", "crown",  "damage",  "severity"};
// These follow the titles among the shared strings, at indexes 13 to 18.
constexpr std::array<const char*, 6> kSpecies = {"DF", "PP", "WF", "IC", "SP", "LP"};

// The values of one generated tree, the species by its index.
struct Tree {
    std::array<std::string, 13> cells;
    int species;
};

// Makes trees in sequence: the row sets only the plot and tree numbers, the other values come from
// the running generator state.
class TreeMaker {
public:
    Tree Make(long row) {
        Tree tree;
        char text[32];
        // Stores the formatted text, not the number, so each workbook format shows exactly the
        // same digits.
        auto number = [&](int index, double value, const char* format) {
            std::snprintf(text, sizeof text, format, value);
            tree.cells[static_cast<size_t>(index)] = text;
        };
        // Thirty trees to a plot, both numbers from 1: row 65 is tree 6 of plot 3.
        number(0, static_cast<double>(row / 30 + 1), "%.0f");
        number(1, static_cast<double>(row % 30 + 1), "%.0f");
        number(2, 1.0 + Next() % 6, "%.0f");
        number(3, static_cast<double>(Next() % 3 == 0 ? 8 : 0), "%.0f");
        tree.species = static_cast<int>(Next() % kSpecies.size());
        tree.cells[4] = kSpecies[static_cast<size_t>(tree.species)];
        // Ranges from 2.5 to 122.4 in steps of 0.1.
        number(5, 2.5 + (Next() % 1200) / 10.0, "%.1f");
        number(6, (Next() % 300) / 100.0, "%.2f");
        number(7, 1.5 + (Next() % 500) / 10.0, "%.1f");
        // The second draw happens only when the first is divisible by 4, so trees use different
        // numbers of draws and a tree cannot be made without making those before it.
        number(8, static_cast<double>(Next() % 4 == 0 ? Next() % 30 : 0), "%.0f");
        number(9, (Next() % 40) / 10.0, "%.1f");
        number(10, static_cast<double>(Next() % 100), "%.0f");
        number(11, static_cast<double>(Next() % 5 == 0 ? 25 : 0), "%.0f");
        number(12, static_cast<double>(Next() % 4), "%.0f");
        return tree;
    }

private:
    // A linear congruential generator whose unsigned overflow is the intended modulus of 2^64. The
    // low bits of such a state repeat after short periods, so only the top 31 are returned; the
    // small remainders taken in Make rely on that.
    uint64_t Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return state_ >> 33;
    }
    uint64_t state_ = 14;
};

// One letter only, so valid for columns 0 to 25; the 13 columns here are A to M.
std::string ColumnName(int column) { return std::string(1, static_cast<char>('A' + column)); }

}  // namespace

std::string GenerateXlsxInventory(long rows, XlsxLayout layout) {
    const bool excel = layout == XlsxLayout::Excel;
    // A text cell refers to these entries by position, so titles have to come before species.
    std::string strings;
    for (const char* text : kHeader) strings += std::string("<si><t xml:space=\"preserve\">") + text + "</t></si>";
    for (const char* text : kSpecies) strings += std::string("<si><t xml:space=\"preserve\">") + text + "</t></si>";

    std::string sheet = "<sheetData>";
    // Rows count from 1. The two layouts differ only in the attributes, which the reader has to
    // get through for each row.
    auto startRow = [&](long number) {
        sheet += "<row r=\"" + std::to_string(number) +
                 (excel ? "\" spans=\"1:13\">"
                        : "\" customFormat=\"false\" ht=\"12.8\" hidden=\"false\" customHeight=\"false\" "
                          "outlineLevel=\"0\" collapsed=\"false\">");
    };
    // Both endings start with the quote that closes the cell reference: a number in A2 opens as <c
    // r="A2"> for Excel and as <c r="A2" s="0" t="n"> for LibreOffice.
    const std::string numberType = excel ? "\">" : "\" s=\"0\" t=\"n\">";
    const std::string stringType = excel ? "\" t=\"s\">" : "\" s=\"0\" t=\"s\">";
    startRow(1);
    for (size_t k = 0; k < kHeader.size(); ++k) {
        sheet +=
            "<c r=\"" + ColumnName(static_cast<int>(k)) + "1" + stringType + "<v>" + std::to_string(k) + "</v></c>";
    }
    sheet += "</row>";
    TreeMaker maker;
    for (long row = 0; row < rows; ++row) {
        const Tree tree = maker.Make(row);
        // Row 1 holds the titles, so tree 0 goes to row 2.
        const std::string number = std::to_string(row + 2);
        startRow(row + 2);
        for (size_t k = 0; k < tree.cells.size(); ++k) {
            const std::string reference = ColumnName(static_cast<int>(k)) + number;
            // The species is the only text column; its cell holds an index instead of the code:
            // WF, species 2, is string 13 + 2 = 15.
            if (k == 4) {
                sheet += "<c r=\"" + reference + stringType + "<v>" +
                         std::to_string(kHeader.size() + static_cast<size_t>(tree.species)) + "</v></c>";
            } else {
                sheet += "<c r=\"" + reference + numberType + "<v>" + tree.cells[k] + "</v></c>";
            }
        }
        sheet += "</row>";
    }
    sheet += "</sheetData>";
    return MakeXlsx(sheet, strings);
}

std::string GenerateOdsInventory(long rows) {
    // ODS has no shared strings, so each cell carries its text itself.
    auto textCell = [](const std::string& text) {
        return "<table:table-cell office:value-type=\"string\" calcext:value-type=\"string\"><text:p>" + text +
               "</text:p></table:table-cell>";
    };
    std::string table =
        "<table:table table:name=\"inventory\" table:style-name=\"ta1\"><table:table-column "
        "table:style-name=\"co1\" table:number-columns-repeated=\"13\" "
        "table:default-cell-style-name=\"Default\"/><table:table-row table:style-name=\"ro1\">";
    for (const char* text : kHeader) table += textCell(text);
    table += "</table:table-row>";
    TreeMaker maker;
    for (long row = 0; row < rows; ++row) {
        const Tree tree = maker.Make(row);
        table += "<table:table-row table:style-name=\"ro1\">";
        for (size_t k = 0; k < tree.cells.size(); ++k) {
            if (k == 4) {
                table += textCell(tree.cells[k]);
            } else {
                // A number appears twice, as the typed value and as the text shown.
                table += "<table:table-cell office:value-type=\"float\" office:value=\"" + tree.cells[k] +
                         "\" calcext:value-type=\"float\"><text:p>" + tree.cells[k] + "</text:p></table:table-cell>";
            }
        }
        table += "</table:table-row>";
    }
    // One repeated empty row fills the sheet to 1,048,576 rows: after 100,000 trees and the header
    // it stands for 948,575. `rows` has to stay below 1,048,575 for the repeat count to be
    // positive.
    table += "<table:table-row table:style-name=\"ro1\" table:number-rows-repeated=\"" +
             std::to_string(1048576 - rows - 1) +
             "\"><table:table-cell table:number-columns-repeated=\"1024\"/>"
             "</table:table-row></table:table>";
    return MakeOds(table);
}
