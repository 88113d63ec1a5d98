// Faults of a whole tallyform-convert process, caused for real on the built program: killed part
// way, limited in file size or in memory, given a line of 200 MB or a gigabyte without a line end.
// The old output always survives whole, the program says what happened, and its memory stays
// within 16 MB whatever the input.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestFiles.h"
#include "tests/support/TestForms.h"
#include "cli/ConvertCommand.h"
#include "engine/TreeDataConverter.h"
#include "settings/FormSettings.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // the sanitizer's own memory hides the program's
#else
constexpr bool kSanitized = false;
#endif

constexpr long kPeakMemoryLimitKb = 16 * 1024;
constexpr char kOldOutput[] = "old records\r\n";

struct Finished {
    int status = 0;     // as waitpid gives it
    long peakKb = 0;    // the child's largest resident set
    std::string err;    // what it wrote to standard error
};

// tallyform-convert started with `args`; `prepare` runs in the child before the program starts
// (to set limits); standard input comes from `input` (or /dev/null), standard error goes to a file.
class Converter {
public:
    Converter(const TempDir& dir, const std::vector<std::string>& args, const std::function<void()>& prepare = {},
              int input = -1)
        : errPath_(dir.File("stderr")) {
        std::vector<std::string> words = {TALLYFORM_CONVERT};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ != 0) return;
        if (prepare) prepare();
        const int in = input >= 0 ? input : open("/dev/null", O_RDONLY);
        const int err = open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int out = open("/dev/null", O_WRONLY);
        if (in < 0 || err < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
        close_range(3, ~0u, 0);  // the test's own ends of pipes, so that the program sees their end
        execv(argv[0], argv.data());
        _exit(127);
    }

    pid_t pid() const { return pid_; }

    Finished Wait() {
        Finished finished;
        rusage usage{};
        EXPECT_EQ(wait4(pid_, &finished.status, 0, &usage), pid_);
        finished.peakKb = usage.ru_maxrss;
        finished.err = ReadBytes(errPath_);
        return finished;
    }

private:
    std::string errPath_;
    pid_t pid_ = -1;
};

bool ExitedWith(const Finished& finished, int code) {
    return WIFEXITED(finished.status) && WEXITSTATUS(finished.status) == code;
}

// Waits until `path` holds at least `bytes` bytes; false after five seconds.
bool WaitForSize(const std::string& path, off_t bytes) {
    for (int k = 0; k < 500; ++k) {
        struct stat info;
        if (stat(path.c_str(), &info) == 0 && info.st_size >= bytes) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The temporary files beside the output, while a run writes it.
std::vector<std::string> TemporaryFiles(const TempDir& dir) {
    std::vector<std::string> found;
    for (const std::string& name : FileNames(dir.path())) {
        if (name.rfind("out.grm.", 0) == 0) found.push_back(name);
    }
    return found;
}

// Makes a file of `size` bytes that are all NUL without writing them (a sparse file).
void MakeSparse(const std::string& path, off_t size, std::string_view start = {}) {
    WriteBytes(path, start);
    ASSERT_EQ(truncate(path.c_str(), size), 0);
}

class ConvertFaultTest : public ::testing::Test {
protected:
    // A settings file for a delimited inventory without header lines: plot, species, DBH in fields
    // 1 to 3; or, column formatted, in columns 1-4, 5-6 and 7-11.
    std::string Settings(int format = Delimited) const {
        const FormSettings form =
            format == Delimited ? DelimitedForm("", "", {TreeAttribute::PlotId, TreeAttribute::SpeciesCode, TreeAttribute::Dbh})
                                : ColumnForm("", "", {{TreeAttribute::PlotId, 1, 4}, {TreeAttribute::SpeciesCode, 5, 6},
                                                      {TreeAttribute::Dbh, 7, 11}});
        TreeDataConverter converter;
        CopyFormToResponses(form, &converter.responses());
        const std::string path = dir_.File(format == Delimited ? "delimited.fmt" : "columns.fmt");
        EXPECT_TRUE(converter.SaveSettings(path).ok);
        return path;
    }

    std::string Output() const { return dir_.Write("out.grm", kOldOutput); }

    TempDir dir_;
};

// Killed while it waits for more of its input, with records written to the temporary file: the
// old output is whole, and only SIGKILL, which no program can answer, leaves the temporary file.
TEST_F(ConvertFaultTest, KilledPartWayTheOldOutputSurvivesWhole) {
    const std::string settings = Settings();
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(strsignal(signalNumber));
        const std::string fifo = dir_.File("input.csv");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const std::string output = Output();
        Converter run(dir_, {settings, fifo, output});
        int writer = -1;
        for (int k = 0; k < 500 && writer < 0; ++k) {  // once the program has the pipe open
            writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_GE(writer, 0);
        fcntl(writer, F_SETFL, 0);
        std::string lines;
        for (int k = 0; k < 20000; ++k) lines += "1,DF,10\n";
        ASSERT_EQ(write(writer, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
        // Part of the records are in the temporary file: the program is in the middle of its run.
        std::vector<std::string> temporary;
        for (int k = 0; k < 500 && temporary.empty(); ++k) {
            temporary = TemporaryFiles(dir_);
            if (temporary.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(temporary.size(), 1u);
        ASSERT_TRUE(WaitForSize(dir_.File(temporary[0]), 1));
        kill(run.pid(), signalNumber);
        const Finished finished = run.Wait();
        close(writer);
        EXPECT_TRUE(WIFSIGNALED(finished.status) && WTERMSIG(finished.status) == signalNumber) << finished.status;
        EXPECT_EQ(ReadBytes(output), kOldOutput);
        EXPECT_EQ(TemporaryFiles(dir_).size(), signalNumber == SIGKILL ? 1u : 0u);
        for (const std::string& left : TemporaryFiles(dir_)) std::remove(dir_.File(left).c_str());
        std::remove(fifo.c_str());
    }
}

// Under a file size limit (a full disk as the program sees it) the write fails as any write
// error: exit status 2 and the reason, instead of death by SIGXFSZ.
TEST_F(ConvertFaultTest, AFileSizeLimitIsAnOrdinaryWriteError) {
    std::string inventory;
    for (int k = 0; k < 5000; ++k) inventory += "1,DF,10\n";
    const std::string input = dir_.Write("in.csv", inventory);
    const std::string output = Output();
    Converter run(dir_, {Settings(), input, output}, [] {
        const rlimit limit{65536, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    const Finished finished = run.Wait();
    EXPECT_TRUE(ExitedWith(finished, kExitOtherFailure)) << finished.status;
    EXPECT_NE(finished.err.find("Output Data File could not be written.\n"), std::string::npos) << finished.err;
    EXPECT_NE(finished.err.find("File too large"), std::string::npos) << finished.err;
    EXPECT_EQ(ReadBytes(output), kOldOutput);
    EXPECT_TRUE(TemporaryFiles(dir_).empty());
}

// A record with a 200 MB field, read through a pipe, and a gigabyte of NUL bytes without a line
// end, as one delimited and as one column-formatted record: each converts in a few megabytes.
TEST_F(ConvertFaultTest, AnyLineConvertsInBoundedMemory) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const std::string output = dir_.File("out.grm");
    Converter piped(dir_, {Settings(), "/dev/stdin", output}, {}, pipeEnds[0]);
    close(pipeEnds[0]);
    const std::string block(1 << 20, 'x');
    std::string head = "1,DF,10,";
    ASSERT_EQ(write(pipeEnds[1], head.data(), head.size()), static_cast<ssize_t>(head.size()));
    for (int k = 0; k < 200; ++k) ASSERT_EQ(write(pipeEnds[1], block.data(), block.size()), static_cast<ssize_t>(block.size()));
    const std::string tail = "\n2,WP,11.5\n";
    ASSERT_EQ(write(pipeEnds[1], tail.data(), tail.size()), static_cast<ssize_t>(tail.size()));
    close(pipeEnds[1]);
    Finished finished = piped.Wait();
    EXPECT_TRUE(ExitedWith(finished, kExitConverted)) << finished.err;
    EXPECT_EQ(ReadBytes(output), "   1  11.00001DF 10.0" + std::string(27, ' ') + "0\r\n" +
                                     "   2  21.00001WP 11.5" + std::string(27, ' ') + "0\r\n");
    std::printf("a line of 200 MB through a pipe: peak memory %ld KB\n", finished.peakKb);
    if (!kSanitized) {
        EXPECT_LE(finished.peakKb, kPeakMemoryLimitKb);
    }

    const std::string nuls = dir_.File("nuls.csv");
    MakeSparse(nuls, off_t{1} << 30);
    for (const int format : {Delimited, ColumnFormatted}) {
        Converter run(dir_, {Settings(format), nuls, output});
        finished = run.Wait();
        // One record: one field, or columns whose species code of NUL bytes fails it.
        if (format == Delimited) {
            EXPECT_TRUE(ExitedWith(finished, kExitConverted)) << finished.err;
            EXPECT_EQ(ReadBytes(output).size(), 51u);
        } else {
            EXPECT_TRUE(ExitedWith(finished, kExitRecordFailed)) << finished.err;
            EXPECT_NE(finished.err.find("species code"), std::string::npos) << finished.err;
            EXPECT_EQ(ReadBytes(output).size(), 0u);
        }
        std::printf("1 GB of NUL bytes without a line end (%s): peak memory %ld KB\n",
                    format == Delimited ? "delimited" : "column formatted", finished.peakKb);
        if (!kSanitized) {
        EXPECT_LE(finished.peakKb, kPeakMemoryLimitKb);
    }
    }
}

// A settings file of a gigabyte: after its 151 lines it is not read at all; with a list line of a
// gigabyte it is rejected once the lists pass their limit. Either way in little memory.
TEST_F(ConvertFaultTest, AnySettingsFileIsReadInBoundedMemory) {
    const std::string input = dir_.Write("in.csv", "1,DF,10\n");
    const std::string output = dir_.File("out.grm");
    const std::string good = ReadBytes(Settings());
    const std::string longTail = dir_.File("long-tail.fmt");
    MakeSparse(longTail, off_t{1} << 30, good);
    Converter accepted(dir_, {longTail, input, output});
    Finished finished = accepted.Wait();
    EXPECT_TRUE(ExitedWith(finished, kExitConverted)) << finished.err;
    if (!kSanitized) {
        EXPECT_LE(finished.peakKb, kPeakMemoryLimitKb);
    }

    const std::string longList = dir_.File("long-list.fmt");
    size_t firstSpeciesLine = 0;
    for (int line = 0; line < 33; ++line) firstSpeciesLine = good.find('\n', firstSpeciesLine) + 1;
    MakeSparse(longList, off_t{1} << 30, good.substr(0, firstSpeciesLine));
    Converter rejected(dir_, {longList, input, output});
    finished = rejected.Wait();
    EXPECT_TRUE(ExitedWith(finished, kExitOtherFailure)) << finished.status;
    EXPECT_NE(finished.err.find("Invalid settings file"), std::string::npos) << finished.err;
    if (!kSanitized) {
        EXPECT_LE(finished.peakKb, kPeakMemoryLimitKb);
    }
}

// Memory runs out (a data limit, tried from small upward, so that allocations fail at every stage
// of a run with a summary): never an abort, always exit status 2 and a message. Before the run has
// delivered its output the old output is whole; after, the output is the complete conversion.
TEST_F(ConvertFaultTest, RunningOutOfMemoryIsAMessageAndNothingIsTorn) {
    if (kSanitized) GTEST_SKIP() << "the sanitizer needs more memory than any limit here allows";
    std::string inventory;
    for (int k = 0; k < 20000; ++k) {
        const char code[] = {static_cast<char>('A' + k % 26), static_cast<char>('A' + k / 26 % 26),
                             static_cast<char>('A' + k / 676 % 26), '\0'};
        inventory += std::to_string(k % 9000) + "," + code + ",10\n";
    }
    const std::string input = dir_.Write("in.csv", inventory);
    const std::string settings = Settings();
    Converter unlimited(dir_, {settings, input, dir_.File("complete.grm")});
    ASSERT_TRUE(ExitedWith(unlimited.Wait(), kExitConverted));
    const std::string complete = ReadBytes(dir_.File("complete.grm"));
    const auto limited = [](rlim_t bytes) {
        return [bytes] {
            const rlimit data{bytes, RLIM_INFINITY};
            setrlimit(RLIMIT_DATA, &data);
        };
    };
    // Below some limit not even the C++ run time starts (and --version fails): no program can help that.
    constexpr rlim_t kStep = 32 << 10;
    rlim_t limit = 128 << 10;
    for (; limit < (8 << 20); limit += kStep) {
        Converter version(dir_, {"--version"}, limited(limit));
        if (ExitedWith(version.Wait(), 0)) break;
    }
    int keptOld = 0, delivered = 0, converted = 0;
    for (; limit <= (8 << 20) && converted == 0; limit += kStep) {
        const std::string output = Output();
        Converter run(dir_, {"--summary", settings, input, output}, limited(limit));
        const Finished finished = run.Wait();
        ASSERT_TRUE(WIFEXITED(finished.status)) << limit << ": ended by a signal, " << finished.status;
        const bool same = ReadBytes(output) == kOldOutput, whole = ReadBytes(output) == complete;
        if (ExitedWith(finished, kExitConverted)) {
            EXPECT_TRUE(whole) << limit;
            ++converted;
        } else if (finished.err == "tallyform-convert: out of memory; the output file was left as it was\n") {
            EXPECT_TRUE(same) << limit;
            ++keptOld;
        } else {
            EXPECT_EQ(finished.err, "tallyform-convert: out of memory; the output file is complete, what was to "
                                    "follow it is not\n") << limit;
            EXPECT_TRUE(whole) << limit;
            ++delivered;
        }
        EXPECT_TRUE(ExitedWith(finished, converted ? kExitConverted : kExitOtherFailure)) << limit << finished.err;
        EXPECT_TRUE(TemporaryFiles(dir_).empty()) << limit;
    }
    EXPECT_GT(keptOld, 0);
    EXPECT_EQ(converted, 1);
    std::printf("out of memory before the output was delivered: %d limits, after: %d\n", keptOld, delivered);
}

}  // namespace
