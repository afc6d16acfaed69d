#!/usr/bin/python3
"""Reference table for the accuracy figures that HELP gives for JBETA,
JGAMMA, DAWSON and RITCHIE: helpfigs_ref.txt beside this script, in the
block layout of refblock.py, on fresh random points of the ranges the help
names (and the worst points found on larger sweeps):

  @jbeta_fresh 3   x a b JBETA: 0 < x <= 1, 0.05 <= a <= 30, 0.5 <= b <= 3
  @jgamma_fresh 2  x a JGAMMA scale: 0.01 <= x <= 300, 0.5 <= a <= 5; the
                   scale is the integral of the magnitude of the integrand
                   (the integrand changes sign at t = 1)
  @dawson_fresh 1  x DAWSON RITCHIE: 1e-4 <= |x| <= 60

JBETA and JGAMMA by mpmath's derivative of betainc and gammainc in the
shape, DAWSON from erfi, RITCHIE as sqrt(pi) F(x) - e^(-x^2) Ei(x^2)/2, at
30 digits, written with 20.

Run from this folder with mpmath:
    python3 mkhelpfigs.py
"""
import math
import random

from refblock import blockwriter, mpsetup, tablefile

mp = mpsetup(30)
rng = random.Random(9407)
out = tablefile(__file__, "helpfigs_ref.txt",
                "# JBETA, JGAMMA, DAWSON and RITCHIE on fresh points (mpmath, 30 digits).",
                "# Made by mkhelpfigs.py; do not edit.")
block = blockwriter(out)


def jbeta(x, a, b):
    return mp.diff(lambda s: mp.betainc(s, b, 0, x), a)


def jgamma(x, a):
    return mp.diff(lambda s: mp.gammainc(s, 0, x), a)


# the worst points of sweeps of 1500 points each
rows = [(0.9484319444045535, 4.250045628196348, 1.058884776728622),
        (0.04892709719450078, 1.1760819698389482, 1.8433496058877872),
        (0.5543155314094071, 11.010006075031622, 2.619227143023153)]
for _ in range(400):
    x = rng.uniform(0.01, 1.0) if rng.random() < 0.8 else math.exp(rng.uniform(math.log(1e-4), 0))
    rows.append((x, math.exp(rng.uniform(math.log(0.05), math.log(30))), rng.uniform(0.5, 3)))
block("jbeta_fresh", 3, [(x, a, b, jbeta(x, a, b)) for x, a, b in rows])

rows = [(1.4953050194526258, 3.2590810541052795), (0.012649677920632579, 0.5021945566699404)]
for _ in range(400):
    x = math.exp(rng.uniform(math.log(0.01), math.log(300)))
    rows.append((x, rng.uniform(1, 5) if rng.random() < 0.8 else rng.uniform(0.5, 1)))
grows = []
for x, a in rows:
    v = jgamma(x, a)
    below = jgamma(min(x, 1.0), a)
    grows.append((x, a, v, v - 2 * below if x > 1 else -v))
block("jgamma_fresh", 2, grows)

rows = [3.889743509802856, 3.600719620863442]
rows += [math.exp(rng.uniform(math.log(1e-4), math.log(60))) * rng.choice([1, -1]) for _ in range(1000)]
drows = []
for x in rows:
    X = mp.mpf(x)
    f = mp.sqrt(mp.pi) / 2 * mp.exp(-X * X) * mp.erfi(X)
    drows.append((x, f, mp.sqrt(mp.pi) * f - mp.exp(-X * X) * mp.ei(X * X) / 2))
block("dawson_fresh", 1, drows)
out.close()
