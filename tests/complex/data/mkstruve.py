#!/usr/bin/python3
"""Reference values of the Struve functions H_n(z) and L_n(z) of integer order
n and of the derivatives of the real functions, where the order crosses |z|.

Writes struve_ref.txt beside this script in the block format of refblock.py
(mpmath, 20 digits written; each value at a working precision 40 digits
beyond the cancellation of the power series, checked at 25 digits more).
Rows whose value lies beyond 1e306 or below 1e-290 in modulus are left out
(the tables hold values that the doubles carry). Blocks
of complex values, a row z (re, im), n; the value (re, im):
- haxis, laxis: the real axis, x = 10 to 1000 (and a few x < 0), orders
  n = f x for f from 0 to 3, x - 1, x + 1, and -f x for f to 1.5; the
  statements of the report that found the faults first;
- hplane, lplane: |z| = 10 to 1000 at angles 5 to 80 degrees in each
  quadrant in turn, orders 0.3 |z| to 2 |z| (and -0.5 |z|, -|z|); and
  just beyond |Im z| = 700 (for L, |Re z|), with orders -7 to 12, where
  the value is Y's alone, within the doubles;
- hrandom, lrandom: 320 random points each, |z| log-uniform from 1 to 1000,
  arg z uniform, the order uniform from 0 to 2 |z| (one in five negative,
  down to -1.5 |z|);
- lsmall: L at x from 0.05 to 29, orders -8 to 40.
Blocks of the real derivatives, a row x, n; the value:
- hder, lder: dH_n/dx and dL_n/dx (H_(n-1) - (n/x) H_n) on a real grid from
  0.05 to 1000 crossing n = x.
Real blocks next to 0, a row x, n; the value, written whatever its size
(below the least double it must come out as 0 or the subnormal next to it):
- hnear0, lnear0: H_n(x) and L_n(x) of the orders -1 to 2 for x from 1e-300
  to 1.5 (and a few x < 0), the power series summed at 40 digits and checked
  against mpmath's struveh and struvel where the value is within the
  doubles;
- hdernear0, ldernear0: their derivatives, the series differentiated term
  by term (checked against mpmath's diff of struveh and struvel from x =
  1e-3), for the orders -1 to 3 and, where H_n nears the least double
  before its derivative does, orders up to 101.

Run from this folder with python3 and mpmath (about 40 seconds):
    python3 mkstruve.py
"""
import math
import os
import random
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "specfun", "data"))
from refblock import blockwriter  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
HUGE, TINY = mp.mpf("1e306"), mp.mpf("1e-290")


def sumabs(n, z):
    """log10 of the sum of the moduli of the terms of the power series of
    H_n(z) (and of L_n(z)): the size of the cancellation they undergo."""
    with mp.workdps(20):
        h = abs(mp.mpc(z)) / 2
        t = h ** (n + 1) / abs(mp.gamma(1.5) * mp.gamma(n + 1.5))
        s, k = t, 0
        while not (k > -n and (k + 1.5) * abs(k + n + 1.5) > h * h and t < s * mp.mpf("1e-25")):
            t = t * h * h / abs((k + 1.5) * (k + n + 1.5))
            s += t
            k += 1
        return float(mp.log10(s))


def value(f, big):
    """f() at a working precision 40 digits beyond the cancellation of the
    series (big the log10 of the sum of the moduli of its terms), taken when
    f() at 25 digits more agrees to 1e-25, else 40 digits higher: mpmath's
    own choice of precision let H_-1124(-342.8 + 712.9i) come out 5e-5 off
    at 60 and 90 digits alike."""
    d = 40
    for _ in range(8):
        with mp.workdps(d):
            v = mp.mpc(f())
        lost = big - float(mp.log10(abs(v))) if v != 0 else 1e9
        if d < lost + 40:
            d = int(lost) + 50
            continue
        with mp.workdps(d + 25):
            w = mp.mpc(f())
        if abs(v - w) <= mp.mpf("1e-25") * abs(w):
            return w
        d += 40
    raise AssertionError("no agreement: %s" % f)


def inrange(v):
    return TINY <= abs(v) <= HUGE


def complexrows(fn, pts):
    """Rows x, y, n, Re, Im of fn(n, x + iy) for the points that stay in range."""
    rows = []
    for (x, y, n) in pts:
        v = value(lambda: fn(n, mp.mpc(x, y)), sumabs(n, mp.mpc(x, y)))
        if y == 0:
            v = mp.mpc(v.real, 0)
        if inrange(v):
            rows.append([x, y, n, v.real, v.imag])
    return rows


def orders(x):
    """Orders crossing |x| from below and above, and negative ones."""
    r = abs(x)
    ns = {int(round(f * r)) for f in (0, 0.1, 0.25, 0.5, 0.75, 0.9, 0.95, 1, 1.05, 1.1, 1.2, 1.3, 1.5, 1.75, 2,
                                       2.5, 3)}
    ns |= {int(math.floor(r)) - 1, int(math.ceil(r)) + 1, 2, 3}
    ns |= {-int(round(f * r)) for f in (0.1, 0.5, 1, 1.5)}
    return sorted(n for n in ns)


AXIS = [10, 15, 20, 25, 29.5, 30, 30.5, 35, 40, 50, 60, 70, 85, 100, 150, 200, 300, 500, 700, 1000, -35, -100,
        -500]

# The statements of the report: L_37(40), L_30(35), L_30(30.5), L_60(70),
# L_60(100), H_37(-13.4 - 40.2i), H_37(40i), H_480(500), L_700(720).
REPORTH = [(-13.4, -40.2, 37), (0.0, 40.0, 37), (500.0, 0.0, 480)]
REPORTL = [(40.0, 0.0, 37), (35.0, 0.0, 30), (30.5, 0.0, 30), (70.0, 0.0, 60), (100.0, 0.0, 60), (720.0, 0.0, 700)]


def axis():
    pts = [(float(x), 0.0, n) for x in AXIS for n in orders(x)]
    return (complexrows(mp.struveh, [p for p in REPORTH if p[1] == 0] + pts),
            complexrows(mp.struvel, REPORTL + pts))


# Just beyond |Im z| = 700, where H is Y's alone, the values within the doubles.
DOMINANT = [(x, y, n) for (x, y) in ((200.0, 701.0), (-150.0, -702.5), (0.0, 701.0)) for n in (-7, -2, 0, 1, 3, 12)]


def plane():
    pts = []
    quadrant = 0
    for r in (10, 20, 30, 45, 70, 100, 200, 400, 700, 1000):
        for deg in (5, 20, 35, 50, 65, 80):
            t = math.radians(deg + 90 * quadrant)
            quadrant = (quadrant + 1) % 4
            x, y = r * math.cos(t), r * math.sin(t)
            ns = {int(round(f * r)) for f in (0.3, 0.8, 1, 1.2, 1.5, 2)}
            if deg in (20, 65):
                ns |= {-int(round(0.5 * r)), -r}
            pts += [(x, y, n) for n in sorted(ns)]
    return (complexrows(mp.struveh, [p for p in REPORTH if p[1] != 0] + pts + DOMINANT),
            complexrows(mp.struvel, pts + [(y, x, n) for (x, y, n) in DOMINANT]))


def randompoints(rng, count, fn):
    rows = []
    while len(rows) < count:
        r = 10 ** rng.uniform(0, 3)
        t = rng.uniform(-math.pi, math.pi)
        x, y = r * math.cos(t), r * math.sin(t)
        if rng.random() < 0.2:
            n = -int(round(rng.uniform(0, 1.5) * r))
        else:
            n = int(round(rng.uniform(0, 2) * r))
        rows += complexrows(fn, [(x, y, n)])
    return rows


def lsmall():
    pts = [(x, 0.0, n) for x in (0.05, 0.5, 1, 2.5, 5, 8, 12, 17, 20, 23, 26, 29)
           for n in (-8, -5, -3, -2, -1, 0, 1, 2, 3, 5, 8, 12, 17, 20, 25, 30, 40)]
    return complexrows(mp.struvel, pts)


def derivatives(fn):
    """dH_n/dx = H_(n-1) - (n/x) H_n (dL_n/dx likewise) on a real grid."""
    xs = [0.05, 0.5, 2.5, 8, 17, 26, 29.5, 30.5, 40, 70, 100, 300, 700, 1000]
    rows = []
    for x in xs:
        ns = sorted(set(n for n in orders(x) if n >= -8) | {-3, -2, -1, 0, 1, 2, 5})
        for n in ns:
            X = mp.mpf(x)
            v = value(lambda: fn(n - 1, X) - n / X * fn(n, X), max(sumabs(n, x), sumabs(n - 1, x))).real
            if inrange(v):
                rows.append([x, n, v])
    return rows


def nearseries(n, x, modified, der):
    """H_n(x) (L_n for modified) or its derivative (der) by the power series
    at 40 digits, x <= 1.5 in size, n >= -1: sum_k s^k (x/2)^(2k+n+1) /
    (Gamma(k + 3/2) Gamma(k + n + 3/2)), s = -1 for H, and for the derivative
    each term times (2k + n + 1)/x."""
    with mp.workdps(40):
        X = mp.mpf(x)
        s, k = mp.mpf(0), 0
        while True:
            t = (X / 2) ** (2 * k + n + 1) / (mp.gamma(k + 1.5) * mp.gamma(k + n + 1.5))
            if der:
                t = t * (2 * k + n + 1) / X
            if not modified and k % 2:
                t = -t
            s += t
            if k > 2 and abs(t) < mp.mpf(10) ** -45 * abs(s):
                return s
            k += 1


NEAR0 = [1e-300, 1e-250, 1e-200, 1e-160, 1e-155, 1e-150, 1e-120, 1e-102, 1e-100, 1e-80, 1e-50, 1e-30, 1e-20, 1e-16,
         1e-12, 1e-8, 1e-6, 1.088e-4, 1.656e-4, 1e-4, 1e-3, 0.01, 0.03, 0.1, 0.2, 0.3, 0.5, 0.7, 0.9, 0.999, 1.0, 1.5,
         -1e-8, -0.3, -0.9]


def near0(rng):
    xs = NEAR0 + [10 ** rng.uniform(-300, 0) for _ in range(40)]
    vals, ders = {}, {}
    for modified, fn in ((False, mp.struveh), (True, mp.struvel)):
        rows = []
        for x in xs:
            for n in (-1, 0, 1, 2):
                v = nearseries(n, x, modified, False)
                if inrange(v):
                    w = value(lambda: fn(n, mp.mpf(x)), sumabs(n, x)).real
                    assert abs(v - w) <= mp.mpf(10) ** -25 * abs(v), (n, x, v, w)
                rows.append([x, n, v])
        vals[modified] = rows
        rows = []
        for x in xs + [10 ** rng.uniform(-150, 0) for _ in range(40)]:
            for n in (-1, 0, 1, 2, 3, 5, 10, 50, 100, 101):
                if n > 3 and abs(x) < 1e-150:
                    continue
                d = nearseries(n, x, modified, True)
                if abs(x) >= 1e-3:
                    with mp.workdps(60):
                        w = mp.diff(lambda t: fn(n, t), mp.mpf(x))
                    assert abs(d - w) <= mp.mpf(10) ** -25 * abs(d), (n, x, d, w)
                rows.append([x, n, d])
        ders[modified] = rows
    return vals, ders


def main():
    rng = random.Random(94)
    with open(os.path.join(HERE, "struve_ref.txt"), "w") as out:
        out.write("# Struve functions H and L of integer order where the order crosses |z|, and the real\n")
        out.write("# derivatives (mpmath, 40 digits beyond the series' cancellation). Made by mkstruve.py; do not edit.\n")
        block = blockwriter(out)
        h, l = axis()
        block("haxis", 3, h)
        block("laxis", 3, l)
        h, l = plane()
        block("hplane", 3, h)
        block("lplane", 3, l)
        block("hrandom", 3, randompoints(rng, 320, mp.struveh))
        block("lrandom", 3, randompoints(rng, 320, mp.struvel))
        block("lsmall", 3, lsmall())
        block("hder", 2, derivatives(mp.struveh))
        block("lder", 2, derivatives(mp.struvel))
        vals, ders = near0(random.Random(104))
        block("hnear0", 2, vals[False])
        block("lnear0", 2, vals[True])
        block("hdernear0", 2, ders[False])
        block("ldernear0", 2, ders[True])


if __name__ == "__main__":
    main()
