#ifndef TALLYFORM_BASE_OPERATINGSYSTEM_H
#define TALLYFORM_BASE_OPERATINGSYSTEM_H

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "base/ByteSource.h"

// Everything the core asks of the operating system: signals, opening, reading, writing, renaming
// and examining files. No other file of the core calls the system.

// Sets up the signals of a Tallyform program; both programs call it first thing in main.
// Every signal whose default action ends the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1,
// SIGALRM, SIGXCPU from a CPU time limit, the real-time signals and the others) first removes every
// named temporary file a ReplacementFile holds at that moment, then ends the program by the same
// signal with its default action. A signal ignored at start (as under nohup), or handled by a tool
// that watches the program, is left so. SIGXFSZ and SIGPIPE are ignored, so that a file-size limit
// or a closed pipe fails the write ("File too large", "Broken pipe") and is reported like any other
// write error.
void InstallSignalHandling();

// Whether ReplacementFile may start a temporary file without a name (the default); tests turn it off
// to see what a file system that cannot make one gets.
void AllowUnnamedTemporaryFiles(bool allowed);

// True when both paths name one existing file, directly or through links.
bool SameFile(const std::string& a, const std::string& b);

// True when `path` names an existing file other than a folder that opens for reading. Never waits
// and never opens a pipe or a device (their permission decides): a pipe without a writer passes.
bool CanOpenForReading(const std::string& path);

// True when `path` names a regular file (directly or through symbolic links).
bool IsRegularFile(const std::string& path);

// True when anything has the name `path`, a symbolic link that leads nowhere included.
bool NameTaken(const std::string& path);

// The processor cores this program may run on (its affinity, as taskset sets it), at least 1.
int UsableCores();

// True when the program's standard error is a terminal (not a file, a pipe or /dev/null).
bool StandardErrorIsTerminal();

// An input file, read in blocks. A pipe or a device is waited on in short slices, watching the
// cancel flag, so that a run waiting on a pipe without a writer can still be cancelled. A regular
// file that ends before the size it had when opened (another program cut it short meanwhile)
// fails instead of ending. Owned by one run or one reading of a file; closes it when destroyed.
class InputFile : public ByteSource {
public:
    InputFile() = default;
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Opens `path` for reading; returns false, with error() set, when it cannot (a folder cannot).
    // `cancel` (null: none) is watched by every read until the file is destroyed.
    bool Open(const std::string& path, const std::atomic<bool>* cancel = nullptr);

    Status Read(char* buffer, size_t size, size_t* count) override;
    std::string error() const override { return error_; }
    uint64_t bytesRead() const override { return read_; }
    uint64_t bytesTotal() const override { return regular_ ? size_ : 0; }

private:
    Status Fail(int errorNumber);

    int fd_ = -1;
    bool regular_ = false;
    uint64_t size_ = 0;  // a regular file's size when it was opened
    uint64_t read_ = 0;
    const std::atomic<bool>* cancel_ = nullptr;
    std::string error_;
};

// The file that a conversion run or a settings save writes, so that a failure never destroys the
// file it replaces. For a path that is missing or names a regular file (directly or at the end of
// symbolic links), the bytes go to a new temporary file beside that file; Commit puts it in place
// of the file, with the old file's permission bits, and until then the old file stays exactly as it
// was. The temporary file has no name until Commit where the file system allows it, so that nothing
// can leave it behind, not even SIGKILL; elsewhere it has a name within the folder's name length
// limit, and one that is not committed is removed: by Discard, on destruction (also while an
// exception unwinds), or by a signal that ends the program (see InstallSignalHandling); after SIGKILL
// at most that file is left. Links are followed as the system follows them: a link in a folder that
// anyone may write to and that keeps others from removing their files (as /tmp), made by neither
// the folder's owner nor the user, is refused. A path that exists and is neither a regular file nor
// a folder (a pipe, a device), or an open file named through /proc (/dev/stdout, /dev/fd/1, also
// when it is a regular file), is written directly, appending, when the caller allows it, and refused
// otherwise. An existing file that the user may not write is refused, as writing it in place would
// be.
class ReplacementFile {
public:
    enum class OtherFiles { Refuse, WriteDirectly };

    ReplacementFile() = default;
    ~ReplacementFile() { Discard(); }
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Opens the file that will replace `path`; returns false, with error() set, when it cannot.
    // `cancel` (null: none) is watched while a pipe without a reader, or a full pipe, is waited on.
    bool Open(const std::string& path, OtherFiles others, const std::atomic<bool>* cancel = nullptr);

    // Opens a file that will be put at `path` only where nothing has that name: an existing file or
    // a link (also one that leads nowhere) fails Open, or Commit when it appeared meanwhile, with
    // "File exists".
    bool OpenNew(const std::string& path);

    // Writes all of `bytes`; returns false, with error() set, when it cannot.
    bool Write(const char* bytes, size_t size);

    // Puts the written file in place of the old one; returns false, with error() set and the old
    // file as it was, when it cannot. With `Durable`, the new file is forced to disk first, so that
    // not even a power cut between the two leaves an empty file; `Cached` leaves that to the file
    // system (a kill never shows a torn file either way).
    enum class Flush { Durable, Cached };
    bool Commit(Flush flush);

    // Removes what was written, when it went to a temporary file; the old file stays as it was.
    void Discard();

    // The system's words for the first failure.
    const std::string& error() const { return error_; }
    // True when the failure was a cancel.
    bool cancelled() const { return cancelled_; }

private:
    bool Fail(int errorNumber);
    bool OpenDirectly(const std::atomic<bool>* cancel);
    bool CreateTemporary();
    // Gives the unnamed temporary file its name at Commit: the target's for a new file, else a
    // temporary name that the rename then moves.
    bool NameUnnamedFile();
    // Has the system start writing the temporary file's new bytes to disk, a few megabytes at a time.
    void StartWriteBack();

    int fd_ = -1;
    bool direct_ = false;
    std::string target_;      // the file replaced: `path` with its symbolic links followed
    std::string temporary_;   // the temporary file's name, while it has one
    std::string stem_;        // temporary names start with it
    bool unnamed_ = false;    // the temporary file has no name until Commit
    int slot_ = -1;           // its place in the list that the signal handler removes
    bool keepOwner_ = false;  // an old file's permission bits and owner go to the new one
    bool mustBeNew_ = false;  // Commit replaces nothing
    mode_t mode_ = 0;
    uid_t owner_ = 0;
    gid_t group_ = 0;
    const std::atomic<bool>* cancel_ = nullptr;
    bool cancelled_ = false;
    std::string error_;
    off_t written_ = 0;      // bytes written to the temporary file
    off_t writingBack_ = 0;  // of those, the ones the system was told to start writing out
};

#endif
