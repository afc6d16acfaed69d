"""Exact tails of the rank tests on small tied samples, by complete
enumeration, for tests/stats/hyptest. Writes tiedtables.txt beside this
script: blocks "@name 0" of one line. A "data." block holds a sample copied
from one of R's data sets (named in its comment below); the other blocks
hold the result column that the test must give for the data named:

  MWT    [W, sample of W, P(S <= W), P(S >= W), two-sided] over every choice
         of the smaller sample's positions among the N midranks;
  WIL    [n', T+, T-, P(T >= T+), P(T >= T-), two-sided] over every sign
         pattern of the midranks of the nonzero differences;
  SPEART [R, P(R' <= R), P(R' >= R), two-sided] over every pairing of the
         second sample's midranks with the first's.

Each tail includes the observed value; two-sided = min(1, 2 min(P, Q)).
Probabilities are counted as fractions; midranks by scipy.stats.rankdata.

Run: /usr/bin/python3 mktied.py
"""
import itertools
import os
from fractions import Fraction

from scipy.stats import rankdata

here = os.path.dirname(os.path.abspath(__file__))

# --- data sets ----------------------------------------------------------------
data = {
    # R's InsectSprays: insect counts after sprays A, C, D, E (12 plots each)
    "insectA": [10, 7, 20, 14, 14, 12, 10, 23, 17, 20, 14, 13],
    "insectC": [0, 1, 7, 2, 3, 1, 2, 1, 3, 0, 1, 4],
    "insectD": [3, 5, 12, 6, 4, 3, 5, 5, 5, 5, 2, 4],
    "insectE": [3, 5, 3, 5, 3, 6, 1, 1, 3, 2, 6, 4],
    # R's warpbreaks: breaks of wool A (rows 1-15) and wool B (rows 28-42),
    # tensions L then M
    "warpA": [26, 30, 54, 25, 70, 52, 51, 26, 67, 18, 21, 29, 17, 12, 18],
    "warpB": [27, 14, 29, 19, 29, 31, 41, 20, 44, 42, 26, 19, 16, 39, 28],
    # R's mtcars, rows 1-10: mpg, cyl, hp, gear, carb
    "mpg10": [21.0, 21.0, 22.8, 21.4, 18.7, 18.1, 14.3, 24.4, 22.8, 19.2],
    "cyl10": [6, 6, 4, 6, 8, 6, 8, 4, 4, 6],
    "hp10": [110, 110, 93, 110, 175, 105, 245, 62, 95, 123],
    "gear10": [4, 4, 4, 3, 3, 3, 3, 4, 4, 4],
    "carb10": [4, 4, 1, 1, 2, 1, 4, 2, 2, 4],
}


def twosided(p, q):
    return min(Fraction(1), 2 * min(p, q))


def mwt(d1, d2):
    n1, n2 = len(d1), len(d2)
    r = [Fraction(x) for x in rankdata(d1 + d2)]
    s1, s2 = sum(r[:n1]), sum(r[n1:])
    second = n2 < n1 or (n1 == n2 and s2 < s1)
    W, m = (s2, n2) if second else (s1, n1)
    lo = hi = total = 0
    for c in itertools.combinations(range(n1 + n2), m):
        s = sum(r[i] for i in c)
        total += 1
        lo += s <= W
        hi += s >= W
    p, q = Fraction(lo, total), Fraction(hi, total)
    return [W, 2 if second else 1, p, q, twosided(p, q)]


def wil(diff):
    d = [x for x in diff if x != 0]
    r = [Fraction(x) for x in rankdata([abs(x) for x in d])]
    tp = sum(ri for ri, x in zip(r, d) if x > 0)
    tm = sum(ri for ri, x in zip(r, d) if x < 0)
    lo = hi = total = 0
    for signs in itertools.product((0, 1), repeat=len(d)):
        s = sum(ri for ri, si in zip(r, signs) if si)
        total += 1
        lo += s <= tp
        hi += s >= tp
    p, q = Fraction(lo, total), Fraction(hi, total)
    # P(T- >= T-) = P(T+ <= T+): T+ + T- is the sum of all ranks
    return [len(d), tp, tm, q, p, twosided(p, q)]


def speart(x, y):
    a = [Fraction(v) for v in rankdata(x)]
    b = [Fraction(v) for v in rankdata(y)]
    n = len(a)
    ma, mb = sum(a) / n, sum(b) / n
    sab = sum((u - ma) * (v - mb) for u, v in zip(a, b))
    saa = sum((u - ma) ** 2 for u in a)
    sbb = sum((v - mb) ** 2 for v in b)
    R = float(sab) / (float(saa) * float(sbb)) ** 0.5
    # for fixed midranks the correlation grows with the sum of products
    # (twice the ranks are whole numbers: the sums are counted exactly)
    a2 = [int(2 * u) for u in a]
    b2 = [int(2 * v) for v in b]
    obs = sum(u * v for u, v in zip(a2, b2))
    lo = hi = total = 0
    for perm in itertools.permutations(b2):
        s = sum(u * v for u, v in zip(a2, perm))
        total += 1
        lo += s <= obs
        hi += s >= obs
    p, q = Fraction(lo, total), Fraction(hi, total)
    return [R, p, q, twosided(p, q)]


D = data
cases = [
    # the rows: W = 21.5 is the least sum six of twelve can have,
    # reached by 2 of the 924 subsets
    ("MWT.insectCA6", mwt(D["insectC"][:6], D["insectA"][:6])),
    ("MWT.small", mwt([1, 1, 2], [2, 3, 3, 3])),
    # 15 values, the largest exact size: 6435 subsets
    ("MWT.insectDE", mwt(D["insectD"][:7], D["insectE"][:8])),
    # the second sample smaller: W is its sum
    ("MWT.warpAB", mwt(D["warpA"][:9], D["warpB"][:6])),
    # equal sizes: the smaller rank sum
    ("MWT.insectCE5", mwt(D["insectC"][:5], D["insectE"][:5])),
    ("WIL1T.help", wil([2, -2, 5, 0])),
    ("WIL1T.insectC.2", wil([x - 2 for x in D["insectC"]])),
    ("WIL1T.insectD.5", wil([x - 5 for x in D["insectD"]])),
    ("WIL2T.insectCE", wil([u - v for u, v in zip(D["insectC"], D["insectE"])])),
    # 15 pairs, the largest exact size: 32768 sign patterns
    ("WIL2T.warpAB", wil([u - v for u, v in zip(D["warpA"], D["warpB"])])),
    ("SPEART.mpggear", speart(D["mpg10"], D["gear10"])),
    ("SPEART.cylhp", speart(D["cyl10"], D["hp10"])),
    ("SPEART.carbgear8", speart(D["carb10"][:8], D["gear10"][:8])),
    ("SPEART.small", speart([1, 1, 2], [1, 2, 3])),
]

with open(os.path.join(here, "tiedtables.txt"), "w") as out:
    out.write("# Rank tests of tied samples: exact tails by enumeration.\n# Made by mktied.py; do not edit.\n")
    for name, v in data.items():
        out.write("@data.%s 0\n%s\n" % (name, " ".join(repr(float(x)) for x in v)))
    for name, v in cases:
        out.write("@%s 0\n%s\n" % (name, " ".join(repr(float(x)) for x in v)))
