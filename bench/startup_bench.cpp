// Start-up: the whole program started in a fresh folder, reading its token
// table and initial workspace, opening the headless screen, printing the
// banner, then either ending at the end of input (ToExit) or first running
// one statement (ToFirstResult, as ../shared/bench/sidebyside.py times it).
// Target: under 5 ms to the first result on a quiet machine. The counters
// give each run's page faults and processor time (user and system), which
// are steadier than the wall time on a shared machine: each fresh page costs
// the system a fault, and they were most of the start-up.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern char **environ;

namespace {

void startup(benchmark::State &state, const char *input) {
    char tmpl[] = "/tmp/tavobenchXXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::string prog = std::string(TAVO_BINDIR) + "tavo";
    std::string in = dir + "/input";
    if (FILE *f = std::fopen(in.c_str(), "w")) {
        std::fputs(input, f);
        std::fclose(f);
    }
    double faults = 0, cpu = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
        char *argv[] = {prog.data(), nullptr};
        pid_t pid;
        if (posix_spawn(&pid, prog.c_str(), &fa, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start tavo");
            break;
        }
        int status;
        struct rusage ru;
        wait4(pid, &status, 0, &ru);
        posix_spawn_file_actions_destroy(&fa);
        faults += double(ru.ru_minflt + ru.ru_majflt);
        cpu += double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
        ++runs;
    }
    if (runs > 0) {
        state.counters["faults"] = faults / double(runs);
        state.counters["cpu_ms"] = cpu / double(runs);
    }
    std::string cleanup = "rm -rf " + dir;
    if (std::system(cleanup.c_str()) != 0) state.SkipWithError("cleanup failed");
}

void StartupToExit(benchmark::State &state) { startup(state, ""); }
void StartupToFirstResult(benchmark::State &state) { startup(state, "X = 1\n"); }

}  // namespace

BENCHMARK(StartupToExit)->Unit(benchmark::kMillisecond);
BENCHMARK(StartupToFirstResult)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
