#!/usr/bin/python3
"""BESSI and BESSK of orders 1000 to 10000 across the band of x in which I
is a finite double (x about 0.55 to 0.8 times the order from order 4000
on), and a little beyond it on either side.

Writes besselband_ref.txt beside this script in the block format of
refblock.py and the rows of besselsweep_ref.txt: (x, nu), then I_nu(x),
K_nu(x) and the sizes that judge them (the value itself; for a negative
order that is not an integer, I_-a = I_a + (2/pi) sin(a pi) K_a is judged
by the sum of the sizes of its terms). Values beyond MAXPOS are written as
they are (they read as infinite: the routine must give MAXPOS after the
overflow report), values below the doubles likewise (they read as 0).

- ikband: for each order (integers, halves, thirds and any other, from 1000
  to 10000, with the orders of the report: BESSI(2800.35, 4000.5),
  BESSI(3500.35, 5000.5), BESSI(4261.34217208762, 6091.276972901164) and
  BESSI(4900.35, 7000.5)), x at 14 points evenly over the band where
  1e-300 < I < 1e308 (found from Debye's expansion), and 1% beyond each end;
  a few negative orders.

I from mpmath's besseli at 30 digits and more, until two precisions agree
to 22 digits; K by the upward recurrence from mpmath's K of the orders mu
and mu + 1 below 2 (mpmath's K of a high order that is not an integer comes
out with no digit right: K_5000.5(3500.35) is negative at 30 and 60
digits).

Run from this folder with Debian's python3-mpmath (about a minute):
    /usr/bin/python3 mkbesselband.py
"""
import math
import os

import mpmath as mp
from besselref import ikrow
from refblock import blockwriter, mpsetup, tablefile

mpsetup(30)
M = mp.mpf


def logi(nu, x):
    """ln I_nu(x) by the leading term of Debye's expansion (A&S 9.7.7)."""
    z = x / nu
    r = math.sqrt(1 + z * z)
    return nu * (r + math.log(z / (1 + r))) - 0.5 * math.log(2 * math.pi * nu) - 0.5 * math.log(r)


def band(nu):
    """The x where ln I_nu passes ln 1e-300 and ln 1e308 (I grows with x)."""
    def solve(target):
        lo, hi = 1e-3 * nu, 10.0 * nu
        for _ in range(200):
            mid = (lo + hi) / 2
            if logi(nu, mid) < target:
                lo = mid
            else:
                hi = mid
        return lo
    return solve(math.log(1e-300)), solve(math.log(1e308))


ORDERS = [1000.3, 1000.5, 1000.0, 1500 + 1 / 3, 2000.7, 2800.35, 3000 + 2 / 3, 3500.35, 4000.5, 4000.0, 4900.35,
          5000.5, 6091.276972901164, 7000.5, 7000.0, 8000.9, 9000 + 1 / 3, 9999.5, 9999.61, 10000.0]
REPORT = [(2800.35, 4000.5), (3500.35, 5000.5), (4261.34217208762, 6091.276972901164), (4900.35, 7000.5)]


def arguments():
    rows = list(REPORT)
    for nu in ORDERS:
        lo, hi = band(nu)
        xs = [lo + (hi - lo) * k / 13 for k in range(14)] + [0.99 * lo, 1.01 * hi]
        rows += [(float(x), nu) for x in xs]
    for nu in (1000.3, 4900.35, 9999.61):
        lo, hi = band(nu)
        rows += [(float(x), -nu) for x in (lo, (lo + hi) / 2, hi)]
    return rows


def main():
    out = tablefile(__file__, "besselband_ref.txt",
                    "# BESSI and BESSK of orders 1000 to 10000 across the band where I is a double",
                    "# (mpmath, 30 digits and more). Made by mkbesselband.py; do not edit.")
    blockwriter(out)("ikband", 2, [ikrow(x, nu) for x, nu in arguments()])
    out.close()


if __name__ == "__main__":
    main()
