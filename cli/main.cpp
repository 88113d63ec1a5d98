// tallyform-convert: converts a tree-inventory file into a GRM tree-data file as a settings file
// describes it, or writes a new settings file from the column names of an inventory's first line.

#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <string_view>

#include "base/OperatingSystem.h"
#include "cli/CatalogueLists.h"
#include "cli/CheckCommand.h"
#include "cli/ConverterCommandLine.h"
#include "cli/ConvertCommand.h"
#include "cli/DetectCommand.h"
#include "text/StringTable.h"

namespace {

// The parts of the program outside the command (which reports its own failures) end with a
// message and exit status 2 in place of an abort, too; the message takes no memory.
int Failed(std::string_view what) {
    std::fprintf(stderr, "tallyform-convert: %.*s\n", static_cast<int>(what.size()), what.data());
    return kExitOtherFailure;
}

int Main(int argc, char** argv) {
    const ConverterInvocation invocation = ReadConverterCommandLine(argc, argv);
    const CommandLine& line = invocation.line;
    using Command = ConverterInvocation::Command;
    switch (invocation.command) {
        case Command::Refused:
            std::cerr << FormatResourceString(kUsageFailure, {invocation.text}) << '\n';
            return kExitOtherFailure;
        case Command::Help: std::cout << invocation.text; return kExitConverted;
        case Command::Version:
            std::cout << "tallyform-convert " << LoadResourceString(kProgramVersion) << '\n';
            return kExitConverted;
        case Command::ListVariants: std::cout << VariantListText(); return kExitConverted;
        case Command::ListSpecies: std::cout << SpeciesListText(invocation.variant); return kExitConverted;
        case Command::Check:
            return RunConvertCheck({line.first, line.second, invocation.maxErrors, StandardErrorIsTerminal(),
                                    invocation.jobs, line.strict, line.sheet},
                                   std::cout, std::cerr);
        case Command::Detect: return RunDetectCommand({line.first, line.second}, std::cout, std::cerr);
        case Command::Convert: break;
    }
    ConvertOptions options;
    options.settingsPath = line.first;
    options.input = line.second;
    options.output = line.third;
    options.summary = line.summary;
    options.jobs = invocation.jobs;
    options.terminalProgress = StandardErrorIsTerminal();
    options.sheet = line.sheet;
    options.strict = line.strict;
    return RunConvertCommand(options, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    InstallSignalHandling();
    try {
        return Main(argc, argv);
    } catch (const std::bad_alloc&) {
        return Failed(LoadResourceString(kOutOfMemoryReason));
    } catch (const std::exception& e) {
        return Failed(e.what());
    }
}
