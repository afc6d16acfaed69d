#!/usr/bin/python3
"""Reference values of the distribution routines without a built-in name, for
tests/stats/distrib/further_test.cpp. Writes further.txt beside this script:
blocks "@name nargs", then one line per case, the arguments in the order of
our worker and then the reference value.

- multitd<p> (p = 1 .. 4): nu, x[1..p], S[1..p, 1..p] row by row, and
  two values: mpmath's evaluation of the density's closed form to 30 digits,
  then scipy.stats.multivariate_t(loc=0, shape=S, df=nu).pdf(x), which this
  script checks against the first to 1e-11 (SciPy forms the ratio of gamma
  functions as a difference of their logarithms and loses digits for large
  nu: 4e-13 relative at nu = 1000).
- multitdid<p>: nu, x[1..p] and the density with the identity scale.
- ht2i: p, k, n, l and Hotelling's T^2 quantile k n/(n - k + 1) F^-1(p)
  of k and n - k + 1 degrees of freedom and noncentrality l, the F
  distribution function summed by mpmath as the Poisson mixture of
  regularized incomplete beta functions and solved for p to 30 digits
  (started from scipy.stats.f.ppf and ncf.ppf).

Run with Debian's python3-mpmath, python3-scipy and python3-numpy:
/usr/bin/python3 mkfurther.py
"""
import os
import sys

import mpmath as mp
import numpy as np
from scipy import stats

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "specfun", "data"))
from refblock import blockwriter  # noqa: E402

mp.mp.dps = 30


def mpdensity(nu, x, S):
    nu = mp.mpf(nu)
    p = len(x)
    Sm = mp.matrix([[mp.mpf(v) for v in row] for row in S])
    xv = mp.matrix([mp.mpf(v) for v in x])
    q = (xv.T * mp.inverse(Sm) * xv)[0]
    return (mp.gamma((nu + p) / 2) / (mp.gamma(nu / 2) * (nu * mp.pi) ** (mp.mpf(p) / 2) * mp.sqrt(mp.det(Sm)))
            * (1 + q / nu) ** (-(nu + p) / 2))


def scales(p, rng):
    """A diagonal and two correlated scale matrices of order p."""
    yield np.diag(rng.uniform(0.5, 3, p))
    for _ in range(2):
        a = rng.normal(0, 1, (p, p))
        yield a @ a.T + 0.3 * np.eye(p)


def multitrows(p, rng, identity):
    rows = []
    for nu in (0.5, 1.0, 3.0, 7.5, 30.0, 1000.0):
        for S in ([np.eye(p)] if identity else list(scales(p, rng))):
            S = (S + S.T) / 2  # symmetric to the last bit
            for scale in (0.3, 1.5, 6.0):
                x = rng.normal(0, scale, p)
                want = stats.multivariate_t(loc=np.zeros(p), shape=S, df=nu).pdf(x)
                ref = mpdensity(nu, x, S)
                assert abs(want - ref) <= 1e-11 * abs(ref), (nu, x, S, want, ref)
                rows.append([nu] + list(x) + ([] if identity else list(S.flatten())) + [ref, mp.mpf(float(want))])
    return rows


def fcdf(x, d1, d2, lam):
    y = d1 * x / (d1 * x + d2)
    if lam == 0:
        return mp.betainc(d1 / 2, d2 / 2, 0, y, regularized=True)
    h = lam / 2
    return mp.nsum(lambda j: mp.exp(-h + j * mp.log(h) - mp.loggamma(j + 1))
                   * mp.betainc(d1 / 2 + j, d2 / 2, 0, y, regularized=True), [0, mp.inf])


def ht2irows():
    rows = []
    for k, n in ((1, 5), (2, 10), (3, 20), (5, 9), (4, 60), (2.5, 7.5)):
        d1, d2 = mp.mpf(k), mp.mpf(n) - k + 1
        for lam in (0.0, 2.5):
            for p in (0.01, 0.3, 0.5, 0.9, 0.95, 0.999):
                start = (stats.f.ppf(p, k, float(d2)) if lam == 0 else stats.ncf.ppf(p, k, float(d2), lam))
                f = mp.findroot(lambda x: fcdf(x, d1, d2, mp.mpf(lam)) - mp.mpf(p), mp.mpf(start))
                rows.append([p, k, n, lam, d1 * n / d2 * f])
    return rows


def main():
    rng = np.random.default_rng(61)
    with open(os.path.join(HERE, "further.txt"), "w") as out:
        out.write("# The distribution routines without a built-in name: references from SciPy and mpmath.\n"
                  "# Made by mkfurther.py; do not edit.\n")
        block = blockwriter(out)
        for p in range(1, 5):
            block("multitd%d" % p, 1 + p + p * p, multitrows(p, rng, False))
            block("multitdid%d" % p, 1 + p, multitrows(p, rng, True))
        block("ht2i", 4, ht2irows())


main()
