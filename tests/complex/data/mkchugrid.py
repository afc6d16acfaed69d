#!/usr/bin/python3
"""Reference values of Tricomi's U and Whittaker's W of complex arguments at
random points.

Writes chugrid_ref.txt beside this script: blocks "@name 6", one line per
case, a, b, z (re, im; for W kappa, mu, z) as doubles that read back exactly
and the value (re, im), mpmath hyperu and whitw at 40 digits, agreeing to 25
digits at 60 (20 digits written):
- chusmall, whitwsmall: |Re a|, |Re b| <= 20, |Im a|, |Im b| <= 5, |z|
  log-uniform in 0.01 .. 50 at a uniform argument in (-pi, pi) (seed 11);
- chularge, whitwlarge: |Re a|, |Re b| <= 150, |Im a|, |Im b| <= 5, |z|
  log-uniform in 0.01 .. 300 (seed 12);
- churows, whitwrows: rows that were wrong.
Parameters stay 1e-3 from integers where a form meets a pole (b, and a and
1 + a - b where they are non-positive), and values within 1e-300 .. 1e300.

Run from this folder with python3 and mpmath:
    python3 mkchugrid.py
"""
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "specfun", "data"))
from refblock import blockwriter, mpsetup, tablefile  # noqa: E402

mp = mpsetup(40)


def value(name, a, b, z):
    a, b, z = mp.mpc(a), mp.mpc(b), mp.mpc(z)
    return mp.hyperu(a, b, z) if name.startswith("chu") else mp.whitw(a, b, z)


def checked(name, a, b, z):
    mp.mp.dps = 40
    v = value(name, a, b, z)
    mp.mp.dps = 60
    w = value(name, a, b, z)
    mp.mp.dps = 40
    assert abs(v - w) <= mp.mpf(10) ** -25 * abs(w), (name, a, b, z)
    return w


def offint(p):
    return abs(p.real - round(p.real)) >= 1e-3 or abs(p.imag) >= 1e-3


def grid(name, seed, n, par, zmax):
    rnd = random.Random(seed)
    rows = []
    while len(rows) < n:
        a = complex(round(rnd.uniform(-par, par), 2), round(rnd.uniform(-5, 5), 2) if rnd.random() < 0.7 else 0)
        b = complex(round(rnd.uniform(-par, par), 2), round(rnd.uniform(-5, 5), 2) if rnd.random() < 0.7 else 0)
        r = 10 ** rnd.uniform(-2, mp.log10(zmax))
        t = rnd.uniform(-3.1, 3.1)
        z = complex(float("%.4g" % (r * mp.cos(t))), float("%.4g" % (r * mp.sin(t))))
        if name.startswith("whitw"):
            ua, ub = 0.5 + b - a, 1 + 2 * b
        else:
            ua, ub = a, b
        if not (offint(ub) and offint(ua) and offint(1 + ua - ub)):
            continue
        try:
            w = checked(name, a, b, z)
        except (AssertionError, mp.libmp.NoConvergence, ZeroDivisionError):
            continue
        if not (1e-300 < abs(w) < 1e300):
            continue
        rows.append((a.real, a.imag, b.real, b.imag, z.real, z.imag, w.real, w.imag))
    return rows


def fixed(name, args):
    out = []
    for a, b, z in args:
        w = checked(name, a, b, z)
        out.append((a.real, a.imag, b.real, b.imag, z.real, z.imag, w.real, w.imag))
    return out


def main():
    out = tablefile(__file__, "chugrid_ref.txt")
    block = blockwriter(out)
    block("churows", 6, fixed("churows", [(complex(-30.3), complex(25.6), complex(-0.5, 0.2)),
                                          (complex(-70.3), complex(25.6), complex(-0.5, 0.2))]))
    block("whitwrows", 6, fixed("whitwrows", [(complex(20.3), complex(10.6), complex(-0.5, 0.2)),
                                              (complex(-66.48), complex(-21.61, 87.96), complex(-0.38, -0.47))]))
    block("chusmall", 6, grid("chusmall", 11, 150, 20, 50))
    block("whitwsmall", 6, grid("whitwsmall", 13, 60, 20, 50))
    block("chularge", 6, grid("chularge", 12, 150, 150, 300))
    block("whitwlarge", 6, grid("whitwlarge", 14, 60, 150, 300))
    out.close()


if __name__ == "__main__":
    main()
