#ifndef TALLYFORM_CLI_DETECTCOMMAND_H
#define TALLYFORM_CLI_DETECTCOMMAND_H

#include <ostream>
#include <string>

// Describes a delimited inventory file from the column names of its first line: writes a new
// settings file with the proposed mapping and prints, column by column, what each column was taken
// for and which columns were left alone. Returns kExitConverted when columns name both the species
// code and the DBH and the file was written; kExitOtherFailure otherwise, and then no file is
// written. A file that already has the settings file's name is never replaced.
struct DetectOptions {
    std::string input, newSettings;
};
int RunDetectCommand(const DetectOptions& options, std::ostream& out, std::ostream& err);

#endif
