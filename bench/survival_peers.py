#!/usr/bin/python3
"""Survival analysis beside R's survival package in one run, on the same
10^5 subjects of two groups (bench/survival_bench.cpp says how they are
made): SURVT (the tables and the log-rank statistic) beside survdiff, MHT of
the tables alone, KMCURVE with a 95 % band beside survfit (conf.type
"log-log"); and LAKATOS for trials of 10 periods of 20 and 200 steps,
without and with a treatment lag. Prints the times in ms (the program's the
median of 3 runs of build/bench/survival_bench, R's the least of 3 runs,
timed inside its process around the call alone), the statistics of both
sides, and the machine's load.

    bench/survival_peers.py BUILDDIR   (configured with -DTAVO_BENCHMARKS=ON and built)
"""
import array
import math
import os
import subprocess
import sys
import tempfile

from peerbench import run_benchmark

N = 100000


def subjects(n, seed):
    """The rows of survival_bench's subjects: time, event, group."""
    x = seed
    t, e, g = array.array('d'), array.array('d'), array.array('d')
    for k in range(1, n + 1):
        u = []
        for _ in range(3):
            x = (1664525 * x + 1013904223) & 0xffffffff
            u.append(x / 4294967296.0)
        odd = k % 2 == 1
        t.append(math.ceil(1000 * -math.log(u[0]) / (1.25 if odd else 1.0)))
        e.append(1.0 if u[1] < 0.7 else 0.0)
        g.append(2.0 if odd else 1.0)
    return t, e, g


def rscript(code, setup, runs=3):
    prog = f"{setup}; t <- proc.time()[['elapsed']]; {code}; " \
           "cat(sprintf('%.6f\\n', proc.time()[['elapsed']] - t))"
    best, out = None, ''
    for _ in range(runs):
        r = subprocess.run(['Rscript', '-e', prog], capture_output=True, text=True, check=True)
        out = r.stdout
        t = float(r.stdout.split()[-1])
        best = t if best is None else min(best, t)
    return best * 1000, out


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else 'build-bench'
    with open('/proc/loadavg') as f:
        before = f.read().split()[:3]
    rows, _ = run_benchmark(build, 'survival_bench')
    tmp = tempfile.mkdtemp()
    paths = []
    for name, values in zip(('time', 'event', 'group'), subjects(N, 1)):
        p = os.path.join(tmp, name + '.bin')
        with open(p, 'wb') as f:
            values.tofile(f)
        paths.append(p)
    setup = "suppressMessages(library(survival)); " + "; ".join(
        f"{v} <- readBin('{p}', 'double', {N})" for v, p in zip(('time', 'event', 'group'), paths))
    rver = subprocess.run(['Rscript', '-e', "cat(format(getRversion()), format(packageVersion('survival')))"],
                          capture_output=True, text=True).stdout
    rdiff, out = rscript("s <- survdiff(Surv(time, event) ~ group); cat(sprintf('%.10g\\n', s$chisq))", setup)
    rchisq = out.split()[0]
    rfit, out = rscript("f <- survfit(Surv(time, event) ~ 1, conf.type = 'log-log'); "
                        "cat(sum(f$n.event > 0), '\\n')", setup)
    print(f'Survival analysis of {N:,} subjects beside R {rver}, ms')
    print(f"{'':44}{'TAVO':>9}{'R':>9}")
    survt = rows['SURVT/iterations:5']
    print(f"{'SURVT (tables and log-rank) / survdiff':44}{survt['real_time']:9.1f}{rdiff:9.1f}")
    mht = rows['MHT/iterations:20']
    print(f"{'  MHT of its ' + format(int(mht['tables']), ',') + ' tables alone':44}{mht['real_time']:9.1f}")
    km = rows['KMCURVE/iterations:5']
    print(f"{'KMCURVE, 95 % band / survfit (log-log)':44}{km['real_time']:9.1f}{rfit:9.1f}")
    print(f"  log-rank C: TAVO {survt['C']:.10g}, R {rchisq}; failure times: TAVO {int(km['failtimes'])}, "
          f"R {out.split()[0]}")
    for steps, lag in ((20, 0), (200, 0), (20, 1), (200, 1)):
        r = rows[f'LAKATOS/{steps}/{lag}']
        label = f"LAKATOS, 10 periods of {steps} steps{', lag 1/2' if lag else ''}"
        print(f"{label:44}{r['real_time']:9.2f}   (size {int(r['n'])})")
    with open('/proc/loadavg') as f:
        after = f.read().split()[:3]
    print(f"load average before {' '.join(before)}, after {' '.join(after)} ({os.cpu_count()} cores)")


main()
