// tallyform-convert: converts a tree-inventory file into a GRM tree-data file as a settings file
// describes it.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <iostream>
#include <new>

#include "cli/ConvertCommand.h"
#include "engine/OperatingSystem.h"

namespace {

// The parts of the program outside the command (which reports its own failures) end with a
// message and exit status 2 in place of an abort, too.
int Failed(const char* what) {
    std::fprintf(stderr, "tallyform-convert: %s\n", what);
    return kExitOtherFailure;
}

// The texts of --help. The manual page, packaging/tallyform-convert.1.in, says the same things.
int Main(int argc, char** argv) {
    CLI::App app{
        "Converts a tree-inventory file into a GRM tree-data file (49 characters a record), as the\n"
        "settings file (*.fmt) saved by Tallyform describes the input.",
        "tallyform-convert"};
    app.set_help_flag("-h,--help", "Print this help and exit");
    app.set_version_flag("--version", "tallyform-convert " TALLYFORM_VERSION, "Print the version and exit");
    app.footer(
        "Exit status: 0 when every record was written; 1 when a record failed (the records before it\n"
        "are written; the failing line and field are named on standard error); 2 for anything else: usage,\n"
        "a rejected settings file, a failed check, a file that could not be read or written, memory\n"
        "running out. The output is replaced only by a run that read its input to the end or to a\n"
        "failing record; any other end leaves it as it was.");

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

}  // namespace

int main(int argc, char** argv) {
    InstallSignalHandling();
    try {
        return Main(argc, argv);
    } catch (const std::bad_alloc&) {
        return Failed("out of memory");
    } catch (const std::exception& e) {
        return Failed(e.what());
    }
}
