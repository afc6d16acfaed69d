#!/usr/bin/python3
"""The minimisation benchmark beside SciPy's BFGS and SLSQP.

Runs build-bench/bench/minimize_bench (the engine with the objectives and
their exact gradients in C++) and, in the same run, SciPy's
minimize(method="BFGS") on Rosenbrock from (-1.2, 1) and
minimize(method="SLSQP") on HS21 from (-1, -1) under its constraints, 1,000
runs each, with the exact gradients in Python; prints the time per run and
the evaluations per run of both. SciPy counts an evaluation of value and
gradient together (nfev, njev); the engine counts values and gradients apart.

    bench/minimize_peers.py [BUILD-BENCH-DIR]
"""
import json
import os
import subprocess
import sys
import time

import numpy as np
from scipy.optimize import minimize

HERE = os.path.dirname(os.path.abspath(__file__))
RUNS = 1000


def rosen(x):
    return 100 * (x[1] - x[0] ** 2) ** 2 + (1 - x[0]) ** 2


def rosen_grad(x):
    return np.array([-400 * x[0] * (x[1] - x[0] ** 2) - 2 * (1 - x[0]), 200 * (x[1] - x[0] ** 2)])


def hs21(x):
    return 0.01 * x[0] ** 2 + x[1] ** 2 - 100


def hs21_grad(x):
    return np.array([0.02 * x[0], 2 * x[1]])


HS21_CONS = [{"type": "ineq", "fun": lambda x: 10 * x[0] - x[1] - 10, "jac": lambda x: np.array([10.0, -1.0])}]
HS21_BOUNDS = [(2, 50), (-50, 50)]


def scipy_runs(constrained):
    t = time.perf_counter()
    for _ in range(RUNS):
        if constrained:
            r = minimize(hs21, [-1.0, -1.0], jac=hs21_grad, method="SLSQP", constraints=HS21_CONS,
                         bounds=HS21_BOUNDS, options={"ftol": 1e-10})
        else:
            r = minimize(rosen, [-1.2, 1.0], jac=rosen_grad, method="BFGS", options={"gtol": 1e-6})
    per = (time.perf_counter() - t) / RUNS
    return per, r.nfev, r.njev, r.nit, r.fun, r.x


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build-bench")
    out = subprocess.run([os.path.join(build, "bench", "minimize_bench"), "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    ours = {b["name"]: b for b in json.loads(out)["benchmarks"]}
    print(f"{'problem':<12}{'method':<8}{'ms/run':>9}{'values':>8}{'grads':>7}{'iters':>7}{'minimum':>14}")
    for name, constrained in (("Rosenbrock", False), ("HS21", True)):
        b = ours[f"run/{name}"]
        ms = b["real_time"] / RUNS if b["time_unit"] == "ms" else b["real_time"] / 1e6 / RUNS
        print(f"{name:<12}{'TAVO':<8}{ms:>9.4f}{b['fevals_per_run']:>8.0f}{b['gevals_per_run']:>7.0f}"
              f"{b['iters_per_run']:>7.0f}{b['value']:>14.6g}")
        per, nfev, njev, nit, fun, _ = scipy_runs(constrained)
        method = "SLSQP" if constrained else "BFGS"
        print(f"{'':<12}{method:<8}{per * 1e3:>9.4f}{nfev:>8}{njev:>7}{nit:>7}{fun:>14.6g}")


if __name__ == "__main__":
    main()
