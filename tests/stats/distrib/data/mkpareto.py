#!/usr/bin/python3
"""The Pareto family (PARETOF, PARETOD, PARETOI) over heavy tails and at the
ends of the doubles, from mpmath at 50 digits, for
tests/stats/distrib/fartails_test.cpp (ParetoHeavyTails). Writes
paretotables.txt beside this script in the block format of
tests/specfun/data/refblock.py: a line "@name nargs", then one line per
case, the arguments (x, a, c; for the quantile p, a, c) as doubles that read
back exactly and the value to 20 digits. Every value is taken at the exact
doubles of its arguments (p = 1 - 1e-5 is the double nearest to it, whose
1 - p the quantile magnifies by 1/c).

- paretof: F = 1 - (a/x)^c for shapes 0.05 to 0.5 (the heavy tails) and 1
  to 10, x/a from just above 1 through 2 (where the form switches) to
  1e300, the minimum a at 1, 1e-300 and 1e200; and the reproducers
  PARETOF(1E16, 1, 0.01), PARETOF(1E30, 1, 0.05), PARETOF(1E15, 1, 1E-10).
- paretod: f = (c/x)(a/x)^c on the same grid (shapes to 10) where a/x and
  (a/x)^c are normal doubles.
- paretodfar: f where a/x lies below the normal doubles (a from 1e-320),
  (a/x)^c below them or c/x beyond them (shapes up to 1100 and 1e300),
  which the program forms in logarithms.
- paretoi: a (1 - p)^(-1/c) for p from 1e-300 to 1 - 2^-53 and the same
  shapes, a at 1 and 1e-300 (where e^t overflows and a e^t does not); rows
  whose value lies beyond the doubles are left out.

Run from this folder with Debian's python3-mpmath (a few seconds):
    /usr/bin/python3 mkpareto.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "specfun", "data"))
from refblock import blockwriter, mpsetup, tablefile  # noqa: E402

mp = mpsetup(50)
M = mp.mpf


def F(x, a, c):
    return -mp.expm1(M(c) * mp.log(M(a) / M(x)))


def D(x, a, c):
    return M(c) / M(x) * mp.exp(M(c) * mp.log(M(a) / M(x)))


def Q(p, a, c):
    return M(a) * mp.exp(-mp.log1p(-M(p)) / M(c))


HEAVY = [0.05, 0.07, 0.1, 0.15, 0.2, 0.3, 0.4, 0.5]
ORDINARY = [1.0, 1.5, 2.0, 3.0, 10.0]
RATIOS = [1 + 2.0 ** -50, 1 + 1e-12, 1 + 1e-6, 1.001, 1.1, 1.5, 1.9999999999999998, 2.0, 2.0000000000000004, 2.5, 3.0,
          10.0, 1e3, 1e8, 1e15, 1e16, 1e17, 1e30, 1e60, 1e100, 1e200, 1e300]


def grid(rng):
    """(x, a, c) over the shapes, ratios and minima, with random points."""
    rows = [(1e16, 1.0, 0.01), (1e30, 1.0, 0.05), (1e15, 1.0, 1e-10), (1e300, 1e-300, 1e-10)]
    for a in (1.0, 1e-300, 1e200, 3.7e-5):
        for c in HEAVY + ORDINARY:
            for r in RATIOS:
                x = r * a
                if math.isfinite(x) and x > a:
                    rows.append((x, a, c))
    for _ in range(200):
        c = 10 ** rng.uniform(math.log10(0.05), math.log10(0.5))
        a = 10 ** rng.uniform(-300, 200)
        x = a * 10 ** rng.uniform(0, min(300, 307 - math.log10(a)))
        if x > a:
            rows.append((x, a, c))
    return rows


def main():
    rng = random.Random(105)
    out = tablefile(__file__, "paretotables.txt",
                    "# The Pareto family over heavy tails and at the ends of the doubles (mpmath, 50 digits).",
                    "# Made by mkpareto.py; do not edit.")
    block = blockwriter(out)
    rows = grid(rng)
    block("paretof", 3, [(x, a, c, F(x, a, c)) for x, a, c in rows])
    def plain(x, a, c):
        """(c/x) (a/x)^c with both factors within the normal doubles (a
        margin kept at the edge, the rest to paretodfar)."""
        return a / x >= 2.0 ** -1022 and (M(a) / M(x)) ** c >= M(2) ** -1000

    block("paretod", 3, [(x, a, c, D(x, a, c)) for x, a, c in rows if c <= 10 and plain(x, a, c)])
    far = [(1e10, 1e-310, 0.01), (2e-300, 1e-300, 1100.0), (1e300, 1e-300, 0.05), (1e300, 1e-300, 0.5),
           (1e200, 1e-200, 0.2), (1e-10, 1e-11, 1e300)]
    far += [(x, a, c) for x, a, c in rows if c <= 10 and not plain(x, a, c)]
    far += [(x, a, c) for a in (1e-300, 1e-320) for x in (1e10, 1e100, 1e200, 1e300) for c in HEAVY + [1.0]]
    block("paretodfar", 3, [(x, a, c, D(x, a, c)) for x, a, c in far])
    qrows = [(1 - 1e-5, 1e-300, 0.01), (1 - 2.0 ** -53, 1e-300, 0.05), (0.5, 1e-300, 0.001)]
    for a in (1.0, 1e-300):
        for c in HEAVY + ORDINARY:
            for p in (1e-300, 1e-100, 1e-16, 1e-8, 0.01, 0.1, 0.5, 0.9, 0.99, 0.999999, 1 - 1e-12, 1 - 2.0 ** -53):
                qrows.append((p, a, c))
    qrows = [r for r in qrows if Q(*r) < M(2) ** 1023]
    block("paretoi", 3, [(p, a, c, Q(p, a, c)) for p, a, c in qrows])
    out.close()


if __name__ == "__main__":
    main()
