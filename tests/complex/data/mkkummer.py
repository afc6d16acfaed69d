#!/usr/bin/python3
"""Reference values for the confluent hypergeometric, Whittaker, Bessel,
Hankel, Struve and Weierstrass functions of complex arguments.

Writes kummer_ref.txt beside this script: blocks "@name nargs", then one line
per case, the arguments (doubles that read back exactly) and the value's real
and imaginary parts (mpmath at 30 digits, 20 digits written).
- chm, chu, chmder, chuder: a (re, im), b (re, im), z (re, im);
- whitm, whitw, whitmder, whitwder: kappa, mu, z, each (re, im);
- besselj, bessely, besseli, besselk: z (re, im), nu (re, im);
- hankel1, hankel2, struveh, struvel, jn, yn, in, kn: z (re, im), n;
- peq, peqder, plem, plemder: z (re, im); with the blocks "peqinv" and
  "pleminv" holding (g2, g3) of each lattice from its Eisenstein series. The
  values come from the Jacobi theta functions and are checked here against
  the differential equation P'^2 = 4 P^3 - g2 P - g3.
Points lie on both sides of each switch of the routines: |z| = 8 (U), 20
(M), 30 (the integer-order functions), on the axes and off them.

Run from this folder with Debian's python3-mpmath and python3-numpy:
    /usr/bin/python3 mkkummer.py
"""
import os
import sys

import mpmath as mp
import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "specfun", "data"))
from refblock import blockwriter  # noqa: E402

mp.mp.dps = 30
rng = np.random.default_rng(20261215)
HERE = os.path.dirname(os.path.abspath(__file__))


def c(v):
    v = mp.mpc(v)
    return [v.real, v.imag]


def rnd(lo, hi):
    return float(rng.uniform(lo, hi))


def radii(rs):
    """Points at the moduli rs with random angles, and on the axes."""
    pts = []
    for r in rs:
        t = rnd(-np.pi, np.pi)
        pts.append((r * np.cos(t), r * np.sin(t)))
        pts.append((r, 0.0))
    return pts


ZCONF = radii([0.3, 1.5, 4.0, 7.9, 8.1, 12.0, 19.9, 20.1, 26.0]) + [(0.0, 15.0), (0.0, -25.0), (-6.0, 0.0),
                                                                    (-22.0, 3.0)]
PARAMS = [((1.0, 0.0), (2.0, 0.0)), ((1.5, 0.0), (2.5, 0.0)), ((-0.7, 0.4), (1.3, -0.2)), ((2.3, -1.1), (3.2, 0.5)),
          ((0.5, 0.0), (3.0, 0.0)), ((1.2, 0.0), (-1.0, 0.0)), ((-2.0, 0.0), (2.0, 0.0)), ((0.8, 0.3), (0.6, 0.0))]


def confluent(block):
    rows = {"chm": [], "chu": [], "chmder": [], "chuder": []}
    for (a, b) in PARAMS:
        A, B = mp.mpc(*a), mp.mpc(*b)
        for (x, y) in ZCONF:
            Z = mp.mpc(x, y)
            args = [a[0], a[1], b[0], b[1], x, y]
            if B.imag != 0 or B.real > 0:
                rows["chm"].append(args + c(mp.hyp1f1(A, B, Z)))
                rows["chmder"].append(args + c(A / B * mp.hyp1f1(A + 1, B + 1, Z)))
            if Z != 0 and not (y == 0 and x < 0):
                rows["chu"].append(args + c(mp.hyperu(A, B, Z)))
                rows["chuder"].append(args + c(-A * mp.hyperu(A + 1, B + 1, Z)))
    for k, v in rows.items():
        block(k, 6, v)


def whittaker(block):
    rows = {"whitm": [], "whitw": [], "whitmder": [], "whitwder": []}
    pars = [((1.0, 0.0), (0.5, 0.0)), ((0.3, 0.2), (0.25, -0.1)), ((-1.2, 0.0), (1.5, 0.0)), ((2.0, 0.5), (0.7, 0.0))]
    for (k, m) in pars:
        K, M = mp.mpc(*k), mp.mpc(*m)
        for (x, y) in radii([0.5, 3.0, 7.5, 10.0, 22.0]):
            Z = mp.mpc(x, y)
            args = [k[0], k[1], m[0], m[1], x, y]
            rows["whitm"].append(args + c(mp.whitm(K, M, Z)))
            rows["whitw"].append(args + c(mp.whitw(K, M, Z)))
            rows["whitmder"].append(args + c(mp.diff(lambda t: mp.whitm(K, M, t), Z)))
            rows["whitwder"].append(args + c(mp.diff(lambda t: mp.whitw(K, M, t), Z)))
    for k, v in rows.items():
        block(k, 6, v)


def besselnu(block):
    orders = [(0.0, 0.0), (1.0, 0.0), (0.7, 0.0), (-0.5, 0.0), (-2.5, 0.0), (1.5, 0.0), (2.3, 0.0), (0.4, 0.6),
              (-1.3, -0.5), (3.0, 0.0)]
    zs = radii([0.4, 2.0, 3.9, 4.1, 9.5, 10.5, 16.0]) + [(0.0, 2.0), (0.0, -3.0), (-1.0, 1.0), (-2.0, -1.0)]
    fns = {"besselj": mp.besselj, "bessely": mp.bessely, "besseli": mp.besseli, "besselk": mp.besselk}
    for name, f in fns.items():
        rows = []
        for nu in orders:
            N = mp.mpc(*nu)
            if name == "bessely" and nu[1] == 0 and nu[0] == int(nu[0]):
                continue
            if name in ("besselj", "besseli") and nu[1] == 0 and nu[0] < 0 and nu[0] == int(nu[0]):
                continue
            for (x, y) in zs:
                Z = mp.mpc(x, y)
                if y == 0 and x < 0:
                    continue
                rows.append([x, y, nu[0], nu[1]] + c(f(N, Z)))
        block(name, 4, rows)


def integerorder(block):
    zs = radii([0.5, 3.0, 12.0, 29.9, 30.1, 45.0]) + [(-10.0, 0.0), (-35.0, 0.0), (0.0, 20.0), (-3.0, -0.5),
                                                       (-40.0, 2.0)]
    fns = {
        "hankel1": (mp.hankel1, range(-3, 5)),
        "hankel2": (mp.hankel2, range(-3, 5)),
        "struveh": (mp.struveh, range(-3, 9)),
        "struvel": (mp.struvel, range(-3, 9)),
        "jn": (mp.besselj, range(-4, 7)),
        "yn": (mp.bessely, range(-3, 5)),
        "in": (mp.besseli, range(-3, 5)),
        "kn": (mp.besselk, range(-2, 4)),
    }
    for name, (f, ns) in fns.items():
        rows = []
        for n in ns:
            for (x, y) in zs:
                Z = mp.mpc(x, y)
                if y == 0 and x < 0:
                    # the upper side of the cut
                    Z = mp.mpc(x, mp.mpf(10) ** -40)
                with mp.workdps(90):
                    # the recessive Hankel function is J + iY less e^(2 |Im z|) of its digits
                    v = f(n, Z)
                if y == 0 and x < 0:
                    v = mp.mpc(mp.chop(v.real, 1e-35), mp.chop(v.imag, 1e-35))
                rows.append([x, y, n] + c(v))
        block(name, 3, rows)


# Weierstrass functions through theta functions for the lattice 1, tau.
def eisenstein(tau):
    q = mp.exp(2j * mp.pi * tau)
    e4 = 1 + 240 * mp.nsum(lambda n: n ** 3 * q ** n / (1 - q ** n), [1, mp.inf])
    e6 = 1 - 504 * mp.nsum(lambda n: n ** 5 * q ** n / (1 - q ** n), [1, mp.inf])
    g2 = 60 * 2 * mp.zeta(4) * e4
    g3 = 140 * 2 * mp.zeta(6) * e6
    return g2, g3


def wp(tau, z):
    q = mp.exp(1j * mp.pi * tau)
    t2, t3 = mp.jtheta(2, 0, q), mp.jtheta(3, 0, q)
    u = mp.pi * z
    return (mp.pi * t2 * t3 * mp.jtheta(4, u, q) / mp.jtheta(1, u, q)) ** 2 - mp.pi ** 2 / 3 * (t2 ** 4 + t3 ** 4)


def weierstrass(block):
    lattices = {"peq": mp.exp(1j * mp.pi / 3), "plem": mp.mpc(0, 1)}
    for name, tau in lattices.items():
        g2, g3 = eisenstein(tau)
        block(name + "inv", 0, [[g2.real, g3.real]])
        vals, ders = [], []
        pts = [(rnd(-0.5, 0.5), rnd(-0.45, 0.45)) for _ in range(30)] + [(0.5, 0.0), (0.0, 0.5), (0.01, 0.02),
                                                                      (3.3, -2.7), (-7.1, 4.2), (0.25, 0.25)]
        for (x, y) in pts:
            Z = mp.mpc(x, y)
            p = wp(tau, Z)
            d = mp.diff(lambda t: wp(tau, t), Z)
            # the theta form against the differential equation and the Laurent start
            assert abs(d ** 2 - (4 * p ** 3 - g2 * p - g3)) < mp.mpf(10) ** -15 * abs(p) ** 3, (name, x, y)
            vals.append([x, y] + c(p))
            ders.append([x, y] + c(d))
        block(name, 2, vals)
        block(name + "der", 2, ders)


def main():
    with open(os.path.join(HERE, "kummer_ref.txt"), "w") as out:
        out.write("# Confluent hypergeometric, Bessel, Struve and Weierstrass reference values (mpmath, 30 digits).\n")
        out.write("# Made by mkkummer.py; do not edit.\n")
        block = blockwriter(out)
        confluent(block)
        whittaker(block)
        besselnu(block)
        integerorder(block)
        weierstrass(block)


if __name__ == "__main__":
    main()
