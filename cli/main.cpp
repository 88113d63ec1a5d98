// tallyform-convert: converts a tree-inventory file into a GRM tree-data file as a settings file
// describes it, or writes a new settings file from the column names of an inventory's first line.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>

#include "base/OperatingSystem.h"
#include "cli/ConvertCommand.h"
#include "cli/DetectCommand.h"
#include "resources/StringTable.h"

namespace {

// The parts of the program outside the command (which reports its own failures) end with a
// message and exit status 2 in place of an abort, too.
int Failed(const char* what) {
    std::fprintf(stderr, "tallyform-convert: %s\n", what);
    return kExitOtherFailure;
}

// The two forms of the command line, for the usage line of --help and of the error messages.
class UsageFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App*, std::string name) const override {
        return "Usage: " + name + " [OPTIONS] SETTINGS INPUT OUTPUT\n       " + name + " --detect INPUT NEW_SETTINGS\n";
    }
};

// The texts of --help. The manual page, packaging/tallyform-convert.1.in, says the same things.
int Main(int argc, char** argv) {
    CLI::App app{
        "Converts a tree-inventory file into a GRM tree-data file (49 characters a record), as the\n"
        "settings file (*.fmt) saved by Tallyform describes the input. With --detect, writes a new\n"
        "settings file for a comma/tab delimited inventory from the column names of its first line.",
        "tallyform-convert"};
    app.formatter(std::make_shared<UsageFormatter>());
    app.set_help_flag("-h,--help", "Print this help and exit");
    app.set_version_flag("--version", "tallyform-convert " + std::string(LoadResourceString(kProgramVersion)),
                         "Print the version and exit");
    app.footer(
        "Exit status: 0 when every record was written; 1 when a record failed (the records before it\n"
        "are written; the failing line and field are named on standard error); 2 for anything else: usage,\n"
        "a rejected settings file, a failed check, a file that could not be read or written, memory\n"
        "running out. The output is replaced only by a run that read its input to the end or to a\n"
        "failing record; any other end leaves it as it was.\n"
        "With --detect: 0 when the settings file was written; 2 when no column names the species code or\n"
        "the DBH (nothing is written), NEW_SETTINGS exists, or INPUT cannot be read.");

    ConvertOptions options;
    app.add_option("SETTINGS", options.settingsPath, "Settings file (*.fmt) saved by Tallyform, describing the input");
    app.add_option("INPUT", options.input, "Inventory file to convert");
    app.add_option("OUTPUT", options.output,
                   "GRM tree-data file to write (created or replaced; not the input or the settings file)");
    app.add_flag(
        "--summary", options.summary,
        "After the run, print what was written: records, plots, species tally, DBH range, and\n"
        "species codes the selected variant does not list");
    bool detect = false;
    app.add_flag("--detect", detect,
                 "Take the arguments as INPUT NEW_SETTINGS: read the column names of INPUT's first line,\n"
                 "print which attribute and units each gives, and write them to NEW_SETTINGS (a new file:\n"
                 "none is replaced) as a comma/tab delimited file with one header line");

    try {
        app.parse(argc, argv);
        // The arguments, in order: SETTINGS INPUT OUTPUT, or with --detect INPUT NEW_SETTINGS.
        const char* names[] = {"SETTINGS", "INPUT", "OUTPUT"};
        const char* detectNames[] = {"INPUT", "NEW_SETTINGS"};
        const int given = static_cast<int>(app.count("SETTINGS") + app.count("INPUT") + app.count("OUTPUT"));
        if (detect) {
            if (options.summary) throw CLI::ExcludesError("--detect", "--summary");
            if (given < 2) throw CLI::RequiredError(detectNames[given]);
            if (given > 2) throw CLI::ExtrasError({options.output});
            return RunDetectCommand({options.settingsPath, options.input}, std::cout, std::cerr);
        }
        if (given < 3) throw CLI::RequiredError(names[given]);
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
