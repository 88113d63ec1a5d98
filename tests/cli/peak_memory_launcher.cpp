// Runs a program and writes its peak resident memory, as its own: the program is started from
// this small process, not from the test that asked for it, so that the memory the test's process
// held when it forked counts for nothing.
//
//   peak_memory_launcher PEAK_FILE PROGRAM [ARGUMENT...]
//
// PEAK_FILE receives the peak in kilobytes (ru_maxrss) and a line end. The program inherits the
// standard streams; this process ends as the program ended: with its exit status, or by its signal.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: peak_memory_launcher PEAK_FILE PROGRAM [ARGUMENT...]\n", stderr);
        return 125;
    }
    const pid_t child = fork();
    if (child < 0) return 125;
    if (child == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return 125;
    if (std::FILE* peak = std::fopen(argv[1], "w")) {
        std::fprintf(peak, "%ld\n", usage.ru_maxrss);
        std::fclose(peak);
    }
    if (WIFSIGNALED(status)) {
        signal(WTERMSIG(status), SIG_DFL);
        raise(WTERMSIG(status));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 125;
}
