#ifndef TALLYFORM_TESTS_CLI_CONVERTERRUN_H
#define TALLYFORM_TESTS_CLI_CONVERTERRUN_H

#include <string>
#include <vector>

#include "tests/support/TestFiles.h"

// What one run of the built tallyform-convert did.
struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the built tallyform-convert with the given arguments, its output kept in files of `dir`.
CommandRun RunBinary(const TempDir& dir, const std::vector<std::string>& args);

// The same, run by bash with `redirection` in place of the file that keeps its standard output (a
// pipeline's status is the program's); `out` is empty.
CommandRun RunBinaryInto(const TempDir& dir, const std::vector<std::string>& args, const std::string& redirection);

// A settings file: the responses rows given (the rest 0), a file row, no lists, variant 12.
std::string SettingsText(std::vector<std::string> rows, const std::string& fileRow, const std::string& variant = "12");

// Plot, species and DBH from fields 1 to 3 of a delimited file with one header line.
extern const std::vector<std::string> kThreeFields;

#endif
