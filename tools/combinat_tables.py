#!/usr/bin/python3
"""Prints the two computed tables of src/specfun/combinat.cpp:

hv[0..25]      the harmonic numbers H_n = 1 + 1/2 + ... + 1/n, from exact
               rational sums (float() rounds a Fraction correctly);
stirlerr[0..15] ln(n!) - (n + 1/2) ln n + n - ln sqrt(2 pi), the remainder of
               Stirling's formula (0 for n = 0), from mpmath at 40 digits.

Each value is printed with 17 significant digits, so that it reads back as
the same double. Run with /usr/bin/python3 (needs mpmath)."""
from fractions import Fraction

import mpmath

mpmath.mp.dps = 40


def table(name, vals):
    print("constexpr double %s[%d] = {" % (name, len(vals)))
    for i in range(0, len(vals), 3):
        print("    " + ", ".join("%.17g" % v for v in vals[i:i + 3]) + ",")
    print("};")


h = Fraction(0)
hv = []
for n in range(26):
    if n:
        h += Fraction(1, n)
    hv.append(float(h))
table("hv", hv)

se = [0.0]
for n in range(1, 16):
    n = mpmath.mpf(n)
    se.append(float(mpmath.loggamma(n + 1) - (n + 0.5) * mpmath.log(n) + n - mpmath.log(mpmath.sqrt(2 * mpmath.pi))))
table("stirlerr", se)
