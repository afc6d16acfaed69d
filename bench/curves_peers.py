#!/usr/bin/python3
"""Curves and contours beside SciPy's CubicSpline and contourpy.

Runs build-bench/bench/curves_bench and, in the same run, the same work in
Python: a natural CubicSpline through 10^5 points of sin(x), x = 0..99.999,
evaluated at 10^6 sorted points, and contourpy's lines of a 1000-by-1000 grid
of sin(2x)cos(3y) + 0.1xy over (-3..3)^2 at 10 levels from -0.9 to 0.9
(contourpy as matplotlib uses it, its default algorithm, the lines of each
level separated). Prints milliseconds per call and the load of the machine.

    bench/curves_peers.py [BUILD-BENCH-DIR]
"""
import os
import statistics
import sys
import time

import numpy as np
from scipy.interpolate import CubicSpline
import contourpy

from peerbench import run_benchmark


def timed(f, runs=5):
    times = []
    for _ in range(runs):
        t = time.perf_counter()
        f()
        times.append(time.perf_counter() - t)
    return statistics.median(times) * 1000


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
    load = open("/proc/loadavg").read().split()[:3]
    rows, _ = run_benchmark(build, "curves_bench")

    x = np.arange(100000) / 1000
    y = np.sin(x)
    t = np.arange(1000000) / 10000.01
    spline = timed(lambda: CubicSpline(x, y, bc_type="natural")(t))

    v = np.linspace(-3, 3, 1000)
    X, Y = np.meshgrid(v, v, indexing="ij")
    Z = np.sin(2 * X) * np.cos(3 * Y) + 0.1 * X * Y
    levels = np.linspace(-0.9, 0.9, 10)

    def lines():
        gen = contourpy.contour_generator(X, Y, Z)
        for lv in levels:
            gen.lines(lv)
    contour = timed(lines)

    def ms(name):
        b = rows[name]
        return b["real_time"] if b["time_unit"] == "ms" else b["real_time"] / 1e6

    print(f"load {' '.join(load)}")
    print(f"{'':34}{'TAVO ms':>10}{'peer ms':>10}")
    print(f"{'spline 1e5 knots at 1e6 points':34}{ms('SplineThroughTenToTheFive'):10.1f}{spline:10.1f}  CubicSpline")
    print(f"{'contour 1000x1000, 10 levels':34}{ms('ContourThousandSquared'):10.1f}{contour:10.1f}  contourpy")


if __name__ == "__main__":
    main()
