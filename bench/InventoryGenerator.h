#ifndef TALLYFORM_BENCH_INVENTORYGENERATOR_H
#define TALLYFORM_BENCH_INVENTORYGENERATOR_H

#include <string>

// Writes large, realistic inventory files for benchmarks: a delimited file, its twin with every
// field quoted (converted by the same settings) and a column-formatted file of the same trees, each
// with the settings file that converts it (species and status translated through definitions). Returns false with `error` set when a file cannot be written.
struct GeneratedInventory {
    std::string delimitedFile, delimitedSettings;
    std::string quotedFile;
    std::string columnFile, columnSettings;
};

bool GenerateInventory(const std::string& folder, long records, GeneratedInventory* files, std::string* error);

#endif
