#!/usr/bin/python3
"""Reference tables at the ends of the range of the special functions: the
Airy functions far left, where their phase 2/3 |x|^1.5 runs to 1e30 and
beyond, the signs of the Bernoulli numbers whose values lie beyond the
doubles, and Tricomi's U with large parameters.

Writes endsref.txt beside this script in the block format of refblock.py.
mpmath works at 80 digits: the phase at x = -1e20 needs 30 digits before the
point and 16 after. Run from this folder with Debian's python3-mpmath:
    /usr/bin/python3 mkends.py
"""
import math
import os
import random

import mpmath as mp
from refblock import blockwriter

mp.mp.dps = 80
rng = random.Random(20261217)
HERE = os.path.dirname(os.path.abspath(__file__))
out = open(os.path.join(HERE, "endsref.txt"), "w")
out.write("# Special functions at the ends of their range (mpmath, 80 digits).\n")
out.write("# Made by mkends.py; do not edit.\n")
block = blockwriter(out)

# Ai, Bi, Ai', Bi' of x from -1e3 to -1e20, with the moduli
# M = sqrt(Ai^2 + Bi^2) and N = sqrt(Ai'^2 + Bi'^2) and the phase
# c = 2/3 |x|^1.5 that set the tolerances.
xs = [-1e13, -1e20, -1e3, -1e9, -98765.4321e10]
xs += [-math.exp(rng.uniform(math.log(1e3), math.log(1e20))) for _ in range(40)]
rows = []
for x in xs:
    X = mp.mpf(x)
    ai, bi, dai, dbi = mp.airyai(X), mp.airybi(X), mp.airyai(X, 1), mp.airybi(X, 1)
    rows.append((x, ai, bi, dai, dbi, mp.sqrt(ai ** 2 + bi ** 2), mp.sqrt(dai ** 2 + dbi ** 2),
                 2 * abs(X) ** 1.5 / 3))
out.write("# x, Ai, Bi, Ai', Bi', M, N, c\n")
block("airy_far", 1, rows)

# The sign of B_n (n even) beyond n = 1000, where |B_n| exceeds the doubles.
rows = [(n, mp.sign(mp.bernoulli(n))) for n in [1002, 1004, 1006, 1008, 1500, 2000, 4002, 10000]]
out.write("# n, the sign of B_n\n")
block("bernum_sign", 1, rows)

# U(a, b, x) of real parameters with a > 0 and 1 + a - b > 0, |b| to 300.
rows = [(0.5, -250.0, 2.0), (0.5, -170.0, 2.0), (1.5, -100.0, 0.5), (2.25, -300.0, 5.0), (0.75, -40.0, 1.0)]
for _ in range(20):
    a = rng.uniform(0.1, 10)
    b = -math.exp(rng.uniform(math.log(20), math.log(300)))
    x = math.exp(rng.uniform(math.log(0.1), math.log(10)))
    rows.append((a, b, x))
out.write("# a, b, x, U(a, b, x)\n")
block("chu_large", 3, [(a, b, x, mp.hyperu(a, b, x)) for (a, b, x) in rows])
out.close()
