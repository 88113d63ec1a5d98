// tallyform-convert: converts a tree-inventory file into a GRM tree-data file as a settings file
// describes it.

#include <CLI/CLI.hpp>

#include <iostream>

#include "cli/ConvertCommand.h"

// The texts of --help. The manual page, packaging/tallyform-convert.1.in, says the same things.
int main(int argc, char** argv) {
    CLI::App app{
        "Converts a tree-inventory file into a GRM tree-data file (49 characters a record), as the\n"
        "settings file (*.fmt) saved by Tallyform describes the input.",
        "tallyform-convert"};
    app.set_help_flag("-h,--help", "Print this help and exit");
    app.set_version_flag("--version", "tallyform-convert " TALLYFORM_VERSION, "Print the version and exit");
    app.footer(
        "Exit status: 0 when every record was written; 1 when a record failed (the records before it\n"
        "are written; the failing line and field are named on standard error); 2 for anything else: usage,\n"
        "a rejected settings file, a failed check, a file that could not be read or written.");

    ConvertOptions options;
    app.add_option("SETTINGS", options.settingsPath, "Settings file (*.fmt) saved by Tallyform, describing the input")
        ->required();
    app.add_option("INPUT", options.input, "Inventory file to convert")->required();
    app.add_option("OUTPUT", options.output,
                   "GRM tree-data file to write (created or replaced; not the input or the settings file)")
        ->required();
    app.add_flag("--summary", options.summary,
                 "After the run, print what was written: records, plots, species tally, DBH range, and\n"
                 "species codes the selected variant does not list");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : kExitOtherFailure;
    }
    return RunConvertCommand(options, std::cout, std::cerr);
}
