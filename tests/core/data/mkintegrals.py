#!/usr/bin/python3
"""Reference values of the integrals on which INTEGRAL's accuracy is measured
(tests/core/rootint_test.cpp): smooth integrands over short and long
intervals, slowly decaying and oscillating ones, and end points where a
derivative is infinite.

Writes integrals.txt beside this script: one block per integrand ("@name 2",
then a, b and the integral from a to b, written with 20 significant digits).
The integrals come from mpmath at 40 digits (closed forms where there are
some, else its quadrature). Run from this folder with Debian's
python3-mpmath:
    /usr/bin/python3 mkintegrals.py
"""
import os

import mpmath as mp

mp.mp.dps = 40
M = mp.mpf
HERE = os.path.dirname(os.path.abspath(__file__))

# name: (antiderivative or None, integrand, intervals)
cases = [
    ("exp", lambda x: mp.exp(x), None, [(0, 1), (0, 10), (-5, 5), (0, -3)]),
    ("sin", lambda x: -mp.cos(x), None, [(0, float(mp.pi)), (0, 10), (0, 100)]),
    ("recip", lambda x: mp.log(x), None, [(1, 2), (1, 7650), (1, 1e6), (0.001, 1)]),
    ("lorentz", lambda x: mp.atan(x), None, [(0, 1), (0, 10), (-100, 100)]),
    ("gauss", lambda x: mp.sqrt(mp.pi) / 2 * mp.erf(x), None, [(0, 3), (-10, 10)]),
    ("sqrt", lambda x: 2 * x ** 1.5 / 3, None, [(0, 1), (0, 100)]),
    ("cos37", lambda x: mp.sin(M(37.7) * x) / M(37.7), None, [(0, 1), (0, 0.5), (0, 2.3), (0, 10.2)]),
    ("log", lambda x: x * mp.log(x) - x, None, [(1, 100), (0.01, 1)]),
    ("x5", lambda x: x ** 6 / 6, None, [(0, 2), (-1, 3)]),
    ("sinc", None, lambda x: mp.sin(x) / x, [(1e-300, 5)]),
    ("xexp", lambda x: -(x + 1) * mp.exp(-x), None, [(0, 50)]),
    ("runge", lambda x: mp.atan(5 * x) / 5, None, [(-1, 1)]),
    ("expcos", lambda x: mp.exp(-x) * (mp.sin(x) - mp.cos(x)) / 2, None, [(0, 20)]),
    ("square", lambda x: x ** 3 / 3, None, [(2, -1)]),
    ("rsqrt", lambda x: 2 * mp.sqrt(x), None, [(1e-4, 1)]),
]

with open(os.path.join(HERE, "integrals.txt"), "w") as out:
    out.write("# Integrals for the accuracy of INTEGRAL (mpmath, 40 digits).\n# Made by mkintegrals.py; do not edit.\n")
    for name, prim, f, spans in cases:
        out.write("@%s 2\n" % name)
        for a, b in spans:
            a, b = float(a), float(b)
            v = prim(M(b)) - prim(M(a)) if prim else mp.quad(f, [M(a), M(b)])
            out.write("%r %r %s\n" % (a, b, mp.nstr(v, 20, strip_zeros=False)))
