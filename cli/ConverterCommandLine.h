#ifndef TALLYFORM_CLI_CONVERTERCOMMANDLINE_H
#define TALLYFORM_CLI_CONVERTERCOMMANDLINE_H

#include <cstddef>
#include <string>

#include "cli/ConverterOptions.h"
#include "engine/CheckReport.h"

// The largest number of threads --jobs takes, and of failing lines --max-errors names.
inline constexpr int kMostJobs = 64;
inline constexpr long long kMostListedErrors = 1000000000;

// What a command line of tallyform-convert asks for, read and checked against the option table.
struct ConverterInvocation {
    enum class Command { Help, Version, Convert, Check, Detect, ListVariants, ListSpecies, Refused };
    Command command = Command::Refused;
    CommandLine line;
    int jobs = 0;  // 0: one thread for each core
    std::size_t maxErrors = kCheckListLimit;
    int variant = -1;  // of --list-species
    std::string text;  // the help, or why the line is refused, in plain words
};

// Reads the command line. A line that is refused says why in words a user reads without the
// manual ("--jobs takes a whole number from 1 to 64"); --help wins over everything else on the
// line, and --version and the lists take nothing else.
ConverterInvocation ReadConverterCommandLine(int argc, const char* const* argv);

#endif
