#!/usr/bin/python3
"""10^6 random draws (NORMRAN, GAMRAN(2.5), POISRAN(3), BINRAN(0.3, 10))
and MEDIAN and SKEW of a 10^6 column through the language, next to NumPy's
Generator (normal, gamma, poisson, binomial; median, and the skewness
formula over NumPy arrays) and R's rnorm, rgamma, rpois, rbinom, median and
the same formula, in one run.

The program's time is that of a whole run of the statements minus a run of
their set-up alone (the column of 10^6 zeros or numbers), as a user meets
it; NumPy's and R's are timed inside their process. Each side is the best
of RUNS runs (5), the figure least disturbed by other work on a shared
machine; the load of the machine is printed with the figures.

    /usr/bin/python3 bench/random_peers.py build/bin/tavo
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

RUNS = int(os.environ.get("RUNS", "5"))
N = 1000000
ZEROS = "Z = 0 * (1:%d)" % N

# name: (set-up, statement, NumPy set-up, NumPy statement, R set-up, R statement)
CASES = [
    ("NORMRAN", ZEROS, "X = NORMRAN ON Z", "g.normal(0, 1, N)", "rnorm(N)"),
    ("GAMRAN(2.5)", ZEROS + "\nFUNCTION G(S) = GAMRAN(S, 2.5)", "X = G ON Z", "g.gamma(2.5, 1, N)", "rgamma(N, 2.5)"),
    ("POISRAN(3)", ZEROS + "\nFUNCTION P(S) = POISRAN(S, 3)", "X = P ON Z", "g.poisson(3, N)", "rpois(N, 3)"),
    ("BINRAN(.3,10)", ZEROS + "\nFUNCTION B(S) = BINRAN(S, 0.3, 10)", "X = B ON Z", "g.binomial(10, 0.3, N)",
     "rbinom(N, 10, 0.3)"),
    ("MEDIAN", ZEROS + "\nX = UNIRAN ON Z", "M = MEDIAN(X)", "np.median(x)", "median(x)"),
    ("SKEW", ZEROS + "\nX = UNIRAN ON Z", "M = SKEW(X)", "skew(x)", "skew(x)"),
]

PYSETUP = """import numpy as np
N = %d
g = np.random.default_rng(1)
x = g.random(N)
def skew(x):
    d = x - x.mean()
    m2 = (d * d).mean()
    return (d ** 3).mean() / m2 ** 1.5
""" % N
RSETUP = "N <- %d; set.seed(1); x <- runif(N); skew <- function(x) { d <- x - mean(x); mean(d^3) / mean(d^2)^1.5 }" % N


def run(cmd, stdin=None, cwd=None, env=None):
    t = time.perf_counter()
    r = subprocess.run(cmd, input=stdin, cwd=cwd, env=env, capture_output=True, text=True, timeout=600)
    dt = time.perf_counter() - t
    if r.returncode != 0 or "##" in r.stdout:
        raise RuntimeError("%s failed: %s %s" % (cmd[0], r.stderr[-400:], r.stdout[-400:]))
    return dt, r.stdout


def tavo(binary, setup, stmt):
    d = tempfile.mkdtemp()
    env = dict(os.environ, HOME=d, TAVO_GRAPHICS="none")
    base = min(run([binary], setup + "\n", d, env)[0] for _ in range(RUNS))
    full = min(run([binary], setup + "\n" + stmt + "\n", d, env)[0] for _ in range(RUNS))
    shutil.rmtree(d, ignore_errors=True)
    return max(full - base, 1e-6)


def inprocess(cmd, setup, stmt, fmt):
    prog = fmt % (setup, stmt)
    return min(float(run(cmd(prog))[1].split()[-1]) for _ in range(RUNS))


def main():
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bin/tavo")
    with open("/proc/loadavg") as f:
        print("load:", f.read().strip(), " (nproc %d)" % os.cpu_count())
    print("%-14s %10s %10s %10s %10s %8s" % ("statement", "TAVO ms", "NumPy ms", "R ms", "/NumPy", "/R"))
    for name, setup, stmt, npstmt, rstmt in CASES:
        t = tavo(binary, setup, stmt)
        p = inprocess(lambda prog: ["/usr/bin/python3", "-c", prog], PYSETUP, npstmt,
                      "%s\nimport time\nt = time.perf_counter()\ny = %s\nprint(time.perf_counter() - t)")
        r = inprocess(lambda prog: ["Rscript", "-e", prog], RSETUP, rstmt,
                      "%s; t <- proc.time()[['elapsed']]; y <- %s; cat(sprintf('%%.9f\\n', proc.time()[['elapsed']] - t))")
        print("%-14s %10.1f %10.1f %10.1f %10.2f %8.2f" % (name, t * 1e3, p * 1e3, r * 1e3, t / p, t / r))


if __name__ == "__main__":
    main()
