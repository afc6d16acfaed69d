#!/usr/bin/python3
"""A second, independent reference for the functions that scipy.special
also has: JACOBI2 (eval_sh_jacobi), GEGENP (eval_gegenbauer), DAWSON
(dawsn) and DILOG (spence, which is Li2(1 - x)).

Writes series_scipy.txt beside this script in the layout of series_ref.txt
(mkseries.py): "@name nargs", then one line per case, the arguments as
doubles that read back exactly and SciPy's value at exactly those doubles,
written with 17 significant digits. The grids cross the same switches as
mkseries.py: the explicit Gegenbauer forms and the recurrence (orders 6/7),
the Chebyshev ranges of Dawson's integral (1, 4, its asymptotic tail) and
both sides of 1 for the dilogarithm.

Run from this folder with Debian's python3-scipy and python3-numpy:
    /usr/bin/python3 mkscipy.py
"""
import os

import numpy as np
import scipy
import scipy.special as sp

rng = np.random.default_rng(3232)
HERE = os.path.dirname(os.path.abspath(__file__))


def floats(lo, hi, n):
    return [float(v) for v in rng.uniform(lo, hi, n)]


def logspace(lo, hi, n):
    return [float(v) for v in np.exp(rng.uniform(np.log(lo), np.log(hi), n))]


with open(os.path.join(HERE, "series_scipy.txt"), "w") as out:
    out.write("# Reference values from scipy.special (SciPy %s, double precision).\n"
              "# Made by mkscipy.py; do not edit.\n" % scipy.__version__)

    def block(name, nargs, rows):
        out.write("@%s %d\n" % (name, nargs))
        for r in rows:
            out.write(" ".join(repr(float(v)) for v in r[:nargs]) + " " + "%.17g" % r[nargs] + "\n")

    orders = list(range(0, 16)) + [20, 30]
    xs01 = floats(0, 1, 8) + [0.0, 1.0, 0.3]
    block("sh_jacobi", 4, [(x, n, p, q, sp.eval_sh_jacobi(n, p, q, x)) for n in orders
                           for p, q in ((2.0, 1.0), (1.0, 0.5), (3.5, 2.0), (1.5, 2.25)) for x in xs01])
    xs1 = floats(-1, 1, 8) + [-1.0, 1.0, 0.0, 0.3]
    block("gegenbauer", 3, [(x, n, l, sp.eval_gegenbauer(n, l, x)) for n in orders
                            for l in (1.0, 0.5, -0.3, 2.75) for x in xs1])
    daw = floats(-6, 6, 60) + logspace(4, 1e9, 12) + [1e-9, 1.0, 4.0, 0.99999, 1.00001, 3.99999, 4.00001, -1.0]
    block("dawsn", 1, [(x, sp.dawsn(x)) for x in daw])
    dil = logspace(1e-6, 1, 25) + logspace(1, 1e6, 25) + [0.0, 1.0, 0.5, 2.0, 0.999999, 1.000001]
    block("spence", 1, [(x, sp.spence(x)) for x in dil])
