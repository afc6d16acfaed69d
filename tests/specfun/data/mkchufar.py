#!/usr/bin/python3
"""Reference values of Tricomi's U (CHU), its derivative (CHUDER) and
Whittaker's W (WHITW) where Luke's rational approximation was taken beyond
its bound, and of U with b far below 0.

Writes chufar_ref.txt beside this script: blocks "@name 3", one line per
point, the three arguments (doubles that read back exactly) and the value
(20 digits).
- chu, chuder, whitw: the rows that failed (a, b, x; kappa, mu, x for W);
- chufar: random points with b from -200 to -1e8 (log-spread), 1 + a - b
  positive, a in [-3, 3] for half of them and in [-60, 60] for the rest,
  x from 1e-3 to 1e3 (log-spread) below Luke's bound (max(|a|, 1)
  max(|1 + a - b|, 1) >= 0.99 x), |U| within 1e-290 .. 1e300 (seed 104);
- chuderfar: the same for the derivative -a U(a + 1, b + 1, x) (seed 105).
U is refblock.hyperuseries: the two series of M of A and S 13.1.3 summed
term by term at up to 3840 digits, until two precisions agree to 25
digits. mpmath's hyperu is compared with it at 60 and at 200 digits, and
the file's last head line counts the points where it agrees to 1e-20: for
b far below 0 it returns, at every precision, values far from U
(hyperu(0.751, -2042.7, 617.413) is 5.3e91 for 0.0026777).
W = e^(-x/2) x^(1/2 + mu) U(1/2 + mu - kappa, 1 + 2 mu, x).

Run from this folder with Debian's python3-mpmath (a few minutes on three
processes):
    /usr/bin/python3 mkchufar.py
"""
import multiprocessing
import random

import mpmath as mp

from refblock import blockwriter, hyperuseries, tablefile

ROWS = {
    "chu": [(0.5, 50, 10), (0.2, 50, 10), (2.0047, 72.17, 18.76), (0.2, 20, 3), (1, -1e6, 1), (1, -1e7, 1),
            (-0.5, -5e6, 2)],
    "chuder": [(0.2, 20, 3), (1, -1e7, 1)],
    "whitw": [(14.3, 14.5, 3)],
}


def u(a, b, x):
    return hyperuseries(a, b, x)


def value(name, a, b, x):
    if name in ("chu", "chufar"):
        return u(a, b, x)
    if name in ("chuder", "chuderfar"):
        return -mp.mpf(a) * u(mp.mpf(a) + 1, mp.mpf(b) + 1, x)  # exact at 60 digits
    kappa, mu = mp.mpf(a), mp.mpf(b)
    v = u(mp.mpf(0.5) + mu - kappa, 1 + 2 * mu, x)  # exact at 60 digits
    return mp.exp(-mp.mpf(x) / 2) * mp.mpf(x) ** (mp.mpf(0.5) + mu) * v


def mphyperu(name, a, b, x, dps):
    with mp.workdps(dps):
        if name in ("chu", "chufar"):
            return mp.hyperu(a, b, x)
        if name in ("chuder", "chuderfar"):
            return -mp.mpf(a) * mp.hyperu(mp.mpf(a) + 1, mp.mpf(b) + 1, x)
        return mp.whitw(a, b, x)


def row(args):
    name, a, b, x = args
    with mp.workdps(60):
        v = value(name, a, b, x)
        agrees = all(abs(mphyperu(name, a, b, x, d) - v) <= mp.mpf("1e-20") * abs(v) for d in (60, 200))
    return (a, b, x, v), agrees


def farpoints(rng, n):
    out = []
    while len(out) < n:
        b = float("%.6g" % -10 ** rng.uniform(2.30103, 8))
        a = round(rng.uniform(-3, 3), 3) if rng.random() < 0.5 else round(rng.uniform(-60, 60), 3)
        x = float("%.6g" % 10 ** rng.uniform(-3, 3))
        a1b = 1 + a - b
        if a1b <= 0 or a == 0 or max(abs(a), 1) * max(abs(a1b), 1) < 0.99 * x:
            continue
        # the size of U, about |b|^-a next to 0 and x^-a beyond (skip those
        # beyond the doubles before the series is summed)
        if abs(a) * max(mp.log10(abs(b)), abs(mp.log10(x))) > 280:
            continue
        out.append((a, b, x))
    return out


def main():
    ROWS["chufar"] = farpoints(random.Random(104), 150)
    # the derivative's U at a + 1, b + 1
    ROWS["chuderfar"] = farpoints(random.Random(105), 40)
    agreed = total = 0
    with tablefile(__file__, "chufar_ref.txt",
                   "# made by mkchufar.py: U, U' and W where Luke's form was taken beyond its bound, and U of b far below 0") as out:
        block = blockwriter(out)
        blocks = []
        with multiprocessing.Pool(3) as pool:
            for name, pts in ROWS.items():
                res = pool.map(row, [(name, a, b, x) for a, b, x in pts], chunksize=1)
                rows = [r for r, _ in res if mp.mpf("1e-290") < abs(r[3]) < mp.mpf("1e300")]
                agreed += sum(ok for _, ok in res)
                total += len(res)
                blocks.append((name, rows))
        out.write("# mpmath's hyperu at 60 and 200 digits within 1e-20 of these at %d of %d points\n" % (agreed, total))
        for name, rows in blocks:
            block(name, 3, rows)


if __name__ == "__main__":
    main()
