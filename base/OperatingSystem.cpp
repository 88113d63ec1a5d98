#include "base/OperatingSystem.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sched.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// How long one wait on a pipe or a device lasts before the cancel flag is looked at again.
constexpr int kWaitSliceMilliseconds = 100;
// Symbolic links followed to find the file an output replaces, as the system allows.
constexpr int kLinkHops = 40;
constexpr char kTemporaryMark[] = ".tmp";  // before the random part of a temporary file's name
constexpr size_t kRandomLength = 6;
// The file system type of /proc, whose links (/proc/self/fd/1, under /dev/stdout) name open files
// rather than paths.
constexpr long kProcSuperMagic = 0x9fa0;

// Whether a temporary file starts without a name where the file system allows it (tests turn it
// off to see the named temporary files of other file systems).
std::atomic<bool> gUnnamedTemporaries{true};

bool Cancelled(const std::atomic<bool>* cancel) { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }

std::string Reason(int errorNumber) { return std::strerror(errorNumber != 0 ? errorNumber : EIO); }

// Waits until `fd` is ready for `events`, in slices; false when the cancel flag was set meanwhile.
bool WaitFor(int fd, short events, const std::atomic<bool>* cancel) {
    for (;;) {
        if (Cancelled(cancel)) return false;
        pollfd watched{fd, events, 0};
        if (poll(&watched, 1, kWaitSliceMilliseconds) > 0) return true;
    }
}

void Sleep(int milliseconds) {
    const timespec pause{0, milliseconds * 1000000L};
    nanosleep(&pause, nullptr);
}

// Temporary files that a terminating signal removes. A slot is free (0), being filled (1) or holds
// a path (2); the handler reads only slots that hold one, so it needs no lock.
constexpr int kTemporarySlots = 8;
struct TemporarySlot {
    std::atomic<int> state{0};
    char path[PATH_MAX];
};
TemporarySlot gTemporaries[kTemporarySlots];

// Returns the slot that now names `path`, or -1 when every slot is taken (the file is then still
// removed on every end but a signal).
int RememberTemporary(const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    for (int slot = 0; slot < kTemporarySlots; ++slot) {
        int free = 0;
        if (!gTemporaries[slot].state.compare_exchange_strong(free, 1)) continue;
        std::memcpy(gTemporaries[slot].path, path.c_str(), path.size() + 1);
        gTemporaries[slot].state.store(2, std::memory_order_release);
        return slot;
    }
    return -1;
}

void ForgetTemporary(int slot) {
    if (slot >= 0) gTemporaries[slot].state.store(0, std::memory_order_release);
}

// The signals whose default action ends the program, but SIGKILL, which no program can answer, and
// SIGPIPE and SIGXFSZ, which are ignored. The real-time signals end it too.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
                                  SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

template <typename Visit>
void ForEachEndingSignal(Visit visit) {
    for (const int signalNumber : kEndingSignals) visit(signalNumber);
    for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) visit(signalNumber);
}

extern "C" void OnTerminatingSignal(int signalNumber) {
    // Only async-signal-safe calls: unlink, signal, raise.
    for (TemporarySlot& slot : gTemporaries) {
        if (slot.state.load(std::memory_order_acquire) == 2) unlink(slot.path);
    }
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);  // delivered, with the default action, once the handler returns
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where the links of an output path end.
enum class LinkEnd {
    Path,         // a path, which need not exist
    OpenFile,     // a link of /proc that names an open file (/proc/self/fd/1): written, never replaced
    Loop,         // errno says why the links could not be followed
    NotFollowed,  // a link that the system's rule for shared folders does not follow
};

// Whether the system's rule for shared folders forbids following the link `info` in `folder`: a
// folder that anyone may write to and that keeps others from removing their files (as /tmp) holds a
// link that neither its owner nor this user made. Following such a link would let anyone have a
// program write wherever its user may write.
bool SharedFolderForbids(const struct stat& link, const std::string& folder) {
    struct stat info;
    if (stat(folder.c_str(), &info) != 0) return false;
    const bool shared = (info.st_mode & S_ISVTX) != 0 && (info.st_mode & S_IWOTH) != 0;
    return shared && link.st_uid != geteuid() && link.st_uid != info.st_uid;
}

bool OnProc(const std::string& folder) {
    struct statfs info;
    return statfs(folder.c_str(), &info) == 0 && info.f_type == kProcSuperMagic;
}

// `path` with its symbolic links followed, as the system follows them, to the file they end at.
LinkEnd FollowLinks(const std::string& path, std::string* target) {
    std::string current = path;
    for (int hop = 0; hop <= kLinkHops; ++hop) {
        *target = current;
        struct stat info;
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return LinkEnd::Path;
        const std::string folder = FolderOf(current);
        if (SharedFolderForbids(info, folder)) return LinkEnd::NotFollowed;
        if (OnProc(folder)) return LinkEnd::OpenFile;
        char link[PATH_MAX];
        const ssize_t length = readlink(current.c_str(), link, sizeof link - 1);
        if (length < 0) return LinkEnd::Loop;
        const std::string named(link, static_cast<size_t>(length));
        current = named.front() == '/' ? named : folder + "/" + named;
    }
    errno = ELOOP;
    return LinkEnd::Loop;
}

// Renames `from` to `to` only where nothing has the name `to`; false, with errno set (EEXIST where
// something is), otherwise. A file system that cannot rename without replacing gets a hard link,
// which fails as well where the name is taken.
bool PutWhereNothingIs(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (link(from.c_str(), to.c_str()) != 0) return false;
    unlink(from.c_str());
    return true;
}

// The name under /proc by which the open file `fd`, which has no name, can be given one.
std::string OpenFileName(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Random letters and digits for a temporary file's name.
std::string RandomName() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::atomic<unsigned> counter{0};
    unsigned char bytes[kRandomLength];
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        unsigned long seed = static_cast<unsigned long>(now.tv_nsec) ^ (static_cast<unsigned long>(getpid()) << 16) ^
                             counter.fetch_add(7919);
        for (unsigned char& byte : bytes) {
            seed = seed * 6364136223846793005ul + 1442695040888963407ul;
            byte = static_cast<unsigned char>(seed >> 56);
        }
    }
    std::string name;
    for (const unsigned char byte : bytes) name += kLetters[byte % (sizeof kLetters - 1)];
    return name;
}

// The longest start of `name` of at most `length` bytes that does not cut a UTF-8 character.
std::string CutName(const std::string& name, size_t length) {
    if (name.size() <= length) return name;
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
    return name.substr(0, length);
}

}  // namespace

void InstallSignalHandling() {
    struct sigaction action {};
    action.sa_handler = OnTerminatingSignal;
    sigemptyset(&action.sa_mask);
    ForEachEndingSignal([&](int signalNumber) { sigaddset(&action.sa_mask, signalNumber); });
    ForEachEndingSignal([&](int signalNumber) {
        // Only signals left to their default: one ignored at start (as under nohup) stays ignored,
        // and one that a tool watching the program handles (a sanitizer) stays with it.
        struct sigaction previous {};
        if (sigaction(signalNumber, nullptr, &previous) != 0 || (previous.sa_flags & SA_SIGINFO) != 0 ||
            previous.sa_handler != SIG_DFL) {
            return;
        }
        sigaction(signalNumber, &action, nullptr);
    });
    signal(SIGXFSZ, SIG_IGN);
    signal(SIGPIPE, SIG_IGN);
}

void AllowUnnamedTemporaryFiles(bool allowed) { gUnnamedTemporaries.store(allowed); }

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first, second;
    if (stat(a.c_str(), &first) != 0 || stat(b.c_str(), &second) != 0) return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

int UsableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(CPU_COUNT(&cores), 1);
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

bool CanOpenForReading(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    // A pipe or a device is not opened to find out: opening a pipe would let a writer waiting for
    // its reader go ahead, into a pipe without one once it is closed again.
    if (!S_ISREG(info.st_mode)) return access(path.c_str(), R_OK) == 0;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    close(fd);
    return true;
}

bool IsRegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool NameTaken(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// InputFile

InputFile::~InputFile() {
    if (fd_ >= 0) close(fd_);
}

ByteSource::Status InputFile::Fail(int errorNumber) {
    error_ = Reason(errorNumber);
    return Status::Failed;
}

bool InputFile::Open(const std::string& path, const std::atomic<bool>* cancel) {
    cancel_ = cancel;
    // Opening without waiting: a pipe without a writer is waited on by Read, where a cancel is seen.
    fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        Fail(errno);
        return false;
    }
    struct stat info;
    const bool known = fstat(fd_, &info) == 0;
    if (!known || S_ISDIR(info.st_mode)) {
        Fail(known ? EISDIR : errno);
        close(fd_);
        fd_ = -1;
        return false;
    }
    regular_ = S_ISREG(info.st_mode);
    size_ = regular_ ? static_cast<uint64_t>(info.st_size) : 0;
    return true;
}

ByteSource::Status InputFile::Read(char* buffer, size_t size, size_t* count) {
    if (fd_ < 0) return Fail(EBADF);
    for (;;) {
        if (Cancelled(cancel_)) return Status::Cancelled;
        if (!regular_ && !WaitFor(fd_, POLLIN, cancel_)) return Status::Cancelled;
        const ssize_t n = read(fd_, buffer, size);
        if (n > 0) {
            read_ += static_cast<uint64_t>(n);
            *count = static_cast<size_t>(n);
            return Status::Data;
        }
        if (n == 0) {
            if (read_ < size_) {
                error_ = "the file became shorter while it was read (" + std::to_string(size_) +
                         " bytes when opened, " + std::to_string(read_) + " read)";
                return Status::Failed;
            }
            return Status::End;
        }
        if (errno != EINTR && errno != EAGAIN) return Fail(errno);
    }
}

// ReplacementFile

bool ReplacementFile::Fail(int errorNumber) {
    if (error_.empty()) error_ = Reason(errorNumber);
    return false;
}

bool ReplacementFile::Open(const std::string& path, OtherFiles others, const std::atomic<bool>* cancel) {
    cancel_ = cancel;
    switch (FollowLinks(path, &target_)) {
        case LinkEnd::Path: break;
        case LinkEnd::OpenFile:
            if (others == OtherFiles::WriteDirectly) return OpenDirectly(cancel);
            error_ = "an open file of the program, not a file that can be replaced";
            return false;
        case LinkEnd::Loop: return Fail(errno);
        case LinkEnd::NotFollowed:
            error_ = "not followed: " + target_ + " is a symbolic link in a folder anyone may write to (" +
                     FolderOf(target_) + "), made by neither the folder's owner nor you";
            return false;
    }
    struct stat info;
    if (stat(target_.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return Fail(EISDIR);
        if (access(target_.c_str(), W_OK) != 0) return Fail(errno);
        if (!S_ISREG(info.st_mode)) {
            if (others == OtherFiles::Refuse) {
                error_ = "not a regular file";
                return false;
            }
            return OpenDirectly(cancel);
        }
        keepOwner_ = true;
        mode_ = info.st_mode & 07777;
        owner_ = info.st_uid;
        group_ = info.st_gid;
    } else if (errno != ENOENT) {
        return Fail(errno);
    }
    return CreateTemporary();
}

bool ReplacementFile::OpenNew(const std::string& path) {
    struct stat info;
    if (lstat(path.c_str(), &info) == 0) return Fail(EEXIST);
    if (errno != ENOENT) return Fail(errno);
    target_ = path;
    mustBeNew_ = true;
    return CreateTemporary();
}

bool ReplacementFile::OpenDirectly(const std::atomic<bool>* cancel) {
    direct_ = true;
    // Without waiting: a pipe without a reader refuses (ENXIO), and is tried again in slices. An open
    // file named by a link of /proc (standard output sent to a file by `>>`) is appended to, as the
    // program's own standard output would be.
    for (;;) {
        fd_ = open(target_.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd_ >= 0) return true;
        if (errno != ENXIO && errno != EINTR) return Fail(errno);
        if (Cancelled(cancel)) {
            cancelled_ = true;
            error_ = "cancelled";
            return false;
        }
        Sleep(kWaitSliceMilliseconds);
    }
}

bool ReplacementFile::CreateTemporary() {
    const std::string folder = FolderOf(target_);
    const std::string name = target_.substr(target_.rfind('/') + 1);
    const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
    const size_t nameLimit = limit > 0 ? static_cast<size_t>(limit) : NAME_MAX;
    const size_t suffix = sizeof kTemporaryMark - 1 + kRandomLength;
    stem_ = target_.substr(0, target_.size() - name.size()) +
            CutName(name, nameLimit > suffix ? nameLimit - suffix : 0) + kTemporaryMark;
    written_ = writingBack_ = 0;
    // A new file gets the usual permissions (the kernel applies the umask); a replaced one starts
    // private and gets the old file's bits at Commit.
    const mode_t createMode = keepOwner_ ? 0600 : 0666;
    // Where the file system allows it, a file without a name, which nothing can leave behind, not
    // even SIGKILL or a power cut: it gets its name at Commit, through its name under /proc.
    if (gUnnamedTemporaries.load()) {
        fd_ = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, createMode);
        if (fd_ >= 0 && access(OpenFileName(fd_).c_str(), F_OK) == 0) {
            unnamed_ = true;
            return true;
        }
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = stem_ + RandomName();
        fd_ = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, createMode);
        if (fd_ >= 0) {
            temporary_ = candidate;
            slot_ = RememberTemporary(temporary_);
            return true;
        }
        if (errno != EEXIST) return Fail(errno);
    }
    return Fail(EEXIST);
}

bool ReplacementFile::NameUnnamedFile() {
    const std::string named = OpenFileName(fd_);
    if (mustBeNew_) {
        // A link fails where the name is taken, as the name of a new file must.
        return linkat(AT_FDCWD, named.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0 || Fail(errno);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = stem_ + RandomName();
        // Remembered before it exists, so that a signal from the link on removes it.
        temporary_ = candidate;
        slot_ = RememberTemporary(temporary_);
        if (linkat(AT_FDCWD, named.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        const int error = errno;
        ForgetTemporary(slot_);
        slot_ = -1;
        temporary_.clear();
        if (error != EEXIST) return Fail(error);
    }
    return Fail(EEXIST);
}

bool ReplacementFile::Write(const char* bytes, size_t size) {
    if (fd_ < 0) return error_.empty() ? Fail(EBADF) : false;
    while (size > 0) {
        const ssize_t n = write(fd_, bytes, size);
        if (n > 0) {
            bytes += n;
            size -= static_cast<size_t>(n);
            written_ += n;
        } else if (n < 0 && errno == EAGAIN) {
            if (!WaitFor(fd_, POLLOUT, cancel_)) {
                cancelled_ = true;
                error_ = "cancelled";
                return false;
            }
        } else if (n < 0 && errno != EINTR) {
            return Fail(errno);
        }
    }
    if (!direct_) StartWriteBack();
    return true;
}

void ReplacementFile::StartWriteBack() {
#if defined(SYNC_FILE_RANGE_WRITE)
    // A large file left for the system to write out at once is written when it replaces the old
    // one, and the run waits for that; written out while the run goes on, it costs no waiting. Only
    // a hint: a failure changes nothing (a write's own failure is reported by the write).
    constexpr off_t kWriteBackStep = off_t{8} << 20;
    if (written_ - writingBack_ < kWriteBackStep) return;
    sync_file_range(fd_, writingBack_, written_ - writingBack_, SYNC_FILE_RANGE_WRITE);
    writingBack_ = written_;
#endif
}

bool ReplacementFile::Commit(Flush flush) {
    if (fd_ < 0) return error_.empty() ? Fail(EBADF) : false;
    bool ok = true;
    if (!direct_) {
        if (flush == Flush::Durable && fsync(fd_) != 0) ok = Fail(errno);
        if (ok && keepOwner_) {
            // The owner can only be kept where the system lets us (as root); the bits always.
            struct stat info;
            if (fstat(fd_, &info) == 0 && (info.st_uid != owner_ || info.st_gid != group_)) {
                [[maybe_unused]] const int kept = fchown(fd_, owner_, group_);
            }
            if (fchmod(fd_, mode_) != 0) ok = Fail(errno);
        }
        if (ok && unnamed_) ok = NameUnnamedFile();
    }
    if (close(fd_) != 0 && ok) ok = Fail(errno);
    fd_ = -1;
    if (!ok || direct_) {
        Discard();
        return ok;
    }
    if (unnamed_ && mustBeNew_) return true;  // linked at its name already
    const bool placed =
        mustBeNew_ ? PutWhereNothingIs(temporary_, target_) : rename(temporary_.c_str(), target_.c_str()) == 0;
    if (placed) {
        temporary_.clear();
    } else {
        Fail(errno);
    }
    Discard();
    return placed;
}

void ReplacementFile::Discard() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
    ForgetTemporary(slot_);
    slot_ = -1;
}
