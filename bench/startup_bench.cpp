// Start-up to prompt and exit: the whole program started with empty input,
// which reads its token table and initial workspace, prints the banner and
// ends at the end of input. Target: under 20 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char **environ;

static void StartupToExit(benchmark::State &state) {
    char tmpl[] = "/tmp/tavobenchXXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::string prog = std::string(TAVO_BINDIR) + "tavo";
    for (auto _ : state) {
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
        char *argv[] = {prog.data(), nullptr};
        pid_t pid;
        if (posix_spawn(&pid, prog.c_str(), &fa, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start tavo");
            break;
        }
        int status;
        waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&fa);
    }
    std::string cleanup = "rm -rf " + dir;
    if (std::system(cleanup.c_str()) != 0) state.SkipWithError("cleanup failed");
}
BENCHMARK(StartupToExit)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
