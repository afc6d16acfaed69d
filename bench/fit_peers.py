#!/usr/bin/python3
"""The fitting benchmark beside SciPy's least_squares(method="lm").

Runs build-bench/bench/fit_bench (the engine with the models in C++, and the
FIT statement with the models as user functions and symbolic partials) and,
in the same run, SciPy on Misra1a, Thurber and MGH09 from the same (second)
starts with ftol = 1e-8 (the engine's TOLSOS), 100 fits each, with the
analytic Jacobian and with SciPy's own forward differences; prints the time
per fit and the model and Jacobian evaluations per fit of both. The FIT
statement is compared with SciPy's analytic Jacobian, the engine with exact
partials likewise, the engine's central differences with SciPy's forward
differences.

    bench/fit_peers.py [BUILD-BENCH-DIR]
"""
import json
import os
import subprocess
import sys
import tempfile
import time

import numpy as np
from scipy.optimize import least_squares

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "tests", "models", "data", "nist")


def load(name):
    start2, y, x = [], [], []
    data = False
    with open(os.path.join(DATA, name + ".dat")) as f:
        for line in f:
            w = line.split()
            if not w:
                continue
            if not data and len(w) >= 4 and w[0].startswith("b") and w[1] == "=":
                start2.append(float(w[3]))
            elif w[0] == "Data:" and len(w) > 1 and w[1] == "y":
                data = True
            elif data:
                y.append(float(w[0]))
                x.append(float(w[1]))
    return np.array(start2), np.array(y), np.array(x)


def misra1a(b, x):
    e = np.exp(-b[1] * x)
    return b[0] * (1 - e), np.column_stack([1 - e, b[0] * x * e])


def thurber(b, x):
    num = b[0] + b[1] * x + b[2] * x**2 + b[3] * x**3
    den = 1 + b[4] * x + b[5] * x**2 + b[6] * x**3
    f = num / den
    j = np.column_stack([1 / den, x / den, x**2 / den, x**3 / den,
                         -f * x / den, -f * x**2 / den, -f * x**3 / den])
    return f, j


def mgh09(b, x):
    num = x**2 + x * b[1]
    den = x**2 + x * b[2] + b[3]
    f = b[0] * num / den
    j = np.column_stack([num / den, b[0] * x / den, -f * x / den, -f / den])
    return f, j


MODELS = {"Misra1a": misra1a, "Thurber": thurber, "MGH09": mgh09}


def scipy_fits(name, exact, reps=100):
    b0, y, x = load(name)
    model = MODELS[name]
    counts = {"f": 0}

    def resid(b):
        counts["f"] += 1
        return model(b, x)[0] - y

    def jac(b):
        return model(b, x)[1]

    t = time.perf_counter()
    for _ in range(reps):
        r = least_squares(resid, b0, jac=jac if exact else "2-point", method="lm", ftol=1e-8)
    per = (time.perf_counter() - t) / reps
    njev = r.njev if exact else 0
    return per, counts["f"] / reps, njev, 2 * r.cost


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build-bench")
    # The results go to a file: the FIT statement's math-error notices go to
    # standard output, as a user sees them.
    with tempfile.NamedTemporaryFile(suffix=".json") as results:
        subprocess.run([os.path.join(build, "bench", "fit_bench"), "--benchmark_out=" + results.name,
                        "--benchmark_out_format=json"], check=True, capture_output=True, text=True)
        ours = {b["name"]: b for b in json.load(open(results.name))["benchmarks"]}

    def ms(b):
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        return b["real_time"] * scale / 100

    print(f"{'problem':<9}{'TAVO':<19}{'ms/fit':>9}{'evals':>7}{'partials':>9}"
          f"{'SciPy':>8}{'ms/fit':>9}{'nfev':>6}{'njev':>6}{'ratio':>7}")
    for name in MODELS:
        scipy = {exact: scipy_fits(name, exact) for exact in (True, False)}
        rows = [("FIT statement", f"fitstatement/{name}", True),
                ("engine, exact", f"fit/{name}_exact", True),
                ("engine, numeric", f"fit/{name}_numeric", False)]
        for label, key, exact in rows:
            b = ours[key]
            mine = ms(b)
            partials = b.get("partials_per_fit", b.get("iters_per_fit", 0))
            per, nfev, njev, _ = scipy[exact]
            print(f"{name:<9}{label:<19}{mine:>9.4f}{b['evals_per_fit']:>7.0f}{partials:>9.0f}"
                  f"{'jac' if exact else '2-point':>8}{per * 1e3:>9.4f}{nfev:>6.0f}{njev:>6}{per * 1e3 / mine:>7.1f}")


if __name__ == "__main__":
    main()
