/*
 * Holds the one table that describes the converter's arguments and options, hands it out to
 * callers and renders it as roff for the manual page. Rendering walks the rows in order and gives
 * each a heading shaped by its kind, then its manual text, so row order is part of the output and
 * arguments must come before options. The array's size is written out: a new row needs it raised,
 * and a size above the number of rows would leave blank entries that pass for arguments.
 */
#include "cli/ConverterOptions.h"

#include <array>

#include "text/StringTable.h"

namespace {

// To add an option: one row here (and its --help text in the string table); the parser, --help and
// the manual page follow.
const std::array<ConverterOption, 14> kOptions = {{
    {"SETTINGS", "", kConvertSettingsArgument,
     "Settings file (\\fI*.fmt\\fR) saved by Tallyform, describing the input (see SETTINGS FILE).", nullptr,
     &CommandLine::first},
    {"INPUT", "", kConvertInputArgument, "Inventory file to convert.", nullptr, &CommandLine::second},
    {"OUTPUT", "", kConvertOutputArgument,
     "GRM tree-data file to write (created or replaced; not the input or the settings file). Not given\n"
     "with\n.BR \\-\\-check .",
     nullptr, &CommandLine::third},
    {"-h,--help", "", kConvertHelpOption, "Print the help and exit.", &CommandLine::help},
    {"--version", "", kConvertVersionOption, "Print the version and exit.", &CommandLine::version},
    {"--summary", "", kConvertSummaryOption,
     "After the run, print what was written: records, plots, species tally, DBH range, and species codes\n"
     "the selected variant does not list.",
     &CommandLine::summary},
    {"--detect", "", kConvertDetectOption,
     "Take the arguments as\n.I INPUT NEW_SETTINGS:\nread the column names of\n.IR INPUT 's\n"
     "first line, print which attribute and units each gives, and write them to\n.I NEW_SETTINGS\n"
     "(a new file: none is replaced) as a comma/tab delimited file with one header line.\n"
     "Columns past field 9999 are left alone.",
     &CommandLine::detect},
    {"--check", "", kConvertCheckOption,
     "Take the arguments as\n.I SETTINGS INPUT:\ncheck every line of\n.I INPUT\n"
     "and write nothing. Each line that would fail is named on standard error as\n"
     ".IB INPUT : LINE :\n.B error processing\n.IB ATTRIBUTE :\n.B field text\n.RI \\(dq TEXT \\(dq.\n"
     ".I REASON\n(the rule it breaks, with the value, and what to do), and each questionable value as\n"
     ".IB INPUT : LINE :\n.B warning:\n.IB ATTRIBUTE :\n.IR WHAT ,\nin line order; "
     "then \\(lqN of M records would fail\\(rq (standard error) or \\(lqAll M records convert\\(rq\n"
     "(standard output), with \\(lq; K warnings on J lines\\(rq when there are any; M counts the\n"
     "records, not the header lines.",
     &CommandLine::check},
    {"--strict", "", kConvertStrictOption,
     "Make the first questionable value fail as a record fails: exit status 1, the records before it\n"
     "written, the detail naming the warning; an input with no records ends with 1 too. With\n"
     ".BR \\-\\-check ,\nany questionable value makes the exit status 1.",
     &CommandLine::strict},
    {"--max-errors", "N", kConvertMaxErrorsOption,
     "With\n.BR \\-\\-check :\nname at most\n.I N\nfailing lines (a whole number from 0 to 1000000000;\n"
     "default 1000; 0 names none); every one is counted, and the closing line says when more fail than\n"
     "are named (\\(lq(the first 1000 are listed)\\(rq).",
     nullptr, &CommandLine::maxErrors},
    {"--jobs", "N", kConvertJobsOption,
     "Convert (or check) on\n.I N\nthreads (a whole number from 1 to 64; default: one for each core the\n"
     "program may use, at most 64); an input of less than 4 MB, a pipe and a spreadsheet are converted\n"
     "on one. The output is the same on any number.",
     nullptr, &CommandLine::jobs},
    {"--sheet", "NAME", kConvertSheetOption,
     "Of a spreadsheet\n.IR INPUT ,\nread the worksheet\n.I NAME\n"
     "(hidden or not) in place of the first visible one; a name the workbook does not have ends the run,\n"
     "listing the sheets it has.",
     nullptr, &CommandLine::sheet},
    {"--list-variants", "", kConvertListVariantsOption,
     "Print the GRM variants a settings file can select: index, name and number of species, the default\n"
     "marked \\(lq(default)\\(rq, and exit.",
     &CommandLine::listVariants},
    {"--list-species", "VARIANT", kConvertListSpeciesOption,
     "Print the species rows of a variant (its index or its two-letter code, as\n"
     ".B \\-\\-list\\-variants\nprints them): row, GRM species code and common name, and exit.",
     nullptr, &CommandLine::listSpecies},
}};

// A name as roff writes it: every minus escaped.
std::string RoffName(std::string_view name) {
    // Roff may set a plain minus as a hyphen, while an escaped one stays a minus that can be
    // copied to a shell. "--jobs" becomes "\-\-jobs".
    std::string escaped;
    for (const char c : name) {
        if (c == '-') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// The heading of an entry: ".I SETTINGS", ".B \-\-summary", ".BI \-\-jobs \" N\"",
// ".BR \-h \", \" \-\-help".
std::string ManualHeading(const ConverterOption& option) {
    // Arguments are set in italics, and their names hold no minus to escape.
    if (option.IsArgument()) return ".I " + std::string(option.names);
    // A comma means two spellings. The split is at the first one, so "-h,--help" gives "-h" and
    // "--help"; a third spelling would stay inside the second part.
    const size_t comma = option.names.find(',');
    if (comma != std::string_view::npos) {
        // The .BR macro sets its arguments alternately in bold and roman and joins them without a
        // space, so both names come out bold with the quoted comma and blank in roman between
        // them.
        return ".BR " + RoffName(option.names.substr(0, comma)) + " \", \" " + RoffName(option.names.substr(comma + 1));
    }
    if (option.valueName.empty()) return ".B " + RoffName(option.names);
    // The .BI macro joins the bold name and the italic value without a gap; the blank inside the
    // quotes is what separates them.
    return ".BI " + RoffName(option.names) + " \" " + std::string(option.valueName) + "\"";
}

}  // namespace

// Gives a view of the static table, valid as long as the program runs, rather than a copy.
std::span<const ConverterOption> ConverterOptions() { return kOptions; }

std::string ManualOptionSections() {
    std::string text;
    // Turns true at the first option and stays so, which writes the OPTIONS heading once; an
    // argument placed after an option would be listed under OPTIONS.
    bool inOptions = false;
    text += ".SH ARGUMENTS\n";
    for (const ConverterOption& option : kOptions) {
        if (!option.IsArgument() && !inOptions) {
            text += ".SH OPTIONS\n";
            inOptions = true;
        }
        // The .TP macro takes the next line as the tag and what follows as the indented text, so
        // the heading must be a single line. The closing newline lets the next macro start at the
        // beginning of a line, where roff looks for it.
        text += ".TP\n" + ManualHeading(option) + "\n" + std::string(option.manual) + "\n";
    }
    return text;
}
