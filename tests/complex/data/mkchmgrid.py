#!/usr/bin/python3
"""Reference values of Kummer's M of complex arguments at random points with
large parameters, for the error estimate behind CHM's warning.

Writes chmgrid_ref.txt beside this script: blocks "@name 6", one line per
case, a, b, z (re, im) as doubles that read back exactly and the value (re,
im), mpmath hyp1f1 at 40 digits, agreeing to 25 digits at 60 (20 digits
written):
- chmrows: rows that were wrong;
- chmrefused: rows no form serves, which CHM refuses (they gave values with
  no digit right, warned with estimates of 1 and 0.34);
- chmgrid: |Re a|, |Re b| <= 30, |Im a|, |Im b| <= 5 (each 0 in one case of
  four), |Re z|, |Im z| <= 60 (seed 31);
- chmlarge: |Re a|, |Re b| <= 150, |Im a|, |Im b| <= 5, |z| log-uniform in
  0.1 .. 300 at a uniform argument (seed 32).
b stays 1e-3 from the non-positive integers, and values within 1e-300 ..
1e300.

Run from this folder with python3 and mpmath:
    python3 mkchmgrid.py
"""
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "specfun", "data"))
from refblock import blockwriter, mpsetup, tablefile  # noqa: E402

mp = mpsetup(40)


def checked(a, b, z):
    a, b, z = mp.mpc(a), mp.mpc(b), mp.mpc(z)
    mp.mp.dps = 40
    v = mp.hyp1f1(a, b, z, maxterms=10**6)
    mp.mp.dps = 60
    w = mp.hyp1f1(a, b, z, maxterms=10**6)
    mp.mp.dps = 40
    assert abs(v - w) <= mp.mpf(10) ** -25 * abs(w), (a, b, z)
    return w


def row(a, b, z, w):
    return (a.real, a.imag, b.real, b.imag, z.real, z.imag, w.real, w.imag)


def part(rnd, lo, hi):
    return round(rnd.uniform(lo, hi), 2) if rnd.random() < 0.75 else 0.0


def grid(seed, n, par, zpoint):
    rnd = random.Random(seed)
    rows = []
    while len(rows) < n:
        a = complex(round(rnd.uniform(-par, par), 2), part(rnd, -5, 5))
        b = complex(round(rnd.uniform(-par, par), 2), part(rnd, -5, 5))
        z = zpoint(rnd)
        if b.real <= 0.5 and abs(b.imag) < 1e-3 and abs(b.real - round(b.real)) < 1e-3:
            continue
        try:
            w = checked(a, b, z)
        except (AssertionError, mp.libmp.NoConvergence, ZeroDivisionError):
            continue
        if not (1e-300 < abs(w) < 1e300):
            continue
        rows.append(row(a, b, z, w))
    return rows


def square(rnd):
    return complex(round(rnd.uniform(-60, 60), 2), round(rnd.uniform(-60, 60), 2))


def logpolar(rnd):
    r = 10 ** rnd.uniform(-1, mp.log10(300))
    t = rnd.uniform(-mp.pi, mp.pi)
    return complex(float("%.4g" % (r * mp.cos(t))), float("%.4g" % (r * mp.sin(t))))


ROWS = [(complex(137.7), complex(-137.9), complex(-11.8, 18.4))]
REFUSED = [
    (complex(180.35, -3.13), complex(-177.88, 3.97), complex(-639.2, 87.37)),
    (complex(-143.87, -4.24), complex(-50.82, 4.71), complex(96.78, 68.2)),
]


def main():
    out = tablefile(__file__, "chmgrid_ref.txt")
    block = blockwriter(out)
    block("chmrows", 6, [row(a, b, z, checked(a, b, z)) for a, b, z in ROWS])
    block("chmrefused", 6, [row(a, b, z, checked(a, b, z)) for a, b, z in REFUSED])
    block("chmgrid", 6, grid(31, 300, 30, square))
    block("chmlarge", 6, grid(32, 300, 150, logpolar))
    out.close()


if __name__ == "__main__":
    main()
