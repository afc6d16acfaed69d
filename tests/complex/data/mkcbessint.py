#!/usr/bin/python3
"""Reference values of the Bessel and Hankel functions of integer order at
complex arguments, where the order exceeds |z| or z lies far from the real
axis: H1_n(z), H2_n(z), J_n(z), Y_n(z), I_n(z), K_n(z), each as (re, im).

Writes cbessint_ref.txt beside this script in the block format of
refblock.py (mpmath at 80 digits, which the cancellation of the recessive
Hankel function and the growth of large orders need; 20 digits written):
- sweep (x, y, n): 1500 points, |z| log-uniform from 0.1 to 80, arg z
  uniform, n uniform from -60 to 60;
- faroff (x, y, n): the published reproducer (HANKEL1 at
  24.06 + 10.45i, order 13) and its neighbours: either side of |Im z| = 2.5
  (where the routines leave the upward recurrence) and of |z| = 30 (where
  the kernel changes method), the imaginary axis, the negative real axis
  from above and below, and orders up to 200.

Run from this folder with Debian's python3-mpmath:
    /usr/bin/python3 mkcbessint.py
"""
import math
import os
import random
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "specfun", "data"))
from refblock import blockwriter  # noqa: E402

mp.mp.dps = 80
HERE = os.path.dirname(os.path.abspath(__file__))
FNS = [mp.hankel1, mp.hankel2, mp.besselj, mp.bessely, mp.besseli, mp.besselk]


def row(x, y, n):
    z = mp.mpc(x, y)
    vals = []
    for f in FNS:
        v = f(n, z, maxprec=20000)
        vals += [v.real, v.imag]
    return [x, y, n] + vals


random.seed(7)
sweep = []
for _ in range(1500):
    r = math.exp(random.uniform(math.log(0.1), math.log(80)))
    th = random.uniform(-math.pi, math.pi)
    sweep.append((r * math.cos(th), r * math.sin(th), random.randint(-60, 60)))

faroff = [(24.063195847513775, 10.450972095584895, 13), (24.063195847513775, -10.450972095584895, 13),
          (0.6, -27.0, 43), (0.6, 27.0, -43), (18.6, -34.9, 49)]
for x in (5.0, 20.0, -15.0):
    for y in (2.4, 2.6, -2.4, -2.6):
        for n in (10, 30, 60):
            faroff.append((x, y, n))
for x, y in ((27.2, 12.4), (27.5, 12.4), (-27.2, -12.4), (-27.5, -12.4)):
    for n in (3, 40):
        faroff.append((x, y, n))
faroff += [(0.0, 5.0, 20), (0.0, 30.0, 60), (0.0, -60.0, 100), (0.0, 35.0, 3), (-20.0, 3.0, 25), (-20.0, -3.0, 25),
           (-40.0, 0.5, 50), (10.0, 10.0, 200), (-30.0, 40.0, 150), (3.0, 1.0, 100), (0.2, 0.1, 12), (1e-3, 2e-3, 5)]

with open(os.path.join(HERE, "cbessint_ref.txt"), "w") as out:
    out.write("# H1, H2, J, Y, I and K of integer order at complex arguments (mpmath, 80 digits).\n"
              "# Made by mkcbessint.py; do not edit.\n")
    block = blockwriter(out)
    block("faroff", 3, [row(*p) for p in faroff])
    block("sweep", 3, [row(*p) for p in sweep])
