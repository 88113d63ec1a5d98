/*
 * Runs the built program through the shell, with its output streams redirected to files, and hands
 * back its exit status and what those files hold. The files have fixed names, so a second run in
 * the same directory replaces the first one's. It also composes settings files for such runs.
 */
#include "tests/cli/ConverterRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

namespace {

// A quote inside the argument closes the quoted part, is added escaped, and opens a new one: it's
// becomes 'it'\''s'.
std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

namespace {

// The command line of the built program with `args`, its standard error kept in a file of `dir`.
std::string CommandLine(const TempDir& dir, const std::vector<std::string>& args) {
    std::string command = Quoted(TALLYFORM_CONVERT);
    for (const std::string& arg : args) command.append(" ").append(Quoted(arg));
    return command + " 2>" + Quoted(dir.File("stderr")) + " </dev/null";
}

int Run(const std::string& command) {
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw)) << command;
    return WEXITSTATUS(raw);
}

}  // namespace

CommandRun RunBinary(const TempDir& dir, const std::vector<std::string>& args) {
    const int status = Run(CommandLine(dir, args) + " >" + Quoted(dir.File("stdout")));
    return {status, ReadBytes(dir.File("stdout")), ReadBytes(dir.File("stderr"))};
}

CommandRun RunBinaryInto(const TempDir& dir, const std::vector<std::string>& args, const std::string& redirection) {
    // The command is quoted a second time because two shells read it in turn. Without pipefail, a
    // later command's success would hide the program's failure.
    const int status = Run("bash -c " + Quoted("set -o pipefail; " + CommandLine(dir, args) + " " + redirection));
    return {status, "", ReadBytes(dir.File("stderr"))};
}

std::string SettingsText(std::vector<std::string> rows, const std::string& fileRow, const std::string& variant) {
    rows.resize(19, "0,0,0,0,0");
    std::string text = "responses\r\n";
    for (const std::string& row : rows) text += row + "\r\n";
    text += fileRow + "\r\nstatus codes\r\n\r\n\r\n\r\nvalue classes\r\n\r\n\r\n\r\n\r\nvariant\r\n" + variant +
            "\r\nspecies codes\r\n";
    // These empty rows bring the file to 151 lines: 33 up to the species heading, then 118.
    for (int row = 0; row < 118; ++row) text += "\r\n";
    return text;
}

const std::vector<std::string> kThreeFields = {"1,1,0,0,0", "0,0,0,0,0", "0,0,0,0,0",
                                               "0,0,0,0,0", "1,2,0,0,0", "1,3,0,0,0"};
