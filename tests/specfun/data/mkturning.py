#!/usr/bin/python3
"""Reference tables for the sequences of J and Y of real order (besj, besy)
and the uniform expansion behind them (asyjy).

Writes turning_ref.txt beside this script in the block format of
refblock.py, the values from mpmath at 50 digits written with 20:

- turning (x, nu): J_nu(x), Y_nu(x) for orders 50 to 5000 at
  x = nu + k nu^(1/3), k from -3 to 3: the turning point and the width of
  its Airy region on either side;
- asyjy (x, nu): J_nu(x), Y_nu(x) of the expansion itself, orders 36 to 1000
  at x/nu from 0.2 to 20, across its switch at |1 - (x/nu)^2| = 0.2775;
- besjseq (x, alpha, n): J of the orders alpha .. alpha + n - 1, then Y of
  the same orders (the size of the pair near the zeros of J): cases in each
  region of besj (the series, with and without Miller's recurrence, the
  uniform expansion with Miller's recurrence, with a start too far up, and
  direct, Hankel's expansion with the upward recurrence, members that
  underflow);
- besyseq (x, fnu, n): Y of the orders fnu .. fnu + n - 1, then J: the
  uniform expansion from order 70 (one member) or 100, and below.

Run from this folder with Debian's python3-mpmath:
    /usr/bin/python3 mkturning.py
"""
import os

import mpmath as mp
from refblock import blockwriter

mp.mp.dps = 50
HERE = os.path.dirname(os.path.abspath(__file__))
M = mp.mpf


def jy(nu, x):
    # the series of mpmath needs room at orders of 10^4 near the turning point
    kw = {"maxprec": 40000, "maxterms": 10 ** 6}
    return mp.besselj(M(nu), M(x), **kw), mp.bessely(M(nu), M(x), **kw)


with open(os.path.join(HERE, "turning_ref.txt"), "w") as out:
    out.write("# J and Y of large order and the sequences of besj and besy (mpmath, 50 digits).\n"
              "# Made by mkturning.py; do not edit.\n")
    block = blockwriter(out)

    rows = []
    for nu in [50, 70, 99.5, 100, 150.3, 200, 333.7, 500, 700.2, 1000, 1500.5, 2000, 3000, 4000.25, 5000]:
        for k in [-3, -1.5, -0.5, -0.1, 0, 0.1, 0.5, 1.5, 3]:
            x = float(nu + k * nu ** (1.0 / 3))
            rows.append((x, nu) + jy(nu, x))
    block("turning", 2, rows)

    rows = []
    for nu in [36, 36.5, 50, 100, 1000]:
        for z in [0.2, 0.35, 0.5, 0.7, 0.84, 0.85, 0.9, 0.99, 1.0, 1.01, 1.1, 1.13, 1.14, 1.3, 2, 5, 20]:
            x = float(nu * z)
            j, y = jy(nu, x)
            if abs(j) > M(10) ** -290 and abs(y) < M(10) ** 290:
                rows.append((x, nu, j, y))
    block("asyjy", 2, rows)

    def seq(name, cases, first):
        rows = []
        for x, a, n in cases:
            pairs = [jy(a + k, x) for k in range(n)]
            js, ys = [p[0] for p in pairs], [p[1] for p in pairs]
            rows.append([x, a, n] + (js + ys if first == "j" else ys + js))
        block(name, 3, rows)

    seq("besjseq", [
        # the series at the two highest orders (x <= 1/2), members underflowing
        (0.3, 0.25, 4), (0.4, 2.5, 1), (1e-5, 0.0, 2), (0.5, 128.3, 10), (0.3, 200.5, 3),
        # the series with Miller's recurrence
        (2.0, 1.3, 5), (5.0, 5.7, 6), (13.0, 60.0, 3), (13.0, 200.0, 2),
        # x <= 12 beyond the series: the series far up, Miller's recurrence
        (5.0, 0.7, 6), (11.9, 0.4, 3), (11.9, 2.6, 1),
        # 12 < x <= max(20, order): the uniform expansion at order 36 or more and Miller's recurrence
        (12.5, 0.4, 3), (15.0, 2.2, 5), (19.9, 10.3, 4), (19.9, 0.1, 1), (25.0, 1.0, 30), (30.0, 40.5, 4),
        (200.0, 250.3, 3), (100.0, 500.5, 30),
        # Miller's start more than 150 orders up: the expansion at the two highest orders
        (16071.980909464346, 16071.491226860871, 2),
        # the uniform expansion directly
        (30.0, 40.5, 1), (50.0, 51.0, 1), (1000.0, 200.7, 1), (1000.0, 200.7, 3), (5000.0, 4990.0, 3),
        # Hankel's expansion and the upward recurrence
        (40.0, 0.6, 3), (200.0, 5.5, 2), (1000.0, 100.7, 4), (1000.0, 60.3, 3), (50.0, 49.0, 1), (25.0, 1.0, 3),
        (600.0, 2.5, 100),
    ], "j")
    seq("besyseq", [
        (5000.0, 5000.0, 1), (100.0, 70.0, 1), (100.0, 70.0, 3), (150.0, 100.0, 3), (1000.0, 200.0, 5),
        (60.0, 80.25, 2), (3000.0, 2990.5, 4), (40.0, 99.5, 2), (7.5, 1.25, 5), (30.0, 69.0, 2),
        # Y near 1e283, within the overflow limit
        (20.0, 280.5, 2),
    ], "y")
