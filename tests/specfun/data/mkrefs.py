#!/usr/bin/python3
"""Reference tables for the special-function tests.

Writes sfref.txt beside this script: blocks of the form

    @name nargs
    a1 [a2 ...] value [value ...]

one line per case. The arguments are doubles written so that they read back
exactly; the value is the function at exactly that double, computed with
mpmath at 30 significant digits and written with 20. Each block covers the
function's ordinary range and its edges: poles and zeros, tiny and huge
arguments, and the points where the method changes (marked below).

Run from this folder with Debian's python3-mpmath and python3-numpy:
    /usr/bin/python3 mkrefs.py
"""
import math

import numpy as np
from refblock import blockwriter, mpsetup, tablefile

mp = mpsetup(30)
rng = np.random.default_rng(20240622)
out = tablefile(__file__, "sfref.txt", "# Special-function reference values (mpmath, 30 digits).",
                "# Made by mkrefs.py; do not edit.")
block = blockwriter(out)


def logspace(lo, hi, n):
    return [float(v) for v in np.exp(rng.uniform(math.log(lo), math.log(hi), n))]


def uniform(lo, hi, n):
    return [float(v) for v in rng.uniform(lo, hi, n)]


def near(x, rel=(1e-15, 1e-12, 1e-9, 1e-6)):
    return [x * (1 + s * r) for r in rel for s in (-1, 1)]


M = mp.mpf
E1 = lambda x: mp.e1(x) if x > 0 else -mp.ei(-x)

# ---- gamma family ----
xs = logspace(1e-300, 1e-3, 30) + uniform(1e-3, 7, 120) + [1.0, 2.0, 3.0, 6.999999999999999, 7.0, 7.000000000000001]
xs += uniform(7, 30, 40) + logspace(30, 1e300, 40) + near(1.0) + near(2.0)
block("loggamma", 1, [(x, mp.loggamma(M(x))) for x in xs])

xs = [x for x in uniform(-20, -0.0001, 200) if abs(x - round(x)) > 1e-3]
xs += uniform(0.001, 2, 80) + logspace(1e-300, 1e-3, 10) + uniform(2, 4096, 60) + logspace(4096, 1e15, 20)
xs += [2.0, 4096.0, 4097.0, -2.5, -1.5, -0.5, 1.4616321449683622]
block("digamma", 1, [(x, mp.digamma(M(x))) for x in xs])

xs = [x for x in uniform(-5, 20, 200) if abs(x - round(x)) > 1e-3] + uniform(1.0001, 1.5, 30) + [1.0, 1.25, 2.0]
block("trigamma", 1, [(x, mp.polygamma(1, M(x))) for x in xs])
block("tetragamma", 1, [(x, mp.polygamma(2, M(x))) for x in xs])

xs = [x for x in uniform(-10, 10, 300) if abs(x - round(x)) > 1e-6]
xs += [0.5, 1.0, 2.0, 10.0, -0.5, -9.5, 9.999999999999998, 10.000000000000002, -10.000000000000002]
block("gamma_small", 1, [(x, mp.gamma(M(x))) for x in xs])
xs = uniform(10, 171.6, 100) + [x for x in uniform(-170.6, -10, 200) if abs(x - round(x)) > 1e-6]
xs += [171.5, -170.5, 100.0, 170.0]
block("gamma_large", 1, [(x, mp.gamma(M(x))) for x in xs])

# ---- exponential and logarithmic integrals (E1 through EXPINTN with n = 1) ----
xs = uniform(-700, -10, 40) + uniform(-10, -4, 40) + uniform(-4, -1, 40) + uniform(-1, 1, 80)
xs += uniform(1, 4, 40) + uniform(4, 700, 60) + [-10.0, -4.0, -1.0, 1.0, 4.0, -0.3725074107813666]
xs += logspace(1e-300, 1e-3, 10) + [-v for v in logspace(1e-300, 1e-3, 10)]
block("e1", 1, [(x, E1(M(x))) for x in xs if x != 0])
rows = []
for n in (0, 2, 3, 5, 10, 20, 50):
    for x in logspace(1e-5, 1.0, 6) + uniform(1, n + 1, 10) + uniform(n + 1, 60, 10):
        rows.append((x, n, mp.expint(n, M(x))))
block("expintn", 2, rows)
xs = uniform(1.0000001, 10, 60) + logspace(10, 1e300, 60) + [10.0, 1.4513692348833810, 1.5, 1.4]
block("logint", 1, [(x, mp.li(M(x))) for x in xs])

# ---- incomplete beta and gamma ----


def gammap(a, x):
    """P(a, x); for large a by quadrature of the normalised integrand over the
    peak (the hypergeometric series of mpmath converges too slowly there)."""
    a, x = M(a), M(x)
    if a < 1e4:
        return mp.gammainc(a, 0, x, regularized=True)
    lg = mp.loggamma(a)
    f = lambda t: mp.exp((a - 1) * mp.log(t) - t - lg)
    w = 60 * mp.sqrt(a)
    lo, hi = max(a - w, 0), a + w
    if x <= a:
        return mp.quad(f, mp.linspace(lo, x, 8)) if x > lo else mp.mpf(0)
    return 1 - mp.quad(f, mp.linspace(x, hi, 8)) if x < hi else mp.mpf(1)


# the quadrature agrees with the series where both work
assert abs(gammap(1e4, 10001.0) - mp.gammainc(M(1e4), 0, M(10001), regularized=True)) < 1e-25

rows = []
shapes = (0.1, 0.5, 1.0, 2.5, 10.0, 50.0, 200.0, 1000.0)
for a in shapes:
    for b in shapes:
        m = a / (a + b)
        for x in sorted(set(uniform(0, 1, 4) + [min(0.999999, max(1e-6, m))])):
            v = mp.betainc(M(a), M(b), 0, M(x), regularized=True)
            if v > 1e-300:
                rows.append((x, a, b, v))
block("ibeta", 3, rows)


def ibeta_binomial(x, a, b):
    """I_x(a, b) for integer a, b: P(X >= a) for X binomial with n = a + b - 1
    and p = x, the terms summed from a away from the mode (or 1 minus the sum
    below a) until they fall below 1e-35 of the sum; at 40 digits."""
    with mp.workdps(40):
        a, b = int(a), int(b)
        n, x = a + b - 1, M(x)
        y = 1 - x
        lc = mp.loggamma(n + 1)
        upper = a > int((n + 1) * x)  # a above the mode: sum the upper tail
        j = a if upper else a - 1
        t = mp.exp(lc - mp.loggamma(j + 1) - mp.loggamma(n - j + 1) + j * mp.log(x) + (n - j) * mp.log(y))
        s = M(0)
        while 0 <= j <= n and t > s * M(10) ** -35:
            s += t
            if upper:
                t, j = t * (n - j) * x / ((j + 1) * y), j + 1
            else:
                t, j = t * j * y / ((n - j + 1) * x), j - 1
        return s if upper else 1 - s


def ibeta_lower(x, a, b):
    """The integral of t^(a-1) (1-t)^(b-1) / B(a, b) over (0, x] for x at or
    below the mean, by quadrature at 40 digits over the range where the
    integrand is not negligible, scaled to 1 at x (quad's stopping test is
    absolute)."""
    lb = mp.loggamma(a) + mp.loggamma(b) - mp.loggamma(a + b)
    lf = lambda t: (a - 1) * mp.log(t) + (b - 1) * mp.log1p(-t)
    lx = lf(x)
    rate = (a - 1) / x - (b - 1) / (1 - x)
    mean, sd = a / (a + b), mp.sqrt(a * b / ((a + b) ** 2 * (a + b + 1)))
    # below x the integrand falls at least at its rate at x (it is log-concave
    # for a, b >= 1); near the mean the spread of the distribution bounds it
    lo = x - 80 / rate if rate > 0 else mean - 100 * sd
    if rate > 0 and x > mean - 30 * sd:
        lo = max(lo, mean - 100 * sd)
    if lo <= 0:
        if a < 1:  # t = u^(1/a), smooth at 0
            X = x ** a
            g = lambda v: mp.exp((b - 1) * mp.log1p(-(X * v) ** (1 / a)))
            return X / a * mp.quad(g, [0] + [M(2) ** -k for k in range(40, -1, -1)]) * mp.exp(-lb)
        lo = M(0)
    return mp.quad(lambda t: mp.exp(lf(t) - lx), mp.linspace(lo, x, 48)) * mp.exp(lx - lb)


def ibeta_quad(x, a, b):
    with mp.workdps(40):
        x, a, b = M(x), M(a), M(b)
        return ibeta_lower(x, a, b) if x <= a / (a + b) else 1 - ibeta_lower(1 - x, b, a)


# large a and b with x within a few standard deviations of the mean, where
# the continued fraction does not settle in its 100 rounds: the binomial sum
# for integer a + b up to 2e6, the quadrature beyond (the two agree)
assert abs(ibeta_binomial(0.4995, 1e5, 1e5) / ibeta_quad(0.4995, 1e5, 1e5) - 1) < 1e-24
rows = []
for a, b in [(1e4, 1e4), (1e5, 1e5), (2e4, 1e5), (1e5, 2e4), (5e5, 5e5 + 0.5), (1e6, 1e6), (3e6, 1e6), (1e7, 5e4),
             (1e7, 1e7), (1e8, 1e6), (1e9, 1e5), (1e9, 1e7), (1e10, 1e6), (1e10, 1e10), (1e10, 1e4), (1e8, 0.5),
             (0.5, 1e8)]:
    mean, sd = a / (a + b), math.sqrt(a * b / ((a + b) ** 2 * (a + b + 1)))
    for k in (-10, -3, -1, -0.1, 0, 0.5, 1, 3):
        x = mean + k * sd
        if 0 < x < 1:
            exact = a == int(a) and b == int(b) and a + b <= 2e6
            rows.append((x, a, b, ibeta_binomial(x, a, b) if exact else ibeta_quad(x, a, b)))
block("ibeta_large", 3, rows)
rows = [(a, b, mp.beta(M(a), M(b))) for a in shapes for b in shapes]
rows += [(a, b, mp.beta(M(a), M(b))) for a, b in zip(logspace(1e-3, 300, 30), logspace(1e-3, 300, 30))]
# the worst of a sweep of shapes from 0.01 to 300
rows += [(a, b, mp.beta(M(a), M(b))) for a, b in [(3.286054628875847, 6.174013993801389),
                                                   (1.1083043901161567, 7.204810911207114),
                                                   (4.159208288736981, 6.397486740289297)]]
block("beta", 2, rows)

rows = []
for a in (0.1, 0.5, 1.0, 3.0, 10.0, 50.0, 100.0, 500.0):
    for x in sorted(set(logspace(1e-3 * a, 1e-1 * a, 3) + uniform(0.1 * a, a + 1, 6) + uniform(a + 1, 3 * a + 20, 6))):
        rows.append((a, x, mp.gammainc(M(a), 0, M(x), regularized=True)))
block("igamma", 2, rows)
# large a with x near a: the arguments that the series and the continued
# fraction do not settle within their term limits
rows = [(1e4, 10001.0, gammap(1e4, 10001.0)), (1e5, 1e5, gammap(1e5, 1e5))]
for a in (3e3, 1e4, 1e5, 1e6, 1e7, 3e8, 1e10, 1e12):
    s = math.sqrt(a)
    for k in (-3, -1, -0.1, 0.001, 0.5, 1, 3):
        x = a + 1 + k * s
        rows.append((a, x, gammap(a, x)))
block("igamma_large", 2, rows)

# ---- JBETA and JGAMMA ----
rows = []
for a in (0.5, 1.0, 2.0, 5.0):
    for b in (0.5, 1.0, 3.0):
        for x in (0.1, 0.5, 0.9, 1.0):
            v = mp.quad(lambda t: t ** (a - 1) * (1 - t) ** (b - 1) * mp.log(t), [0, M(x) / 2, M(x)])
            rows.append((x, a, b, v))
# below a = 1 the part under 1e-16 counts (2.3e-6 of the first row); in
# s = -ln t, whose integrand s e^(-a s) (1 - e^-s)^(b-1) has no singularity
# but at s = 0 for b < 1 (quad in t is unreliable for a small a)
for x, a, b in [(0.8010192619840413, 0.42717103356876923, 0.1777723860585888), (1.0, 0.3, 2.0), (0.5, 0.1, 1.0),
                (0.9, 0.7, 0.2), (0.2, 0.05, 3.0), (1.0, 0.8, 0.5)]:
    s0 = -mp.log(M(x))
    v = -mp.quad(lambda u: u * mp.exp(-a * u) * (-mp.expm1(-u)) ** (b - 1), [s0, s0 + 1, s0 + 10, s0 + 100, mp.inf])
    rows.append((x, a, b, v))
block("jbeta", 3, rows)
rows = []
for a in (0.5, 1.0, 2.0, 5.0):
    for x in (0.01, 0.3, 1.0, 2.5, 10.0, 50.0):
        v = mp.quad(lambda t: t ** (a - 1) * mp.exp(-t) * mp.log(t), [0, min(M(x), 1), M(x)])
        rows.append((x, a, v))
block("jgamma", 2, rows)

# ---- inverse hyperbolic and Gudermannian ----
big = logspace(0.5, 1e300, 60)
block("asinh", 1, [(x, mp.asinh(M(x))) for x in big + [-v for v in big] + [1e8, 1.0000000000000002e8]])
block("acosh", 1, [(x, mp.acosh(M(x))) for x in logspace(1.01, 1e300, 60) + [1e8, 2.0]])
block("atanh", 1, [(x, mp.atanh(M(x))) for x in uniform(0.5, 0.999999, 30) + uniform(-0.999999, -0.5, 30)])
block("acoth", 1, [(x, mp.acoth(M(x))) for x in uniform(1.000001, 2, 30) + uniform(-2, -1.000001, 30)])
small = logspace(1e-300, 0.99, 60)
block("asech", 1, [(x, mp.asech(abs(M(x)))) for x in small + [-v for v in small[:10]] + [1e-8, 0.5]])
block("acsch", 1, [(x, mp.acsch(M(x))) for x in logspace(1e-300, 2, 60) + [-v for v in logspace(1e-300, 2, 30)]])
gx = uniform(0.5, 40, 40) + uniform(-40, -0.5, 40)
block("guder", 1, [(x, 2 * mp.atan(mp.exp(M(x))) - mp.pi / 2) for x in gx])
block("aguder", 1, [(x, mp.log(mp.tan(M(x) / 2 + mp.pi / 4))) for x in uniform(0.5, 1.5707, 30) + uniform(-1.5707, -0.5, 30)])

# ---- sine, cosine, exponential and hyperbolic integrals ----
xs = logspace(1e-300, 1e-5, 10) + uniform(1e-5, 2, 60) + [2.0, 2.0000001] + uniform(2, 40, 60)
xs += logspace(40, 1e15, 30) + [36.7368005696771, 36.736800569677106, 1e17]
block("si", 1, [(x, mp.si(M(x))) for x in xs + [-v for v in xs[:40]]])
block("ci", 1, [(x, mp.ci(M(x))) for x in xs if x < 1e16])
exs = logspace(1e-300, 1e-5, 10) + uniform(1e-5, 2, 40) + uniform(2, 36.7, 50) + uniform(36.8, 715, 50)
exs += [36.7368005696771, 36.736800569677106, 715.6] + uniform(36.74, 40, 20)
block("ei", 1, [(x, mp.ei(M(x))) for x in exs])
block("shi", 1, [(x, mp.shi(M(x))) for x in exs + [-v for v in exs[:40]] if abs(x) < 716.3])
block("chi", 1, [(x, mp.chi(M(x))) for x in exs if x < 716.3])

# ---- error functions, inverses, Fresnel integrals, normal distribution ----
xs = uniform(0.5, 6, 80) + uniform(-6, -0.5, 40) + logspace(1e-300, 0.5, 40) + [0.47, 0.4699999999999999, 4.0]
# where erf turns from its series to 1 - erfc, and where it becomes +-1
xs += [0.5, 0.49999999999999994, -0.5, 5.999999999999999, 6.0, -6.0, 7.5, 30.0]
block("erf", 1, [(x, mp.erf(M(x))) for x in xs])
xs = uniform(-5.5, 0, 60) + uniform(0, 0.47, 40) + uniform(0.47, 4, 80) + uniform(4, 26.5, 80)
xs += [0.47, 0.4699999999999999, 4.0, 4.000000000000001, 26.0]
block("erfc", 1, [(x, mp.erfc(M(x))) for x in xs])
ps = uniform(1e-6, 0.75, 50) + uniform(0.75, 0.9375, 40) + uniform(0.9375, 1 - 1e-12, 60) + [0.75, 0.9375]
ps += [1 - v for v in logspace(1e-15, 1e-3, 20)]
block("erfinv", 1, [(p, mp.erfinv(M(p))) for p in ps])
qs = logspace(4.9e-324, 1e-100, 40) + logspace(1e-100, 0.0625, 40) + uniform(0.0625, 1, 60) + [1e-100]


def erfcinv(q):
    q = M(q)
    y = mp.sqrt(-mp.log(q)) if q < 0.5 else mp.erfinv(1 - q)
    return mp.findroot(lambda t: mp.log(mp.erfc(t)) - mp.log(q), y)


block("erfcinv", 1, [(q, erfcinv(q)) for q in qs])
xs = uniform(0, 0.6, 30) + uniform(0.6, 1.65, 40) + uniform(1.65, 6, 60) + uniform(6, 4369, 60)
xs += [0.6, 1.65, 1.6499999999999997, 2.0, 3.0, 4.0, 6.0, 4369.0, 4368.5]
block("fresnelc", 1, [(x, mp.fresnelc(M(x))) for x in xs + [-v for v in xs[:20]]])
block("fresnels", 1, [(x, mp.fresnels(M(x))) for x in xs + [-v for v in xs[:20]]])

out.close()
