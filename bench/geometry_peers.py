#!/usr/bin/python3
"""DELAUN and CHULL beside scipy.spatial (Qhull), in the same run.

Runs BUILD/bench/geometry_bench (the engines on 10^4, 10^5 and 10^6 uniform
random points, and the hull of 10^6) and times scipy.spatial.Delaunay and
ConvexHull on as many uniform random points (the fastest of 3 runs); prints
both, their ratio, and the exponent b of the cost n^b fitted between 10^4
and 10^6 points, with the machine's load. Octave's delaunay is timed too
when octave is on the PATH.

    bench/geometry_peers.py [BUILD-DIR]
"""
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time

import numpy as np
from scipy.spatial import ConvexHull, Delaunay

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
SIZES = [10000, 100000, 1000000]


def best(f, runs=3):
    out = []
    for _ in range(runs):
        t = time.perf_counter()
        f()
        out.append(time.perf_counter() - t)
    return min(out)


def engines():
    exe = os.path.join(BUILD, "bench", "geometry_bench")
    r = subprocess.run([exe, "--benchmark_format=json", "--benchmark_repetitions=3"],
                       capture_output=True, text=True, check=True)
    times = {}
    for b in json.loads(r.stdout)["benchmarks"]:
        if b.get("run_type") == "iteration":  # the fastest repetition
            t = b["real_time"] / 1000.0  # ms -> s
            times[b["run_name"]] = min(t, times.get(b["run_name"], t))
    return times


def octave(n):
    if not shutil.which("octave"):
        return None
    with tempfile.TemporaryDirectory() as d:
        script = os.path.join(d, "t.m")
        with open(script, "w") as f:
            f.write("x = rand(%d,1); y = rand(%d,1); t = tic; delaunay(x, y); printf('%%g\\n', toc(t));\n" % (n, n))
        r = subprocess.run(["octave", "-q", script], capture_output=True, text=True)
        return float(r.stdout.split()[-1])


def exponent(n, t):
    return math.log(t[-1] / t[0]) / math.log(n[-1] / n[0])


def main():
    print("load:", open("/proc/loadavg").read().strip())
    ours = engines()
    rng = np.random.default_rng(20261215)
    ref, oct_ = [], []
    for n in SIZES:
        p = rng.random((n, 2))
        ref.append(best(lambda: Delaunay(p)))
        oct_.append(octave(n))
    mine = [ours["Delaun/%d" % n] for n in SIZES]
    print("%10s %12s %12s %8s %12s" % ("points", "DELAUN s", "scipy s", "ratio", "octave s"))
    for n, a, b, o in zip(SIZES, mine, ref, oct_):
        print("%10d %12.4f %12.4f %8.2f %12s" % (n, a, b, b / a, "-" if o is None else "%.4f" % o))
    print("exponent of n: DELAUN %.3f, scipy %.3f" % (exponent(SIZES, mine), exponent(SIZES, ref)))
    p = rng.random((1000000, 2))
    hull = best(lambda: ConvexHull(p))
    print("hull of 10^6 points: CHULL %.4f s, ConvexHull %.4f s" % (ours["Chull/1000000"], hull))
    print("load:", open("/proc/loadavg").read().strip())


if __name__ == "__main__":
    main()
