#!/usr/bin/python3
"""Reference table for the derivatives of J, Y, I and K with respect to the
order: orderderiv_ref.txt beside this script, in the block layout of
refblock.py, "@orderderiv_wide 2" with rows "x nu J' Y' I' K'".

The grid: random orders in [-100, 100] with x from 1e-3 to 100 (log-uniform),
integer, half-odd and nearly integer orders, orders next to x (both sides of
the turning point), small x, and rows up to 1000 in both. Values by mpmath's
numerical derivative in the order at 40 digits (mp.diff works at a raised
precision of its own), written with 20.

Run from this folder with mpmath:
    python3 mkorderderiv.py
"""
import math
import random

from refblock import blockwriter, mpsetup, tablefile

mp = mpsetup(40)
rng = random.Random(94)
out = tablefile(__file__, "orderderiv_ref.txt",
                "# Order derivatives of J, Y, I, K (mpmath, 40 digits).",
                "# Made by mkorderderiv.py; do not edit.")
block = blockwriter(out)


def logspace(lo, hi, n):
    return [math.exp(rng.uniform(math.log(lo), math.log(hi))) for _ in range(n)]


def row(x, nu):
    X, N = mp.mpf(x), mp.mpf(nu)
    if nu == 0:
        # the closed forms at order 0 (mp.diff loses I'_0 = -K_0 beside I_0)
        return (x, nu, mp.pi / 2 * mp.bessely(0, X), -mp.pi / 2 * mp.besselj(0, X), -mp.besselk(0, X), 0)
    d = lambda f: mp.diff(lambda v: f(v, X), N)
    return (x, nu, d(mp.besselj), d(mp.bessely), d(mp.besseli), d(mp.besselk))


pts = []
# random orders and arguments
for nu, x in zip([rng.uniform(-100, 100) for _ in range(120)], logspace(1e-3, 100, 120)):
    pts.append((x, float(nu)))
# integer, half-odd and nearly integer orders
for nu in [0.0, 1.0, 2.0, 5.0, 20.0, 100.0, -1.0, -3.0, -50.0, 0.5, 7.5, -2.5, 3 + 1e-9, 4 - 1e-12, -6 + 1e-10]:
    for x in [0.01, 0.7, 4.0, 35.0, 99.0]:
        pts.append((x, nu))
# next to the turning point nu = x
for x in logspace(0.05, 100, 12):
    for nu in [x * (1 - 1e-6), x * (1 + 1e-6), x - 0.5, x + 0.5, -x]:
        pts.append((x, float(nu)))
# small orders beside the argument, tiny arguments
for nu in [1e-8, 0.003, 0.3, 0.97, 1.02]:
    for x in [1e-10, 1e-4, 0.5, 2.9, 3.2, 60.0]:
        pts.append((x, nu))
for x in [1e-100, 1e-30]:
    for nu in [0.25, 2.0, 10.5, -10.5]:
        pts.append((x, nu))
# the rows of the examples and large arguments and orders
pts += [(50.0, 0.5), (100.0, 0.5), (20.0, 2.5), (700.0, 0.5), (14.5, 1.0)]
pts += [(1000.0, 3.25), (1000.0, 999.5), (500.0, 1000.0), (999.0, -700.3), (1e-3, 1000.0), (300.0, 250.0)]

block("orderderiv_wide", 2, [row(x, nu) for x, nu in pts])
