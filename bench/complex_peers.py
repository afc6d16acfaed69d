#!/usr/bin/python3
"""EXP, LOG, GAMMA and ERF of a 10^6-by-2 matrix through the language beside
NumPy and SciPy on the same complex array, and PROOT of degree 20, 100 and
500 beside numpy.roots, measured in one run.

Runs the benchmark program complex_bench (bench/complex_bench.cpp), then
times numpy.exp, numpy.log, scipy.special.gamma and scipy.special.erf on the
arrays that program builds (the same formula, so the same doubles) and
numpy.roots on its polynomials, and prints the times per 10^6 values (ms),
the ratios TAVO / peer, and how far PROOT's roots lie from numpy.roots'
(relative to max(1, |root|); for the roots whose condition number is below
1e4, and for all). Each side is the best of several passes.

Build and run (Debian's python3-scipy and libbenchmark-dev):
    cmake -S . -B build-bench -G Ninja -DTAVO_BENCHMARKS=ON
    ninja -C build-bench -j3 complex_bench
    /usr/bin/python3 bench/complex_peers.py build-bench/bench/complex_bench
"""
import json
import os
import subprocess
import sys
import tempfile

import numpy as np
import scipy.special as sp

from peerbench import best

N = 1000000
MA, MB = 2654435761, 2246822519


def u(m, n=N):
    k = np.arange(n, dtype=np.uint64)
    return (((k * np.uint64(m)) & np.uint64(0xFFFFFFFF)).astype(np.float64) + 0.5) / 4294967296.0


def z(re0, re1, im0, im1):
    return (re0 + (re1 - re0) * u(MA)) + 1j * (im0 + (im1 - im0) * u(MB))


PROBLEMS = {
    "EXP": (np.exp, z(-5, 5, -10, 10)),
    "LOG": (np.log, z(-10, 10, -10, 10)),
    "GAMMA": (sp.gamma, z(0.1, 20, -10, 10)),
    "ERF": (sp.erf, z(-4, 4, -4, 4)),
}


def coefs(n):
    return (2 * u(MA, n + 1) - 1) + 1j * (2 * u(MB, n + 1) - 1)


def condition(a, r):
    """sum |a_k| |r|^k / (max(1, |r|) |p'(r)|) for each root r."""
    n = len(a) - 1
    size = np.polyval(np.abs(a), np.abs(r))
    d = np.polyval(np.polyder(a), r)
    return size / (np.maximum(1, np.abs(r)) * np.abs(d))


def distance(got, want):
    """For each root of want, the distance to the nearest unused root of got,
    relative to max(1, |root|)."""
    got = list(got)
    out = []
    for w in want:
        k = int(np.argmin([abs(g - w) for g in got]))
        out.append(abs(got.pop(k) - w) / max(1.0, abs(w)))
    return np.array(out)


def main():
    exe = sys.argv[1] if len(sys.argv) > 1 else "build-bench/bench/complex_bench"
    folder = tempfile.mkdtemp()
    env = dict(os.environ, TAVO_GRAPHICS="headless", TAVO_BENCH_DIR=folder)
    out = subprocess.run([exe, "--benchmark_format=json", "--benchmark_repetitions=5"], check=True,
                         capture_output=True, text=True, env=env).stdout
    out = out[out.index("{"):]
    tavo = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = b["name"].split("/")
        scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[b["time_unit"]]
        key = (name[0], name[1])
        t = b["real_time"] * scale
        tavo[key] = min(t, tavo.get(key, t))
    with open("/proc/loadavg") as f:
        print("load average:", f.read().split()[:3])
    print("%-6s %12s %12s %12s %10s %12s" % ("", "TAVO (ms)", "workers (ms)", "peer (ms)", "TAVO/peer",
                                            "workers/peer"))
    for fn, (f, arr) in PROBLEMS.items():
        s = best(f, [arr])
        on, wk = tavo[("ThroughLanguage", fn)], tavo[("Workers", fn)]
        print("%-6s %12.1f %12.1f %12.1f %10.2f %12.2f" % (fn, on * 1e3, wk * 1e3, s * 1e3, on / s, wk / s))
    print()
    print("%-6s %12s %12s %10s %22s %22s" % ("degree", "PROOT (ms)", "roots (ms)", "PROOT/np",
                                            "max dist (cond < 1e4)", "max dist (all)"))
    for n in (20, 100, 500):
        a = coefs(n)
        s = best(np.roots, [a], passes=5)
        t = tavo[("Proot", str(n))]
        got = np.loadtxt(os.path.join(folder, "proot%d.txt" % n))
        got = got[:, 0] + 1j * got[:, 1]
        want = np.roots(a)
        d = distance(got, want)
        c = condition(a, want)
        well = d[c < 1e4]
        print("%-6d %12.2f %12.2f %10.2f %22.2g %22.2g" % (n, t * 1e3, s * 1e3, t / s,
                                                          well.max() if len(well) else 0, d.max()))


if __name__ == "__main__":
    main()
