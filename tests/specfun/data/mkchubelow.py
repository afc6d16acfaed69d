#!/usr/bin/python3
"""Reference table of Tricomi's U(a, b, x) with a and 1 + a - b both
negative and x below b (b of Kummer's form U(a, b, x) = x^(1-b)
U(1 + a - b, 2 - b, x) with the larger a, A and S 13.1.29): random points
with -600 <= a <= -5, -300 <= b <= 300 and 0.05 <= x below that b,
a few points of a above -5 and x next to 0, and 12 of a from -4000 to -600
and |b| to 1000.

Writes chubelow.txt beside this script in the block format of refblock.py:
block chu_below holds a, b, x, U for values within the doubles, block
chu_below_far a, b, x, the sign of U and log10 |U| for values beyond them.
mpmath's hyperu is taken at 60 and at 90 digits, and a point is kept only
where the two agree to 1e-25. Run from this folder with Debian's
python3-mpmath:
    /usr/bin/python3 mkchubelow.py
"""
import math
import os
import random

import mpmath as mp
from refblock import blockwriter

rng = random.Random(20261217)
HERE = os.path.dirname(os.path.abspath(__file__))


def hyperu(a, b, x, dps):
    with mp.workdps(dps):
        return mp.hyperu(mp.mpf(a), mp.mpf(b), mp.mpf(x))


def reference(a, b, x):
    lo, hi = hyperu(a, b, x, 60), hyperu(a, b, x, 90)
    if hi == 0 or abs(lo / hi - 1) > 1e-25:
        return None
    return hi


pts = [(-115.656, 79.218, 8.779), (-94.781, 87.708, 37.71), (-500.5, -100.2, 20.0), (-20.5, 30.2, 0.5),
       (-128.0 + 0.3, 100.6, 53.7), (-40.25, 60.5, 1.5), (-300.3, 150.5, 10.0), (-60.7, -30.4, 5.0),
       (-17.212, 111.963, 92.488), (-0.182, 39.77, 4.937), (-0.12, 35.073, 9.432), (-0.92, 9.831, 1.043),
       (-4.958, 44.894, 42.364), (-21.458, -3.431, 0.014)]
while len(pts) < 100:
    a = round(-math.exp(rng.uniform(math.log(5), math.log(600))), 3)
    b = round(rng.uniform(-300, 300), 3)
    if 1 + a - b >= 0:
        continue
    bf = b if b >= 1 else 2 - b
    if bf <= 0.1:
        continue
    x = round(math.exp(rng.uniform(math.log(0.05), math.log(bf))), 3)
    pts.append((a, b, x))

# and a few of a from -4000 to -600, beyond the doubles
while len(pts) < 112:
    a = round(-math.exp(rng.uniform(math.log(600), math.log(4000))), 3)
    b = round(rng.uniform(-1000, 1000), 3)
    bf = b if b >= 1 else 2 - b
    if 1 + a - b >= 0 or bf <= 0.1:
        continue
    pts.append((a, b, round(math.exp(rng.uniform(math.log(0.05), math.log(bf))), 3)))

near, far = [], []
for a, b, x in pts:
    u = reference(a, b, x)
    if u is None:
        continue
    if mp.mpf("1e-300") < abs(u) < mp.mpf("1e300"):
        near.append((a, b, x, u))
    else:
        far.append((a, b, x, mp.sign(u), mp.log10(abs(u))))

with open(os.path.join(HERE, "chubelow.txt"), "w") as out:
    out.write("# Tricomi's U with a and 1 + a - b negative below x = b (mpmath, 60 and 90 digits).\n")
    out.write("# Made by mkchubelow.py; do not edit.\n")
    block = blockwriter(out)
    out.write("# a, b, x, U(a, b, x)\n")
    block("chu_below", 3, near)
    out.write("# a, b, x, the sign of U(a, b, x), log10 |U(a, b, x)|\n")
    block("chu_below_far", 3, far)
