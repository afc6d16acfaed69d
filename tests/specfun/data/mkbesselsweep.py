#!/usr/bin/python3
"""The sweep of BESSJ, BESSY, BESSI and BESSK: reference values at thousands
of arguments, and at the edge of the doubles.

Writes besselsweep_ref.txt beside this script in the block format of
refblock.py (mpmath at 30 digits and more, until two precisions agree; 20
written). Every row is (x, nu) with
four values: for jy J_nu(x), Y_nu(x) and the sizes that judge them, for ik
I_nu(x), K_nu(x) and theirs. The size is what the error is measured in: the
value itself, except where J and Y oscillate (x > |nu|), where it is
sqrt(J_a^2 + Y_a^2) (a = |nu|), and for the sums of a negative order, where
it is the sum of the sizes of the terms (J_-a = cos(a pi) J_a - sin(a pi)
Y_a, Y_-a = sin(a pi) J_a + cos(a pi) Y_a, I_-a = I_a + (2/pi) sin(a pi)
K_a): so a value near a zero is judged by the digits it keeps of its size.

- jy, ik: 3000 arguments each. A third of the orders are integers (below 60
  in size, a tenth up to 2000), the rest half-odd integers, thirds and any
  other order (below 300 in size, a tenth up to 2000 for J and Y, 10000 for
  I and K), either sign; x
  log-uniform from 0.001 to 20000 for J and Y, to 800 for I and K, a third
  of them uniform below 30, where the routines switch methods.
- jylarge, iklarge: the values next to the largest double, where a
  recurrence or a factor e^x leaves the doubles before its result does:
  the published reproducers BESSK(54.157994017043045, 396.2969100771228),
  BESSK(10, 245.5) and BESSY(0.37273371891334045, 126.09062960040568),
  and for each class of order and several x the orders on either side of
  MAXPOS; I of x from 700 to 800 (e^x overflows from 709.78); K of x beyond
  745 (e^-x underflows). Values beyond MAXPOS are written as they are
  (they read as infinite: the routine must give MAXPOS, with the sign).

Run from this folder with Debian's python3-mpmath:
    /usr/bin/python3 mkbesselsweep.py
"""
import math
import multiprocessing
import os
import random

import mpmath as mp
from besselref import KW, M, ikrow, kref, robust
from refblock import blockwriter

mp.mp.dps = 30
HERE = os.path.dirname(os.path.abspath(__file__))
random.seed(62)


def jyrow(x, nu):
    a = abs(M(nu))
    X = M(x)
    j, y = robust(mp.besselj, a, X), robust(mp.bessely, a, X)
    if nu >= 0:
        jv, yv, sj, sy = j, y, abs(j), abs(y)
    else:
        c, s = mp.cospi(a), mp.sinpi(a)
        jv, yv = c * j - s * y, s * j + c * y
        sj, sy = abs(c * j) + abs(s * y), abs(s * j) + abs(c * y)
    if X > a:
        sj = sy = mp.sqrt(j * j + y * y)
    return [x, nu, jv, yv, sj, sy]


def order(small, large):
    """An order of a random class and sign: a third integers, the rest
    half-odd, thirds or any; a tenth of each up to large."""
    top = large if random.random() < 0.1 else small
    kind = random.random()
    sign = random.choice([1, -1])
    if kind < 1 / 3:
        return sign * float(random.randint(0, int(min(top, 60 if top == small else top))))
    n = random.randint(0, int(top))
    kind = random.random()
    if kind < 0.2:
        return sign * (n + 0.5)
    if kind < 0.4:
        return sign * (n + random.choice([1, 2]) / 3)
    return sign * (n + random.random())


def argument(hi):
    if random.random() < 1 / 3:
        return random.uniform(0.001, 30)
    return math.exp(random.uniform(math.log(0.001), math.log(hi)))


def edge(f, x, frac, lo, hi, top=M(10) ** 305):
    """The orders n + frac around which |f_(n+frac)(x)| passes top, by
    bisection on n in [lo, hi] (|f| grows with the order there)."""
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if abs(f(M(mid) + frac, M(x))) < top:
            lo = mid
        else:
            hi = mid
    return [lo - 1 + frac, lo + frac, hi + frac, hi + 1 + frac]


with open(os.path.join(HERE, "besselsweep_ref.txt"), "w") as out:
    out.write("# BESSJ, BESSY, BESSI and BESSK at thousands of arguments and at the edge of the doubles\n"
              "# (mpmath, 30 digits). Made by mkbesselsweep.py; do not edit.\n")
    block = blockwriter(out)

    rows = [(0.37273371891334045, 126.09062960040568), (1.0, 200.0), (1.0, -200.0), (0.5, -200.5), (2.0, -250.5)]
    for x in (0.01, 0.5, 3.0, 20.0, 45.0):
        for frac in (0.0, 0.5, 1 / 3, 0.37):
            for nu in edge(lambda v, X: mp.bessely(v, X, **KW), x, frac, 1, 2000):
                rows.append((x, nu))
                if frac:
                    rows.append((x, -nu))
    block("jylarge", 2, [jyrow(x, nu) for x, nu in rows])

    rows = [(54.157994017043045, 396.2969100771228), (10.0, 245.5), (800.0, 1000.0), (800.0, 1000.3),
            (800.0, 1500.5), (800.0, 1500.3), (712.0, 1.0), (710.0, 0.5), (710.0, 0.0), (713.9, 0.0), (714.1, 0.0)]
    for x in (0.01, 1.0, 10.0, 45.0, 300.0, 700.0, 760.0, 1000.0):
        for frac in (0.0, 0.5, 1 / 3, 0.61):
            for nu in edge(lambda v, X: kref(v, X), x, frac, 0, 9998):
                rows.append((x, nu))
                if frac:
                    rows.append((x, -nu))
    for x in (705.0, 709.0, 711.0, 713.0, 730.0, 760.0, 800.0):
        for nu in (0.0, 1.0, 2.0, 2.5, 7.3, 30.0, 31.4, 150.0, 150.5, 400.0):
            rows.append((x, nu))
    block("iklarge", 2, [ikrow(x, nu) for x, nu in rows])

    # (mpmath's J and Y of orders beyond 2000 at x a little above the order
    # take minutes each; the uniform expansion's own test covers them)
    jyargs = [(argument(20000), order(300, 2000)) for _ in range(3000)]
    ikargs = [(argument(800), order(300, 10000)) for _ in range(3000)]
    with multiprocessing.Pool(3) as pool:
        block("jy", 2, pool.starmap(jyrow, jyargs))
        block("ik", 2, pool.starmap(ikrow, ikargs))
