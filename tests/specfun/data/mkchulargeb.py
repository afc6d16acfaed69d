#!/usr/bin/python3
"""Reference values of Tricomi's U (CHU) for a positive beside a large b,
from 1e5 to 1e17, where the terms x t and (b - a - 1) ln(1 + t) of U's
integral cancel about its peak.

Writes chulargeb_ref.txt beside this script: the block "@chulargeb 3", one
line per point: a, b and x (doubles that read back exactly), U (20 digits;
beyond the doubles it reads back as an infinity or 0) and ln U (20 digits).
- the rows of the fault as found: U(1, b, b) for b = 1e8, 1e10, 1e15, 1e16
  and 1e17 (U(1, 1e16, 1e16) came out e times too small), and at
  b = x = 1e10 and 1e16 for a = 2, 5, 50;
- random points (seed 107): a = 10^u, u uniform in [-3, 2.4] (6 digits),
  b = 10^u, u uniform in [5, 17] (6 digits); x for a sixth of them
  log-uniform in [1e-3, 1e3] (U lies far beyond the doubles there), for the
  rest where ln U is a target drawn uniformly from [-700, 700] (x by
  bisection on Laplace's approximation, rounded to the double).
Method: mkconfluentfar.py's lnu, U = x^-a G(a, b - a - 1, x) by mpmath's
quad about the integrand's peak at 30 digits beyond those the parameters'
size takes.

Run from this folder with Debian's python3-mpmath (about a minute):
    /usr/bin/python3 mkchulargeb.py
"""
import math
import multiprocessing
import random

import mpmath as mp

from mkconfluentfar import bisect, lnu, workdps
from refblock import argtext, tablefile, valtext

FIXED = [(1.0, b, b) for b in (1e8, 1e10, 1e15, 1e16, 1e17)] + \
        [(a, b, b) for a in (2.0, 5.0, 50.0) for b in (1e10, 1e16)]


def draw(rng):
    """a, b and x of a random point, or None where no x meets its target."""
    a = float("%.6g" % 10 ** rng.uniform(-3, 2.4))
    b = float("%.6g" % 10 ** rng.uniform(5, 17))
    if rng.random() < 1 / 6:
        return a, b, float("%.6g" % 10 ** rng.uniform(-3, 3))
    target = rng.uniform(-700, 700)
    x = bisect(lambda t: lnu(a, b, t, approx=True), target)
    return None if x is None else (a, b, float("%.17g" % x))


def value(p):
    a, b, x = p
    with mp.workdps(workdps(a, b, x) + 10):
        lv = lnu(a, b, x)
        return p, mp.exp(lv), lv


def main():
    rng = random.Random(107)
    points = list(FIXED)
    while len(points) < len(FIXED) + 60:
        p = draw(rng)
        if p is not None:
            points.append(p)
    with multiprocessing.Pool(4) as pool:
        rows = pool.map(value, points, chunksize=1)
    with tablefile(__file__, "chulargeb_ref.txt", "# made by mkchulargeb.py: U(a, b, x) of a positive, b from 1e5",
                   "# columns: the arguments, the value, ln |value|") as out:
        out.write("@chulargeb 3\n")
        for p, v, lv in rows:
            out.write(" ".join([argtext(t) for t in p] + [valtext(v), valtext(lv)]) + "\n")


if __name__ == "__main__":
    main()
