#!/usr/bin/python3
"""The ODE benchmark beside SciPy's LSODA and BDF and SUNDIALS CVODE.

Runs build-bench/bench/ode_bench (Robertson from 0 to 4e10 through
INTEGRATE at the default settings, 100 runs) and, in the same run, SciPy's
solve_ivp with LSODA and BDF (the right-hand side and the exact Jacobian in
Python) and the C driver bench/cvode_robertson.c (compiled here against
Debian's libsundials-dev), all at a relative tolerance of 1e-6 with an
absolute tolerance of 1e-20 (pure relative control, as ERRFAC gives); prints
the time per run, steps, right-hand-side and Jacobian evaluations and the
relative error of the final states against tests/models/data.

    bench/ode_peers.py [BUILD-BENCH-DIR]
"""
import json
import os
import subprocess
import sys
import tempfile
import time

import numpy as np
from scipy.integrate import solve_ivp

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "models", "data"))
from mkode import robertson, robertsonjac  # noqa: E402 (the test references' own system)

REF = np.array([5.2083451767983285e-08, 2.0833381779251263e-13, 9.9999994791633906e-01])
RTOL, ATOL, RUNS = 1e-6, 1e-20, 100


def scipy_runs(method):
    start = time.perf_counter()
    for _ in range(RUNS):
        s = solve_ivp(robertson, [0, 4e10], [1.0, 0.0, 0.0], method=method, rtol=RTOL, atol=ATOL, jac=robertsonjac)
    ms = (time.perf_counter() - start) * 1e3 / RUNS
    err = np.max(np.abs(s.y[:, -1] - REF) / REF)
    return {"ms_per_run": ms, "steps": s.t.size - 1, "rhs_evals": s.nfev, "jac_evals": s.njev, "rel_error": err}


def cvode_runs():
    with tempfile.TemporaryDirectory() as tmp:
        exe = os.path.join(tmp, "cvode_robertson")
        subprocess.run(["cc", "-O2", os.path.join(HERE, "cvode_robertson.c"), "-o", exe,
                        "-lsundials_cvode", "-lsundials_nvecserial", "-lm"], check=True)
        out = subprocess.run([exe, str(RTOL), str(ATOL)], check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def tavo_runs(build):
    with tempfile.NamedTemporaryFile(suffix=".json") as js:
        subprocess.run([os.path.join(build, "bench", "ode_bench"), "--benchmark_out=" + js.name,
                        "--benchmark_out_format=json"], check=True, stdout=subprocess.DEVNULL)
        b = json.load(open(js.name))["benchmarks"][0]
    ms = b["real_time"] / RUNS if b["time_unit"] == "ms" else b["real_time"] / 1e6 / RUNS
    return {"ms_per_run": ms, "steps": b["steps"], "rhs_evals": b["rhs_evals"], "jac_evals": b["jac_evals"],
            "rel_error": b["rel_error"]}


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build-bench")
    rows = [("TAVO INTEGRATE", tavo_runs(build)), ("SciPy LSODA", scipy_runs("LSODA")),
            ("SciPy BDF", scipy_runs("BDF")), ("SUNDIALS CVODE", cvode_runs())]
    print("Robertson, 0 to 4e10, rtol 1e-6 (ERRFAC 1e-6), %d runs each" % RUNS)
    print(f"{'solver':<16}{'ms/run':>10}{'steps':>9}{'rhs':>9}{'jac':>8}{'rel error':>12}")
    for name, r in rows:
        print(f"{name:<16}{r['ms_per_run']:>10.3f}{r['steps']:>9.0f}{r['rhs_evals']:>9.0f}{r['jac_evals']:>8.0f}"
              f"{r['rel_error']:>12.2e}")


if __name__ == "__main__":
    main()
