/*
 * Checks the progress line in two ways. The first tests pass made-up times to Show and collect the
 * output in a string, so the timing rules are tested without waiting. The last one runs the built
 * converter on input that arrives slowly, once on a pseudo-terminal and once with standard error
 * in a file. The sequence that recurs in the expected texts, a carriage return and ESC [ K,
 * returns to the start of the line and erases it.
 */
#include "cli/TerminalProgress.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestFiles.h"
#include "tests/cli/ConverterRun.h"

namespace {

using namespace std::chrono_literals;

// The width is supplied through a function, so the tests need no real terminal. A width of 20
// leaves room for 19 characters.
int NarrowTerminal() { return 20; }
// Zero stands for a width that cannot be told; the line is then drawn uncut.
int UnknownWidth() { return 0; }

TEST(TerminalProgressTest, DrawsAfterASecondAtMostTenTimesASecondAndClearsItsLine) {
    TreeDataConverter converter;
    std::ostringstream err;
    const auto start = TerminalProgress::Clock::now();
    {
        TerminalProgress progress(&converter, err, true, UnknownWidth);
        // The three numbers are the records so far, the input read and the input's total: 25 of
        // 100 prints as 25%.
        progress.Show({16384, 10, 100}, start + 500ms);  // too soon
        EXPECT_EQ(err.str(), "");
        progress.Show({32768, 25, 100}, start + 1100ms);
        EXPECT_EQ(err.str(), "\r\x1b[KRecords processed: 32768 (25% of the input read)");
        progress.Show({49152, 30, 100}, start + 1150ms);  // within a tenth of a second of the last
        // This comes 200 ms after the last line drawn, so it is due. A total of 0 leaves no
        // percentage to work out, and the part in brackets is omitted.
        progress.Show({65536, 0, 0}, start + 1300ms);
        EXPECT_EQ(err.str(),
                  "\r\x1b[KRecords processed: 32768 (25% of the input read)\r\x1b[KRecords processed: 65536");
        progress.Clear();
        EXPECT_EQ(err.str().substr(err.str().size() - 4), "\r\x1b[K");
    }
    const std::string cleared = err.str();
    {
        // Cleared once only, and nothing at all when standard error is not a terminal.
        TerminalProgress progress(&converter, err, false);
        // Five seconds is well past the quiet first second, so only the false flag keeps this
        // silent.
        progress.Show({16384, 10, 100}, start + 5s);
    }
    EXPECT_EQ(err.str(), cleared);
}

// On a terminal narrower than the line, every redraw stays on one line: the text is cut to fit.
TEST(TerminalProgressTest, TheLineIsCutToTheTerminalsWidth) {
    TreeDataConverter converter;
    std::ostringstream err;
    const auto start = TerminalProgress::Clock::now();
    {
        TerminalProgress progress(&converter, err, true, NarrowTerminal);
        progress.Show({32768, 25, 100}, start + 1100ms);
        progress.Show({65536, 50, 100}, start + 1300ms);
    }
    // "Records processed: " is exactly 19 characters, so both counts are cut off and the two draws
    // look alike. The last clear comes from the destructor at the end of the block.
    EXPECT_EQ(err.str(), "\r\x1b[KRecords processed: \r\x1b[KRecords processed: \r\x1b[K");
    // The text has 20 characters and one column stays free: width 21 shows it whole, width 20
    // drops the 1, and width 1 leaves nothing.
    EXPECT_EQ(TerminalProgress::Fitted("Records processed: 1", 21), "Records processed: 1");
    EXPECT_EQ(TerminalProgress::Fitted("Records processed: 1", 20), "Records processed: ");
    EXPECT_EQ(TerminalProgress::Fitted("Records processed: 1", 1), "");
    std::ostringstream unknown;
    {
        TerminalProgress progress(&converter, unknown, true, UnknownWidth);
        progress.Show({32768, 25, 100}, start + 1100ms);
    }
    EXPECT_EQ(unknown.str(), "\r\x1b[KRecords processed: 32768 (25% of the input read)\r\x1b[K");
}

// Runs the built converter on an input fed through a FIFO: half of it, a pause longer than the
// quiet start, the other half. Its standard error is a pseudo-terminal, or a file.
std::string RunSlowConversion(bool onTerminal, int* status) {
    TempDir dir;
    const std::string settings = dir.Write("three.fmt", SettingsText(kThreeFields, "0,1,1,0,0"));
    const std::string fifo = dir.File("in.fifo");
    EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string output = dir.File("out.grm");
    const std::string errFile = dir.File("stderr");
    std::vector<std::string> args = {TALLYFORM_CONVERT, settings, fifo, output};

    int master = -1;
    // forkpty makes the terminal the child's standard input, output and error, and master is the
    // parent's end of it. With plain fork master stays -1, which later tells the reader there is
    // nothing to read.
    const pid_t child = onTerminal ? forkpty(&master, nullptr, nullptr, nullptr) : fork();
    if (child == 0) {
        if (!onTerminal) {
            const int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(fd, STDERR_FILENO);
            dup2(fd, STDOUT_FILENO);
        }
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv fails. _exit skips the destructors and exit handlers that the
        // child copied from the test process.
        _exit(127);
    }
    EXPECT_GT(child, 0);

    std::string seen;
    // Drains the terminal while the parent is busy writing; a full terminal buffer would block the
    // converter, and then the parent too. The loop ends when read fails for a reason other than an
    // interruption, as it does once the child's side is closed.
    std::thread reader([&] {
        if (master < 0) return;
        char buffer[4096];
        for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);) {
            if (n > 0) seen.append(buffer, static_cast<size_t>(n));
        }
    });
    // Opening a FIFO for writing waits until the converter has opened it for reading.
    const int in = open(fifo.c_str(), O_WRONLY);
    std::string half = "header\n";
    for (int i = 0; i < 20000; ++i) half += "1,DF,10\n";
    EXPECT_EQ(write(in, half.data(), half.size()), static_cast<ssize_t>(half.size()));
    std::this_thread::sleep_for(1300ms);
    // Removes the 7 bytes of "header\n", so the second half brings 20000 more records and no
    // second header. Record 32768 therefore arrives after the pause, when drawing is allowed.
    half.erase(0, 7);
    EXPECT_EQ(write(in, half.data(), half.size()), static_cast<ssize_t>(half.size()));
    // Closing the only writer gives the converter its end of input; without it the wait below
    // would not end.
    close(in);

    int raw = 0;
    waitpid(child, &raw, 0);
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // The reader must finish before seen is returned and before master is closed under it.
    reader.join();
    if (master >= 0) close(master);
    return onTerminal ? seen : ReadBytes(errFile);
}

TEST(TerminalProgressTest, ALongRunShowsProgressOnATerminalOnly) {
    int status = -1;
    const std::string terminal = RunSlowConversion(true, &status);
    EXPECT_EQ(status, 0) << terminal;
    const size_t drawn = terminal.find("\r\x1b[KRecords processed: 32768");
    EXPECT_NE(drawn, std::string::npos) << terminal;
    // Cleared before the closing message, which starts the line.
    const size_t closing = terminal.find("Processing Complete: wrote 40000 records");
    ASSERT_NE(closing, std::string::npos) << terminal;
    EXPECT_GT(closing, drawn);
    // The four characters before the closing message are the clearing sequence itself.
    EXPECT_EQ(terminal.substr(closing - 4, 4), "\r\x1b[K");

    const std::string file = RunSlowConversion(false, &status);
    EXPECT_EQ(status, 0) << file;
    EXPECT_EQ(file.find("Records processed"), std::string::npos) << file;
    EXPECT_EQ(file.find('\x1b'), std::string::npos) << file;
    EXPECT_NE(file.find("Processing Complete: wrote 40000 records"), std::string::npos) << file;
}

}  // namespace
