#!/usr/bin/python3
"""Reference values of SIND, COSD, TAND, ASIND, ACOSD, ATAND and ATAN2D for
tests/core/degrees_test.cpp (mpmath, 50 digits), in the block format of
tests/specfun/data/refblock.py: "@name nargs", then one line per case, the
arguments as doubles that read back exactly and the values to 20 digits.

- quarter15 (angle): the 24 multiples of 15 degrees from 0 to 345; sin, cos
  and tan ("+inf" at the poles). Every multiple of 15 has the value of its
  remainder modulo 360, which is how the test reaches 10^6.
- asind, acosd, atand (v): v the correctly rounded sines, cosines and
  tangents of the rows of quarter15 (the values the forward functions must
  give back), and v at random in [-1, 1] (atand: |v| up to 1e6); the angle
  in degrees.
- atan2d (y, x): (y, x) the rounded sine and cosine of the multiples of 15,
  times 1, 3.5 and 1e-300, and random points; the angle in degrees.
- sind, cosd, tand (angle): random angles with fractions up to 10^6 and up
  to 10^17 in magnitude, tiny angles, and angles within 1e-9 of the
  multiples of 90 (the zeros and poles).

usage: /usr/bin/python3 mkdegrees.py   (writes degreesref.txt beside it; seconds)"""
import os
import random
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'specfun', 'data'))
from refblock import blockwriter  # noqa: E402

mp.mp.dps = 50
random.seed(20261216)
RAD = mp.pi / 180


def deg(r):
    return r / RAD


def trig(a):
    """sin, cos and tan of a degrees (a a double), tan "+inf" at the poles."""
    x = mp.mpf(a)
    if x % 90 == 0 and mp.floor(x / 90) % 2 == 1:
        t = mp.inf
    else:
        t = mp.tan(x * RAD)
    s, c = mp.sin(x * RAD), mp.cos(x * RAD)
    # mpmath's sin(pi) is 1e-50, not 0: the exact zeros are exact here
    if x % 180 == 0:
        s, t = mp.mpf(0), mp.mpf(0)
    if (x - 90) % 180 == 0:
        c = mp.mpf(0)
    return s, c, t


def main():
    out = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'degreesref.txt'), 'w')
    out.write('# SIND, COSD, TAND and their inverses in degrees, mpmath at 50 digits.\n'
              '# Made by mkdegrees.py; do not edit.\n')
    block = blockwriter(out)
    quarter = [(15 * j,) + trig(15 * j) for j in range(24)]
    block('quarter15', 1, quarter)

    sines = sorted({float(r[1]) for r in quarter})
    cosines = sorted({float(r[2]) for r in quarter})
    tangents = sorted({float(r[3]) for r in quarter if r[3] != mp.inf})
    unit = [random.uniform(-1, 1) for _ in range(300)] + [random.uniform(-1e-3, 1e-3) for _ in range(20)]
    near1 = [1 - 2.0**-k for k in range(2, 53, 5)] + [-1 + 2.0**-k for k in range(2, 53, 5)]
    block('asind', 1, [(v, deg(mp.asin(v))) for v in sines + cosines + unit + near1 + [1e-300, -1e-300]])
    block('acosd', 1, [(v, deg(mp.acos(v))) for v in sines + cosines + unit + near1 + [1e-300, -1e-300]])
    wide = [random.uniform(-1, 1) * 10**random.uniform(-5, 6) for _ in range(300)]
    block('atand', 1, [(v, deg(mp.atan(v))) for v in tangents + unit + wide + [1e300, -1e300, 1e-300]])

    points = []
    for r in quarter:
        for m in (1, 3.5, 1e-300):
            points.append((float(r[1]) * m, float(r[2]) * m))
    points += [(random.uniform(-10, 10), random.uniform(-10, 10)) for _ in range(200)]
    points = [p for p in points if p != (0.0, 0.0)]
    block('atan2d', 2, [(y, x, deg(mp.atan2(y, x))) for y, x in points])

    angles = [random.uniform(-1e6, 1e6) for _ in range(400)]
    angles += [random.uniform(-1, 1) * 10**random.uniform(6, 17) for _ in range(200)]
    angles += [random.uniform(-720, 720) for _ in range(200)]
    angles += [random.uniform(-1, 1) * 10**random.uniform(-300, -1) for _ in range(50)]
    angles += [90 * random.randint(-11111, 11111) + random.uniform(-1e-9, 1e-9) for _ in range(200)]
    rows = [(a,) + trig(a) for a in angles]
    block('sind', 1, [(r[0], r[1]) for r in rows])
    block('cosd', 1, [(r[0], r[2]) for r in rows])
    block('tand', 1, [(r[0], r[3]) for r in rows if r[3] != mp.inf])


main()
