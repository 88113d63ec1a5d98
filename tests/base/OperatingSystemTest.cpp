// The system pieces of the core: a replacement file leaves the old file whole until it is
// committed and leaves nothing behind otherwise; an input file waits on pipes without blocking a
// cancel and notices a file cut short; the signal set-up removes temporary files and turns a file
// size limit into a write error.
#include "base/OperatingSystem.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestFiles.h"

namespace {

using Names = std::vector<std::string>;

mode_t ModeOf(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool WriteAll(ReplacementFile* file, std::string_view text) { return file->Write(text.data(), text.size()); }

// Each case with a temporary file that has no name until the commit, and with one that has a name
// from the start, as a file system that cannot make a file without one gets.
class ReplacementFileTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { AllowUnnamedTemporaryFiles(Unnamed()); }
    void TearDown() override { AllowUnnamedTemporaryFiles(true); }
    static bool Unnamed() { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Temporaries, ReplacementFileTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Unnamed" : "Named"; });

TEST_P(ReplacementFileTest, TheOldFileStaysWholeUntilCommit) {
    TempDir dir;
    const std::string path = dir.Write("out.grm", "old\n");
    ReplacementFile file;
    ASSERT_TRUE(file.Open(path, ReplacementFile::OtherFiles::Refuse));
    ASSERT_TRUE(WriteAll(&file, "new records\n"));
    EXPECT_EQ(ReadBytes(path), "old\n");
    // The temporary file beside it, when it has a name.
    ASSERT_EQ(FileNames(dir.path()).size(), Unnamed() ? 1u : 2u);
    ASSERT_TRUE(file.Commit(ReplacementFile::Flush::Durable));
    EXPECT_EQ(ReadBytes(path), "new records\n");
    EXPECT_EQ(FileNames(dir.path()), Names({"out.grm"}));
}

// Tens of megabytes, which the system is asked to write out as they come: every byte arrives, in
// order, and only at the commit.
TEST_P(ReplacementFileTest, ALargeFileWrittenInPiecesArrivesWholeAndOnlyAtCommit) {
    TempDir dir;
    const std::string path = dir.Write("out.grm", "old\n");
    ReplacementFile file;
    ASSERT_TRUE(file.Open(path, ReplacementFile::OtherFiles::Refuse));
    std::string expected;
    std::string piece(100000, ' ');
    for (int n = 0; n < 300; ++n) {
        for (size_t i = 0; i < piece.size(); ++i) piece[i] = static_cast<char>('a' + (n + i) % 26);
        ASSERT_TRUE(WriteAll(&file, piece));
        expected += piece;
    }
    EXPECT_EQ(ReadBytes(path), "old\n");
    ASSERT_TRUE(file.Commit(ReplacementFile::Flush::Cached));
    EXPECT_TRUE(ReadBytes(path) == expected);
}

TEST_P(ReplacementFileTest, WithoutCommitNothingIsLeftAndTheOldFileIsKept) {
    TempDir dir;
    const std::string path = dir.Write("out.grm", "old\n");
    {
        ReplacementFile discarded;
        ASSERT_TRUE(discarded.Open(path, ReplacementFile::OtherFiles::Refuse));
        ASSERT_TRUE(WriteAll(&discarded, "half"));
        discarded.Discard();
        EXPECT_EQ(FileNames(dir.path()), Names({"out.grm"}));
        ReplacementFile dropped;  // destroyed, as when an exception unwinds
        ASSERT_TRUE(dropped.Open(path, ReplacementFile::OtherFiles::Refuse));
        ASSERT_TRUE(WriteAll(&dropped, "half"));
    }
    EXPECT_EQ(FileNames(dir.path()), Names({"out.grm"}));
    EXPECT_EQ(ReadBytes(path), "old\n");
    // A new file that is never committed is never created.
    {
        ReplacementFile never;
        ASSERT_TRUE(never.Open(dir.File("new.grm"), ReplacementFile::OtherFiles::Refuse));
    }
    EXPECT_EQ(FileNames(dir.path()), Names({"out.grm"}));
}

// The file a link names is replaced, and the links stay links; a link to a file that does not
// exist yet creates it.
TEST_P(ReplacementFileTest, SymbolicLinksAreFollowedToTheFileTheyName) {
    TempDir dir;
    const std::string target = dir.Write("target.grm", "old\n");
    ASSERT_EQ(symlink("target.grm", dir.File("near").c_str()), 0);  // relative
    ASSERT_EQ(symlink(dir.File("near").c_str(), dir.File("far").c_str()), 0);
    ASSERT_EQ(symlink("missing.grm", dir.File("dangling").c_str()), 0);
    for (const char* link : {"near", "far", "dangling"}) {
        SCOPED_TRACE(link);
        ReplacementFile file;
        ASSERT_TRUE(file.Open(dir.File(link), ReplacementFile::OtherFiles::Refuse));
        ASSERT_TRUE(WriteAll(&file, std::string("through ") + link));
        ASSERT_TRUE(file.Commit(ReplacementFile::Flush::Durable));
        struct stat info;
        ASSERT_EQ(lstat(dir.File(link).c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode));
        EXPECT_EQ(ReadBytes(dir.File(link)), std::string("through ") + link);
    }
    EXPECT_EQ(ReadBytes(target), "through far");
    EXPECT_EQ(ReadBytes(dir.File("missing.grm")), "through dangling");
    EXPECT_EQ(FileNames(dir.path()), Names({"dangling", "far", "missing.grm", "near", "target.grm"}));
}

// In a folder that anyone may write to and whose sticky bit keeps others from removing their files
// (as /tmp), a link made by another user (here uid 4242, by a child that takes that uid) is not
// followed, as the system's own rule for such folders would not follow it: the file it names stays
// as it was. A link made by this user, or by the folder's owner, is followed.
TEST_P(ReplacementFileTest, ALinkOfAnotherUserInASharedFolderIsNotFollowed) {
    if (!RunningAsRoot()) GTEST_SKIP() << "making a link as another user needs root";
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);  // for the other user to reach the shared folder
    const std::string shared = dir.File("shared");
    ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const std::string victim = dir.Write("victim", "precious\n");
    const auto linkAs = [&](uid_t uid, const std::string& name) {
        const pid_t child = fork();
        if (child == 0) _exit(setuid(uid) == 0 && symlink(victim.c_str(), (shared + "/" + name).c_str()) == 0 ? 0 : 1);
        int status = 0;
        return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    ASSERT_TRUE(linkAs(4242, "planted"));
    ReplacementFile planted;
    EXPECT_FALSE(planted.Open(shared + "/planted", ReplacementFile::OtherFiles::WriteDirectly));
    EXPECT_EQ(planted.error(), "not followed: " + shared + "/planted is a symbolic link in a folder anyone may " +
                                   "write to (" + shared + "), made by neither the folder's owner nor you");
    EXPECT_EQ(ReadBytes(victim), "precious\n");
    EXPECT_EQ(FileNames(shared), Names({"planted"}));

    // The same link, once the folder belongs to its maker, and one of this user's own.
    ASSERT_EQ(chown(shared.c_str(), 4242, 0), 0);
    ASSERT_EQ(symlink(victim.c_str(), (shared + "/own").c_str()), 0);
    for (const char* name : {"planted", "own"}) {
        SCOPED_TRACE(name);
        ReplacementFile file;
        ASSERT_TRUE(file.Open(shared + "/" + name, ReplacementFile::OtherFiles::Refuse)) << file.error();
        ASSERT_TRUE(WriteAll(&file, name) && file.Commit(ReplacementFile::Flush::Cached));
        EXPECT_EQ(ReadBytes(victim), name);
    }
}

// An open file named through /proc (/dev/stdout, /dev/fd/N, /proc/self/fd/N) is written through
// that open file, never replaced: a pipe gets the bytes, and a file opened for appending (as
// `>> all.grm` opens it) keeps what it held and gets them at its end.
TEST_P(ReplacementFileTest, AnOpenFileNamedThroughProcIsWrittenAsItIsOpen) {
    TempDir dir;
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string all = dir.Write("all.grm", "earlier\n");
    const int appending = open(all.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(appending, 0);
    for (const std::string& path :
         {"/proc/self/fd/" + std::to_string(ends[1]), "/dev/fd/" + std::to_string(appending)}) {
        SCOPED_TRACE(path);
        ReplacementFile file;
        ASSERT_TRUE(file.Open(path, ReplacementFile::OtherFiles::WriteDirectly)) << file.error();
        ASSERT_TRUE(WriteAll(&file, "later\n") && file.Commit(ReplacementFile::Flush::Cached)) << file.error();
        ReplacementFile refused;
        EXPECT_FALSE(refused.Open(path, ReplacementFile::OtherFiles::Refuse));
    }
    close(ends[1]);
    close(appending);
    char received[16] = {};
    EXPECT_EQ(read(ends[0], received, sizeof received), 6);
    close(ends[0]);
    EXPECT_STREQ(received, "later\n");
    EXPECT_EQ(ReadBytes(all), "earlier\nlater\n");
    EXPECT_EQ(FileNames(dir.path()), Names({"all.grm"}));
}

TEST_P(ReplacementFileTest, AReplacedFileKeepsItsPermissionBitsAndANewOneGetsTheUsualOnes) {
    TempDir dir;
    for (const mode_t mode : {0600, 0640, 0604, 0755, 0444 | 0200}) {
        SCOPED_TRACE(mode);
        const std::string path = dir.Write("out.grm", "old\n");
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        ReplacementFile file;
        ASSERT_TRUE(file.Open(path, ReplacementFile::OtherFiles::Refuse));
        ASSERT_TRUE(WriteAll(&file, "new\n") && file.Commit(ReplacementFile::Flush::Durable));
        EXPECT_EQ(ModeOf(path), mode);
    }
    const mode_t mask = umask(027);
    ReplacementFile file;
    ASSERT_TRUE(file.Open(dir.File("new.grm"), ReplacementFile::OtherFiles::Refuse));
    ASSERT_TRUE(WriteAll(&file, "new\n") && file.Commit(ReplacementFile::Flush::Durable));
    umask(mask);
    EXPECT_EQ(ModeOf(dir.File("new.grm")), 0640u);
}

// Names of 249 to 255 bytes, the longest a folder allows, also of characters of several bytes.
TEST_P(ReplacementFileTest, TheTemporaryNameKeepsToTheNameLimit) {
    TempDir dir;
    std::string wide;
    while (wide.size() + 2 <= 254) wide += "\xC3\xA9";  // é, two bytes
    for (const std::string& name : {std::string(249, 'a'), std::string(255, 'b'), wide + "x", std::string("s")}) {
        SCOPED_TRACE(name.size());
        const std::string path = dir.Write(name, "old\n");
        ReplacementFile file;
        ASSERT_TRUE(file.Open(path, ReplacementFile::OtherFiles::Refuse)) << file.error();
        ASSERT_TRUE(WriteAll(&file, "new\n") && file.Commit(ReplacementFile::Flush::Durable)) << file.error();
        EXPECT_EQ(ReadBytes(path), "new\n");
        std::remove(path.c_str());
    }
    EXPECT_EQ(FileNames(dir.path()), Names());
}

TEST_P(ReplacementFileTest, APipeIsWrittenDirectlyOrRefused) {
    TempDir dir;
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = ReadBytes(fifo); });
    ReplacementFile file;
    ASSERT_TRUE(file.Open(fifo, ReplacementFile::OtherFiles::WriteDirectly));
    ASSERT_TRUE(WriteAll(&file, std::string(200000, 'r')));  // more than a pipe holds at once
    ASSERT_TRUE(file.Commit(ReplacementFile::Flush::Durable));
    reader.join();
    EXPECT_EQ(received, std::string(200000, 'r'));
    EXPECT_EQ(FileNames(dir.path()), Names({"pipe"}));

    ReplacementFile refused;
    EXPECT_FALSE(refused.Open(fifo, ReplacementFile::OtherFiles::Refuse));
    EXPECT_EQ(refused.error(), "not a regular file");
    ReplacementFile folder;
    EXPECT_FALSE(folder.Open(dir.path(), ReplacementFile::OtherFiles::WriteDirectly));
    EXPECT_EQ(folder.error(), "Is a directory");
}

// A pipe nobody reads: opening it waits, and a cancel ends the wait.
TEST_P(ReplacementFileTest, ACancelEndsTheWaitForAReader) {
    TempDir dir;
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> cancel{false};
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        cancel = true;
    });
    ReplacementFile file;
    EXPECT_FALSE(file.Open(fifo, ReplacementFile::OtherFiles::WriteDirectly, &cancel));
    EXPECT_TRUE(file.cancelled());
    canceller.join();
}

TEST_P(ReplacementFileTest, AnExistingFileTheUserMayNotWriteIsRefused) {
    if (RunningAsRoot()) GTEST_SKIP() << "running as root: permission bits do not stop root";
    TempDir dir;
    const std::string path = dir.Write("out.grm", "old\n");
    chmod(path.c_str(), 0444);
    ReplacementFile file;
    EXPECT_FALSE(file.Open(path, ReplacementFile::OtherFiles::Refuse));
    EXPECT_EQ(file.error(), "Permission denied");
    EXPECT_EQ(ReadBytes(path), "old\n");
}

ByteSource::Status ReadAll(InputFile* file, std::string* text) {
    char block[4096];
    size_t n = 0;
    ByteSource::Status status;
    while ((status = file->Read(block, sizeof block, &n)) == ByteSource::Status::Data) text->append(block, n);
    return status;
}

// A pipe without a writer opens at once and is waited on in slices; the cancel flag ends the wait,
// and a writer that comes gets read.
TEST(InputFileTest, APipeIsWaitedOnAndTheWaitCanBeCancelled) {
    TempDir dir;
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_TRUE(CanOpenForReading(fifo));
    std::atomic<bool> cancel{false};
    InputFile input;
    ASSERT_TRUE(input.Open(fifo, &cancel));
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        cancel = true;
    });
    std::string text;
    EXPECT_EQ(ReadAll(&input, &text), ByteSource::Status::Cancelled);
    canceller.join();
    EXPECT_EQ(input.bytesTotal(), 0u);

    InputFile fed;
    ASSERT_TRUE(fed.Open(fifo));
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        WriteBytes(fifo, "1,DF,10\n");
    });
    text.clear();
    EXPECT_EQ(ReadAll(&fed, &text), ByteSource::Status::End);
    writer.join();
    EXPECT_EQ(text, "1,DF,10\n");
}

// Checking a pipe must not open it: a writer waiting for its reader would go ahead and then find
// the pipe closed again.
TEST(InputFileTest, CheckingAPipeLeavesAWaitingWriterWaiting) {
    TempDir dir;
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> writerOpened{false};
    std::thread writer([&] {
        const int fd = open(fifo.c_str(), O_WRONLY);  // waits for a reader
        writerOpened = true;
        close(fd);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(CanOpenForReading(fifo));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(writerOpened);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // lets the writer go
    writer.join();
    close(reader);
}

TEST(InputFileTest, AFileCutShortWhileReadFails) {
    TempDir dir;
    const std::string path = dir.Write("in.csv", std::string(100000, 'x'));
    InputFile input;
    ASSERT_TRUE(input.Open(path));
    EXPECT_EQ(input.bytesTotal(), 100000u);
    char block[4096];
    size_t n = 0;
    ASSERT_EQ(input.Read(block, sizeof block, &n), ByteSource::Status::Data);
    ASSERT_EQ(truncate(path.c_str(), 50000), 0);
    std::string rest;
    EXPECT_EQ(ReadAll(&input, &rest), ByteSource::Status::Failed);
    EXPECT_EQ(input.error(), "the file became shorter while it was read (100000 bytes when opened, 50000 read)");
}

TEST(InputFileTest, WhatCanBeOpenedForReading) {
    TempDir dir;
    EXPECT_TRUE(CanOpenForReading(dir.Write("in.csv", "x")));
    EXPECT_FALSE(CanOpenForReading(dir.path()));
    EXPECT_FALSE(CanOpenForReading(dir.File("missing.csv")));
    InputFile folder;
    EXPECT_FALSE(folder.Open(dir.path()));
    EXPECT_EQ(folder.error(), "Is a directory");
}

// In a child process, so that the signals of the test program stay as they are: each signal that
// ends a program removes the named temporary file (as a file system without unnamed files has one)
// and still ends the program by that signal; the old file stays.
TEST(SignalHandlingTest, AnEndingSignalRemovesTheTemporaryFiles) {
    TempDir dir;
    const std::string path = dir.Write("out.grm", "old\n");
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPWR, SIGVTALRM,
                                   SIGXCPU, SIGPROF, SIGABRT, SIGRTMIN, SIGRTMAX}) {
        SCOPED_TRACE(strsignal(signalNumber));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            InstallSignalHandling();
            AllowUnnamedTemporaryFiles(false);
            ReplacementFile file;
            if (!file.Open(path, ReplacementFile::OtherFiles::Refuse) || !WriteAll(&file, "half")) _exit(3);
            if (FileNames(dir.path()).size() != 2) _exit(5);
            raise(signalNumber);
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << status;
        EXPECT_EQ(FileNames(dir.path()), Names({"out.grm"}));
        EXPECT_EQ(ReadBytes(path), "old\n");
    }
}

TEST(SignalHandlingTest, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
    TempDir dir;
    const std::string path = dir.File("out.grm");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstallSignalHandling();
        rlimit limit{4096, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        ReplacementFile file;
        if (!file.Open(path, ReplacementFile::OtherFiles::Refuse)) _exit(3);
        const bool refused = !WriteAll(&file, std::string(10000, 'x')) && file.error() == "File too large";
        file.Discard();
        _exit(refused ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(FileNames(dir.path()), Names());
}

}  // namespace
