// tallyform-convert: converts a tree-inventory file into a GRM tree-data file as a settings file
// describes it.

#include <CLI/CLI.hpp>

#include <iostream>

#include "cli/ConvertCommand.h"

int main(int argc, char** argv) {
    CLI::App app{
        "Converts a tree-inventory file into a GRM tree-data file (49 characters a record), as the\n"
        "settings file (*.fmt) saved by Tallyform describes the input.",
        "tallyform-convert"};
    app.set_version_flag("--version", "tallyform-convert " TALLYFORM_VERSION);
    app.footer(
        "Exit status: 0 when every record was written, 1 when a record failed (the records before it\n"
        "are written; the failing line and field are named on standard error), 2 for anything else.");

    std::string settings, input, output;
    app.add_option("SETTINGS", settings, "Settings file (*.fmt) describing the input")->required();
    app.add_option("INPUT", input, "Inventory file to convert")->required();
    app.add_option("OUTPUT", output, "GRM tree-data file to write (created or replaced)")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : kExitOtherFailure;
    }
    return RunConvertCommand(settings, input, output, std::cout, std::cerr);
}
