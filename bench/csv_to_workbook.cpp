// csv_to_workbook INPUT OUTPUT: writes the lines of the comma delimited file INPUT as the first
// worksheet of OUTPUT, an .xlsx workbook laid out as Excel writes one or, when OUTPUT ends in .ods,
// an OpenDocument spreadsheet: each field a cell, a number (a field that is already the shortest
// text of its value) as a number, anything else as a text. Converting OUTPUT with INPUT's settings
// gives INPUT's records, so the two can be timed against each other (generate_inventory makes the
// CSV).

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ZipWriter.h"

namespace {

// True when `text` is a number written exactly as the shortest text of its value, as a
// spreadsheet gives a number cell back.
bool IsShortestNumber(const std::string& text) {
    double value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) return false;
    char shortest[64];
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, value);
    return std::string(shortest, written.ptr) == text;
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string ColumnName(size_t column) {
    std::string name;
    for (size_t n = column + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ',')) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

std::string Xlsx(std::istream& input) {
    std::map<std::string, size_t> shared;
    std::string strings, sheet = "<sheetData>";
    std::string line;
    for (long row = 1; std::getline(input, line); ++row) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string number = std::to_string(row);
        sheet += "<row r=\"" + number + "\">";
        const std::vector<std::string> fields = Fields(line);
        for (size_t k = 0; k < fields.size(); ++k) {
            if (fields[k].empty()) continue;
            const std::string reference = ColumnName(k) + number;
            if (IsShortestNumber(fields[k])) {
                sheet += "<c r=\"" + reference + "\"><v>" + fields[k] + "</v></c>";
                continue;
            }
            auto [entry, added] = shared.emplace(fields[k], shared.size());
            if (added) strings += "<si><t xml:space=\"preserve\">" + Escaped(fields[k]) + "</t></si>";
            sheet += "<c r=\"" + reference + "\" t=\"s\"><v>" + std::to_string(entry->second) + "</v></c>";
        }
        sheet += "</row>";
    }
    return MakeXlsx(sheet + "</sheetData>", strings);
}

std::string Ods(std::istream& input) {
    std::string table = "<table:table table:name=\"inventory\">";
    std::string line;
    while (std::getline(input, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        table += "<table:table-row>";
        for (const std::string& field : Fields(line)) {
            if (field.empty()) {
                table += "<table:table-cell/>";
            } else if (IsShortestNumber(field)) {
                table += "<table:table-cell office:value-type=\"float\" office:value=\"" + field + "\"><text:p>" +
                         field + "</text:p></table:table-cell>";
            } else {
                table += "<table:table-cell office:value-type=\"string\"><text:p>" + Escaped(field) +
                         "</text:p></table:table-cell>";
            }
        }
        table += "</table:table-row>";
    }
    return MakeOds(table + "</table:table>");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: csv_to_workbook INPUT.csv OUTPUT.xlsx|OUTPUT.ods\n");
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    if (!input) {
        std::fprintf(stderr, "csv_to_workbook: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string output = argv[2];
    const bool ods = output.size() >= 4 && output.compare(output.size() - 4, 4, ".ods") == 0;
    const std::string bytes = ods ? Ods(input) : Xlsx(input);
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (bytes.empty() || !out) {
        std::fprintf(stderr, "csv_to_workbook: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
