/*
 * Turns argv into a checked request. The reader builds a CLI11 parser from the option table, and
 * the parser stores straight into the invocation's fields. After parsing, help is dealt with, then
 * leftovers, then numbers, then which command the combination of options means. The first refusal
 * ends the reading, so later steps can rely on what the earlier ones let through.
 */
#include "cli/ConverterCommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/CatalogueLists.h"
#include "text/StringTable.h"

namespace {

using Command = ConverterInvocation::Command;

std::string Text(int id) { return std::string(LoadResourceString(id)); }

// The forms of the command line, for the usage line of --help.
class UsageFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App*, std::string name) const override {
        return FormatResourceString(kConvertUsage, {name});
    }
};

// A plain decimal from `least` to `most`: digits only, no sign, no blanks, no other base.
std::optional<long long> WholeNumber(std::string_view text, long long least, long long most) {
    long long value = 0;
    const char* end = text.data() + text.size();
    // The digit test is needed because from_chars would take a leading minus. Leading zeros pass:
    // "007" gives 7. A number too large for long long comes back from from_chars as an error and
    // is refused like one out of range.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < least || value > most) return std::nullopt;
    return value;
}

// The reading of one command line: the parser built from the option table, and the checks of what
// it read.
class CommandLineReader {
public:
    CommandLineReader() : app_(Text(kConvertDescription), "tallyform-convert") {
        app_.formatter(std::make_shared<UsageFormatter>());
        // Removes CLI11's own help flag, which would end parsing with an exception; --help comes
        // from the table as an ordinary flag instead.
        app_.set_help_flag();
        app_.footer(Text(kConvertExitStatus));
        // Unknown options and surplus arguments are kept rather than thrown, so that Read can word
        // the refusal.
        app_.allow_extras(true);
        for (const ConverterOption& option : ConverterOptions()) {
            const std::string names(option.names), help = Text(option.help);
            // The member pointer picks the field of `invocation_.line` that the parser writes to
            // by reference. Names without a dash become positional arguments, filled in the order
            // they are added, so the order of the table matters.
            CLI::Option* added = option.flag != nullptr ? app_.add_flag(names, invocation_.line.*option.flag, help)
                                                        : app_.add_option(names, invocation_.line.*option.value, help);
            if (!option.valueName.empty()) added->type_name(std::string(option.valueName));
            given_.push_back(added);
        }
    }

    ConverterInvocation Read(int argc, const char* const* argv) {
        try {
            app_.parse(argc, argv);
        } catch (const CLI::ArgumentMismatch& e) {
            return Refused(FormatResourceString(kUsageNeedsValue, {ValueOptionNamed(e.what())}));
        } catch (const CLI::ParseError& e) {
            return Refused(e.what());
        }
        if (invocation_.line.help) {
            invocation_.command = Command::Help;
            invocation_.text = app_.help();
            return invocation_;
        }
        for (const std::string& extra : app_.remaining()) {
            // A lone "-" is one character long and so counts as an argument, not as an unknown
            // option.
            if (extra.size() > 1 && extra[0] == '-') return Refused(FormatResourceString(kUsageUnknownOption, {extra}));
            return Refused(FormatResourceString(kUsageExtraArgument, {extra}));
        }
        if (auto problem = CheckNumbers()) return Refused(*problem);
        if (auto problem = ChooseCommand()) return Refused(*problem);
        return invocation_;
    }

private:
    // Asks whether the line held the option, which a value's text alone cannot tell: an empty
    // string could be typed or be the default. A name that is not in the table gives false.
    bool Given(std::string_view name) const {
        for (const CLI::Option* option : given_) {
            if (option->check_name(std::string(name))) return option->count() > 0;
        }
        return false;
    }

    // The value option that a parser's message names.
    static std::string ValueOptionNamed(std::string_view message) {
        // Looks for a table name inside the message, giving for instance "--jobs N"; when none is
        // found the whole message is returned.
        for (const ConverterOption& option : ConverterOptions()) {
            if (!option.valueName.empty() && message.find(option.names) != std::string_view::npos) {
                return std::string(option.names) + " " + std::string(option.valueName);
            }
        }
        return std::string(message);
    }

    std::optional<std::string> CheckNumbers() {
        const CommandLine& line = invocation_.line;
        // Options not given keep their defaults. That is why "--jobs 0" is refused although 0 is
        // the default for one thread a core: the typed range starts at 1.
        if (Given("--jobs")) {
            const auto jobs = WholeNumber(line.jobs, 1, kMostJobs);
            if (!jobs) return NumberRange("--jobs", 1, kMostJobs);
            invocation_.jobs = static_cast<int>(*jobs);
        }
        if (Given("--max-errors")) {
            const auto most = WholeNumber(line.maxErrors, 0, kMostListedErrors);
            if (!most) return NumberRange("--max-errors", 0, kMostListedErrors);
            invocation_.maxErrors = static_cast<std::size_t>(*most);
        }
        if (Given("--list-species")) {
            invocation_.variant = FindVariant(line.listSpecies);
            if (invocation_.variant < 0) return FormatResourceString(kUsageNoSuchVariant, {line.listSpecies});
        }
        return std::nullopt;
    }

    static std::string NumberRange(std::string_view name, long long least, long long most) {
        return FormatResourceString(kUsageWholeNumber, {name, std::to_string(least), std::to_string(most)});
    }

    // Which command the line asks for, or why it asks for none.
    std::optional<std::string> ChooseCommand() {
        // Each bool adds 0 or 1. Positional arguments fill in order, so the sum is also the index
        // of the first one missing.
        const int arguments = Given("SETTINGS") + Given("INPUT") + Given("OUTPUT");
        const char* const commands[] = {"--version", "--list-variants", "--list-species", "--check", "--detect"};
        std::vector<std::string_view> chosen;
        for (const char* command : commands) {
            if (Given(command)) chosen.push_back(command);
        }
        // The two named are the first in the order of `commands`, not of the line: "--detect
        // --check" is answered with --check and --detect.
        if (chosen.size() > 1) return FormatResourceString(kUsageNotTogether, {chosen[0], chosen[1]});
        const std::string_view command = chosen.empty() ? std::string_view() : chosen[0];
        const bool alone = command == "--version" || command == "--list-variants" || command == "--list-species";
        if (alone && (arguments > 0 || Given("--summary") || Given("--jobs") || Given("--max-errors") ||
                      Given("--sheet") || Given("--strict"))) {
            return FormatResourceString(kUsageTakesNothingElse, {command});
        }
        if (Given("--max-errors") && command != "--check") return Text(kUsageMaxErrorsNeedsCheck);
        if ((command == "--check" || command == "--detect") && Given("--summary")) {
            return FormatResourceString(kUsageNotTogether, {command, "--summary"});
        }
        if (command == "--detect" && Given("--jobs"))
            return FormatResourceString(kUsageNotTogether, {command, "--jobs"});
        if (command == "--detect" && Given("--sheet"))
            return FormatResourceString(kUsageNotTogether, {command, "--sheet"});
        if (command == "--detect" && Given("--strict"))
            return FormatResourceString(kUsageNotTogether, {command, "--strict"});

        const char* const convertNames[] = {"SETTINGS", "INPUT", "OUTPUT"};
        const char* const detectNames[] = {"INPUT", "NEW_SETTINGS"};
        // A plain conversion takes 3, --version and the lists 0, --check and --detect 2. For
        // --detect with one argument, 1 < 2 and detectNames[1] reports NEW_SETTINGS.
        const int wanted = command.empty() ? 3 : alone ? 0 : 2;
        if (arguments < wanted) {
            return FormatResourceString(kUsageMissingArgument,
                                        {command == "--detect" ? detectNames[arguments] : convertNames[arguments]});
        }
        // Only --check and --detect can get here with too many, and then with 3 against 2, so the
        // third is the surplus one; a fourth was refused as a leftover.
        if (arguments > wanted) return FormatResourceString(kUsageExtraArgument, {invocation_.line.third});
        invocation_.command = command == "--version"         ? Command::Version
                              : command == "--list-variants" ? Command::ListVariants
                              : command == "--list-species"  ? Command::ListSpecies
                              : command == "--check"         ? Command::Check
                              : command == "--detect"        ? Command::Detect
                                                             : Command::Convert;
        return std::nullopt;
    }

    ConverterInvocation Refused(std::string problem) {
        invocation_.command = Command::Refused;
        invocation_.text = std::move(problem);
        return invocation_;
    }

    // Declared before `app_`, whose options hold references into it; the options that `given_`
    // points to belong to `app_`.
    ConverterInvocation invocation_;
    CLI::App app_;
    std::vector<CLI::Option*> given_;
};

}  // namespace

ConverterInvocation ReadConverterCommandLine(int argc, const char* const* argv) {
    CommandLineReader reader;
    return reader.Read(argc, argv);
}
