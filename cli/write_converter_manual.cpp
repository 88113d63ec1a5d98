// write_converter_manual TEMPLATE PAGE: writes the manual page of tallyform-convert from its
// template, the line ".\" ARGUMENTS AND OPTIONS" replaced by the sections made from the option table.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "cli/ConverterOptions.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: write_converter_manual TEMPLATE PAGE\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 2;
    }
    std::ostringstream page;
    bool placed = false;
    for (std::string line; std::getline(in, line);) {
        if (line == ".\\\" ARGUMENTS AND OPTIONS") {
            page << ManualOptionSections();
            placed = true;
        } else {
            page << line << '\n';
        }
    }
    if (!placed) {
        std::cerr << argv[1] << ": no line .\\\" ARGUMENTS AND OPTIONS\n";
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page.str();
    out.close();
    if (!out) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 2;
    }
    return 0;
}
