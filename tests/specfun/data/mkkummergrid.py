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
Then the band where Luke's approximation of U was taken beyond its bound
(it was taken up to max(|a|, 1) max(|1 + a - b|, 1) < 10 x, and gave values
far off there), drawn after the points above from the same generator:
- chuband, chuderband: a uniform in (0, 1) for half of the points and in
  [1, 5] for the rest, b uniform in [20, 200], x/b uniform in [0.02, 0.7];
- whitwband: kappa, mu of W whose U has a and b drawn so.
100 points of U, 40 of U', 60 of W; each also within 1e-20 of U by the
series of A and S 13.1.3 (refblock.hyperuseries), which does not lean on
mpmath's hyperu.
The derivatives: M' = (a/b) M(a + 1, b + 1, x), U' = -a U(a + 1, b + 1, x),
x W' = (x/2 - kappa) W - W_(kappa+1), x M_k' = (x/2 - kappa) M_k +
(1/2 + mu + kappa) M_(kappa+1) (DLMF 13.15.17, 13.15.23).

Run from this folder with Debian's python3-mpmath (about 20 minutes on three
processes):
    /usr/bin/python3 mkkummergrid.py
"""
import multiprocessing
import random

import mpmath as mp

from refblock import blockwriter, hyperuseries, tablefile

COUNTS = {"chm": 400, "chu": 400, "whitm": 400, "whitw": 400,
          "chmder": 100, "chuder": 100, "whitmder": 100, "whitwder": 100}
BANDCOUNTS = {"chuband": 100, "chuderband": 40, "whitwband": 60}


def value(name, a, b, x):
    a, b, x = mp.mpf(a), mp.mpf(b), mp.mpf(x)
    name = name.replace("band", "")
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
    if name.endswith("band"):
        # U (at a + 1, b + 1 for U'; at Whittaker's a and b for W) by the series
        with mp.workdps(60):
            if name == "chuband":
                s = hyperuseries(a, b, x)
            elif name == "chuderband":
                s = -mp.mpf(a) * hyperuseries(mp.mpf(a) + 1, mp.mpf(b) + 1, x)
            else:
                kappa, mu, z = mp.mpf(a), mp.mpf(b), mp.mpf(x)
                s = mp.exp(-z / 2) * z ** (mp.mpf(0.5) + mu) * hyperuseries(mp.mpf(0.5) + mu - kappa, 1 + 2 * mu, x)
            assert abs(s - w) <= mp.mpf("1e-20") * abs(w), (name, a, b, x)
    return (a, b, x, w)


def bandpoints(rng, name, n):
    out = []
    while len(out) < n:
        a = round(rng.uniform(0, 1), 3) if len(out) % 2 == 0 else round(rng.uniform(1, 5), 3)
        b = round(rng.uniform(20, 200), 3)
        x = float("%.6g" % (b * rng.uniform(0.02, 0.7)))
        if a == 0:
            continue
        if name == "whitwband":
            # mu = (b - 1)/2, kappa = 1/2 + mu - a
            mu = round((b - 1) / 2, 3)
            out.append((name, round(0.5 + mu - a, 3), mu, x))
        else:
            out.append((name, a, b, x))
    return out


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
            for name, n in BANDCOUNTS.items():
                rows = [r for r in pool.map(checked, bandpoints(rng, name, n)) if r is not None]
                block(name, 3, rows)


if __name__ == "__main__":
    main()
