#!/usr/bin/python3
"""GAMMA, LOGGAMMA, ERF, ERFC, IGAMMA, IBETA, BESSJ(x, 2.5), BESSK(x, 0.7), AIRY, LEGENDRE(x, 10),
DAWSON, ZETA and CHU through ON against
scipy.special on the same 10^6 arguments, measured in one run.

Runs the benchmark program specfun_bench (bench/specfun_bench.cpp) and then
times scipy.special.gamma, gammaln, erf, erfc, gammainc, betainc, jv, kv, airy, eval_legendre,
dawsn, zeta and hyperu on the
arrays that program builds (the same formula, so the same doubles), and
prints the time per 10^6 values and the ratios TAVO / SciPy, through ON and
for the workers alone. Each side is the best of several passes (five
repetitions of the benchmark, seven calls of SciPy), which on a shared machine
is the figure least disturbed by other work.

Build and run (Debian's python3-scipy and libbenchmark-dev):
    cmake -S . -B build-bench -G Ninja -DTAVO_BENCHMARKS=ON
    ninja -C build-bench -j3 specfun_bench
    /usr/bin/python3 bench/specfun_scipy.py build-bench/bench/specfun_bench [FUNCTION...]
Naming functions (ZETA CHU...) runs those alone.
"""
import json
import subprocess
import sys

import numpy as np
import scipy.special as sp

from peerbench import best

N = 1000000
MA, MB, MC = 2654435761, 2246822519, 3266489917


def u(m):
    k = np.arange(N, dtype=np.uint64)
    return (((k * np.uint64(m)) & np.uint64(0xFFFFFFFF)).astype(np.float64) + 0.5) / 4294967296.0


def problems():
    a = 0.1 + 99.9 * u(MA)
    return {
        "GAMMA": (sp.gamma, [0.1 + 49.9 * u(MA)]),
        "LOGGAMMA": (sp.gammaln, [0.1 + 999.9 * u(MA)]),
        "ERF": (sp.erf, [-5.0 + 10.0 * u(MA)]),
        "ERFC": (sp.erfc, [-5.0 + 30.0 * u(MA)]),
        "IGAMMA": (sp.gammainc, [a, (2.0 * a) * u(MB)]),
        # IBETA(x, a, b) is betainc(a, b, x)
        "IBETA": (lambda x, a, b: sp.betainc(a, b, x), [u(MA), 0.5 + 49.5 * u(MB), 0.5 + 49.5 * u(MC)]),
        # BESSJ(x, nu) is jv(nu, x), BESSK(x, nu) kv(nu, x); AIRY the first of airy
        "BESSJ": (lambda x: sp.jv(2.5, x), [0.01 + 49.99 * u(MA)]),
        "BESSK": (lambda x: sp.kv(0.7, x), [0.01 + 49.99 * u(MA)]),
        "AIRY": (sp.airy, [-20.0 + 40.0 * u(MA)]),
        # LEGENDRE(x, 10) is eval_legendre(10, x); CHU(a, b, x) is hyperu(a, b, x)
        "LEGENDRE": (lambda x: sp.eval_legendre(10, x), [-1.0 + 2.0 * u(MA)]),
        "DAWSON": (sp.dawsn, [-10.0 + 20.0 * u(MA)]),
        "ZETA": (sp.zeta, [1.0 + 30.0 * u(MA)]),
        "CHU": (sp.hyperu, [0.1 + 4.9 * u(MA), -3.0 + 7.0 * u(MB), 0.05 + 29.95 * u(MC)]),
    }


def main():
    exe = sys.argv[1] if len(sys.argv) > 1 else "build-bench/bench/specfun_bench"
    only = sys.argv[2:]
    flt = ["--benchmark_filter=/(%s)(/|$)" % "|".join(only)] if only else []
    out = subprocess.run([exe, "--benchmark_format=json", "--benchmark_repetitions=5"] + flt, check=True,
                         capture_output=True, text=True).stdout
    tavo = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        kind, fn = b["name"].split("/")[:2]
        scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[b["time_unit"]]
        t = b["real_time"] * scale
        tavo[(kind, fn)] = min(t, tavo.get((kind, fn), t))
    print("%-9s %12s %12s %12s %10s %10s" % ("function", "ON (ms)", "worker (ms)", "SciPy (ms)", "ON/SciPy",
                                             "worker/SciPy"))
    for fn, (f, args) in problems().items():
        if only and fn not in only:
            continue
        s = best(f, args)
        on, wk = tavo[("ThroughOn", fn)], tavo[("Workers", fn)]
        print("%-9s %12.1f %12.1f %12.1f %10.2f %10.2f" % (fn, on * 1e3, wk * 1e3, s * 1e3, on / s, wk / s))


if __name__ == "__main__":
    main()
