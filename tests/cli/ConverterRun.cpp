#include "cli/ConverterRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

namespace {

std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

CommandRun RunBinary(const TempDir& dir, const std::vector<std::string>& args) {
    std::string command = Quoted(TALLYFORM_CONVERT);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    command += " >" + Quoted(dir.File("stdout")) + " 2>" + Quoted(dir.File("stderr")) + " </dev/null";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw)) << command;
    return {WEXITSTATUS(raw), ReadBytes(dir.File("stdout")), ReadBytes(dir.File("stderr"))};
}
