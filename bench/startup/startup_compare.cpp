// Starts two programs in turn, several times each, and compares the medians of
// their time from exec to the first paint and of their peak memory.
//
//   startup_compare PROGRAM BASELINE [RUNS]
//
// Each program prints the monotonic clock (ns) at its first paint and exits.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run
{
    double firstPaintMs = 0;
    long peakKb = 0;
    bool ok = false;
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

Run start(const char* program)
{
    Run run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    const long long started = monotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        // The programs' own warnings are not part of the report.
        if (const int null = open("/dev/null", O_WRONLY); null >= 0)
            dup2(null, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const long long painted = std::atoll(text.c_str());
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && painted > started;
    run.firstPaintMs = static_cast<double>(painted - started) / 1e6;
    run.peakKb = usage.ru_maxrss;
    return run;
}

template <typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM BASELINE [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 61;
    const char* programs[2] = {argv[1], argv[2]};
    std::vector<double> times[2];
    std::vector<long> peaks[2];

    // One start of each first, to warm the caches, then alternately.
    for (const char* program : programs)
        start(program);
    for (int i = 0; i < runs; ++i) {
        for (int p = 0; p < 2; ++p) {
            const Run run = start(programs[p]);
            if (!run.ok) {
                std::fprintf(stderr, "%s did not report its first paint\n", programs[p]);
                return 1;
            }
            times[p].push_back(run.firstPaintMs);
            peaks[p].push_back(run.peakKb);
        }
    }

    const char* names[2] = {"zorvex", "bare Qt window"};
    for (int p = 0; p < 2; ++p)
        std::printf("%-15s first paint median %7.1f ms   peak memory median %7ld kB   (%d runs)\n",
                    names[p], median(times[p]), median(peaks[p]), runs);
    const double timeRatio = median(times[0]) / median(times[1]);
    const double memoryRatio =
        static_cast<double>(median(peaks[0])) / static_cast<double>(median(peaks[1]));
    std::printf("ratio          first paint %.3f (target 1.10)   peak memory %.3f (target 1.15)\n",
                timeRatio, memoryRatio);
    return 0;
}
