#!/usr/bin/python3
"""Reference tables for the Bessel family of real order: J, Y, I, K of real
order, the Airy, Kelvin, Anger and Weber functions, the spherical Bessel
functions, the associated Legendre functions, the order derivatives, the
Struve functions and the integrals of J0, Y0, I0, K0.

Writes bessel_ref.txt beside this script in the layout of sfref.txt
(mkrefs.py): "@name nargs", then one line per case, the arguments as
doubles that read back exactly and the value at exactly those doubles from
mpmath at 30 digits, written with 20. The grids cross every switch of the
routines: the power series and the asymptotic ranges (x = 6, 8, 12, 20),
integer, half-odd and third orders and orders just off them, negative
orders, and the edges of the Airy and Kelvin ranges.

Run from this folder with Debian's python3-mpmath and python3-numpy:
    /usr/bin/python3 mkbessel.py
"""
import os

import mpmath as mp
from refblock import blockwriter
import numpy as np

mp.mp.dps = 30
rng = np.random.default_rng(33)
HERE = os.path.dirname(os.path.abspath(__file__))
out = open(os.path.join(HERE, "bessel_ref.txt"), "w")
out.write("# Bessel-family reference values (mpmath, 30 digits).\n# Made by mkbessel.py; do not edit.\n")
M = mp.mpf


block = blockwriter(out)


def uniform(lo, hi, n):
    return [float(v) for v in rng.uniform(lo, hi, n)]


def logspace(lo, hi, n):
    return [float(v) for v in np.exp(rng.uniform(np.log(lo), np.log(hi), n))]


# ---- J and Y of real order: (x, nu) ----
general = uniform(-20, 20, 60)
general = [v for v in general if abs(3 * v - round(3 * v)) > 1e-3 and abs(2 * v - round(2 * v)) > 1e-3]
near = [2 + 1e-8, 2 - 1e-8, 3 + 1e-6, -2 + 1e-8, -3 - 1e-7, 0.5 + 1e-9, 1 / 3 + 1e-9]
special = [k + 0.5 for k in range(-6, 7)] + [k / 3 for k in range(-13, 14) if k % 3] + list(range(-8, 9))
xs_small = uniform(0.01, 6, 10) + [0.5, 5.999999]
xs_mid = uniform(6, 30, 10) + [6.0, 8.0, 12.0, 20.0, 20.5]
xs_big = logspace(30, 2e4, 6)
rows_j, rows_y = [], []
for nu in general + near + special:
    for x in xs_small + xs_mid + xs_big:
        rows_j.append((x, nu, mp.besselj(M(nu), M(x))))
        rows_y.append((x, nu, mp.bessely(M(nu), M(x))))
for nu in uniform(20, 120, 10):
    for x in uniform(1, 150, 6):
        rows_j.append((x, nu, mp.besselj(M(nu), M(x))))
        rows_y.append((x, nu, mp.bessely(M(nu), M(x))))
block("besselj", 2, rows_j)
block("bessely", 2, rows_y)

# ---- I and K of real order ----
rows_i, rows_k = [], []
xs = uniform(0.01, 8, 10) + [7.9, 8.0, 9.0, 12.0] + uniform(8, 60, 8) + logspace(60, 700, 4)
for nu in general + near + special:
    for x in xs:
        rows_i.append((x, nu, mp.besseli(M(nu), M(x))))
        rows_k.append((x, nu, mp.besselk(M(nu), M(x))))
for nu in uniform(20, 120, 10):
    for x in uniform(1, 300, 6):
        rows_i.append((x, nu, mp.besseli(M(nu), M(x))))
        rows_k.append((x, nu, mp.besselk(M(nu), M(x))))
# the cases of the faulty asymptotic form
for x, nu in ((8, 5.3), (9, 10.3), (8.5, 3.7), (10, 7.25)):
    rows_i.append((x, nu, mp.besseli(M(nu), M(x))))
    rows_k.append((x, nu, mp.besselk(M(nu), M(x))))
# Miller's recurrence for I of integer order from a start that grows with x
# as well as with the order (from one that did not, I_3(487) was 11.5% low)
for x, nu in ((487, 3), (300, 2), (650, 5)):
    rows_i.append((x, nu, mp.besseli(M(nu), M(x))))
    rows_k.append((x, nu, mp.besselk(M(nu), M(x))))
block("besseli", 2, rows_i)
block("besselk", 2, rows_k)

# ---- Airy functions and their derivatives ----
xs = uniform(-100, -2, 60) + uniform(-2, 2, 60) + uniform(2, 100, 60)
xs += [-1.0, 1.0, 2.0, 4.0, -2.0, 1.2, 2.5, 3.8317, 5.2415, 8.0, 12.3, -2.9240177382128660]
block("airy", 1, [(x, mp.airyai(x), mp.airybi(x), mp.airyai(x, 1), mp.airybi(x, 1)) for x in xs])
xs = uniform(-30, 30, 60) + [7.4, 7.6, 10.4, 10.6, -10.4, -10.6]
block("airyint", 1, [(x, mp.quad(mp.airyai, [0, x]), mp.quad(mp.airybi, [0, x])) for x in xs])

# ---- Kelvin functions of order n: ber bei ker kei and derivatives ----
rows = []
for n in (0, 1, 2, 3, -2):
    for x in uniform(0.1, 8, 10) + [8.0, 8.000001] + uniform(8, 25, 8):
        N, X = M(n), M(x)
        d = lambda f: mp.diff(lambda t: f(N, t), X)
        rows.append((x, n, mp.ber(N, X), mp.bei(N, X), mp.ker(N, X), mp.kei(N, X), d(mp.ber), d(mp.bei), d(mp.ker),
                     d(mp.kei)))
block("kelvin", 2, rows)

# ---- Anger and Weber functions: (nu, x) ----
rows = []
for nu in uniform(-6, 6, 12) + [0.0, 1.0, 2.0, -3.0, 0.5]:
    for x in uniform(-6, 6, 6) + [6.0, 6.5] + uniform(6, 40, 6):
        rows.append((nu, x, mp.angerj(M(nu), M(x)), mp.webere(M(nu), M(x))))
block("angerweber", 2, rows)

# ---- associated Legendre P_l^m(x) with the phase (-1)^m ----
rows = []
for l in range(0, 12):
    for m in range(0, l + 1, 2 if l > 6 else 1):
        for x in uniform(-1, 1, 4):
            rows.append((x, l, m, mp.legenp(l, m, M(x))))
block("aleg", 3, rows)

# ---- spherical Bessel functions of integer order (x, n) ----
sph = lambda f, n, x: mp.sqrt(mp.pi / (2 * x)) * f(n + M(1) / 2, x)
rows = []
for n in range(-5, 13):
    for x in uniform(0.05, 30, 8) + [1.0, 3.0, 5.0]:
        X = M(x)
        rows.append((x, n, sph(mp.besselj, n, X), sph(mp.bessely, n, X), sph(mp.besseli, n, X), sph(mp.besselk, n, X)))
block("spherical", 2, rows)

# ---- derivatives with respect to the order (x, nu) ----
rows = []
for nu in [0.0, 1.0, 2.0, 3.0, 1.5, 0.3, -0.7, 2.6, -1.25]:
    for x in uniform(0.2, 15, 6):
        X = M(x)
        d = lambda f: mp.diff(lambda v: f(v, X), M(nu))
        rows.append((x, nu, d(mp.besselj), d(mp.bessely), d(mp.besseli), d(mp.besselk)))
block("orderderiv", 2, rows)

# ---- Struve functions and the integrals of the Bessel functions ----
xs = uniform(0.01, 10, 20) + [10.0, 10.000001] + uniform(10, 40, 10)
block("struve", 1, [(x, mp.struveh(0, x), mp.struveh(1, x), mp.struvel(0, x), mp.struvel(1, x)) for x in xs])
xs = uniform(0.01, 7, 15) + [7.0, 7.000001, 12.0] + uniform(7, 30, 10)
block("besselint", 1, [(x, mp.quad(lambda t: mp.besselj(0, t), [0, x]),
                        mp.quad(lambda t: mp.bessely(0, t), [0, x]),
                        mp.quad(lambda t: mp.besselk(0, t), [0, x]),
                        mp.quad(lambda t: mp.besseli(0, t), [0, x])) for x in xs])
# J of whole orders where it oscillates, the worst of a sweep of |J| against
# 1e-3 of the modulus: x, n; J and Y
block("besseljint", 2, [(x, n, mp.besselj(n, M(x)), mp.bessely(n, M(x)))
                        for x, n in [(85.55502391350545, 3), (6.445700033886437, -3), (32.814071130714204, 19),
                                     (83.44256668850034, -19), (85.5, 3), (50.25, 7), (20.0, 1), (61.7, 0)]])
out.close()
