// generate_inventory FOLDER RECORDS: writes a delimited and a column-formatted inventory of RECORDS
// trees, each with its settings file, into FOLDER.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/InventoryGenerator.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: generate_inventory FOLDER RECORDS\n");
        return 2;
    }
    GeneratedInventory files;
    std::string error;
    if (!GenerateInventory(argv[1], std::atol(argv[2]), &files, &error)) {
        std::fprintf(stderr, "generate_inventory: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s with %s\n%s with %s\n", files.delimitedFile.c_str(), files.delimitedSettings.c_str(),
                files.columnFile.c_str(), files.columnSettings.c_str());
    return 0;
}
