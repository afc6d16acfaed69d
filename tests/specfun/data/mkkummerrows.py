#!/usr/bin/python3
"""Reference values of Kummer's M, its derivative, Tricomi's U and
Whittaker's functions of real arguments, where the forms in doubles failed.

Writes kummerrows_ref.txt beside this script: blocks "@name nargs", then one
line per case, the arguments (doubles that read back exactly) and the value
(mpmath at 60 digits, agreeing to 25 digits at 90; 20 digits written).
- chm, chmder, chu, chuder: a, b, x;
- whitm, whitw: kappa, mu, x;
- chmsweep: a, b, x of M at random points, -200 <= a, b <= 200 (b at least
  0.01 from a non-positive integer), -100 <= x <= 300 (seed 20261217);
- chusmallx: a, b, x of U at random points with a and 1 + a - b negative
  and x small, -60 <= a <= -0.5, a + 1.5 <= b <= 60, 1e-5 <= x <= 1e-2
  (log-uniform; a and 1 + a - b at least 1e-3 from an integer, |U| below
  1e300; seed 3);
- chmcomplex: a, b, z (re, im) of M and its value (re, im) at random points,
  |Re a|, |Re b| <= 30, |Im a|, |Im b| <= 10, |Re z|, |Im z| <= 60 (seed 7).

Run from this folder with Debian's python3-mpmath:
    /usr/bin/python3 mkkummerrows.py
"""
import os
import random

import mpmath as mp

from refblock import blockwriter

ROWS = {
    "chm": [(1, 175, 21), (200, 200, 21), (-15.94, -165.11, 70.05), (193.56, -140.79, 47.73),
            (-143.17, 197.49, 129.20), (-150.5, 20, 300), (-100.5, 2, 10), (60, 2.5, -15), (-250.5, 2, 2),
            (-50.5, -3.3, 30), (2.5, 3, -800)],
    "chmder": [(-83.18, 12.53, 238.79)],
    "chu": [(-56.21, -194.81, 0.0527), (0.5, -250, 2)],
    "chuder": [(2.5, 150, 0.5), (0.5, 200, 0.1), (-0.5, 200, 0.1)],
    "whitm": [(89.49, -33.59, 105.99), (69.5, -26.55, 17.90)],
    "whitw": [(95.40, -57.57, 1.09), (100, 0.3, 1000)],
}


def value(name, a, b, x):
    a, b, x = mp.mpf(a), mp.mpf(b), mp.mpf(x)
    if name in ("chm", "chmsweep"):
        return mp.hyp1f1(a, b, x)
    if name == "chmder":
        return a / b * mp.hyp1f1(a + 1, b + 1, x)
    if name in ("chu", "chusmallx"):
        return mp.hyperu(a, b, x)
    if name == "chuder":
        return -a * mp.hyperu(a + 1, b + 1, x)
    if name == "whitm":
        return mp.whitm(a, b, x)
    return mp.whitw(a, b, x)


def checked(name, a, b, x):
    mp.mp.dps = 60
    v = value(name, a, b, x)
    mp.mp.dps = 90
    w = value(name, a, b, x)
    assert abs(v - w) <= mp.mpf(10) ** -25 * abs(w), (name, a, b, x)
    return w


def main():
    rnd = random.Random(20261217)
    sweep = []
    while len(sweep) < 200:
        a = round(rnd.uniform(-200, 200), 2)
        b = round(rnd.uniform(-200, 200), 2)
        x = round(rnd.uniform(-100, 300), 2)
        if b < 0.5 and abs(b - round(b)) < 0.01:
            continue
        sweep.append((a, b, x))
    ROWS["chmsweep"] = sweep
    urnd = random.Random(3)
    small = []
    while len(small) < 40:
        a = round(urnd.uniform(-60, -0.5), 3)
        b = round(urnd.uniform(a + 1.5, 60), 3)
        x = float("%.3g" % (10 ** urnd.uniform(-5, -2)))
        if abs(a - round(a)) < 1e-3 or abs(1 + a - b - round(1 + a - b)) < 1e-3:
            continue
        if abs(mp.hyperu(a, b, x)) > 1e300:  # values within the doubles only
            continue
        small.append((a, b, x))
    ROWS["chusmallx"] = [(a, b, x) for a, b, x in small]
    crnd = random.Random(7)
    cplx = []
    for _ in range(100):
        a = complex(round(crnd.uniform(-30, 30), 2), round(crnd.uniform(-10, 10), 2))
        b = complex(round(crnd.uniform(-30, 30), 2), round(crnd.uniform(-10, 10), 2))
        z = complex(round(crnd.uniform(-60, 60), 2), round(crnd.uniform(-60, 60), 2))
        mp.mp.dps = 40
        v = mp.hyp1f1(a, b, z)
        mp.mp.dps = 60
        w = mp.hyp1f1(a, b, z)
        assert abs(v - w) <= mp.mpf(10) ** -25 * abs(w)
        cplx.append((a.real, a.imag, b.real, b.imag, z.real, z.imag, w.real, w.imag))
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "kummerrows_ref.txt"), "w") as out:
        block = blockwriter(out)
        for name, rows in ROWS.items():
            block(name, 3, [(a, b, x, checked(name, a, b, x)) for a, b, x in rows])
        block("chmcomplex", 6, cplx)


if __name__ == "__main__":
    main()
