#!/usr/bin/env python3
"""True solutions of the non-stiff DETEST problems A1-A4, B1-B5, C1 and D1-D5
(T. E. Hull, W. H. Enright, B. M. Fellen and A. E. Sedgwick, Comparing
numerical methods for ordinary differential equations, SIAM J. Numer. Anal.
9 (1972), 603-637) on [0, 20], for IntegrateAccuracy.DetestProblems in
tests/models/integrate_test.cpp.

The states of each row are in the order of INTEGRATE's result for the
listing the test uses: for the two-body orbits D1-D5 (listed X''T, Y''T)
that is X'T, X, Y'T, Y.

- Closed forms: A1 e^-t; A2 1/sqrt(1 + t); A3 e^sin t; A4 20/(1 + 19 e^-t/4);
  B2 from the eigenvectors of its matrix; B5 Jacobi's sn, cn, dn of
  parameter 0.51; C1 t^(i-1) e^-t/(i-1)! and y10 = 1 minus the rest.
- D1-D5 (eccentricity e = 0.1, 0.3, 0.5, 0.7, 0.9): Kepler's equation
  E - e sin E = t solved for the eccentric anomaly E, then x = cos E - e,
  y = sqrt(1 - e^2) sin E, x' = -sin E/(1 - e cos E),
  y' = sqrt(1 - e^2) cos E/(1 - e cos E).
- B1, B3, B4 (no closed form): mpmath's Taylor-series integrator (odefun)
  at 30 digits and again at 40; a value is written only when the two agree
  to 1e-20 relative to the state's largest size, and the 40-digit value is
  kept (odefunref.py).
Every closed form is also checked against odefun at 30 digits at t = 1, 7
and 20 (to 1e-20 of the state's size), so that a wrong sign or constant in
a problem's equations shows here.

    tests/models/data/mkdetest.py > tests/models/data/detestreference.txt
"""
import sys

import mpmath as mp

from odefunref import agreed, solve

# the constants of the problems (eccentricities, starting values) at the
# working precision of the closed forms
mp.mp.dps = 40
TIMES = [mp.mpf(k) / 2 for k in range(41)]  # 0, 0.5, ..., 20


def a1(t):
    return [mp.exp(-t)]


def a2(t):
    return [1 / mp.sqrt(1 + t)]


def a3(t):
    return [mp.exp(mp.sin(t))]


def a4(t):
    return [20 / (1 + 19 * mp.exp(-t / 4))]


def b2(t):
    # y' = A y, A = [[-1, 1, 0], [1, -2, 1], [0, 1, -1]], y(0) = (2, 0, 1):
    # y = (1, 1, 1) + e^-t (1, 0, -1)/2 + e^-3t (1, -2, 1)/2
    e1, e3 = mp.exp(-t), mp.exp(-3 * t)
    return [1 + e1 / 2 + e3 / 2, 1 - e3, 1 - e1 / 2 + e3 / 2]


def b5(t):
    m = mp.mpf("0.51")
    return [mp.ellipfun("sn", t, m=m), mp.ellipfun("cn", t, m=m), mp.ellipfun("dn", t, m=m)]


def c1(t):
    y = [t ** (i - 1) * mp.exp(-t) / mp.factorial(i - 1) for i in range(1, 10)]
    return y + [1 - mp.fsum(y)]


def kepler(e):
    e = mp.mpf(e)

    def orbit(t):
        E = mp.findroot(lambda E: E - e * mp.sin(E) - t, t) if t else mp.mpf(0)
        d = 1 - e * mp.cos(E)
        s = mp.sqrt(1 - e * e)
        return [-mp.sin(E) / d, mp.cos(E) - e, s * mp.cos(E) / d, s * mp.sin(E)]

    return orbit


def orbitf(t, y):
    # y = (x', x, y', y)
    r3 = (y[1] ** 2 + y[3] ** 2) ** mp.mpf(1.5)
    return [-y[1] / r3, y[0], -y[3] / r3, y[2]]


def b1f(t, y):
    return [2 * (y[0] - y[0] * y[1]), -(y[1] - y[0] * y[1])]


def b2f(t, y):
    return [-y[0] + y[1], y[0] - 2 * y[1] + y[2], y[1] - y[2]]


def b3f(t, y):
    return [-y[0], y[0] - y[1] ** 2, y[1] ** 2]


def b4f(t, y):
    r = mp.sqrt(y[0] ** 2 + y[1] ** 2)
    return [-y[1] - y[0] * y[2] / r, y[0] - y[1] * y[2] / r, y[0] / r]


def b5f(t, y):
    return [y[1] * y[2], -y[0] * y[2], -mp.mpf("0.51") * y[0] * y[1]]


def c1f(t, y):
    return [-y[0]] + [y[i - 1] - y[i] for i in range(1, 9)] + [y[8]]


# name, the closed form (or None), the system, the starting values
PROBLEMS = [
    ("A1", a1, lambda t, y: [-y[0]], [1]),
    ("A2", a2, lambda t, y: [-y[0] ** 3 / 2], [1]),
    ("A3", a3, lambda t, y: [y[0] * mp.cos(t)], [1]),
    ("A4", a4, lambda t, y: [y[0] / 4 * (1 - y[0] / 20)], [1]),
    ("B1", None, b1f, [1, 3]),
    ("B2", b2, b2f, [2, 0, 1]),
    ("B3", None, b3f, [1, 0, 0]),
    ("B4", None, b4f, [3, 0, 0]),
    ("B5", b5, b5f, [0, 1, 1]),
    ("C1", c1, c1f, [1] + [0] * 9),
] + [("D%d" % (k + 1), kepler(e), orbitf, [0, 1 - mp.mpf(e), mp.sqrt((1 + mp.mpf(e)) / (1 - mp.mpf(e))), 0])
     for k, e in enumerate(["0.1", "0.3", "0.5", "0.7", "0.9"])]


def main():
    print("# problem t y1 y2 ... (tests/models/data/mkdetest.py)")
    for name, exact, f, y0 in PROBLEMS:
        if exact:
            rows = [exact(t) for t in TIMES]
            checks = [mp.mpf(1), mp.mpf(7), mp.mpf(20)]
            numeric = solve(f, y0, checks, 30)
            scale = [max(abs(r[k]) for r in rows) for k in range(len(y0))]
            for t, row in zip(checks, numeric):
                want = exact(t)
                off = max(abs(row[k] - want[k]) / scale[k] for k in range(len(y0)))
                if off > 1e-20:
                    sys.exit("%s at %s: the closed form is %s from the equations' solution" % (name, t, off))
        else:
            rows = agreed(name, f, y0, TIMES)
        for t, row in zip(TIMES, rows):
            print(name, "%g" % t, " ".join(mp.nstr(v, 17, min_fixed=1, max_fixed=0) for v in row))


if __name__ == "__main__":
    main()
