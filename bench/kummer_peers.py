#!/usr/bin/python3
"""CHM, CHU and BESSJ of 10^5 complex rows through the language beside
scipy.special (hyp1f1 of a complex argument, hyperu of a real one, jv of a
complex argument) on the same numbers, measured in one run.

TAVO is timed as a user runs it: the program on standard input with the
statement and without it (the set-up alone), the difference of the fastest
of RUNS runs of each; SciPy inside its process, the fastest of RUNS runs.
The rows: z = x + i y with x from 0.1 to 30 and y from -10 to 10 (CHU and
its peer: real x from 0.1 to 30), a = 0.7, b = 2.5 (CHM), a = 1.2, b = 2.3
(CHU), order 1.3 (BESSJ). Prints ms per 10^5 values and the ratio.

    /usr/bin/python3 bench/kummer_peers.py build/bin/tavo
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

PY = "/usr/bin/python3"
RUNS = int(os.environ.get("RUNS", "5"))
N = 100000

SETUP = f"""X = (1:{N})/{N}*29.9 + 0.1
Y = (1:{N})/{N}*20 - 10
Z = X &' Y
R = X &' (0*X)
O = 0*X
A = (O + 0.7) &' O
B = (O + 2.5) &' O
A2 = (O + 1.2) &' O
B2 = (O + 2.3) &' O
NU = (O + 1.3) &' O"""

CASES = {
    "CHM": ("W = CHM(A, B, Z)", "sp.hyp1f1(0.7, 2.5, z)"),
    "CHU": ("W = CHU(A2, B2, R)", "sp.hyperu(1.2, 2.3, x)"),
    "BESSJ": ("W = BESSJ(Z, NU)", "sp.jv(1.3, z)"),
}


def run(cmd, stdin=None, cwd=None, env=None):
    t = time.perf_counter()
    r = subprocess.run(cmd, input=stdin, cwd=cwd, env=env, capture_output=True, text=True, timeout=900)
    if r.returncode != 0 or "##" in r.stdout:
        raise RuntimeError(f"{cmd[0]}: {r.stderr[-300:]} {r.stdout[-300:]}")
    return time.perf_counter() - t, r.stdout


def tavo(binary, stmt):
    d = tempfile.mkdtemp()
    env = dict(os.environ, HOME=d, TAVO_GRAPHICS="none")
    base = min(run([binary], SETUP + "\n", d, env)[0] for _ in range(RUNS))
    full = min(run([binary], SETUP + "\n" + stmt + "\n", d, env)[0] for _ in range(RUNS))
    shutil.rmtree(d, ignore_errors=True)
    return max(full - base, 1e-6)


def scipy(expr):
    prog = f"""import time, numpy as np, scipy.special as sp
k = np.arange(1, {N} + 1)
x = k / {N} * 29.9 + 0.1
z = x + 1j * (k / {N} * 20 - 10)
t = time.perf_counter(); w = {expr}; print(time.perf_counter() - t)"""
    return min(float(run([PY, "-c", prog])[1].split()[-1]) for _ in range(RUNS))


def main():
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bin/tavo")
    with open("/proc/loadavg") as f:
        print("load:", f.read().strip())
    print(f"{'':8} {'TAVO ms':>10} {'SciPy ms':>10} {'ratio':>7}")
    for name, (stmt, expr) in CASES.items():
        t, s = tavo(binary, stmt), scipy(expr)
        print(f"{name:8} {1e3 * t:10.1f} {1e3 * s:10.1f} {t / s:7.2f}")


if __name__ == "__main__":
    main()
