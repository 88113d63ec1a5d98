// tallyform-convert: converts a tree-inventory file into a GRM tree-data file as a settings file
// describes it, or writes a new settings file from the column names of an inventory's first line.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <string_view>

#include "base/OperatingSystem.h"
#include "cli/CheckCommand.h"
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

// The two forms of the command line, for the usage line of --help and of the error messages.
class UsageFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App*, std::string name) const override {
        return FormatResourceString(kConvertUsage, {name});
    }
};

// The texts of --help are the string table's.
std::string Text(int id) { return std::string(LoadResourceString(id)); }

int Main(int argc, char** argv) {
    CLI::App app{Text(kConvertDescription), "tallyform-convert"};
    app.formatter(std::make_shared<UsageFormatter>());
    app.set_help_flag("-h,--help", Text(kConvertHelpOption));
    app.set_version_flag("--version", "tallyform-convert " + Text(kProgramVersion), Text(kConvertVersionOption));
    app.footer(Text(kConvertExitStatus));

    ConvertOptions options;
    app.add_option("SETTINGS", options.settingsPath, Text(kConvertSettingsArgument));
    app.add_option("INPUT", options.input, Text(kConvertInputArgument));
    app.add_option("OUTPUT", options.output, Text(kConvertOutputArgument));
    app.add_flag("--summary", options.summary, Text(kConvertSummaryOption));
    bool detect = false;
    app.add_flag("--detect", detect, Text(kConvertDetectOption));
    bool check = false;
    app.add_flag("--check", check, Text(kConvertCheckOption));
    app.add_flag("--strict", options.strict, Text(kConvertStrictOption));
    long long maxErrors = kCheckListLimit;
    CLI::Option* maxErrorsOption =
        app.add_option("--max-errors", maxErrors, Text(kConvertMaxErrorsOption))->type_name("N");
    long long jobs = 0;
    CLI::Option* jobsOption = app.add_option("--jobs", jobs, Text(kConvertJobsOption))->type_name("N");

    try {
        app.parse(argc, argv);
        // The arguments, in order: SETTINGS INPUT OUTPUT, with --check SETTINGS INPUT, or with
        // --detect INPUT NEW_SETTINGS.
        const char* names[] = {"SETTINGS", "INPUT", "OUTPUT"};
        const char* detectNames[] = {"INPUT", "NEW_SETTINGS"};
        const int given = static_cast<int>(app.count("SETTINGS") + app.count("INPUT") + app.count("OUTPUT"));
        if (!check && maxErrorsOption->count() > 0) throw CLI::RequiresError("--max-errors", "--check");
        if (maxErrors < 0) throw CLI::ValidationError("--max-errors", Text(kConvertMaxErrorsNegative));
        if (jobsOption->count() > 0 && jobs < 1) throw CLI::ValidationError("--jobs", Text(kConvertJobsTooFew));
        options.jobs = static_cast<int>(std::min<long long>(jobs, 1 << 20));
        if (check) {
            if (options.summary) throw CLI::ExcludesError("--check", "--summary");
            if (detect) throw CLI::ExcludesError("--check", "--detect");
            if (given < 2) throw CLI::RequiredError(names[given]);
            if (given > 2) throw CLI::ExtrasError({options.output});
            return RunConvertCheck({options.settingsPath, options.input, static_cast<std::size_t>(maxErrors),
                                    StandardErrorIsTerminal(), options.jobs, options.strict},
                                   std::cout, std::cerr);
        }
        if (detect) {
            if (options.summary) throw CLI::ExcludesError("--detect", "--summary");
            if (jobsOption->count() > 0) throw CLI::ExcludesError("--detect", "--jobs");
            if (options.strict) throw CLI::ExcludesError("--detect", "--strict");
            if (given < 2) throw CLI::RequiredError(detectNames[given]);
            if (given > 2) throw CLI::ExtrasError({options.output});
            return RunDetectCommand({options.settingsPath, options.input}, std::cout, std::cerr);
        }
        if (given < 3) throw CLI::RequiredError(names[given]);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : kExitOtherFailure;
    }
    options.terminalProgress = StandardErrorIsTerminal();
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
