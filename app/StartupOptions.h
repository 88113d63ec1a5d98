#ifndef TALLYFORM_APP_STARTUPOPTIONS_H
#define TALLYFORM_APP_STARTUPOPTIONS_H

#include <string>
#include <vector>

// What the desktop program's command line asks for, read before any window exists, so that
// --help and --version need no display and a wrong line is refused in words, never by an abort.
struct DesktopStartup {
    enum class Kind { Run, Help, Version, HelpFile, Refused };
    Kind kind = Kind::Run;
    std::string settingsFile;  // of Run: the settings file to open, or empty
    std::string problem;       // of Refused: why, in plain words
};

// Reads the arguments after the program's name (Qt's own options already taken out). An option
// is --help (-h), --version or --help-file, alone; "--" ends the options; one settings file at most.
DesktopStartup ReadDesktopStartup(const std::vector<std::string>& arguments);

// Whether a window can be shown: a display is named (DISPLAY, WAYLAND_DISPLAY), Qt is told which
// platform to use (QT_QPA_PLATFORM), or the line names one (-platform).
bool DisplayAvailable(const std::vector<std::string>& arguments);

#endif
