#!/usr/bin/env python3
"""Reference solutions of the nonlinear problems of the ERRFAC test in
tests/models/integrate_test.cpp (IntegrateAccuracy.ErrorAgainstErrfac).

Each problem is solved by mpmath's Taylor-series integrator (odefun) at 30
digits and again at 40; a value is written only when the two agree to 1e-20
relative to the state's largest size, and the 40-digit value is kept
(odefunref.py).

    tests/models/data/mkerrfac.py > tests/models/data/errfacreference.txt
"""
import mpmath as mp

from odefunref import agreed

PROBLEMS = [
    # Lotka-Volterra: x' = 1.1 x - 0.4 x y, y' = 0.1 x y - 0.4 y, x(0) = 10, y(0) = 5
    ("lotkavolterra", lambda t, y: [mp.mpf("1.1") * y[0] - mp.mpf("0.4") * y[0] * y[1],
                                    mp.mpf("0.1") * y[0] * y[1] - mp.mpf("0.4") * y[1]],
     [10, 5], [3, 6, 9, 13]),
    # van der Pol with mu = 1: x' = y, y' = (1 - x^2) y - x, x(0) = 2, y(0) = 0
    ("vanderpol1", lambda t, y: [y[1], (1 - y[0] ** 2) * y[1] - y[0]], [2, 0], [2, 5, 10, 20]),
]


def main():
    print("# problem t y1 y2 (tests/models/data/mkerrfac.py)")
    for name, f, y0, times in PROBLEMS:
        for t, b in zip(times, agreed(name, f, y0, times)):
            print(name, t, " ".join(mp.nstr(v, 17, min_fixed=1, max_fixed=0) for v in b))


if __name__ == "__main__":
    main()
