"""Least-squares lines in exact rational arithmetic on the doubles that
LINREG receives, for tests/stats/regress (regress_test.cpp,
LinregDoesNotDependOnAShiftOfY): the data far from 0 are rounded to doubles
first, as the program rounds them, and the fit on those doubles is then
exact, so the table holds what a solution without cancellation gives.

Data: R's mtcars, mpg on wt (from ref.txt, made by mkref.R), as given and
both shifted by 1E8; and 70000 rows near 1E5 (the formula below, the same
as the test's), whose values are exact binary fractions.

Blocks "@name 0" as in ref.txt: a row per coefficient (intercept, then
slope): estimate, standard error, t; then a row SSE, SSTO.

Run: python3 mkexact.py > exact.txt   (mpmath for the square roots)
"""
import os
from fractions import Fraction

import mpmath

mpmath.mp.dps = 40
here = os.path.dirname(os.path.abspath(__file__))


def mtcars():
    rows, inside = [], False
    for line in open(os.path.join(here, "ref.txt")):
        if line.startswith("@"):
            inside = line.split()[0] == "@mtcars"
            continue
        if inside:
            v = [float(x) for x in line.split()]
            rows.append((v[0], v[5]))
    return rows


def root(q):
    return mpmath.sqrt(mpmath.mpf(q.numerator) / q.denominator)


def fit(x, y):
    n = len(x)
    X = [Fraction(v) for v in x]
    Y = [Fraction(v) for v in y]
    mx, my = sum(X) / n, sum(Y) / n
    sxx = sum((a - mx) ** 2 for a in X)
    sxy = sum((a - mx) * (b - my) for a, b in zip(X, Y))
    b = sxy / sxx
    a = my - b * mx
    sse = sum((v - a - b * u) ** 2 for u, v in zip(X, Y))
    ssto = sum((v - my) ** 2 for v in Y)
    mse = sse / (n - 2)
    sea = root(mse * (Fraction(1, n) + mx * mx / sxx))
    seb = root(mse / sxx)
    num = lambda q: mpmath.mpf(q.numerator) / q.denominator
    rows = [(num(a), sea, num(a) / sea), (num(b), seb, num(b) / seb), (num(sse), num(ssto), 0)]
    return rows


def block(name, rows):
    print("@%s 0" % name)
    for r in rows:
        print(" ".join(mpmath.nstr(v, 17, min_fixed=-1, max_fixed=-1) if v != 0 else "0" for v in r[:2 if r[2] == 0 else 3]))


print("# Least-squares lines in exact arithmetic on the doubles given: made by mkexact.py; do not edit.")
cars = mtcars()
for shift, name in ((0.0, "linreg_mtcars"), (1e8, "linreg_mtcars_1e8")):
    block(name, fit([w + shift for _, w in cars], [m + shift for m, _ in cars]))
# 70000 rows near 1E5: x_i = 1E5 + ((7919 i) mod 70001) / 4096,
# y_i = x_i + ((104729 i) mod 1009) / 64 - 8, i = 1 .. 70000
x = [100000 + ((7919 * i) % 70001) / 4096 for i in range(1, 70001)]
y = [x[i - 1] + ((104729 * i) % 1009) / 64 - 8 for i in range(1, 70001)]
block("linreg_70000", fit(x, y))
