#ifndef TALLYFORM_TESTS_ZIPWRITER_H
#define TALLYFORM_TESTS_ZIPWRITER_H

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Builds a zip archive in memory (libzip), for the workbooks that tests, the fuzz target and the
// benchmark make up. Parts are stored in the order they are added.
class ZipWriter {
public:
    // Adds a part, compressed (deflate) or stored as it is.
    void Add(std::string_view name, std::string_view bytes, bool compress = true);

    // The archive's bytes; empty if libzip failed.
    std::string Finish() const;

private:
    struct Entry {
        std::string name, bytes;
        bool compress;
    };
    std::vector<Entry> entries_;
};

// A minimal .xlsx workbook around one worksheet's XML (the <sheetData> element and what it holds)
// and, when given, the <si> items of its shared strings.
std::string MakeXlsx(std::string_view sheetData, std::string_view sharedItems = {}, bool compress = true);

// An .xlsx workbook of the given <sheet> elements, <Relationship> elements of xl/workbook.xml, and
// further parts (name, bytes).
std::string MakeXlsxParts(std::string_view workbookSheets, std::string_view relationships,
                          const std::vector<std::pair<std::string, std::string>>& otherParts, bool compress = true);

// A minimal .ods workbook around the XML of its tables (the <table:table> elements) and, when
// given, of its automatic styles (prefixes style: and number: are declared).
std::string MakeOds(std::string_view tables, bool compress = true, std::string_view automaticStyles = {});

#endif
