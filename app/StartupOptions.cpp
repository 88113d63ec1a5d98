/*
 * Sorts the command line into a run, an information request or a refusal, and checks separately
 * for a display. ReadDesktopStartup goes through the arguments once and returns at the first one
 * it must refuse. DisplayAvailable looks at the environment first, then at the arguments, which
 * must still hold Qt's own options.
 */
#include "app/StartupOptions.h"

#include <cstdlib>

#include "text/StringTable.h"

namespace {

DesktopStartup Refused(std::string problem) {
    DesktopStartup startup;
    startup.kind = DesktopStartup::Kind::Refused;
    startup.problem = std::move(problem);
    return startup;
}

// A lone "-" and an empty argument are not options, so both count as the settings file.
bool IsOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

}  // namespace

DesktopStartup ReadDesktopStartup(const std::vector<std::string>& arguments) {
    DesktopStartup startup;
    bool optionsEnded = false, fileGiven = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !IsOption(argument)) {
            if (fileGiven) return Refused(FormatResourceString(kUsageExtraArgument, {argument}));
            startup.settingsFile = argument;
            // Kept apart from settingsFile, since an empty argument also uses up the one file
            // allowed.
            fileGiven = true;
            continue;
        }
        const DesktopStartup::Kind kind = argument == "--help" || argument == "-h" ? DesktopStartup::Kind::Help
                                          : argument == "--version"                ? DesktopStartup::Kind::Version
                                          : argument == "--help-file"              ? DesktopStartup::Kind::HelpFile
                                                                                   : DesktopStartup::Kind::Refused;
        // Refused doubles as the mark of an option that matched no name.
        if (kind == DesktopStartup::Kind::Refused)
            return Refused(FormatResourceString(kDesktopUnknownOption, {argument}));
        // Counts the whole line, so "--help a" and "a --help" are both refused, whichever comes
        // first.
        if (arguments.size() != 1) return Refused(FormatResourceString(kUsageTakesNothingElse, {argument}));
        startup.kind = kind;
    }
    return startup;
}

bool DisplayAvailable(const std::vector<std::string>& arguments) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty text counts as not set.
        if (value != nullptr && *value != '\0') return true;
    }
    for (const std::string& argument : arguments) {
        if (argument == "-platform" || argument.starts_with("-platform=")) return true;
    }
    return false;
}
