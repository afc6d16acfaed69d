#!/usr/bin/python3
"""Reference values of J, Y, I and K of a complex order at complex arguments
over the whole plane, and of the Hankel functions of integer order.

Writes cbsslj_ref.txt beside this script in the block format of refblock.py
(mpmath, each value computed at two working precisions that must agree to
1e-18, 20 digits written). A row of the blocks of complex order is
    z (re, im), nu (re, im); J, Y, I, K (re, im each), and m,
m = (|H1_nu(z)| + |H2_nu(z)|)/2, the modulus against which J and Y are
measured where they oscillate (their zeros). Blocks:
- grid: 3000 points, |z| log-uniform from 0.1 to 200 and arg z uniform, the
  order of modulus log-uniform from 0.1 to 100, a third of them real (of
  either sign, a tenth of those integers), the others of any direction;
- switch: next to the lines where the methods of J change: |z| = 17.5 and
  |z| = 17.5 + |nu|^2/2 (within 1e-9 on either side), the turning points
  nu = +-z and nu = +-|z|, and the points of the real argument where the
  order crosses 1.25 |z|;
- zeros: next to the first zeros of J of real orders (within 1e-6 of the
  real zero, and off it by up to 1e-3 i), where J is small beside m;
- farim: |Im z| from 100 to 200, on both sides, with orders up to 100;
- edges: the negative integer order -3 beside 3, |z| = 20 with the orders 1
  and 7, and the published statements J_24(30), J_12(30 + 5i), Y_24.3(30);
- hankel: z (re, im), n; H1_n(z), H2_n(z): 1500 points with |z| up to 200
  and orders -100 to 100, and 300 with |Im z| from 20 to 200, where one of
  them is recessive (taken with the precision its cancellation needs);
- halfodd: half-odd orders 20.5 to 100.5 (either sign) at Re z < 0, on the
  negative real axis and next to it, |z| from 5 to 150;
- imorder: imaginary and complex orders, |Im nu| from 2.5 to 40, |Re nu| up
  to 20, at |z| from 1 to 17.5 + |nu|^2/2 + 50 on the real axis (either
  side), next to it and anywhere on the right;
- nearint: real orders n +- 1e-12, 1e-8 and 1e-6 for n from -20 to 20, |z|
  from 0.3 to 60 at any angle;
- hankelfar: H1_n(z), H2_n(z) as in hankel, |z| from 1000 to 1E5 within 10
  of the real axis (either side), orders -60 to 60.
- axisneg: the real axis (either side), |z| from 18 to 100, with real
  orders from -3 |z| to -1.7 |z|, where the sector rule of Debye's
  expansions meets zeros (the argument is taken just above the axis).
These five blocks draw from a generator of their own (seed 78), so that the
blocks above stay as they were.

Run from this folder with Debian's python3-mpmath (a few minutes):
    /usr/bin/python3 mkcbsslj.py
"""
import math
import os
import random
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "specfun", "data"))
from refblock import blockwriter  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def twice(f, extra=0):
    """f() at two working precisions that must agree to 1e-18."""
    vals = []
    for dps in (30 + extra, 45 + extra):
        with mp.workdps(dps):
            vals.append(mp.mpc(f()))
    a, b = vals
    if abs(a - b) > 1e-18 * abs(b):
        raise ValueError("precisions disagree: %s %s" % (a, b))
    return b


def order(nr, ni):
    return mp.mpf(nr) if ni == 0 else mp.mpc(nr, ni)


def row(zr, zi, nr, ni, more=0):
    z, nu = mp.mpc(zr, zi), order(nr, ni)
    # the cancellation of J + iY where a Hankel function is recessive
    extra = int(2 * abs(zi) / 2.3 + 2 * abs(ni) / 2.3) + more
    mx = 10 ** 6
    j = twice(lambda: mp.besselj(nu, z, maxprec=mx))
    y = twice(lambda: mp.bessely(nu, z, maxprec=mx), extra)
    i = twice(lambda: mp.besseli(nu, z, maxprec=mx))
    k = twice(lambda: mp.besselk(nu, z, maxprec=mx), int(2 * abs(zr) / 2.3 + 2 * abs(ni) / 2.3) + more)
    with mp.workdps(45 + extra):
        yy = mp.bessely(nu, z, maxprec=mx)
        jj = mp.besselj(nu, z, maxprec=mx)
        m = (abs(jj + 1j * yy) + abs(jj - 1j * yy)) / 2
    return [zr, zi, nr, ni, j.real, j.imag, y.real, y.imag, i.real, i.imag, k.real, k.imag, m]


def polar(r, th):
    return r * math.cos(th), r * math.sin(th)


random.seed(71)
grid = []
for _ in range(3000):
    zr, zi = polar(math.exp(random.uniform(math.log(0.1), math.log(200))), random.uniform(-math.pi, math.pi))
    m = math.exp(random.uniform(math.log(0.1), math.log(100)))
    if random.random() < 1 / 3:
        nr, ni = random.choice([-1, 1]) * m, 0.0
        if random.random() < 0.1:
            nr = float(round(nr))
    else:
        nr, ni = polar(m, random.uniform(-math.pi, math.pi))
    grid.append((zr, zi, nr, ni))

switch = []
for _ in range(250):
    nr, ni = random.uniform(-19, 19), random.choice([0.0, random.uniform(-6, 6)])
    n2 = nr * nr + ni * ni
    for r in (17.5 * (1 - 1e-9), 17.5 * (1 + 1e-9), (17.5 + n2 / 2) * (1 - 1e-9), (17.5 + n2 / 2) * (1 + 1e-9)):
        if r <= 200:
            switch.append(polar(r, random.uniform(-math.pi, math.pi)) + (nr, ni))
for _ in range(300):
    zr, zi = polar(random.uniform(18, 99), random.choice([0, math.pi, math.pi / 2, -math.pi / 2,
                                                           random.uniform(-math.pi, math.pi)]))
    s = random.choice([1, -1])
    c = random.choice([complex(zr, zi), complex(abs(complex(zr, zi)), 0)]) * s
    nr, ni = c.real + random.uniform(-3, 3), random.choice([0.0, c.imag + random.uniform(-2, 2)])
    switch.append((zr, zi, nr, ni))
for _ in range(100):
    x = random.uniform(2, 70)
    switch.append((random.choice([x, -x]), 0.0, -1.25 * x + random.uniform(-1, 1), 0.0))

zeros = []
for _ in range(150):
    nu = random.choice([random.uniform(0, 60), float(random.randint(0, 60))])
    j0 = float(mp.besseljzero(nu, random.randint(1, 12)))
    zeros.append((j0 * (1 + random.uniform(-1e-6, 1e-6)), random.choice([0.0, random.uniform(-1e-3, 1e-3)]), nu, 0.0))

farim = []
for _ in range(200):
    zr, zi = random.uniform(-30, 30), random.choice([1, -1]) * random.uniform(100, 200)
    nr, ni = random.uniform(-100, 100), random.choice([0.0, random.uniform(-40, 40)])
    farim.append((zr, zi, nr, ni))

edges = [(1.5, 2.0, -3.0, 0.0), (1.5, 2.0, 3.0, 0.0), (-7.5, 3.0, -3.0, 0.0), (-7.5, 3.0, 3.0, 0.0),
         (20.0, 0.0, 1.0, 0.0), (0.0, 20.0, 1.0, 0.0), (-12.0, 16.0, 1.0, 0.0), (20.0, 0.0, 7.0, 0.0),
         (0.0, -20.0, 7.0, 0.0), (12.0, -16.0, 7.0, 0.0), (-20.0, 0.0, 7.0, 0.0),
         (30.0, 0.0, 24.0, 0.0), (30.0, 5.0, 12.0, 0.0), (30.0, 0.0, 24.3, 0.0)]

hankel = []
for _ in range(1500):
    zr, zi = polar(math.exp(random.uniform(math.log(0.1), math.log(200))), random.uniform(-math.pi, math.pi))
    hankel.append((zr, zi, float(random.randint(-100, 100))))
for _ in range(300):
    hankel.append((random.uniform(-200, 200), random.choice([1, -1]) * random.uniform(20, 200),
                   float(random.randint(-100, 100))))


rnd = random.Random(78)
halfodd = []
for _ in range(80):
    r, h = math.exp(rnd.uniform(math.log(5), math.log(150))), rnd.randint(20, 100) + 0.5
    th = rnd.choice([math.pi, math.pi, rnd.uniform(math.pi / 2, math.pi), rnd.uniform(-math.pi, -math.pi / 2),
                     math.pi - 1e-3 * rnd.random(), -math.pi + 1e-3 * rnd.random()])
    zr, zi = polar(r, th)
    if th == math.pi:
        zi = 0.0
    halfodd.append((zr, zi, rnd.choice([h, -h]), 0.0))

imorder = []
for _ in range(160):
    b = rnd.choice([1, -1]) * math.exp(rnd.uniform(math.log(2.5), math.log(40)))
    a = rnd.choice([0.0, 0.0, rnd.uniform(-20, 20), rnd.uniform(-3, 3)])
    top = 17.5 + (a * a + b * b) / 2 + 50
    r = math.exp(rnd.uniform(0, math.log(top)))
    kind = rnd.randint(0, 3)
    if kind == 0:
        zr, zi = r, 0.0
    elif kind == 1:
        zr, zi = -r, 0.0
    elif kind == 2:
        zr, zi = r, rnd.choice([1, -1]) * rnd.uniform(0, 1)
    else:
        zr, zi = polar(r, rnd.uniform(-math.pi / 2, math.pi / 2))
    imorder.append((zr, zi, a, b))

nearint = []
for n in range(-20, 21):
    for d in (1e-12, -1e-12, 1e-8, -1e-8, 1e-6, -1e-6):
        zr, zi = polar(math.exp(rnd.uniform(math.log(0.3), math.log(60))), rnd.uniform(-math.pi, math.pi))
        if rnd.random() < 0.25:
            zr, zi = abs(zr), 0.0
        nearint.append((zr, zi, n + d, 0.0))

hankelfar = []
for _ in range(120):
    r = math.exp(rnd.uniform(math.log(1000), math.log(1e5)))
    hankelfar.append((rnd.choice([r, -r]), rnd.choice([0.0, rnd.uniform(-10, 10)]), float(rnd.randint(-60, 60))))

axisneg = []
for _ in range(60):
    x = rnd.uniform(18, 100)
    axisneg.append((rnd.choice([x, -x]), 0.0, -x * rnd.uniform(1.7, 3), 0.0))


def hrow(zr, zi, n):
    z, nu = mp.mpc(zr, zi), mp.mpf(n)
    extra = int(2 * abs(zi) / 2.3)
    h1 = twice(lambda: mp.besselj(nu, z) + 1j * mp.bessely(nu, z), extra)
    h2 = twice(lambda: mp.besselj(nu, z) - 1j * mp.bessely(nu, z), extra)
    return [zr, zi, n, h1.real, h1.imag, h2.real, h2.imag]


with open(os.path.join(HERE, "cbsslj_ref.txt"), "w") as out:
    out.write("# J, Y, I, K of complex order (and m = (|H1| + |H2|)/2), H1 and H2 of integer order (mpmath).\n"
              "# Made by mkcbsslj.py; do not edit.\n")
    block = blockwriter(out)
    block("edges", 4, [row(*p) for p in edges])
    block("switch", 4, [row(*p) for p in switch])
    block("zeros", 4, [row(*p) for p in zeros])
    block("farim", 4, [row(*p) for p in farim])
    block("grid", 4, [row(*p) for p in grid])
    block("hankel", 3, [hrow(*p) for p in hankel])
    block("halfodd", 4, [row(*p) for p in halfodd])
    block("imorder", 4, [row(*p) for p in imorder])
    block("nearint", 4, [row(*p, more=20) for p in nearint])
    block("hankelfar", 3, [hrow(*p) for p in hankelfar])
    block("axisneg", 4, [row(*p) for p in axisneg])
