#!/usr/bin/python3
"""Reference values of the distributions from mpmath (30 significant digits)
and, where a family has a SciPy implementation worth comparing, SciPy, for
tests/stats/distrib/reference_test.cpp. Writes pytables.txt beside this
script: blocks "@name nargs", then one line per case, the arguments in the
order of our worker and then the reference value(s).

mpmath computes each value from its definition: the noncentral families as
their Poisson mixtures of regularized incomplete beta and gamma functions
summed to convergence, the noncentral t as the integral of the normal
distribution over the chi distribution, the bivariate normal by Plackett's
integral over the correlation, Wallenius's probability by its integral, the
Kolmogorov-Smirnov distributions by their series and by the exact sum of
Birnbaum and Tingey.

Run with Debian's python3-mpmath and python3-scipy: /usr/bin/python3 mkrefs.py
"""
import itertools
import os

import mpmath as mp
from scipy import stats

mp.mp.dps = 30
HERE = os.path.dirname(os.path.abspath(__file__))
out = open(os.path.join(HERE, "pytables.txt"), "w")
out.write("# Distributions: reference values from mpmath (30 digits) and SciPy.\n# Made by mkrefs.py; do not edit.\n")


def block(name, rows, nargs):
    out.write("@%s %d\n" % (name, nargs))
    for r in rows:
        out.write(" ".join(mp.nstr(mp.mpf(v), 20, strip_zeros=False) if not isinstance(v, float) else repr(v)
                           for v in r) + "\n")


def grid(*axes):
    return list(itertools.product(*axes))


M = mp.mpf


def poissonmix(h, term):
    """sum over j of e^-h h^j/j! term(j), from the mode outwards."""
    h = M(h)
    if h == 0:
        return term(0)
    j0 = int(mp.floor(h))
    total = M(0)
    for direction in (1, -1):
        j = j0 if direction == 1 else j0 - 1
        while j >= 0:
            w = mp.exp(-h + j * mp.log(h) - mp.loggamma(j + 1))
            t = w * term(j)
            total += t
            if j > j0 + 5 and direction == 1 and t < total * M(10) ** -25:
                break
            if direction == -1 and t < total * M(10) ** -25 and j < j0 - 5:
                break
            j += direction
    return total


def pbeta(x, a, b):
    return mp.betainc(a, b, 0, x, regularized=True)


def dbeta(x, a, b):
    return x ** (a - 1) * (1 - x) ** (b - 1) / mp.beta(a, b)


def pnbeta(x, a, b, l):
    return poissonmix(M(l) / 2, lambda j: pbeta(x, a + j, b))


def dnbeta(x, a, b, l):
    return poissonmix(M(l) / 2, lambda j: dbeta(x, a + j, b))


# noncentral beta: x, a, b, l
rows = []
for x, a, b, l in grid([0.05, 0.3, 0.7, 0.95], [0.5, 2, 9], [1, 3.5], [0.4, 6, 60]):
    x, a, b, l = M(x), M(a), M(b), M(l)
    rows.append((x, a, b, l, pnbeta(x, a, b, l), dnbeta(x, a, b, l)))
block("nbeta", rows, 4)

# noncentral F: x, df1, df2, l
rows = []
for x, d1, d2, l in grid([0.1, 0.9, 2.5, 8], [1, 4.5, 20], [3, 30], [0.5, 7, 80]):
    x, d1, d2, l = M(x), M(d1), M(d2), M(l)
    y = d1 * x / (d1 * x + d2)
    rows.append((x, d1, d2, l, pnbeta(y, d1 / 2, d2 / 2, l), dnbeta(y, d1 / 2, d2 / 2, l) * d1 * d2 / (d1 * x + d2) ** 2))
block("nf", rows, 4)

# noncentral chi-square: x, n, l (large noncentralities too)
rows = []
for x, n, l in grid([0.5, 5, 30, 120, 1100], [0.7, 3, 15], [1, 25, 100, 1000]):
    x, n, l = M(x), M(n), M(l)
    rows.append((x, n, l, poissonmix(l / 2, lambda j: mp.gammainc(n / 2 + j, 0, x / 2, regularized=True)),
                 poissonmix(l / 2, lambda j: (x / 2) ** (n / 2 + j - 1) * mp.exp(-x / 2) / (2 * mp.gamma(n / 2 + j)))))
block("nchisq", rows, 3)


def pnt(t, n, d):
    """P(T <= t): the integral of Phi(t sqrt(u/n) - d) over the chi-square density of u."""
    t, n, d = M(t), M(n), M(d)
    dens = lambda u: u ** (n / 2 - 1) * mp.exp(-u / 2) / (2 ** (n / 2) * mp.gamma(n / 2))
    return mp.quad(lambda u: mp.ncdf(t * mp.sqrt(u / n) - d) * dens(u), [0, n / 4, n, 4 * n, 20 * n, mp.inf])


def dnt(t, n, d):
    t, n, d = M(t), M(n), M(d)
    dens = lambda u: u ** (n / 2 - 1) * mp.exp(-u / 2) / (2 ** (n / 2) * mp.gamma(n / 2))
    return mp.quad(lambda u: mp.npdf(t * mp.sqrt(u / n) - d) * mp.sqrt(u / n) * dens(u),
                   [0, n / 4, n, 4 * n, 20 * n, mp.inf])


# noncentral t: t, n, d (the distribution, then the density); d = 40 is
# beyond the reach of the series (the quadrature takes over there)
rows = []
for t, n, d in grid([-3, -0.5, 0.5, 2, 6, 20], [1.5, 5, 30], [-1.5, 0.5, 2, 8]) + [(38, 30, 40), (45, 200, 40), (30, 1.5, 45), (-2, 4, 50)]:
    rows.append((t, n, d, pnt(t, n, d), dnt(t, n, d)))
block("nt", rows, 3)

# |T|: x, n, d
rows = [(x, n, d, pnt(x, n, d) - pnt(-x, n, d)) for x, n, d in grid([0.3, 1.7, 4], [2, 12.5], [0, 1.2])]
block("astut", rows, 3)

# closed forms from their definitions: half-normal (x, m, v), Laplace,
# Gumbel (x, a, b), Pareto (x, a, c), triangular (x, a, b)
rows = [(x, 1, 4, mp.erf((M(x) - 1) / mp.sqrt(8))) for x in [1.001, 1.5, 3, 9, 20]]
block("hnormf", rows, 3)
rows = [(x, 1, 2, (mp.exp((M(x) - 1) / 2) / 2 if x < 1 else 1 - mp.exp(-(M(x) - 1) / 2) / 2)) for x in [-60, -3, 0.9, 1, 1.2, 8]]
block("laplacef", rows, 3)
rows = [(x, 1, 2, mp.exp(-mp.exp(-(M(x) - 1) / 2))) for x in [-8, -2, 0, 1, 3, 30]]
block("gumbelf", rows, 3)
rows = [(x, 2, 1.5, 1 - (2 / M(x)) ** M(1.5)) for x in [2.000001, 2.5, 10, 1e4]]
block("paretof", rows, 3)
rows = [(x, 1, 3, (2 * ((M(x) - 1) / 2) ** 2 if x <= 2 else 1 - 2 * ((M(x) - 3) / 2) ** 2)) for x in [1.01, 1.7, 2, 2.6, 2.999]]
block("trif", rows, 3)


def bvn(x, y, r):
    """P(X <= x, Y <= y) for the standard bivariate normal of correlation r (Plackett)."""
    x, y, r = M(x), M(y), M(r)
    f = lambda p: mp.exp(-(x * x - 2 * p * x * y + y * y) / (2 * (1 - p * p))) / (2 * mp.pi * mp.sqrt(1 - p * p))
    return mp.ncdf(x) * mp.ncdf(y) + mp.quad(f, [0, r])


# bivariate normal: x, y, r (standard margins)
rows = [(x, y, r, bvn(x, y, r)) for x, y, r in
        grid([-3, -0.5, 0, 0.5, 1, 2.5], [-1.5, 0, 1, 4], [-0.999, -0.9, -0.5, -0.1, 0.3, 0.5, 0.9, 0.95, 0.9999])]
block("bvn", rows, 3)


def wallenius(x, n, N, M_, w):
    """P(X = x): C(M, x) C(N - M, n - x) times the integral over 0 < t < 1 of
    (1 - t^(1/d))^x (1 - t^(w/d))^(n - x), taken in v = -ln t, where it is
    smooth."""
    x, n, N, M_, w = M(x), M(n), M(N), M(M_), M(w)
    d = (M_ - x) + (N - M_ - n + x) * w
    f = lambda v: mp.exp(-v) * (1 - mp.exp(-v / d)) ** x * (1 - mp.exp(-w * v / d)) ** (n - x)
    return mp.binomial(M_, x) * mp.binomial(N - M_, n - x) * mp.quad(f, mp.linspace(0, 600, 301) + [mp.inf])


# Wallenius: x, n, N, M, w (the probability's order)
rows = [(x, n, N, Mm, w, wallenius(x, n, N, Mm, w), stats.nchypergeom_wallenius.pmf(x, N, Mm, n, 1 / w))
        for x, n, N, Mm, w in
        [(3, 10, 50, 20, 2), (0, 10, 50, 20, 0.5), (7, 10, 50, 20, 3), (12, 40, 200, 60, 1.7), (30, 40, 200, 60, 0.2)]]
block("wallenius", rows, 5)


def ksmf(x):
    x = M(x)
    return 1 - 2 * mp.nsum(lambda k: (-1) ** (k - 1) * mp.exp(-2 * k * k * x * x), [1, mp.inf])


def ksf(x, n):
    """P(sqrt(n) D+ <= x), Birnbaum and Tingey's sum."""
    n = int(n)
    d = M(x) / mp.sqrt(n)
    s = sum(mp.binomial(n, j) * (1 - d - M(j) / n) ** (n - j) * (d + M(j) / n) ** (j - 1)
            for j in range(int(mp.floor(n * (1 - d))) + 1))
    return 1 - d * s


rows = [(x, ksmf(x)) for x in [0.2, 0.5, 0.8, 1, 1.36, 2.5]]
block("ksmf", rows, 1)
rows = [(x, n, ksf(x, n)) for x, n in grid([0.3, 0.8, 1.5], [1, 5, 18, 19, 100, 2000])]
block("ksf", rows, 2)

def qf(p, d1, d2):
    """The F quantile: the root of I_y(d1/2, d2/2) = p in y = d1 x/(d1 x + d2),
    from SciPy's quantile (R's qf is off by 4e-7 at p = 1e-4, df1 = 1)."""
    p, d1, d2 = M(p), M(d1), M(d2)
    y0 = M(stats.beta.ppf(float(p), float(d1) / 2, float(d2) / 2))
    f = lambda y: mp.betainc(d1 / 2, d2 / 2, 0, y, regularized=True) - p
    y = mp.findroot(f, (y0 * (1 - M(10) ** -6), y0 * (1 + M(10) ** -6)), solver="anderson", tol=M(10) ** -50)
    return d2 * y / (d1 * (1 - y))


# F quantiles: p, df1, df2
rows = [(p, d1, d2, qf(p, d1, d2)) for p, d1, d2 in
        grid([1e-10, 1e-4, 0.025, 0.3, 0.5, 0.8, 0.975, 0.9999], [1, 4.5, 30], [2, 10, 80])]
block("qf", rows, 3)

# SciPy beside mpmath for the noncentral t density (its own method)
rows = [(t, n, d, stats.nct.pdf(t, n, d)) for t, n, d in grid([-2, 0.5, 3], [4, 25], [0.5, 3])]
block("scipy_nct_pdf", rows, 3)
out.close()
