"""Reference tables of the column statistics and of the rank-statistic
distributions: NumPy/SciPy statistics of fixed columns (the coefficient of
variation as scipy.stats.variation with ddof 1), and exact
probabilities of the signed-rank, rank-sum and Spearman statistics by
enumeration (independent of the counting recursions under test).
Run with /usr/bin/python3; writes colrefs.txt beside this file."""
import itertools
import math
import os
import sys
from fractions import Fraction

import numpy as np
from scipy import stats

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "..", "specfun", "data"))
from refblock import blockwriter  # noqa: E402


def columns():
    rng = np.random.default_rng(20261215)
    yield rng.normal(3, 2, 101)
    yield rng.exponential(1.5, 200)
    yield 1e9 + rng.integers(0, 5, 64).astype(float)      # large offset, many ties
    yield rng.integers(0, 6, 30).astype(float)            # several modes likely
    yield np.array([4.0, 1.0, 3.0, 2.0])
    yield rng.gamma(0.7, 1.0, 1000)


def mode(x):
    vals, counts = np.unique(x, return_counts=True)
    if counts.max() == 1:
        return float(np.median(x))
    return float(vals[np.argmax(counts)])  # the smallest of the most frequent


def colstats(x):
    n = len(x)
    return [np.mean(x), np.var(x, ddof=1), np.std(x, ddof=1), np.mean(np.abs(x - np.mean(x))),
            stats.skew(x, bias=True), stats.kurtosis(x, fisher=False, bias=True), np.median(x), mode(x),
            stats.trim_mean(x, 0.1), stats.trim_mean(x, 0.25), stats.variation(x, ddof=1), n]


def signrank_counts(n):
    c = [0] * (n * (n + 1) // 2 + 1)
    for bits in range(1 << n):
        c[sum(i + 1 for i in range(n) if bits >> i & 1)] += 1
    return c


def ranksum_counts(N, n):
    c = {}
    for sub in itertools.combinations(range(1, N + 1), n):
        s = sum(sub)
        c[s] = c.get(s, 0) + 1
    return c


def spearman_counts(n):
    c = {}
    for p in itertools.permutations(range(n)):
        d = sum((i - p[i]) ** 2 for i in range(n))
        c[d] = c.get(d, 0) + 1
    return c


with open(os.path.join(here, "colrefs.txt"), "w") as out:
    out.write("# Column statistics (NumPy/SciPy) and exact rank-statistic probabilities.\n")
    out.write("# Made by mkrefs.py; do not edit.\n")
    block = blockwriter(out)
    cols = list(columns())
    for k, x in enumerate(cols, 1):
        block("column%d" % k, 1, [[v] for v in x])
    block("colstats", 1, [[k] + [float(v) for v in colstats(x)] for k, x in enumerate(cols, 1)])

    rows = []
    for n in (1, 2, 3, 5, 8, 12, 15):
        c = signrank_counts(n)
        tot = 2 ** n
        cum = 0
        for w in range(len(c)):
            cum += c[w]
            rows.append([w, n, Fraction(c[w], tot), Fraction(cum, tot)])
    block("signrank", 2, [[r[0], r[1], float(r[2]), float(r[3])] for r in rows])

    rows = []
    for N, n in ((2, 1), (4, 2), (5, 2), (7, 3), (10, 4), (12, 6), (15, 7), (15, 1)):
        c = ranksum_counts(N, n)
        tot = math.comb(N, n)
        lo, hi = n * (n + 1) // 2, n * (2 * N - n + 1) // 2
        cum = 0
        for w in range(lo - 1, hi + 2):
            cum += c.get(w, 0)
            rows.append([w, N, n, float(Fraction(c.get(w, 0), tot)), float(Fraction(cum, tot))])
    block("ranksum", 3, rows)

    rows = []
    for n in range(3, 11):
        c = spearman_counts(n)
        tot = math.factorial(n)
        m = n ** 3 - n
        cum = 0
        for d in sorted(c, reverse=True):   # rho rising from -1
            rho = 1 - Fraction(6 * d, m)
            cum += c[d]
            rows.append([float(rho), n, float(Fraction(c[d], tot)), float(Fraction(cum, tot))])
    block("spearman", 2, rows)
