#!/usr/bin/python3
"""Reference tables at the arguments where the plain formulas of the special
functions lose their digits: gamma next to its poles, digamma of large
negative arguments, binomial coefficients of negative and fractional n, the
inverse hyperbolic and Gudermannian functions next to their zeros, JBETA
with its singular end at t = 1, and Romberg integrals whose first
extrapolations are misleading.

Writes edgeref.txt beside this script, in the block format of mkrefs.py
("@name nargs", then the arguments and the value, written with 20 significant
digits). mpmath works at 60 digits here: next to a zero or a pole the
arguments are exact doubles whose distance to the zero or the pole must keep
all its digits (x^2 - 1 for x = 1 + 2^-52 needs 106 bits), and the functions
are written in the forms that do not cancel there (gd(x) = atan(sinh x),
gd^-1(x) = asinh(tan x)). Run from this folder with Debian's python3-mpmath:
    /usr/bin/python3 mkedges.py
"""
import math
import os
import random

import mpmath as mp
from refblock import blockwriter

mp.mp.dps = 60
rng = random.Random(20250114)
HERE = os.path.dirname(os.path.abspath(__file__))
out = open(os.path.join(HERE, "edgeref.txt"), "w")
out.write("# Special functions at the edges of their formulas (mpmath, 60 digits).\n")
out.write("# Made by mkedges.py; do not edit.\n")
M = mp.mpf


block = blockwriter(out)


def logspace(lo, hi, n):
    return [math.exp(rng.uniform(math.log(lo), math.log(hi))) for _ in range(n)]


# ---- gamma next to its poles: -n + d, for |x| <= 10 and beyond ----
xs = [-27.99999997]
for n in list(range(1, 30)) + rng.sample(range(30, 171), 30) + [170]:
    for d in (3e-8, 1e-6, 1e-4, 1e-10, 0.01, 0.3):
        for s in (1, -1):
            x = -n + s * d
            if x > -170.5:
                xs.append(x)
block("gamma_nearpole", 1, [(x, mp.gamma(M(x))) for x in xs])

# ---- digamma of negative arguments, large and next to integers ----
xs = [-8.282397595229669e11]
xs += [-(m + rng.random()) for m in logspace(2, 1e15, 60)]
for n in (2, 3, 10, 1000, 123456, 10 ** 9, 10 ** 12):
    for d in (1e-3, 0.25, 0.5):
        for s in (1, -1):
            xs.append(-n + s * d)
block("digamma_negative", 1, [(x, mp.digamma(M(x))) for x in xs])

# ---- binomial coefficients of any real n and integer k >= 0 ----
rows = []
ns = [-3.0, 2.5, -0.5, -2.5, -7.25, 0.5, 1.5, 3.7, -1.0, -10.0, -0.001, 4.999, -1000.5, 17.3]
for n in ns:
    for k in (0, 1, 2, 3, 5, 8, 13, 40, 200, 1000, 1001, 1500, 3000):
        v = mp.binomial(M(n), k)
        if v != 0 and 1e-300 < abs(v) < 1e300:
            rows.append((n, k, v))
block("bincoef_general", 2, rows)

# ---- inverse hyperbolic and Gudermannian functions at their zeros ----
small = logspace(1e-300, 0.5, 50) + [1e-20, 1e-10, 1e-8, 1e-5, 0.1, 0.4999]
block("atanh_small", 1, [(x, mp.atanh(M(x))) for x in small + [-v for v in small[:20]]])
block("asinh_small", 1, [(x, mp.asinh(M(x))) for x in small + [-v for v in small[:20]]])
large = logspace(2, 1e300, 50) + [1e20, 1e10, 1e8, 2.0000000000000004]
block("acoth_large", 1, [(x, mp.acoth(M(x))) for x in large + [-v for v in large[:20]]])
block("acsch_large", 1, [(x, mp.acsch(M(x))) for x in large + [-v for v in large[:20]]])
near1 = logspace(1e-16, 0.01, 50) + [2.220446049250313e-16, 1e-10, 1e-8]
block("acosh_near1", 1, [(1 + d, mp.acosh(M(1 + d))) for d in near1])
below1 = logspace(1.1102230246251565e-16, 0.01, 50) + [1e-10, 1e-8]
block("asech_near1", 1, [(1 - d, mp.asech(M(1 - d))) for d in below1] + [(-(1 - d), mp.asech(M(1 - d))) for d in below1[:10]])
gd = lambda x: mp.atan(mp.sinh(x))
tiny = logspace(1e-300, 0.5, 50) + [1e-24, 1e-16, 1e-8, 0.4999]
block("guder_small", 1, [(x, gd(M(x))) for x in tiny + [-v for v in tiny[:20]]])
huge = [700.0, 709.0, 709.5, 710.0, 750.0, 1000.0, 1e5, 1e300] + logspace(40, 1e300, 10)
block("guder_large", 1, [(x, gd(M(x))) for x in huge + [-v for v in huge]])
block("aguder_small", 1, [(x, mp.asinh(mp.tan(M(x)))) for x in tiny + [-v for v in tiny[:20]]])

# ---- JBETA next to its singular end t = 1 (b < 1) ----


def jbeta(x, a, b):
    """The upper half of (0, x] in u = 1 - t, so that the nodes near the
    singular end t = 1 keep their digits."""
    x = M(x)
    f = lambda t: t ** (a - 1) * (1 - t) ** (b - 1) * mp.log(t)
    g = lambda u: (1 - u) ** (a - 1) * u ** (b - 1) * mp.log1p(-u)
    return mp.quad(f, [0, x / 2]) + mp.quad(g, [1 - x, 1 - x / 2])


rows = [(1.0, 17.8636, 0.11153, jbeta(1, 17.8636, 0.11153))]
for x in (1.0, 0.999, 0.9999999, 0.95):
    for a in (1.0, 2.0, 5.0, 17.8636, 30.0):
        for b in (0.11153, 0.2, 0.5, 0.9):
            rows.append((x, a, b, jbeta(x, a, b)))
block("jbeta_singularend", 3, rows)

# ---- Romberg integrals over [0, b] whose first extrapolations mislead:
# 1/(1 + x^2), sqrt(x) and x ln x ----
ends = [9.71995631186959] + [rng.uniform(0.1, 20) for _ in range(25)]
block("qromb_atan", 1, [(b, mp.atan(M(b))) for b in ends])
block("qromb_sqrt", 1, [(b, 2 * M(b) ** 1.5 / 3) for b in ends])
block("qromb_xlogx", 1, [(b, M(b) ** 2 / 2 * mp.log(M(b)) - M(b) ** 2 / 4) for b in ends])
out.close()
