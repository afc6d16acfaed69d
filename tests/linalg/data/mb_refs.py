#!/usr/bin/python3
"""Reference tables for the matrix built-in tests (sorting, ranks, covariance,
histograms, moving statistics, monotone regression, number theory, entropy).

Each output file holds blocks of the form

    name rows cols
    v v v ...        (rows lines)

with every double written so that it reads back exactly. The values are
computed here by independent means: NumPy's stable argsort and lexsort,
SciPy's rankdata and entropy, exact rational arithmetic (fractions) for the
covariances, NumPy's pad modes and quantile methods for the moving windows,
the max-min formula for isotonic regression, and SymPy for the integers.

Run from this folder with Debian's python3-numpy, python3-scipy and
python3-sympy installed:  /usr/bin/python3 mb_refs.py
"""
from fractions import Fraction

import mpmath
import numpy as np
import scipy.stats
import sympy

rng = np.random.default_rng(20240611)


def fmt(x):
    x = float(x)
    if x == int(x) and abs(x) < 2**53:
        return str(int(x)) if not (x == 0 and np.signbit(x)) else "-0"
    return repr(x)


class Out:
    def __init__(self, path, header):
        self.f = open(path, "w")
        self.f.write("# " + header + "\n# Made by mb_refs.py; do not edit.\n")

    def block(self, name, m):
        m = np.atleast_2d(np.asarray(m, dtype=float))
        self.f.write(f"{name} {m.shape[0]} {m.shape[1]}\n")
        for row in m:
            self.f.write(" ".join(fmt(v) for v in row) + "\n")

    def close(self):
        self.f.close()


# ---------------------------------------------------------------- sorting
def sorting():
    o = Out("mb_sort.txt", "stable row sorts and average ranks")
    # Keys with many ties; the last column numbers the input rows, so any
    # loss of stability shows.
    n = 300
    m = np.column_stack([rng.integers(0, 5, n), rng.integers(0, 3, n), rng.choice([-1.5, 0.0, 2.25], n), np.arange(1, n + 1)]).astype(float)
    m[rng.integers(0, n, 20), 2] = -0.0  # -0 and +0 are one key
    o.block("data", m)
    for col in (1, 2, 3):
        k = m[:, col - 1]
        o.block(f"asc{col}", m[np.argsort(k, kind="stable")])
        o.block(f"desc{col}", m[np.argsort(-k, kind="stable")])
    # On all columns only rows equal in every column tie; they differ at most
    # in the sign of a zero, which shows whether their order was kept.
    keys = m[:, :3]
    o.block("data3", keys)
    o.block("ascall", keys[np.lexsort(keys.T[::-1])])
    o.block("descall", keys[np.lexsort((-keys).T[::-1])])
    # Average ranks of the last column (with ties) after a rank order.
    v = rng.integers(0, 40, 120).astype(float)
    d = np.column_stack([np.arange(1, 121), v])
    o.block("rankdata", d)
    idx = np.argsort(v, kind="stable")
    o.block("rankorder", np.column_stack([d[idx], scipy.stats.rankdata(v, method="average")[idx]]))
    o.close()


# ---------------------------------------------------------------- covariance
def covariance():
    o = Out("mb_cov.txt", "covariance and correlation, exact rational reference")
    cases = {
        # Columns with a large common offset and a tiny spread: one-pass sums
        # of products lose every digit here.
        "illcond": 1e9 + np.column_stack([rng.standard_normal(200) * 1e-3, rng.standard_normal(200) * 1e-3, np.zeros(200)]),
        "plain": rng.standard_normal((50, 4)) @ rng.standard_normal((4, 4)),
    }
    cases["illcond"][:, 2] = cases["illcond"][:, 0] * 0.5 + 5e8 + rng.standard_normal(200) * 1e-4
    for name, x in cases.items():
        o.block(name, x)
        xs = [[Fraction(float(v)) for v in row] for row in x]
        n, c = len(xs), len(xs[0])
        mean = [sum(r[j] for r in xs) / n for j in range(c)]
        cov = [[sum((r[k] - mean[k]) * (r[j] - mean[j]) for r in xs) / (n - 1) for j in range(c)] for k in range(c)]
        o.block(name + "_cov", [[float(v) for v in row] for row in cov])
        mpmath.mp.dps = 40
        corr = [[1.0 if k == j else float(mpmath.mpf(cov[k][j].numerator) / cov[k][j].denominator /
                                           mpmath.sqrt(mpmath.mpf(cov[k][k].numerator) / cov[k][k].denominator *
                                                       mpmath.mpf(cov[j][j].numerator) / cov[j][j].denominator))
                 for j in range(c)] for k in range(c)]
        o.block(name + "_corr", corr)
    o.close()


# ---------------------------------------------------------------- histograms
def histograms():
    o = Out("mb_histo.txt", "histogram buckets: lower bounds and counts")
    x = np.round(rng.standard_normal(500) * 10, 1)
    lo, hi = x.min(), x.max()
    for nb in (1, 7, 20):
        step = (hi - lo) / nb
        b = [lo]
        for _ in range(1, nb):
            b.append(b[-1] + step)  # bounds accumulate as the built-in makes them
        b = np.array(b)
        # Put some data exactly on the inner bounds: a bound belongs to the
        # bucket above it; the largest value stays in the open last bucket.
        xx = np.concatenate([x, b[1:]])
        o.block(f"data{nb}", xx)
        cnt = np.bincount(np.clip(np.searchsorted(b, xx, side="right"), 1, None) - 1, minlength=nb)
        o.block(f"histo{nb}", np.column_stack([b, cnt]))
    # Given bounds, unsorted, with data below the first bound and above the last.
    given = np.array([5.0, -3.0, 0.0, 12.5])
    o.block("givenbounds", given)
    o.block("givendata", x)
    bb = np.sort(given)
    if x.min() < bb[0]:
        bb = np.concatenate([[x.min()], bb])
    cnt = np.bincount(np.clip(np.searchsorted(bb, x, side="right"), 1, None) - 1, minlength=len(bb))
    o.block("givenhisto", np.column_stack([bb, cnt]))
    # Two dimensions.
    pts = np.column_stack([rng.integers(0, 10, 300), rng.standard_normal(300)]).astype(float)
    o.block("data2d", pts)
    def bounds(v, nb):
        step = (v.max() - v.min()) / nb
        b = [v.min()]
        for _ in range(1, nb):
            b.append(b[-1] + step)
        return np.array(b)
    bx, by = bounds(pts[:, 0], 4), bounds(pts[:, 1], 6)
    ix = np.clip(np.searchsorted(bx, pts[:, 0], side="right"), 1, None) - 1
    iy = np.clip(np.searchsorted(by, pts[:, 1], side="right"), 1, None) - 1
    h = np.zeros((4, 6))
    np.add.at(h, (ix, iy), 1)
    o.block("histo2d", h)
    o.close()


# ---------------------------------------------------------------- moving windows
def extended(col, start, length, code):
    """The column extended by end code `code` at indices start..start+length-1."""
    n = len(col)
    pad = abs(start) + length + 2 * n
    idx = np.arange(start, start + length) + pad
    if code == 0:
        e = np.pad(col, pad, mode="constant")
    elif code == 1:
        e = np.pad(col, pad, mode="wrap")
    elif code in (2, 3):
        e = np.pad(col, pad, mode="reflect")
    elif code in (4, 5):
        e = np.pad(col, pad, mode="symmetric")
    else:
        e = np.pad(col, pad, mode="edge")
    v = e[idx].copy()
    i = np.arange(start, start + length)
    if code == 5:  # odd: negated in the reflected halves of the period 2n
        v[(i % (2 * n)) >= n] *= -1
    if code == 3:  # odd without repeated ends: negated in odd reflections, not at the end element
        g = np.abs(i)
        q, r = g // (n - 1), g % (n - 1)
        v[(q % 2 == 1) & (r != 0)] *= -1
    return v


def moving():
    o = Out("mb_moving.txt", "moving statistics for every end rule")
    x = np.round(rng.standard_normal((23, 2)) * 5, 2)
    x[4, 0] = x[9, 0]  # ties
    o.block("data", x)
    wts = np.array([1.0, 2.0, 3.0, 2.0, 1.0])
    o.block("weights", wts)
    for w, off in ((5, 0), (4, 0), (5, 2), (3, -4)):
        for code in (-1, 0, 1, 2, 3, 4, 5):
            tag = f"w{w}o{off}e{code}"
            res = {k: np.zeros_like(x) for k in ("mean", "median", "var", "std", "avdev", "q30", "q0", "q100")}
            for l in range(x.shape[1]):
                e = extended(x[:, l], off - w // 2, len(x) + w - 1, code)
                for v in range(len(x)):
                    win = e[v:v + w]
                    m = win.mean()
                    res["mean"][v, l] = m
                    res["median"][v, l] = np.median(win)
                    res["var"][v, l] = np.mean((win - m) ** 2)
                    res["std"][v, l] = np.sqrt(res["var"][v, l])
                    res["avdev"][v, l] = np.mean(np.abs(win - m))
                    res["q30"][v, l] = np.quantile(win, 0.3, method="interpolated_inverted_cdf")
                    res["q0"][v, l] = win.min()
                    res["q100"][v, l] = win.max()
            for k, m in res.items():
                o.block(f"{k}_{tag}", m)
    # Weighted: the definitions evaluated with exact fractions for the means,
    # and a stable sort with running weights for the median.
    for code in (-1, 1):
        tag = f"e{code}"
        wm = np.zeros_like(x)
        wmed = np.zeros_like(x)
        for l in range(x.shape[1]):
            e = extended(x[:, l], -2, len(x) + 4, code)
            for v in range(len(x)):
                win = e[v:v + 5]
                sw = sum(Fraction(t) for t in wts)
                wm[v, l] = float(sum(Fraction(a) * Fraction(b) for a, b in zip(wts, win)) / sw)
                order = np.argsort(win, kind="stable")
                run = 0.0
                for k in order:
                    run += wts[k] / wts.sum()
                    if run > 0.49999999:
                        wmed[v, l] = win[k]
                        break
        o.block(f"wmean_{tag}", wm)
        o.block(f"wmedian_{tag}", wmed)
    o.close()


# ---------------------------------------------------------------- monotone regression
def isotonic(y):
    """Isotonic (non-decreasing) least-squares fit by the max-min formula:
    fit_i = max over j <= i of min over k >= i of mean(y_j..y_k), in exact
    rational arithmetic."""
    n = len(y)
    cs = [Fraction(0)]
    for v in y:
        cs.append(cs[-1] + Fraction(float(v)))
    fit = []
    for i in range(n):
        best = None
        for j in range(i + 1):
            low = min((cs[k + 1] - cs[j]) / (k + 1 - j) for k in range(i, n))
            best = low if best is None or low > best else best
        fit.append(float(best))
    return np.array(fit)


def monotone():
    o = Out("mb_monot.txt", "monotone regression by the max-min formula")
    y = np.round(np.cumsum(rng.standard_normal(60)) + rng.standard_normal(60) * 3, 3)
    x = np.column_stack([np.arange(1, 61), y])
    o.block("data", x)
    o.block("up", np.column_stack([x[:, 0], isotonic(y)]))
    o.block("down", np.column_stack([x[:, 0], -isotonic(-y)]))
    o.close()


# ---------------------------------------------------------------- number theory
def numbers():
    o = Out("mb_factor.txt", "prime factors, divisors, primes and n-th primes from SymPy")
    big = [
        2**53 - 1, sympy.prevprime(2**53), 2**52, 3**33, 720720, 9007199254740880,
        sympy.prevprime(2**27) * sympy.prevprime(2**26), sympy.prevprime(94906265) ** 2,
        1, 2, 97, 1000000007 * 3, 600851475143, 2**32 + 15, 6469693230 * 1000003,
    ]
    assert all(n < 2**53 for n in big)
    for k, n in enumerate(big):
        f = sympy.factorint(n)
        o.block(f"factor{k}", [[n]])
        o.block(f"factors{k}", np.array(sorted(sum(([p] * e for p, e in f.items()), [])), dtype=float).reshape(-1, 1) if n > 1 else np.zeros((0, 1)))
        o.block(f"divisors{k}", np.array(sympy.divisors(n), dtype=float).reshape(-1, 1))
    o.block("primes2000", np.array(list(sympy.primerange(2, 2001)), dtype=float).reshape(-1, 1))
    # Counts and largest primes up to some bounds.
    for k, n in enumerate((10**6, 10**7, 2**31 - 1, 2**32 - 1)):
        o.block(f"pibound{k}", [[n, sympy.primepi(n), sympy.prevprime(n + 1)]])
    o.block("nprime", [[n, sympy.prime(n)] for n in (1, 2, 3, 4, 5, 10, 100, 1000, 12345, 10**6, 10**7, 134217727)])
    o.close()


# ---------------------------------------------------------------- entropy
def entropies():
    o = Out("mb_entropy.txt", "entropies in bits from SciPy")
    t = rng.integers(0, 9, (5, 4)).astype(float)
    t[2, :] = 0
    o.block("table", t)
    h = lambda v: scipy.stats.entropy(np.ravel(v), base=2)
    hrc, hr, hc = h(t), h(t.sum(axis=1)), h(t.sum(axis=0))
    o.block("vector", t[:, 1])
    o.block("results", [[h(t[:, 1]), hrc, hrc - hc, (hr + hc - hrc) / hr, 2 * (hr + hc - hrc) / (hr + hc)]])
    o.close()


if __name__ == "__main__":
    sorting()
    covariance()
    histograms()
    moving()
    monotone()
    numbers()
    entropies()
