#ifndef TALLYFORM_TESTS_CLI_CONVERTERRUN_H
#define TALLYFORM_TESTS_CLI_CONVERTERRUN_H

#include <string>
#include <vector>

#include "TestFiles.h"

// What one run of the built tallyform-convert did.
struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the built tallyform-convert with the given arguments, its output kept in files of `dir`.
CommandRun RunBinary(const TempDir& dir, const std::vector<std::string>& args);

#endif
