#!/usr/bin/python3
"""TST, KS2T, MWT (two samples of 10^6) and KWTEST (10 groups of 10^5) as a
user runs them, against scipy.stats (ttest_ind, ks_2samp asymptotic,
mannwhitneyu asymptotic, kruskal) and R (t.test, ks.test with exact = FALSE,
wilcox.test with exact = FALSE, kruskal.test) on the same samples, measured
in one run.

TAVO is timed as a whole process on statements read from standard input:
the run with the test less the run that only makes the samples; the peers
inside their process around the call alone. Each figure is the best of
RUNS passes (5), the one least disturbed by other work on a shared machine;
the machine's load (/proc/loadavg) is printed with the figures.

Run (Debian's python3-scipy and r-base-core):
    /usr/bin/python3 bench/hyptest_peers.py build/bin/tavo
"""
import os
import subprocess
import sys
import tempfile
import time

import numpy as np
from scipy import stats

RUNS = int(os.environ.get("RUNS", "5"))
N, G = 1000000, 10
SETUP = ("STATPSW = 0\nA = SIN ON (1:%d)\nB = COS ON (1:%d) + 0.001\nM = SHAPE(%d, %d, A)\n" % (N, N, N // G, G))
TESTS = {
    "TST": ("R = TST(A, B)", lambda a, b, m: stats.ttest_ind(a, b), "t.test(a, b, var.equal = TRUE)"),
    "KS2T": ("R = KS2T(A, B)", lambda a, b, m: stats.ks_2samp(a, b, method="asymp"),
             "suppressWarnings(ks.test(a, b, exact = FALSE))"),
    "MWT": ("R = MWT(A, B)", lambda a, b, m: stats.mannwhitneyu(a, b, method="asymptotic"),
            "wilcox.test(a, b, exact = FALSE)"),
    "KWTEST": ("R = KWTEST(M)", lambda a, b, m: stats.kruskal(*m.T), "kruskal.test(g)"),
}


def tavotime(binary, text):
    d = tempfile.mkdtemp()
    env = dict(os.environ, HOME=d, TAVO_GRAPHICS="none")
    best = None
    for _ in range(RUNS):
        t0 = time.perf_counter()
        r = subprocess.run([binary], input=text, cwd=d, env=env, capture_output=True, text=True)
        dt = time.perf_counter() - t0
        if "##" in r.stdout:
            raise RuntimeError(r.stdout[-400:])
        best = dt if best is None else min(best, dt)
    return best


def rtimes():
    lines = ["i <- 1:%d" % N, "a <- sin(i)", "b <- cos(i) + 0.001",
             "m <- matrix(a, ncol = %d, byrow = TRUE)" % G, "g <- lapply(1:%d, function(j) m[, j])" % G]
    for name, (_, _, expr) in TESTS.items():
        lines.append("t <- min(sapply(1:%d, function(k) system.time(%s)[['elapsed']]))" % (RUNS, expr))
        lines.append("cat('%s', t, '\\n')" % name)
    out = subprocess.run(["Rscript", "-e", "\n".join(lines)], check=True, capture_output=True, text=True).stdout
    return {w[0]: float(w[1]) for w in (l.split() for l in out.splitlines()) if len(w) == 2}


def main():
    binary = os.path.abspath(sys.argv[1])
    i = np.arange(1, N + 1, dtype=np.float64)
    a, b = np.sin(i), np.cos(i) + 0.001
    m = a.reshape(N // G, G)
    base = tavotime(binary, SETUP)
    r = rtimes()
    print("load %s" % open("/proc/loadavg").read().strip())
    print("%-8s %12s %12s %12s" % ("test", "TAVO s", "scipy s", "R s"))
    for name, (stmt, pyf, _) in TESTS.items():
        t = max(tavotime(binary, SETUP + stmt + "\n") - base, 1e-6)
        p = min(_timed(pyf, a, b, m) for _ in range(RUNS))
        print("%-8s %12.3f %12.3f %12.3f" % (name, t, p, r.get(name, float("nan"))))


def _timed(f, a, b, m):
    t0 = time.perf_counter()
    f(a, b, m)
    return time.perf_counter() - t0


if __name__ == "__main__":
    main()
