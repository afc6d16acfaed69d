#!/usr/bin/python3
"""GAUSSF, CHISQF(x, 5), STUTF(x, 10) on 10^6 values and CHISQI(p, 5),
QFI1(p, 3, 12) on 10^5 through ON, against scipy.stats and R on the same
arrays, measured in one run.

Runs the benchmark program distrib_bench (bench/distrib_bench.cpp), then
times scipy.stats (norm.cdf, chi2.cdf, t.cdf, chi2.ppf, f.ppf) and R (pnorm,
pchisq, pt, qchisq, qf, each inside system.time over the same arrays, made in
R by the same formula), and prints the time of each and the ratios. Each
side is the best of several passes, the figure least disturbed by other work
on a shared machine.

Build and run (Debian's python3-scipy, r-base-core and libbenchmark-dev):
    cmake -S . -B build-bench -G Ninja -DTAVO_BENCHMARKS=ON
    ninja -C build-bench -j3 distrib_bench
    /usr/bin/python3 bench/distrib_peers.py build-bench/bench/distrib_bench
"""
import json
import subprocess
import sys
import time

import numpy as np
from scipy import stats

MA = 2654435761
# name: (N, lo, hi, scipy function, R expression of x)
PROBLEMS = {
    "GAUSSF": (1000000, -10.0, 10.0, stats.norm.cdf, "pnorm(x)"),
    "CHISQF": (1000000, 0.0, 30.0, lambda x: stats.chi2.cdf(x, 5), "pchisq(x, 5)"),
    "STUTF": (1000000, -10.0, 10.0, lambda x: stats.t.cdf(x, 10), "pt(x, 10)"),
    "CHISQI": (100000, 0.0, 1.0, lambda p: stats.chi2.ppf(p, 5), "qchisq(x, 5)"),
    "QFI1": (100000, 0.0, 1.0, lambda p: stats.f.ppf(p, 3, 12), "qf(x, 3, 12)"),
}


def column(n, lo, hi):
    k = np.arange(n, dtype=np.uint64)
    u = (((k * np.uint64(MA)) & np.uint64(0xFFFFFFFF)).astype(np.float64) + 0.5) / 4294967296.0
    return lo + (hi - lo) * u


def best(f, x, passes=7):
    t = []
    for _ in range(passes):
        t0 = time.perf_counter()
        f(x)
        t.append(time.perf_counter() - t0)
    return min(t)


def rtimes():
    lines = []
    for name, (n, lo, hi, _, expr) in PROBLEMS.items():
        lines.append("k <- as.numeric(0:%d)" % (n - 1))
        lines.append("u <- ((k * %d) %%%% 4294967296 + 0.5) / 4294967296" % MA)
        lines.append("x <- %r + (%r - %r) * u" % (lo, hi, lo))
        lines.append("t <- min(sapply(1:5, function(i) system.time(%s)[['elapsed']]))" % expr)
        lines.append("cat('%s', t, '\\n')" % name)
    out = subprocess.run(["Rscript", "-e", "\n".join(lines)], check=True, capture_output=True, text=True).stdout
    return {w[0]: float(w[1]) for w in (l.split() for l in out.splitlines()) if len(w) == 2}


def main():
    exe = sys.argv[1] if len(sys.argv) > 1 else "build-bench/bench/distrib_bench"
    out = subprocess.run([exe, "--benchmark_format=json", "--benchmark_repetitions=5"], check=True,
                         capture_output=True, text=True).stdout
    tavo = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        fn = b["name"].split("/")[1]
        scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[b["time_unit"]]
        t = b["real_time"] * scale
        tavo[fn] = min(t, tavo.get(fn, t))
    r = rtimes()
    with open("/proc/loadavg") as f:
        print("load:", f.read().strip())
    print("%-8s %9s %10s %10s %9s %12s %8s" % ("function", "N", "TAVO (ms)", "SciPy (ms)", "R (ms)", "TAVO/SciPy",
                                             "TAVO/R"))
    for fn, (n, lo, hi, f, _) in PROBLEMS.items():
        s = best(f, column(n, lo, hi))
        t = tavo[fn]
        print("%-8s %9d %10.1f %10.1f %9.1f %12.2f %8.2f" % (fn, n, t * 1e3, s * 1e3, r[fn] * 1e3, t / s,
                                                            t / r[fn]))


if __name__ == "__main__":
    main()
