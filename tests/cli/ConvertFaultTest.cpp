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

#include <algorithm>
#include <chrono>
#include <cstdlib>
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
    int status = 0;   // as waitpid gives it
    long peakKb = 0;  // the program's largest resident set, when measured
    std::string err;  // what it wrote to standard error
};

// How the program is started: as the test's child (whose pid() is the program's own, to be sent
// signals), or from the peak memory launcher, so that its peak memory is its own whatever the
// test's process held before (a forked child's peak starts from its parent's).
enum class Start { Direct, MeasuringPeak };

// tallyform-convert started with `args`; `prepare` runs in the child before the program starts
// (to set limits); standard input comes from `input` (or /dev/null), standard error goes to a file.
class Converter {
public:
    Converter(const TempDir& dir, const std::vector<std::string>& args, const std::function<void()>& prepare = {},
              int input = -1, Start start = Start::Direct)
        : errPath_(dir.File("stderr")), peakPath_(start == Start::MeasuringPeak ? dir.File("peak") : std::string()) {
        std::vector<std::string> words;
        if (!peakPath_.empty()) words = {TALLYFORM_PEAK_MEMORY_LAUNCHER, peakPath_};
        words.push_back(TALLYFORM_CONVERT);
        words.insert(words.end(), args.begin(), args.end());
        if (!peakPath_.empty()) unlink(peakPath_.c_str());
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
        EXPECT_EQ(waitpid(pid_, &finished.status, 0), pid_);
        if (!peakPath_.empty()) {
            const std::string peak = ReadBytes(peakPath_);
            EXPECT_FALSE(peak.empty()) << "the launcher told no peak";
            finished.peakKb = std::atol(peak.c_str());
        }
        finished.err = ReadBytes(errPath_);
        return finished;
    }

private:
    std::string errPath_;
    std::string peakPath_;  // where the launcher writes the peak, when measured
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
            format == Delimited
                ? DelimitedForm("", "", {TreeAttribute::PlotId, TreeAttribute::SpeciesCode, TreeAttribute::Dbh})
                : ColumnForm(
                      "", "",
                      {{TreeAttribute::PlotId, 1, 4}, {TreeAttribute::SpeciesCode, 5, 6}, {TreeAttribute::Dbh, 7, 11}});
        TreeDataConverter converter;
        CopyFormToResponses(form, &converter.responses());
        const std::string path = dir_.File(format == Delimited ? "delimited.fmt" : "columns.fmt");
        EXPECT_TRUE(converter.SaveSettings(path).ok);
        return path;
    }

    std::string Output() const { return dir_.Write("out.grm", kOldOutput); }

    TempDir dir_;
};

// The file that the run `pid` writes its records to in `dir` (whether or not it has a name yet), as
// its name under /proc; empty until it has one open.
std::string OutputBeingWritten(pid_t pid, const TempDir& dir) {
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const std::string& fd : FileNames(fds)) {
        char link[4096];
        const ssize_t length = readlink((fds + "/" + fd).c_str(), link, sizeof link);
        if (length <= 0) continue;
        const std::string target(link, static_cast<size_t>(length));
        if (target.rfind(dir.path() + "/", 0) == 0 && target.find("stderr") == std::string::npos &&
            target.find("input") == std::string::npos) {
            return fds + "/" + fd;
        }
    }
    return {};
}

// Sent any signal while it waits for more of its input, with records written to its temporary
// file: the old output is whole and no temporary file is left, not even by SIGKILL (the temporary
// file has no name until the commit). SIGXFSZ is ignored, and the run goes on to its end.
TEST_F(ConvertFaultTest, KilledPartWayTheOldOutputSurvivesWholeAndNothingIsLeft) {
    const std::string settings = Settings();
    for (const int signalNumber :
         {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPWR, SIGVTALRM, SIGXCPU, SIGKILL, SIGXFSZ}) {
        SCOPED_TRACE(strsignal(signalNumber));
        const std::string fifo = dir_.File("input.csv");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const std::string output = Output();
        Converter run(dir_, {settings, fifo, output}, [] {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
        });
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
        std::string temporary;
        for (int k = 0; k < 500 && temporary.empty(); ++k) {
            temporary = OutputBeingWritten(run.pid(), dir_);
            if (temporary.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_FALSE(temporary.empty());
        ASSERT_TRUE(WaitForSize(temporary, 1));
        kill(run.pid(), signalNumber);
        if (signalNumber == SIGXFSZ) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        close(writer);
        const Finished finished = run.Wait();
        if (signalNumber == SIGXFSZ) {
            EXPECT_TRUE(ExitedWith(finished, kExitConverted)) << finished.status << finished.err;
            EXPECT_EQ(ReadBytes(output).size(), 20000u * 49 + 20000u * 2);
        } else {
            EXPECT_TRUE(WIFSIGNALED(finished.status) && WTERMSIG(finished.status) == signalNumber) << finished.status;
            EXPECT_EQ(ReadBytes(output), kOldOutput);
        }
        EXPECT_EQ(TemporaryFiles(dir_), std::vector<std::string>());
        std::remove(fifo.c_str());
    }
}

// A CPU time limit (`ulimit -t`) ends a run that reads without end (a line of NUL bytes that never
// ends, from /dev/zero) by SIGXCPU: the old output is whole and no temporary file is left.
TEST_F(ConvertFaultTest, ACpuTimeLimitLeavesNoTemporaryFile) {
    const std::string output = Output();
    Converter run(dir_, {Settings(), "/dev/zero", output}, [] {
        const rlimit cpu{1, 2}, noCore{0, 0};
        setrlimit(RLIMIT_CPU, &cpu);
        setrlimit(RLIMIT_CORE, &noCore);
    });
    const Finished finished = run.Wait();
    EXPECT_TRUE(WIFSIGNALED(finished.status) && WTERMSIG(finished.status) == SIGXCPU) << finished.status;
    EXPECT_EQ(ReadBytes(output), kOldOutput);
    EXPECT_EQ(TemporaryFiles(dir_), std::vector<std::string>());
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
    Converter piped(dir_, {Settings(), "/dev/stdin", output}, {}, pipeEnds[0], Start::MeasuringPeak);
    close(pipeEnds[0]);
    const std::string block(1 << 20, 'x');
    std::string head = "1,DF,10,";
    ASSERT_EQ(write(pipeEnds[1], head.data(), head.size()), static_cast<ssize_t>(head.size()));
    for (int k = 0; k < 200; ++k)
        ASSERT_EQ(write(pipeEnds[1], block.data(), block.size()), static_cast<ssize_t>(block.size()));
    const std::string tail = "\n2,WP,11.5\n";
    ASSERT_EQ(write(pipeEnds[1], tail.data(), tail.size()), static_cast<ssize_t>(tail.size()));
    close(pipeEnds[1]);
    Finished finished = piped.Wait();
    EXPECT_TRUE(ExitedWith(finished, kExitConverted)) << finished.err;
    EXPECT_EQ(ReadBytes(output), "   1  11.00001DF 10.0" + std::string(27, ' ') + "0\r\n" + "   2  21.00001WP 11.5" +
                                     std::string(27, ' ') + "0\r\n");
    std::printf("a line of 200 MB through a pipe: peak memory %ld KB\n", finished.peakKb);
    if (!kSanitized) {
        EXPECT_LE(finished.peakKb, kPeakMemoryLimitKb);
    }

    const std::string nuls = dir_.File("nuls.csv");
    MakeSparse(nuls, off_t{1} << 30);
    for (const int format : {Delimited, ColumnFormatted}) {
        Converter run(dir_, {Settings(format), nuls, output}, {}, -1, Start::MeasuringPeak);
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
    Converter accepted(dir_, {longTail, input, output}, {}, -1, Start::MeasuringPeak);
    Finished finished = accepted.Wait();
    EXPECT_TRUE(ExitedWith(finished, kExitConverted)) << finished.err;
    if (!kSanitized) {
        EXPECT_LE(finished.peakKb, kPeakMemoryLimitKb);
    }

    const std::string longList = dir_.File("long-list.fmt");
    size_t firstSpeciesLine = 0;
    for (int line = 0; line < 33; ++line) firstSpeciesLine = good.find('\n', firstSpeciesLine) + 1;
    MakeSparse(longList, off_t{1} << 30, good.substr(0, firstSpeciesLine));
    Converter rejected(dir_, {longList, input, output}, {}, -1, Start::MeasuringPeak);
    finished = rejected.Wait();
    EXPECT_TRUE(ExitedWith(finished, kExitOtherFailure)) << finished.status;
    EXPECT_NE(finished.err.find("Invalid settings file"), std::string::npos) << finished.err;
    if (!kSanitized) {
        EXPECT_LE(finished.peakKb, kPeakMemoryLimitKb);
    }
}

// --check listing every failing line of a file of a million lines, on two threads: the lines are
// written as they are found, so the list takes no memory, and what is written is the list the
// check always gave.
TEST_F(ConvertFaultTest, ListingEveryFailingLineTakesBoundedMemory) {
    constexpr long kLines = 1000000;
    std::string inventory;
    inventory.reserve(kLines * 10);
    for (long k = 0; k < kLines; ++k) inventory += "1,DF,5000\n";
    const std::string input = dir_.Write("many.csv", inventory);
    inventory.clear();
    inventory.shrink_to_fit();
    Converter run(dir_, {"--check", "--max-errors", "100000000", "--jobs", "2", Settings(), input});
    const Finished finished = run.Wait();
    EXPECT_TRUE(ExitedWith(finished, kExitRecordFailed)) << finished.status;
    const auto listed = [&](long line) {
        return input + ":" + std::to_string(line) +
               ": error processing dbh: field text \"5000\". A DBH of 5000.0 inches is not below 1000 inches: check "
               "the DBH units.\n";
    };
    EXPECT_EQ(finished.err.substr(0, listed(1).size() + listed(2).size()), listed(1) + listed(2));
    EXPECT_EQ(std::count(finished.err.begin(), finished.err.end(), '\n'), kLines + 1);
    const std::string end = listed(kLines - 1) + listed(kLines) + "1000000 of 1000000 records would fail\n";
    EXPECT_EQ(finished.err.substr(finished.err.size() - std::min(end.size(), finished.err.size())), end);
    std::printf("every one of a million failing lines listed: peak memory %ld KB\n", finished.peakKb);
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
            EXPECT_EQ(finished.err,
                      "tallyform-convert: out of memory; the output file is complete, what was to "
                      "follow it is not\n")
                << limit;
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
