#ifndef TALLYFORM_CLI_CONVERTEROPTIONS_H
#define TALLYFORM_CLI_CONVERTEROPTIONS_H

#include <span>
#include <string>
#include <string_view>

// What the command line of tallyform-convert said, before it is checked: each flag given or not,
// each value as typed (the converter reads its numbers itself, so that only a plain decimal in range
// is taken), and the arguments in order.
struct CommandLine {
    std::string first, second, third;  // SETTINGS INPUT OUTPUT, or as --check and --detect take them
    bool help = false, version = false;
    bool summary = false, detect = false, check = false, strict = false, listVariants = false;
    std::string maxErrors, jobs, listSpecies, sheet;
};

// One argument or option of the converter, defined here once: its name(s) as the parser takes them
// ("SETTINGS", "--jobs", "-h,--help"), the name of its value ("N"; empty for a flag or an argument),
// its text in --help (a string id), its text in the manual page (roff, without the .TP heading), and
// where the parser puts it (a flag's bool or a value's text). --help, the parser and the manual
// page's ARGUMENTS and OPTIONS are all built from this table, so none can leave an option out.
struct ConverterOption {
    std::string_view names;
    std::string_view valueName;
    int help;
    std::string_view manual;
    bool CommandLine::*flag = nullptr;
    std::string CommandLine::*value = nullptr;

    bool IsArgument() const { return !names.starts_with('-'); }
};

// The table, arguments first, then the options in the order --help lists them.
std::span<const ConverterOption> ConverterOptions();

// The ARGUMENTS and OPTIONS sections of the manual page (roff), from the table.
std::string ManualOptionSections();

#endif
