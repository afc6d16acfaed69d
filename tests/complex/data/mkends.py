#!/usr/bin/python3
"""Reference tables at the ends of the range of the complex functions:
the square root and the polar form of parts from 1e-300 to 1e300, Kummer's
M and Tricomi's U with parameters up to 300 in size, and quadratics whose
roots lie near 1e-300 or 1e300.

Writes endsref.txt beside this script: blocks "@name nargs", then one line
per case, the arguments (doubles that read back exactly) and the values
(mpmath at 50 digits, written with 20). Run from this folder with Debian's
python3-mpmath:
    /usr/bin/python3 mkends.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "specfun", "data"))
from refblock import blockwriter, mpsetup, tablefile  # noqa: E402

mp = mpsetup(50)
rng = random.Random(20261217)
out = tablefile(__file__, "endsref.txt", "# Complex functions at the ends of their range (mpmath, 50 digits).",
                "# Made by mkends.py; do not edit.")
block = blockwriter(out)


def wide():
    """A double of random sign with exponent from -300 to 300."""
    return rng.choice([-1, 1]) * 10 ** rng.uniform(-300, 300)


# The square root with Im >= 0 (the negative of the principal root below the
# real axis) and the modulus and argument of parts from 1e-300 to 1e300.
pts = [(1e200, 1e200), (1e-170, 1e-170), (3e-160, -4e-160), (1e300, -1e-300), (-1e-300, 1e300),
       (1.7e308, 1.7e308), (-1e-308, 4e-310)]
pts += [(wide(), wide()) for _ in range(300)]
rows = []
for x, y in pts:
    r = mp.sqrt(mp.mpc(x, y))
    if r.imag < 0:
        r = -r
    rows.append((x, y, r.real, r.imag))
out.write("# re, im, then the square root with Im >= 0 (re, im)\n")
block("csqrt_wide", 2, rows)
rows = [(x, y, abs(mp.mpc(x, y)), mp.arg(mp.mpc(x, y))) for x, y in pts]
out.write("# re, im, then the modulus and the argument\n")
block("crectpol_wide", 2, rows)

# M(a, b, x) of real parameters with |a| and |b| up to 300 (a < 0 after
# Kummer's transformation, which the negative x take).
mrows = [(-100.5, 2.0, 10.0), (60.0, 2.5, -15.0), (-250.5, 2.0, 2.0), (-300.3, 5.0, 40.0), (-50.5, 3.3, 30.0),
         (-200.5, 150.0, 50.0), (-300.7, 300.0, 1.0), (-10.5, 2.0, 200.0), (-1000.5, 2.0, 3.0)]
for _ in range(40):
    a = -10 ** rng.uniform(0.5, math.log10(300))
    b = 10 ** rng.uniform(-0.5, math.log10(300))
    x = 10 ** rng.uniform(-1, 1.7)
    if rng.random() < 0.3:
        a, x = b - a, -x
    mrows.append((a, b, x))
out.write("# a, b, x, M(a, b, x)\n")
block("chm_large", 3, [(a, b, x, mp.hyp1f1(a, b, x)) for a, b, x in mrows])

# U(a, b, z) of complex a and b to 300 in size (re, im of a, b, z; re, im of U).
urows = [(0.5, 0.001, -170.0, 0.0, 2.0, 0.0), (0.5, 0.001, -250.0, 0.0, 2.0, 0.0), (1.25, -0.5, -200.0, 1.0, 1.5, 0.5)]
for _ in range(20):
    urows.append((rng.uniform(0.1, 5), rng.uniform(-1, 1), -10 ** rng.uniform(1.3, math.log10(300)),
                  rng.uniform(-1, 1), 10 ** rng.uniform(-0.5, 0.7), rng.uniform(-1, 1)))
rows = []
for a1, a2, b1, b2, z1, z2 in urows:
    u = mp.hyperu(mp.mpc(a1, a2), mp.mpc(b1, b2), mp.mpc(z1, z2))
    rows.append((a1, a2, b1, b2, z1, z2, u.real, u.imag))
out.write("# a, b, z (re, im each), U(a, b, z) (re, im)\n")
block("cchu_large", 6, rows)

# Quadratics c2 x^2 + c1 x + c0 with real coefficients whose roots s y lie
# near the scale s = 10^k, k from -300 to 300 (y of modulus near 1); the
# roots sorted by real part, then by imaginary part.
rows = [(1e-200, 1.0, 1e200), (1e-300, 0.0, 1e300)]
for _ in range(30):
    s = 10 ** rng.uniform(-300, 300)
    if rng.random() < 0.5:
        y1, y2 = mp.mpc(rng.uniform(-2, 2), rng.uniform(0.1, 2)), None
        y2 = mp.conj(y1)
    else:
        y1, y2 = mp.mpf(rng.uniform(-2, 2)), mp.mpf(rng.uniform(-2, 2))
    # s y^2 - (y1 + y2) y + y1 y2 / s ... in x = s y: x^2/s - (y1 + y2) x + s y1 y2
    c2, c1, c0 = 1 / mp.mpf(s), -(y1 + y2).real, (s * y1 * y2).real
    rows.append((float(c2), float(c1), float(c0)))
qrows = []
for c2, c1, c0 in rows:
    C2, C1, C0 = mp.mpf(c2), mp.mpf(c1), mp.mpf(c0)
    d = mp.sqrt(mp.mpc(C1 * C1 - 4 * C2 * C0))
    r = sorted([(-C1 + d) / (2 * C2), (-C1 - d) / (2 * C2)], key=lambda v: (mp.re(v), mp.im(v)))
    qrows.append((c2, c1, c0, r[0].real, r[0].imag, r[1].real, r[1].imag))
out.write("# c2, c1, c0, then the roots (re, im of each)\n")
block("quadratic_scaled", 3, qrows)

# DILOG(z) = Li2(1 - z) at |z| from 1e-300 to 1/2 (at 700 digits).
pts = [(0.0, 1e-170), (0.0, 1e-9), (1e-9, 1e-12), (0.3, 0.2)]
for _ in range(60):
    r, t = 10 ** rng.uniform(-300, math.log10(0.5)), rng.uniform(-math.pi, math.pi)
    pts.append((r * math.cos(t), r * math.sin(t)))
rows = []
for x, y in pts:
    with mp.workdps(700):  # 1 - z keeps z's digits down to 1e-300
        v = mp.polylog(2, 1 - mp.mpc(x, y))
    rows.append((x, y, v.real, v.imag))
out.write("# re, im, then Li2(1 - z) (re, im)\n")
block("dilog_small", 2, rows)
out.close()
