// Statements as a user runs them: the whole program started on a do-file with
// and without the statement, the difference being the statement's cost with
// fresh memory and all (first), and the same statement run a second time in
// the same process (repeat), which finds its memory already mapped. The cases
// are those of the side-by-side comparison with NumPy, Octave and R
// (../shared/bench/sidebyside.py), which times the peers in the same way.
// Each iteration runs the pair of processes; the time reported is the
// difference, and the counters give the two runs. On a shared machine the
// figures are noisy: compare the minimum of several repetitions
// (--benchmark_repetitions=9), and ratios within one run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

extern char **environ;

namespace {

struct wholecase {
    std::string name, setup, statement;
};

// A square test matrix A of order n from a fixed integer formula.
std::string matrixsetup(int n) {
    const std::string m = std::to_string(n);
    return "FUNCTION RG(I, J) = MOD(I*7919 + J*104729 + I*J*13, 10007)/10007\n"
           "A = MAPPLY(RG, SHAPE(" + m + ", " + m + ", 0))\n";
}

const wholecase cases[] = {
    {"SORT_1e6", "FUNCTION RG(X) = MOD(X*7919, 1000003)\nM = RG ON (1:1000000)\n", "S = SORT(M)\n"},
    {"LOG10_ON_1e6", "M = 1:1000000\n", "R = LOG10 ON M\n"},
    {"INV_500", matrixsetup(500), "B = INV(A)\n"},
    {"DET_500", matrixsetup(500), "B = DET(A)\n"},
    {"SVD_300", matrixsetup(300), "B = SVD(A)\n"},
    {"EIGEN_300", matrixsetup(300), "B = EIGEN(A)\n"},
    {"DFT_65536", "M = SIN ON (1:65536)\n", "F = DFT(M)\n"},
};

std::string scratchdir() {
    static std::string dir;
    if (dir.empty()) {
        char tmpl[] = "/tmp/tavowholeXXXXXX";
        dir = mkdtemp(tmpl);
    }
    return dir;
}

// Seconds the program takes on the do-file text (its standard input); a
// negative number when it cannot be run or reports an error.
double runtavo(const std::string &text) {
    const std::string dir = scratchdir(), input = dir + "/input.do", output = dir + "/output.txt";
    FILE *f = std::fopen(input.c_str(), "w");
    if (!f) return -1;
    std::fputs(text.c_str(), f);
    std::fclose(f);
    std::string prog = std::string(TAVO_BINDIR) + "tavo";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
    char *argv[] = {prog.data(), nullptr};
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid;
    int rc = posix_spawn(&pid, prog.c_str(), &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int status;
    waitpid(pid, &status, 0);
    auto t1 = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    std::ifstream out(output);
    std::stringstream printed;
    printed << out.rdbuf();
    if (printed.str().find("##") != std::string::npos) return -1;
    return std::chrono::duration<double>(t1 - t0).count();
}

// first: the setup alone against the setup and the statement; repeat: the
// setup and the statement against the setup and the statement twice.
void wholeprocess(benchmark::State &state, const wholecase &c, bool repeat) {
    const std::string without = c.setup + (repeat ? c.statement : "");
    const std::string with = without + c.statement;
    double sumwithout = 0, sumwith = 0;
    for (auto _ : state) {
        double a = runtavo(without), b = runtavo(with);
        if (a < 0 || b < 0) {
            state.SkipWithError("tavo failed or reported an error");
            break;
        }
        sumwithout += a;
        sumwith += b;
        state.SetIterationTime(b > a ? b - a : 0.0);
    }
    const double n = double(state.iterations());
    if (n > 0) {
        state.counters["without_ms"] = 1e3 * sumwithout / n;
        state.counters["with_ms"] = 1e3 * sumwith / n;
    }
}

}  // namespace

int main(int argc, char **argv) {
    for (const wholecase &c : cases)
        for (bool repeat : {false, true})
            benchmark::RegisterBenchmark(("WholeProcess/" + c.name + (repeat ? "/repeat" : "/first")).c_str(),
                                         wholeprocess, c, repeat)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::string cleanup = "rm -rf " + scratchdir();
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
