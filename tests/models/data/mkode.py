#!/usr/bin/python3
"""Reference solutions of the stiff test problems for tests/models/integrate_test.cpp.

Each problem is solved twice, by SciPy's Radau IIA (order 5) and by LSODA,
both at rtol 1e-12 with tiny absolute tolerances; a value is written only
when the two agree to 1e-8 relative (to 1e-3 for values below it), and the
Radau value is kept. HIRES at its end point is also checked against the
reference values published with the test set for IVP solvers (F. Mazzia
and C. Magherini, Test Set for Initial Value Problem Solvers, release 2.4,
University of Bari, 2008), to 1e-10 relative.

    tests/models/data/mkode.py > tests/models/data/odereference.txt
"""
import sys

import numpy as np
from scipy.integrate import solve_ivp


def robertson(t, y):
    return [-0.04 * y[0] + 1e4 * y[1] * y[2],
            0.04 * y[0] - 1e4 * y[1] * y[2] - 3e7 * y[1] ** 2,
            3e7 * y[1] ** 2]


def robertsonjac(t, y):
    return [[-0.04, 1e4 * y[2], 1e4 * y[1]],
            [0.04, -1e4 * y[2] - 6e7 * y[1], -1e4 * y[1]],
            [0, 6e7 * y[1], 0]]


MU = 1000.0


def vanderpol(t, y):
    return [y[1], MU * (1 - y[0] ** 2) * y[1] - y[0]]


def vanderpoljac(t, y):
    return [[0, 1], [-2 * MU * y[0] * y[1] - 1, MU * (1 - y[0] ** 2)]]


def hires(t, y):
    return [-1.71 * y[0] + 0.43 * y[1] + 8.32 * y[2] + 0.0007,
            1.71 * y[0] - 8.75 * y[1],
            -10.03 * y[2] + 0.43 * y[3] + 0.035 * y[4],
            8.32 * y[1] + 1.71 * y[2] - 1.12 * y[3],
            -1.745 * y[4] + 0.43 * y[5] + 0.43 * y[6],
            -280 * y[5] * y[7] + 0.69 * y[3] + 1.71 * y[4] - 0.43 * y[5] + 0.69 * y[6],
            280 * y[5] * y[7] - 1.81 * y[6],
            -280 * y[5] * y[7] + 1.81 * y[6]]


PROBLEMS = [
    ("robertson", robertson, robertsonjac, [1.0, 0.0, 0.0], [0.4, 4.0, 40.0, 4e5, 4e10], [1e-22, 1e-28, 1e-22]),
    ("vanderpol", vanderpol, vanderpoljac, [2.0, 0.0], [500.0, 1000.0, 1500.0, 2000.0, 2500.0, 3000.0], 1e-13),
    ("hires", hires, None, [1, 0, 0, 0, 0, 0, 0, 0.0057], [321.8122], 1e-18),
]


HIRESPUBLISHED = [0.7371312573325668e-3, 0.1442485726316185e-3, 0.5888729740967575e-4, 0.1175651343283149e-2,
                  0.2386356198831331e-2, 0.6238968252742796e-2, 0.2849998395185769e-2, 0.2850001604814231e-2]


def main():
    print("# problem t y1 y2 ... (tests/models/data/mkode.py)")
    for name, f, jac, y0, times, atol in PROBLEMS:
        kw = {"jac": jac} if jac else {}
        a = solve_ivp(f, [0, times[-1]], y0, method="Radau", rtol=1e-12, atol=atol, t_eval=times, **kw)
        b = solve_ivp(f, [0, times[-1]], y0, method="LSODA", rtol=1e-12, atol=atol, t_eval=times, **kw)
        for k, t in enumerate(times):
            ya, yb = a.y[:, k], b.y[:, k]
            worst = np.max(np.abs(ya - yb) / np.maximum(np.abs(ya), 1e-3))
            if worst > 1e-8:
                sys.exit("%s at %g: the two methods differ by %g" % (name, t, worst))
            if name == "hires":
                off = np.max(np.abs(ya - HIRESPUBLISHED) / np.abs(HIRESPUBLISHED))
                if off > 1e-10:
                    sys.exit("hires: %g from the published values" % off)
            print(name, repr(t), " ".join("%.16e" % v for v in ya))


if __name__ == "__main__":
    main()
