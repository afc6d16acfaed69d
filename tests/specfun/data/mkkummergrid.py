#!/usr/bin/python3
"""Reference values of the real confluent hypergeometric functions on a
random grid of the plane: Kummer's M (CHM), Tricomi's U (CHU), Whittaker's
M and W (WHITM, WHITW) and their derivatives in x.

Writes kummergrid_ref.txt beside this script: blocks "@name 3", one line per
point, the three arguments (doubles that read back exactly) and the value
(mpmath at 40 digits, kept where it agrees with 60 digits to 1e-20; 20
digits written). Points where mpmath fails, or whose value lies below 1e-290
in size, are left out; values beyond the doubles are kept (they read back as
infinite, the overflow rows).
- chm, chmder: a, b uniform in [-200, 200] (b at least 0.01 from a
  non-positive integer), x in [-1000, 1000]: half uniform, half of sizes
  spread by their logarithm over 1e-3 .. 1e3;
- chu, chuder: a, b as for M, x > 0: half uniform in (0, 1000], half
  log-spread over 1e-3 .. 1e3;
- whitm, whitw, whitmder, whitwder: kappa uniform in [-200, 200], mu in
  [-100, 100] (b = 1 + 2 mu at least 0.01 from a non-positive integer for
  WHITM), x > 0 as for U.
400 points of each function, 100 of each derivative (seed 20261217).
The derivatives: M' = (a/b) M(a + 1, b + 1, x), U' = -a U(a + 1, b + 1, x),
x W' = (x/2 - kappa) W - W_(kappa+1), x M_k' = (x/2 - kappa) M_k +
(1/2 + mu + kappa) M_(kappa+1) (DLMF 13.15.17, 13.15.23).

Run from this folder with Debian's python3-mpmath (about 15 minutes on three
processes):
    /usr/bin/python3 mkkummergrid.py
"""
import multiprocessing
import random

import mpmath as mp

from refblock import blockwriter, tablefile

COUNTS = {"chm": 400, "chu": 400, "whitm": 400, "whitw": 400,
          "chmder": 100, "chuder": 100, "whitmder": 100, "whitwder": 100}


def value(name, a, b, x):
    a, b, x = mp.mpf(a), mp.mpf(b), mp.mpf(x)
    if name == "chm":
        return mp.hyp1f1(a, b, x)
    if name == "chmder":
        return a / b * mp.hyp1f1(a + 1, b + 1, x)
    if name == "chu":
        return mp.hyperu(a, b, x)
    if name == "chuder":
        return -a * mp.hyperu(a + 1, b + 1, x)
    if name == "whitm":
        return mp.whitm(a, b, x)
    if name == "whitw":
        return mp.whitw(a, b, x)
    if name == "whitmder":
        return ((x / 2 - a) * mp.whitm(a, b, x) + (mp.mpf(1) / 2 + b + a) * mp.whitm(a + 1, b, x)) / x
    return ((x / 2 - a) * mp.whitw(a, b, x) - mp.whitw(a + 1, b, x)) / x


def checked(args):
    name, a, b, x = args
    try:
        mp.mp.dps = 40
        v = value(name, a, b, x)
        mp.mp.dps = 60
        w = value(name, a, b, x)
    except Exception:
        return None
    if not (mp.isfinite(v) and mp.isfinite(w)) or w == 0 or abs(w) < mp.mpf("1e-290"):
        return None
    if abs(v - w) > mp.mpf("1e-20") * abs(w):
        return None
    return (a, b, x, w)


def farfromnonposint(b):
    return b > 0 or abs(b - round(b)) >= 0.01


def points(rng, name, n):
    out = []
    while len(out) < n:
        if name.startswith("whit"):
            a, b = round(rng.uniform(-200, 200), 3), round(rng.uniform(-100, 100), 3)
            if name.startswith("whitm") and not farfromnonposint(1 + 2 * b):
                continue
        else:
            a, b = round(rng.uniform(-200, 200), 3), round(rng.uniform(-200, 200), 3)
            if name.startswith("chm") and not farfromnonposint(b):
                continue
        if rng.random() < 0.5:
            x = rng.uniform(0, 1000)
        else:
            x = 10 ** rng.uniform(-3, 3)
        if name.startswith("chm") and rng.random() < 0.5:
            x = -x
        x = float("%.6g" % x)
        if x == 0:
            continue
        out.append((name, a, b, x))
    return out


def main():
    rng = random.Random(20261217)
    block = None
    with tablefile(__file__, "kummergrid_ref.txt",
                   "# made by mkkummergrid.py: the real M, U, W and their derivatives on a random grid") as out:
        block = blockwriter(out)
        with multiprocessing.Pool(3) as pool:
            for name, n in COUNTS.items():
                rows = [r for r in pool.map(checked, points(rng, name, n)) if r is not None]
                block(name, 3, rows)


if __name__ == "__main__":
    main()
