#!/usr/bin/python3
"""Far tails, large shapes and quantiles of p near 1, from mpmath at 50
digits, for tests/stats/distrib/fartails_test.cpp: the reproducers of the
faults mended there (STUTI1 below p = 2e-46 and below one degree of
freedom, where the quantile may lie beyond the doubles, GAMMAI and CHISQI with large
shapes and tiny p, tails that were cut to 0, the Cauchy quantile below
p = 1e-16, discrete quantiles and QFI1 within 1e-14 of 1, IBETA as 1 - J,
BETAI with a huge shape and next to 1)
and their neighbours. Writes fartables.txt beside this script: blocks
"@name nargs", then one line per case, the arguments in the order of our
worker and then the reference value.

Every quantile is found independently of the program: continuous ones by
bisection of the distribution function (in the logarithm of the tail at
hand) to 45 digits, discrete ones as the least k whose tail reaches p,
compared exactly.

  /usr/bin/python3 mkfar.py              writes fartables.txt
  /usr/bin/python3 mkfar.py --sweep TAVO [TAVO2 ...] runs the sweep:
      thousands of random arguments per function through the program TAVO
      (build/bin/tavo; each other program on the same arguments), each
      compared with mpmath at 30 digits; prints the worst relative error of
      each function where the value is not below 1e-300 (discrete quantiles:
      the cases that miss). Its figures
      are those stated in the help topics and the file heads.
"""
import os
import random
import subprocess
import sys
import tempfile

import mpmath as mp
from mpmath.libmp import NoConvergence

M = mp.mpf
HERE = os.path.dirname(os.path.abspath(__file__))


# ---- the distributions, from their definitions

def tlower(t, n):
    """P(T <= t) of the central t, t < 0: I_x(n/2, 1/2)/2, x = n/(n + t^2)."""
    t, n = M(t), M(n)
    return mp.betainc(n / 2, M(1) / 2, 0, n / (n + t * t), regularized=True) / 2


def gammap(a, x):
    return mp.gammainc(M(a), 0, M(x), regularized=True)


def gammaq(a, x):
    return mp.gammainc(M(a), M(x), mp.inf, regularized=True)


def fupper(x, d1, d2):
    """P(F > x) = I_y(d2/2, d1/2), y = d2/(d1 x + d2)."""
    x, d1, d2 = M(x), M(d1), M(d2)
    return mp.betainc(d2 / 2, d1 / 2, 0, d2 / (d1 * x + d2), regularized=True)


def flower(x, d1, d2):
    x, d1, d2 = M(x), M(d1), M(d2)
    return mp.betainc(d1 / 2, d2 / 2, 0, d1 * x / (d1 * x + d2), regularized=True)


def bisect(f, lo, hi, digits=None):
    """The root of the increasing f between lo and hi (f(lo) < 0 < f(hi))."""
    lo, hi = M(lo), M(hi)
    tol = M(10) ** -(digits or mp.mp.dps - 5)
    while hi - lo > abs(hi) * tol:
        mid = (lo + hi) / 2
        if f(mid) < 0:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def logbisect(g, lo, hi):
    """The root of g(e^u) for an increasing g, u between ln lo and ln hi."""
    return mp.exp(bisect(lambda u: g(mp.exp(u)), mp.log(lo), mp.log(hi)))


def stuti(p, n, top=300):
    """The t quantile for p < 1/2: -s with ln P(T <= -s) = ln p (s below 10^top)."""
    p = M(p)
    return -logbisect(lambda s: mp.log(p) - mp.log(tlower(-s, n)), M(10) ** -3, M(10) ** top)


def gammai(p, a):
    p = M(p)
    if p <= 0.5:
        return logbisect(lambda x: mp.log(gammap(a, x)) - mp.log(p), M(10) ** -300, M(10) ** 8)
    return logbisect(lambda x: mp.log(1 - p) - mp.log(gammaq(a, x)), M(10) ** -300, M(10) ** 8)


def qfi(p, d1, d2):
    p = M(p)
    if p <= 0.5:
        return logbisect(lambda x: mp.log(flower(x, d1, d2)) - mp.log(p), M(10) ** -300, M(10) ** 300)
    return logbisect(lambda x: mp.log(1 - p) - mp.log(fupper(x, d1, d2)), M(10) ** -300, M(10) ** 300)


def cauchyi(p):
    """tan(pi (p - 1/2)) as -cot(pi p) or cot(pi (1 - p)), exact for a tiny p."""
    p = M(p)
    return -mp.cot(mp.pi * p) if p < 0.5 else mp.cot(mp.pi * (1 - p))


def leastk(reaches, start=0):
    """The least whole k >= start with reaches(k): steps that double, then bisection."""
    if reaches(start):
        return start
    lo, step = start, 1
    while not reaches(lo + step):
        lo += step
        step *= 2
    hi = lo + step
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if reaches(mid):
            hi = mid
        else:
            lo = mid
    return hi


def geomi(p, q):
    """The least k with (1 - q)^(k + 1) <= 1 - p (or F(k) >= p below 1/2)."""
    p, q = M(p), M(q)
    return leastk(lambda k: (1 - q) ** (k + 1) <= 1 - p)


def poissi(p, l):
    p, l = M(p), M(l)
    return leastk(lambda k: gammap(k + 1, l) <= 1 - p)


def binomi(p, n, q):
    p, q = M(p), M(q)
    return leastk(lambda k: k >= n or mp.betainc(k + 1, n - k, 0, q, regularized=True) <= 1 - p)


def ibeta(x, a, b):
    return mp.betainc(M(a), M(b), 0, M(x), regularized=True)


def phi(x):
    return mp.ncdf(M(x))


def pnbeta(x, a, b, l):
    """The noncentral beta distribution: its Poisson mixture from the mode outwards."""
    x, a, b, h = M(x), M(a), M(b), M(l) / 2
    j0 = int(mp.floor(h))
    total = M(0)
    for direction in (1, -1):
        j = j0 if direction == 1 else j0 - 1
        while j >= 0:
            t = mp.exp(-h + j * mp.log(h) - mp.loggamma(j + 1)) * mp.betainc(a + j, b, 0, x, regularized=True)
            total += t
            if abs(j - j0) > 5 and t < total * M(10) ** -30:
                break
            j += direction
    return total


def pnbetaexact(x, a, b, l):
    """pnbeta, and for b from 1e100 on the limit of the beta of a huge second
    shape, I_x(a + j, b) = P(a + j, -(b + (a + j - 1)/2) ln(1 - x)), whose
    error, of order a^3/b^2, lies far below 50 digits there (mpmath's
    betainc loses the point at b = 1e308)."""
    x, a, b, h = M(x), M(a), M(b), M(l) / 2
    if b < M(10) ** 100:
        return pnbeta(x, a, b, l) if h > 0 else ibeta(x, a, b)
    u = -mp.log1p(-x)
    return mp.nsum(lambda j: mp.exp(-h) * h ** j / mp.factorial(j) * gammap(a + j, (b + (a + j - 1) / 2) * u),
                   [0, mp.inf])


def pnbetaupperbig(x, a, b):
    """1 - I_x(a, b) for b from 1e100 on, the limit's Q."""
    x, a, b = M(x), M(a), M(b)
    return gammaq(a, -(b + (a - 1) / 2) * mp.log1p(-x))


def pnbetaupper(d, a, b, l):
    """1 - F(1 - d) of the noncentral beta: the mixture of I_d(b, a + j)."""
    d, a, b, h = M(d), M(a), M(b), M(l) / 2
    if h == 0:
        return ibeta(d, b, a)
    return mp.nsum(lambda j: mp.exp(-h) * h ** j / mp.factorial(j) * mp.betainc(b, a + j, 0, d, regularized=True),
                   [0, mp.inf])


def farend(small, large, l):
    """A point beyond the quantiles of interest, in units of the spread 1/large
    (mpmath's betainc slows down far beyond)."""
    return min(1 - M(10) ** -40, 50 * (M(small) + M(l) + 10) / M(large))


def betai(p, a, b, l):
    """The beta quantile x next to 0: ln F(x) = ln p."""
    p = M(p)
    return logbisect(lambda x: mp.log(pnbetaexact(x, a, b, l)) - mp.log(p), M(10) ** -330, farend(a, b, l))


def betaidistance(p, a, b, l):
    """The distance 1 - x of a beta quantile x next to 1: ln(1 - F) = ln(1 - p),
    and for p below 1/2 ln F = ln p (1 - p keeps no digit of a p below
    1e-50 at 50 digits)."""
    if M(p) < M(1) / 2:
        # the lower tail of 1e-300 lies some 700 spreads below the end
        far = min(1 - M(10) ** -40, 4 * farend(b, a, l))
        return logbisect(lambda d: mp.log(p) - mp.log(pnbetaexact(1 - d, a, b, l)), M(10) ** -330, far)
    q = 1 - M(p)
    return logbisect(lambda d: mp.log(pnbetaupper(d, a, b, l)) - mp.log(q), M(10) ** -330, farend(b, a, 0))


# ---- the table

def table():
    mp.mp.dps = 50
    out = open(os.path.join(HERE, "fartables.txt"), "w")
    out.write("# Far tails, large shapes, quantiles near 1: mpmath at 50 digits.\n# Made by mkfar.py; do not edit.\n")

    def block(name, nargs, rows):
        out.write("@%s %d\n" % (name, nargs))
        for r in rows:
            out.write(" ".join(repr(float(v)) if i < nargs else mp.nstr(M(v), 20, strip_zeros=False)
                               for i, v in enumerate(r)) + "\n")
        out.flush()

    # STUTI1 below p = 2e-46 (a residual below 1.2e-38 counted as a root)
    rows = []
    for p, n in [(1e-50, 40), (1e-100, 1000), (2e-46, 24), (1e-40, 24), (1e-60, 24), (1e-300, 40), (1e-300, 3),
                 (1e-38, 1), (1e-45, 7.5), (1e-200, 300), (1e-30, 5000), (1e-200, 1), (1.7489320061393817e-271, 1.1376331669165392),
                 (8.9042852209122e-298, 3.0830575548705257)]:
        rows.append((p, n, stuti(p, n)))
    block("stuti", 2, rows)
    # STUTI1 below one degree of freedom, where the quantile may lie beyond
    # the doubles (it gave +MAXPOS there for a lower tail); p above 1/2 by
    # symmetry
    rows = []
    for p, n in [(1e-140, 0.3), (1e-300, 0.7), (1.2322675923836622e-199, 0.4728937533310767), (1e-40, 0.1),
                 (1e-100, 0.5), (1e-200, 0.7), (1e-20, 0.1), (0.01, 0.05), (0.9999999999999999, 0.01),
                 (1 - 1e-10, 0.1), (0.9, 0.2)]:
        q = stuti(p, n, 2000) if p < 0.5 else -stuti(1 - M(p), n, 2000)
        rows.append((p, n, q))
    block("stutismalldf", 2, rows)
    # the t distribution where n/(n + t^2) underflows (it gave 0 from |t| =
    # 1e154 on)
    rows = [(t, n, tlower(t, n)) for t, n in [(-1e200, 1), (-1e160, 2), (-1e300, 0.5), (-1e155, 1.5), (-1e150, 1)]]
    # and on both sides of 1e30 degrees of freedom, from which it is the
    # normal distribution: the normal tail, within t^4/(4n) < 1e-23 of it
    rows += [(t, n, phi(t)) for t, n in [(-3, 1e30), (-20, 1e300), (-38, 1e100), (-3, 1e29), (-5, 1e25)]]
    block("stutf", 2, rows)
    # GAMMAI and CHISQI with large shapes and tiny p
    rows = []
    for p, a in [(1e-100, 2413), (1e-50, 2413), (1e-48, 1000), (1e-300, 5000), (1e-60, 30), (1e-200, 20000),
                 (1e-40, 0.5)]:
        rows.append((p, a, gammai(p, a)))
    block("gammai", 2, rows)
    rows = []
    for p, n in [(1e-50, 4826), (1e-100, 4826), (1e-48, 2000), (1e-300, 10000), (1e-45, 60)]:
        rows.append((p, n, 2 * gammai(p, M(n) / 2)))
    block("chisqi", 2, rows)
    # the normal lower tail where it leaves the doubles, on both sides of the
    # cut to 0 at z = -40
    rows = [(z, phi(z)) for z in [-38.2, -39, -40.5, -45, -1000]]
    block("phistd", 1, rows)
    # tails that were cut to 0 at |z| = 300
    rows = []
    for x in [-335, -700, -740, -300.5, -150]:
        e = mp.exp(M(x))
        rows.append((x, e / (1 + e)))
    block("logisf", 1, rows)
    rows = [(x, mp.exp(M(x)) / (1 + mp.exp(M(x))) ** 2) for x in [-335, -700, 335]]
    block("logisd", 1, rows)
    rows = [(x, mp.exp(M(x)) / 2) for x in [-700, -400, -740]]
    block("laplacef", 1, rows)
    rows = [(x, mp.exp(-abs(M(x))) / 2) for x in [-700, 400]]
    block("laplaced", 1, rows)
    rows = [(x, mp.exp(-mp.exp(-M(x)))) for x in [-6.5, -6.0, -5.8]]
    block("gumbelf", 1, rows)
    rows = [(x, mp.exp(-M(x)) * mp.exp(-mp.exp(-M(x)))) for x in [-6.5, -6.0]]
    block("gumbeld", 1, rows)
    rows = [(x, mp.exp(-M(x))) for x in [400, 700]]
    block("weibd", 1, rows)  # scale 1, shape 1
    # the Cauchy quantile below 1e-16 and near both ends
    rows = [(p, cauchyi(p)) for p in [1e-20, 1e-300, 1e-16, 1e-10, 0.01, 0.2, 0.3, 0.8, 1 - 1e-16, 1 - 2 ** -40]]
    block("cauchyi", 1, rows)
    # discrete quantiles of p within 1e-14 of 1, and neighbours
    rows = []
    for p, q in [(0.9999999999999999, 0.05517703495090476), (1 - 2 ** -50, 0.05517703495090476),
                 (1 - 1e-14, 0.3), (0.35, 0.3), (0.5, 0.001), (1 - 1e-15, 1e-4)]:
        rows.append((p, q, geomi(p, q)))
    block("geomi", 2, rows)
    rows = []
    for p, l in [(0.9999999999999557, 0.0010321907569951624), (1 - 1e-15, 3), (1 - 1e-14, 250), (1 - 2 ** -52, 0.5),
                 (0.5, 12.5)]:
        rows.append((p, l, poissi(p, l)))
    block("poissi", 2, rows)
    rows = []
    for p, n, q in [(1 - 1e-15, 100, 0.3), (1 - 3e-16, 40, 0.05), (1 - 1e-13, 1000, 0.5)]:
        rows.append((p, n, q, binomi(p, n, q)))
    block("binomi", 3, rows)
    rows = []
    for p, d1, d2 in [(0.9999999999999981, 1738.1565915742046, 0.41567390728573345), (1 - 1e-15, 3, 0.5),
                      (1 - 1e-12, 20, 1), (1e-100, 3, 7), (0.9999999999999999, 5, 2), (1 - 2 ** -52, 5, 2),
                      (0.9999999999999999, 3, 7), (0.9999999999999999, 1, 1)]:
        rows.append((p, d1, d2, qfi(p, d1, d2)))
    block("qfi", 3, rows)
    # IBETA formed as 1 - J with J above 1/2
    rows = []
    for x, a, b in [(0.9681418948000019, 22.03411129995854, 0.011096320724009083), (0.99, 30, 0.05),
                    (0.97, 5, 0.2), (0.9999, 300, 0.001), (0.96153846153846145, 2.5, 0.1), (0.9, 5, 1e-6),
                    (0.999, 3, 1e-8), (0.99, 50, 1e-4)]:
        rows.append((x, a, b, ibeta(x, a, b)))
    block("ibeta", 3, rows)
    # P(a, x) and Q(a, x) from shape 1e15 on, far from the mean (the first
    # term of Temme's expansion there; the series needed some 4 sqrt(a)
    # terms), by quadrature of the density over 40 standard deviations
    def incgamma(a, x, upper):
        a, x = M(a), M(x)
        s = mp.sqrt(a)
        f = lambda t: mp.exp((a - 1) * mp.log(t) - t - mp.loggamma(a))
        return mp.quad(f, mp.linspace(x, x + 40 * s, 81) if upper else mp.linspace(x - 40 * s, x, 81))
    rows = []
    for a, x, upper in [(1e15, 1e15 - 3e8, 0), (1e16, 1e16 - 1.2e9, 0), (1e15, 1e15 + 4e8, 1), (1e17, 1e17 + 2.5e9, 1),
                        (1e16, 1e16 - 2e8, 0)]:
        rows.append((a, x, upper, incgamma(a, x, upper)))
    # both sides of the shape 1e8 from which the first term of the expansion
    # serves within 10 standard deviations of the mean, and beyond that band
    # the series and the fraction: P by its series of positive terms and Q by
    # mpmath's gammainc, at 80 digits (the quadrature above, 40 standard
    # deviations in 80 panels, was 6.9e-8 off at 15 of them)
    def incgammaexact(a, x, upper):
        a, x = M(a), M(x)
        with mp.workdps(80):
            if upper:
                return +mp.gammainc(a, x, mp.inf, regularized=True)
            s = t = M(1)
            k = 0
            while t > s * M(10) ** -60:
                k += 1
                t *= x / (a + k)
                s += t
            return +(s * mp.exp(a * mp.log(x) - x - mp.loggamma(a + 1)))
    for a, x, upper in [(2e8, 2e8 - 5e4, 0), (5e10, 5e10 + 1.5e6, 1), (2e8, 2e8 - 2e5, 0), (2e8, 2e8 + 2.2e5, 1),
                        (5e7, 5e7 - 3e4, 0), (5e7, 5e7 + 3e4, 1)]:
        rows.append((a, x, upper, incgammaexact(a, x, upper)))
    block("gammapq", 3, rows)
    # the noncentral beta and F from l = 1490 on, where e^(-l/2) underflows
    # (their sums from j = 0 gave 0 there)
    rows = []
    for x, a, b, l in [(0.9, 2, 3, 1600), (0.95, 1.5, 4, 3000), (0.99, 0.5, 2, 2000)]:
        rows.append((x, a, b, l, pnbeta(x, a, b, l)))
    block("nbeta", 4, rows)
    # the noncentral chi-square far below its mean, where the Poisson weights
    # underflow on the way down before the terms have grown: the mixture of
    # P(n/2 + j, x/2), below the least double
    rows = []
    for x, n, l in [(1, 2, 2e4), (10, 4, 5e4)]:
        h = M(l) / 2
        rows.append((x, n, l, mp.nsum(lambda j: mp.exp(-h + j * mp.log(h) - mp.loggamma(j + 1)) *
                                      gammap(M(n) / 2 + j, M(x) / 2), [0, mp.inf])))
    block("nchisqfar", 3, rows)
    # BETAI with a huge shape, whose quantile lies within about 1/shape of
    # an end (BETAI(0.5, 1, 1E20, 3) gave 7.1e-18 for 2.03e-20), next to 0:
    # the quantile
    rows = []
    for p, a, b, l in [(0.5, 1, 1e12, 3), (0.5, 1, 1e15, 3), (0.5, 1, 1e20, 3), (0.5, 1, 1.7976931348623157e308, 3),
                       (0.01, 2.5, 1e8, 10), (0.99, 0.5, 1e16, 1), (1e-10, 3, 1e13, 0), (0.3, 0.05, 1e6, 0),
                       (0.5, 40, 1e10, 0),
                       # below the range of single precision, where the search starts
                       # from the tail's leading term
                       (1e-200, 2, 1e6, 0), (1e-250, 2, 3, 0), (1e-300, 5, 0.5, 1)]:
        rows.append((p, a, b, l, betai(p, a, b, l)))
    block("betai", 4, rows)
    # and next to 1, where the search on x lost the distance
    # (BETAI(0.99999, 0.5, 0.5) gave 1 for 0.99999999975325989): the
    # distance 1 - x
    rows = []
    for p, a, b, l in [(0.99999, 0.5, 0.5, 0), (0.9999999, 2, 0.3, 0), (0.999, 3, 0.5, 2), (1 - 1e-12, 1, 1, 0),
                       (0.5, 1e15, 2, 0), (0.5, 1e15, 2, 3), (0.01, 1e12, 0.5, 1),
                       # a huge first shape and p from 1e-300 to 1e-15 (1 - p was 1 below 1e-16,
                       # and BETAI(1E-30, 1E5, 3) gave 0 for 0.99922929921101790)
                       (1e-30, 1e5, 3, 0), (1e-17, 1e5, 3, 0), (1e-300, 1e7, 0.5, 0), (1e-30, 1e5, 3, 2),
                       (1e-15, 1e5, 3, 0), (1e-16, 1e5, 3, 0), (1e-100, 1e6, 2, 0), (1e-200, 1e5, 1, 1),
                       (1e-300, 1e5, 0.5, 3), (1e-60, 3e6, 7, 0)]:
        rows.append((p, a, b, l, betaidistance(p, a, b, l)))
    block("betainear1", 4, rows)
    # I_x(a, b) with a huge second shape, about the spread c/b (it lost the
    # shape times 2^-53 to the rounding of 1 - x: 0.24% at b = 1e15): the
    # lower and the upper tail
    rows = []
    shapes = [(a, b) for b in [1e5, 3e7, 1e12, 1e15, 1e20, 1e100, 1e300] for a in [0.5, 1, 3.7, 40]]
    # where the second, third and fourth corrections matter: a^3/b^2 from
    # 3e-4 to 3e-3, the first correction up to the bound of the expansion
    shapes += [(150, 1e5), (1500, 3e6), (300, 1e5)]
    for a, b in shapes:
        for c in [0.02 * a, a / 2, a, a + 3 * a ** 0.5 + 3, a + 8 * a ** 0.5 + 12] + \
                 ([a - 3 * a ** 0.5, a - 6 * a ** 0.5, a - 9 * a ** 0.5] if a >= 100 else []):
            x = M(c) / M(b)
            lower = pnbetaexact(float(x), a, b, 0)
            upper = 1 - lower if b < 1e100 else pnbetaupperbig(float(x), a, b)
            rows.append((float(x), a, b, lower, upper))
    # the other sides of the expansion's bounds: far above the mean within
    # and beyond Chernoff's bound (where the upper tail is below the least
    # double), and x above 1/2; the smaller tail on its own, not as 1 less the
    # other (mpmath's betainc fails to converge on some of the larger ones)
    def tails(x, a, b):
        try:
            lower = ibeta(x, a, b)
        except (ValueError, NoConvergence):
            upper = ibeta(1 - M(x), b, a)
            return 1 - upper, upper
        if lower < 0.5:
            return lower, 1 - lower
        try:
            return lower, ibeta(1 - M(x), b, a)
        except (ValueError, NoConvergence):
            return lower, 1 - lower
    for a, b, c in [(3.7, 1e5, 450), (3.7, 1e5, 800), (0.5, 1e5, 420), (40, 3e7, 900), (3.7, 1e5, 70000)]:
        x = float(M(c) / M(b))
        rows.append((x, a, b) + tails(x, a, b))
    block("betabig", 3, rows)
    # beyond the expansion's bound, a first correction above 1e-3: the
    # continued fraction, which keeps about the shape times 2^-53
    rows = []
    for a, b, c in [(600, 1e5, 600), (600, 1e5, 560), (600, 1e5, 650), (2000, 1e6, 2000), (2000, 1e6, 1900)]:
        x = float(M(c) / M(b))
        rows.append((x, a, b) + tails(x, a, b))
    block("betabigfraction", 3, rows)
    out.close()


# ---- the sweep

def runtavo(tavo, calls):
    """The values of the calls (strings) through the program, in order."""
    with tempfile.TemporaryDirectory() as d:
        lines = ['NFORMAT = "-1 17 0 0 2 0"', "WARNSW = 0"] + ["TYPE " + c for c in calls]
        res = subprocess.run([tavo], input="\n".join(lines) + "\n", capture_output=True, text=True, cwd=d,
                             timeout=3600)
        vals = []
        for line in res.stdout.splitlines():
            s = line.strip()
            if s.startswith("= "):
                v = s[2:].strip()
                vals.append(float(v) if v else float("nan"))
        assert len(vals) == len(calls) + 0, (len(vals), len(calls))
        return vals


def robust(g, start, lo, hi):
    """The root of the increasing g(e^u) (u = ln x, x between lo and hi):
    Newton-like steps from start where they settle on a root, else bisection."""
    try:
        if start and lo < start < hi:
            r = mp.findroot(lambda u: g(mp.exp(u)), mp.log(M(start)))
            if mp.log(lo) < r < mp.log(hi) and abs(g(mp.exp(r))) < M(10) ** -20:
                return mp.exp(r)
    except (ZeroDivisionError, ValueError):
        pass
    return logbisect(g, lo, hi)


def sweep(tavos):
    """The sweep through each program of tavos, the first giving the starts of
    the reference's root searches (a wrong start costs a bisection)."""
    mp.mp.dps = 30
    rnd = random.Random(62)
    u = lambda a, b: rnd.uniform(a, b)
    e10 = lambda a, b: 10 ** rnd.uniform(a, b)
    N = int(os.environ.get("SWEEPN", "2000"))
    lo, hi = M(10) ** -400, M(10) ** 300
    # each: name, argument maker, reference (from the arguments and our value), discrete
    fns = [
        ("STUTI1", lambda: (e10(-300, -1), e10(0, 3.5)),
         lambda p, n, x: -robust(lambda s: mp.log(p) - mp.log(tlower(-s, n)), x and -x, M(10) ** -3, hi), False),
        ("CHISQI", lambda: (e10(-300, -1), e10(0, 4.5)),
         lambda p, n, x: robust(lambda v: mp.log(gammap(M(n) / 2, v / 2)) - mp.log(p), x, lo, hi), False),
        ("GAMMAI", lambda: (e10(-300, -1), e10(-1, 4.5)),
         lambda p, a, x: robust(lambda v: mp.log(gammap(a, v)) - mp.log(p), x, lo, hi), False),
        ("LOGISF", lambda: (u(-745, 40),), lambda x, v: mp.exp(M(x)) / (1 + mp.exp(M(x))), False),
        ("LAPLACF", lambda: (u(-745, 0),), lambda x, v: mp.exp(M(x)) / 2, False),
        ("CAUCHYI", lambda: (e10(-300, -0.31) if rnd.random() < 0.5 else 1 - e10(-16, -0.61),),
         lambda p, v: cauchyi(p), False),
        ("GAUSSF", lambda: (u(-38.4, 8.3),), lambda x, v: phi(x), False),
        ("IBETA", lambda: (u(0, 1), e10(-2, 3), e10(-2, 3)), lambda x, a, b, v: ibeta(x, a, b), False),
        ("QFI1", lambda: (1 - e10(-15, -1), e10(-0.5, 3.5), e10(-0.5, 3.5)),
         lambda p, d1, d2, x: robust(lambda v: mp.log(1 - M(p)) - mp.log(fupper(v, d1, d2)), x, lo, hi), False),
        ("GEOMI", lambda: (1 - e10(-16, -1), e10(-4, -0.1)), lambda p, q, k: geomi(p, q), True),
        ("POISSI", lambda: (1 - e10(-15.5, -1), e10(-3, 3)), lambda p, l, k: poissi(p, l), True),
    ]
    only = os.environ.get("SWEEPONLY")
    for name, make, ref, discrete in fns:
        if only and name not in only.split(","):
            continue
        args = [make() for _ in range(N)]
        calls = ["%s(%s)" % (name, ", ".join(repr(a) for a in arg)) for arg in args]
        results = [runtavo(t, calls) for t in tavos]
        wants = []
        for arg, g in zip(args, results[0]):
            try:
                wants.append(ref(*arg, g))
            except (ZeroDivisionError, ValueError):
                wants.append(None)
        for tavo, got in zip(tavos, results):
            worst, at, misses = 0.0, None, 0
            for arg, g, want in zip(args, got, wants):
                if discrete:
                    if g != want:
                        misses += 1
                        at = (arg, g, want)
                    continue
                if want is not None and abs(want) < M(10) ** -300:
                    continue  # below the normal doubles: not measured
                if want is None or g != g:
                    err = float("inf") if g != g else 0.0
                else:
                    err = float(abs((M(g) - want) / want))
                if err > worst:
                    worst, at = err, (arg, g, want and float(want))
            if discrete:
                print("%-8s %s %d cases: %d miss; %s" % (name, tavo, N, misses, at))
            else:
                print("%-8s %s %d cases: worst relative error %.2g at %s" % (name, tavo, N, worst, at))
            sys.stdout.flush()


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[1] == "--sweep":
        sweep(sys.argv[2:])
    else:
        table()
