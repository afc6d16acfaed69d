"""Exact reference probabilities of Thomas's test of k 2-by-2 tables, for
tests/stats/survival/reference_test.cpp.

The upper-left cells of the tables are independent hypergeometric variables
given the margins; the distribution of their sum is the convolution of the
k distributions, computed here in exact rational arithmetic (fractions), so
no enumeration order or rounding is shared with the program's odometer.

Writes thomasref.txt beside this script: for each case a block "@tables_ID 4"
of its rows (A, B, C, D), then "@thomas_ID 0" with one line: LeftP = P(sum
<= observed), RightP = P(sum >= observed), rounded to 17 digits.

Run: /usr/bin/python3 mkthomas.py
"""
import os
from fractions import Fraction
from math import comb

CASES = {
    "one": [(1, 0, 0, 1)],
    "three": [(3, 1, 1, 3), (2, 0, 1, 2), (0, 4, 2, 1)],
    "lefttail": [(0, 5, 4, 1), (1, 3, 3, 2)],
    "zeromargin": [(0, 0, 3, 4), (2, 1, 1, 2)],
    "equal": [(1, 1, 1, 1), (2, 2, 2, 2)],
    "five": [(6, 4, 3, 7), (5, 5, 4, 6), (8, 2, 5, 5), (3, 9, 2, 6), (7, 3, 6, 4)],
}


def hyper(a, b, c, d):
    r1, r2, c1 = a + b, c + d, a + c
    n = r1 + r2
    lo, hi = max(0, r1 - (b + d)), min(r1, c1)
    return {x: Fraction(comb(c1, x) * comb(n - c1, r1 - x), comb(n, r1)) for x in range(lo, hi + 1)}


def sumdist(tables):
    dist = {0: Fraction(1)}
    for t in tables:
        h = hyper(*t)
        new = {}
        for s, p in dist.items():
            for x, q in h.items():
                new[s + x] = new.get(s + x, 0) + p * q
        dist = new
    return dist


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "thomasref.txt"), "w") as out:
        out.write("# Thomas's test: exact probabilities by rational convolution.\n")
        out.write("# Made by mkthomas.py; do not edit.\n")
        for name, tables in CASES.items():
            dist = sumdist(tables)
            s = sum(t[0] for t in tables)
            left = sum(p for v, p in dist.items() if v <= s)
            right = sum(p for v, p in dist.items() if v >= s)
            out.write(f"@tables_{name} 4\n")
            for t in tables:
                out.write(" ".join(str(v) for v in t) + "\n")
            out.write(f"@thomas_{name} 0\n{float(left):.17g} {float(right):.17g}\n")


main()
