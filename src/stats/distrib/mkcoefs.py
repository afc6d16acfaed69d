#!/usr/bin/python3
"""Constant tables of the distribution routines, computed with mpmath at 40
digits. Writes NAME.inc beside this script: C++ double literals, one per line,
in the order the routine reads them.

- stirlerrhalf.inc: ln(n!) - ln(sqrt(2 pi n) (n/e)^n) at n = 0, 1/2, 1, ...,
  15 (31 values; the first, at n = 0, is 0 and is not read), the error of
  Stirling's formula at the half-integers below the range of its series.
- gl6.inc, gl12.inc, gl20.inc: the nodes and then the weights of Gauss-Legendre
  quadrature on [-1, 1] of 6, 12 and 20 points, the positive half only (3,
  6 and 10 nodes in decreasing order, then their weights), for the bivariate
  normal distribution.
- srleg12.inc: the six positive nodes of 12-point Gauss-Legendre quadrature in
  increasing order, then their weights, each rounded to 15 decimals; and
  srleg16.inc: the eight positive nodes and weights of the 16-point rule to
  full precision, for the studentized range.

Run with Debian's python3-mpmath:  /usr/bin/python3 mkcoefs.py
"""
import os

import mpmath as mp

mp.mp.dps = 40
HERE = os.path.dirname(os.path.abspath(__file__))


def lit(x):
    return repr(float(x))


def write(name, values, comment):
    with open(os.path.join(HERE, name + ".inc"), "w") as f:
        f.write("// " + comment + " (mkcoefs.py)\n")
        for v in values:
            f.write(lit(v) + ",\n")


def legendre(n):
    """Positive nodes (decreasing) and their weights of the n-point rule: Newton
    on P_n from Tricomi's approximation of each root, P_n and its derivative
    by the three-term recurrence."""
    pts = []
    for k in range(1, n // 2 + 1):
        x = mp.cos(mp.pi * (k - mp.mpf(1) / 4) / (n + mp.mpf(1) / 2))
        for _ in range(100):
            p0, p1 = mp.mpf(1), x
            for j in range(2, n + 1):
                p0, p1 = p1, ((2 * j - 1) * x * p1 - (j - 1) * p0) / j
            d = n * (x * p1 - p0) / (x * x - 1)
            dx = p1 / d
            x -= dx
            if abs(dx) < mp.mpf(10) ** -35:
                break
        pts.append((x, 2 / ((1 - x * x) * d * d)))
    pts.sort(key=lambda p: -p[0])
    assert len(set(mp.nstr(x, 20) for x, _ in pts)) == n // 2
    assert abs(sum(w for _, w in pts) - 1) < 1e-30
    return pts


def dec15(x):
    """x rounded to 15 decimals."""
    return mp.nint(x * 10**15) / 10**15


def stirlerr(n):
    if n == 0:
        return mp.mpf(0)
    return mp.loggamma(n + 1) - (n + mp.mpf(1) / 2) * mp.log(n) + n - mp.log(2 * mp.pi) / 2


write("stirlerrhalf", [stirlerr(mp.mpf(k) / 2) for k in range(31)],
      "ln(n!) - ln(sqrt(2 pi n) (n/e)^n) at n = 0, 0.5, ..., 15")
for n in (6, 12, 20):
    p = legendre(n)
    write("gl%d" % n, [x for x, _ in p] + [w for _, w in p],
          "Gauss-Legendre, %d points: positive nodes decreasing, then weights" % n)
p12 = legendre(12)[::-1]
write("srleg12", [dec15(x) for x, _ in p12] + [dec15(w) for _, w in p12], "Gauss-Legendre, 12 points, to 15 decimals: positive nodes increasing, weights")
p16 = legendre(16)[::-1]
write("srleg16", [x for x, _ in p16] + [w for _, w in p16],
      "Gauss-Legendre, 16 points: positive nodes increasing, then weights")

# checks against published values (Abramowitz and Stegun table 25.4)
assert abs(legendre(6)[0][0] - mp.mpf("0.932469514203152")) < 1e-15
assert abs(legendre(12)[0][1] - mp.mpf("0.047175336386512")) < 1e-15
assert abs(stirlerr(mp.mpf(15)) - mp.mpf(1) / 180 + mp.mpf(1) / (360 * 15**3)) < 2e-9
