#!/usr/bin/python3
"""scipy.special's errors on the Bessel-family reference table, beside ours.

Reads tests/specfun/data/bessel_ref.txt (mpmath, 30 digits) and prints, per
block and class of cases, scipy.special's worst relative error; ours, on the
same rows, are the worst cases that tests/specfun/bessel_test.cpp prints.
Run from the top folder: /usr/bin/python3 bench/bessel_scipy_accuracy.py
"""
import math
import os

import numpy as np
import scipy.special as sp

HERE = os.path.dirname(os.path.abspath(__file__))
REF = os.path.join(HERE, "..", "tests", "specfun", "data", "bessel_ref.txt")


def blocks():
    out, name = {}, None
    for line in open(REF):
        if line.startswith("#"):
            continue
        if line.startswith("@"):
            name, n = line[1:].split()
            out[name] = (int(n), [])
            continue
        f = [float(v) for v in line.split()]
        out[name][1].append((f[:out[name][0]], f[out[name][0]:]))
    return out


def kelvin(fn):
    return lambda x, n: fn(x) if n == 0 else math.nan


def worst(rows, col, f, keep=lambda a: True):
    w = 0.0
    for a, v in rows:
        if not keep(a):
            continue
        got = f(*a)
        if not np.isfinite(got) or v[col] == 0:
            continue
        w = max(w, abs(got - v[col]) / abs(v[col]))
    return w


B = blocks()
isint = lambda v: abs(v - round(v)) < 1e-14
cases = [
    ("besselj", 0, lambda x, n: sp.jv(n, x), "non-integer order", lambda a: not isint(a[1])),
    ("besselj", 0, lambda x, n: sp.jv(n, x), "integer order", lambda a: isint(a[1])),
    ("bessely", 0, lambda x, n: sp.yv(n, x), "non-integer order", lambda a: not isint(a[1])),
    ("besseli", 0, lambda x, n: sp.iv(n, x), "non-integer order", lambda a: not isint(a[1])),
    ("besselk", 0, lambda x, n: sp.kv(n, x), "non-integer order", lambda a: not isint(a[1])),
    ("airy", 0, lambda x: sp.airy(x)[0], "Ai, |x| <= 8", lambda a: abs(a[0]) <= 8),
    ("airy", 1, lambda x: sp.airy(x)[2], "Bi, |x| <= 8", lambda a: abs(a[0]) <= 8),
    ("airy", 2, lambda x: sp.airy(x)[1], "Ai', |x| <= 8", lambda a: abs(a[0]) <= 8),
    ("airy", 3, lambda x: sp.airy(x)[3], "Bi', |x| <= 8", lambda a: abs(a[0]) <= 8),
    ("kelvin", 0, kelvin(sp.ber), "ber order 0", lambda a: a[1] == 0),
    ("kelvin", 2, kelvin(sp.ker), "ker order 0", lambda a: a[1] == 0),
    ("besselint", 0, lambda x: sp.itj0y0(x)[0], "int J0", lambda a: True),
    ("besselint", 1, lambda x: sp.itj0y0(x)[1], "int Y0", lambda a: True),
    ("besselint", 3, lambda x: sp.iti0k0(x)[0], "int I0", lambda a: True),
    ("besselint", 2, lambda x: sp.iti0k0(x)[1], "int K0", lambda a: True),
    ("aleg", 0, lambda x, l, m: sp.lpmv(m, l, x), "P_l^m", lambda a: True),
]
print("%-10s %-20s %s" % ("block", "cases", "scipy worst relative error"))
for name, col, f, what, keep in cases:
    print("%-10s %-20s %.2g" % (name, what, worst(B[name][1], col, f, keep)))
