#!/usr/bin/python3
"""Reference values of 2F1(a, b; c; x) with a (or b) a whole number -n <= 0:
the polynomial of degree n, whose plain series cancels by up to hundreds of
orders.

Writes hyppoly_ref.txt beside this script: blocks "@name 4", one line per
case, a, b, c, x as doubles that read back exactly and the value, mpmath
hyp2f1 at 40 digits, agreeing to 30 digits with mpmath at 80 (20 digits
written); values within 1e-300 .. 1e300:
- hyppolyrows: rows that were wrong, whole and half-integer parameters, b
  the whole number, c a negative whole number after the end of the series,
  both a and b whole, x = 1;
- hyppolygrid: degrees 1 to 200, b and c whole, half-integer or uniform in
  [-60, 60] (c not a whole number in (-n, 0], where the series meets a
  pole), x uniform in [-0.5, 0.5] (seed 115);
- hyppolyfar: the same with x uniform in [-6, -0.5] or [0.5, 6] (seed 116);
- hyppolyhigh: degrees 201 to 3000, b, c uniform in [-300, 300], x in
  [-2, 2] (seed 117).

Run from this folder with python3 and mpmath:
    python3 mkhyppoly.py
"""
import random

from refblock import blockwriter, mpsetup, tablefile

mp = mpsetup(40)


def checked(a, b, c, x):
    args = [mp.mpf(v) for v in (a, b, c, x)]
    mp.mp.dps = 40
    v = mp.hyp2f1(*args)
    mp.mp.dps = 80
    w = mp.hyp2f1(*args)
    mp.mp.dps = 40
    assert abs(v - w) <= mp.mpf(10) ** -30 * abs(w), (a, b, c, x, v, w)
    # far from 0 mpmath may go through a continuation with a rounding error
    # in the imaginary part
    assert abs(mp.im(w)) <= mp.mpf(10) ** -30 * abs(w), (a, b, c, x, w)
    return mp.re(w)


def keep(v):
    return v != 0 and mp.mpf(10) ** -300 < abs(v) < mp.mpf(10) ** 300


def param(rng, lo, hi):
    kind = rng.randrange(3)
    if kind == 0:
        return float(rng.randint(lo, hi))
    if kind == 1:
        return rng.randint(lo, hi - 1) + 0.5
    return rng.uniform(lo, hi)


def pole(n, c):
    return c <= 0 and c == int(c) and -c < n


def rows(rng, count, degrees, span, xof):
    out = []
    while len(out) < count:
        n = rng.randint(*degrees)
        b, c, x = param(rng, -span, span), param(rng, -span, span), xof(rng)
        if pole(n, c):
            continue
        v = checked(-n, b, c, x)
        if keep(v):
            out.append((float(-n), b, c, x, v))
    return out


out = tablefile(__file__, "hyppoly_ref.txt",
                "# Reference values of 2F1(-n, b; c; x) (mpmath hyp2f1, 40 digits, checked at 80).",
                "# Made by mkhyppoly.py; do not edit.")
block = blockwriter(out)

fixed = [
    (-40.0, 30.0, 1.0, 0.3), (-40.0, 2.5, 0.5, 0.49), (-40.0, 1.0, 1.0, 0.49), (-15.0, 10.0, 5.0, 0.5),
    (-41.0, 1.0, 1.0, 0.5), (-41.0, 2.5, 0.5, 0.3), (-100.0, 1.0, 1.0, 0.49), (-200.0, 30.0, 1.0, 0.3),
    (-200.0, 250.5, 1.0, 0.3), (-100.0, 100.5, 0.5, 0.25), (-200.0, -150.5, 1.5, 0.45), (-29.0, 41.0, 1.0, 0.3),
    (-60.0, 0.7, 1.3, 0.9), (-30.0, 0.7, 1.3, 3.5), (-7.0, 2.5, -0.3, -2.2), (-5.0, 0.3, 1.7, 0.4),
    # b the whole number, and both
    (30.0, -40.0, 1.0, 0.3), (2.5, -40.0, 0.5, 0.49), (-3.0, -5.0, 1.5, 0.7), (-50.0, -45.0, 2.5, 0.45),
    # c a negative whole number the series ends at or before
    (-3.0, 2.5, -3.0, 0.4), (-3.0, 2.5, -5.0, 0.4), (-20.0, 1.5, -20.0, 0.45), (-20.0, 7.0, -35.0, -0.5),
    # x = 1: (c - b)_n / (c)_n
    (-10.0, 2.5, 7.25, 1.0), (-25.0, -3.5, 0.5, 1.0),
    # Legendre and Chebyshev polynomials of high degree inside [-1, 1]
    (-150.0, 151.0, 1.0, 0.37), (-199.0, 199.0, 0.5, 0.123),
]
block("hyppolyrows", 4, [r + (checked(*r),) for r in fixed])

block("hyppolygrid", 4, rows(random.Random(115), 2000, (1, 200), 60, lambda r: r.uniform(-0.5, 0.5)))
block("hyppolyfar", 4, rows(random.Random(116), 600, (1, 200), 60,
                            lambda r: r.choice((-1, 1)) * r.uniform(0.5, 6)))
block("hyppolyhigh", 4, rows(random.Random(117), 60, (201, 3000), 300, lambda r: r.uniform(-2, 2)))
out.close()
