#!/usr/bin/python3
"""The accuracy sweep of the Kelvin functions, the integrals of J0, Y0, K0
and I0, the Anger and Weber functions, Tricomi's U (real and complex), the
repeated integrals of erfc, the Airy functions, the orthogonal polynomials,
the complex Gudermannian pair, the parabolic cylinder functions, F(x)/x of
Dawson's integral and the complete Fermi-Dirac integral.

Writes sweep_ref.txt beside this script in the block format of refblock.py:
"@name nargs", then one line per case, the arguments as doubles that read
back exactly and the values at exactly those doubles from mpmath (30
digits; more where a formula below cancels), written with 20. Unlike the
tables of mkrefs.py, mkbessel.py and mkseries.py, which pick their points at
the switches of the methods, each block here draws one to three thousand
arguments at random over the whole range that the function's help topic
speaks for; tests/specfun/sweep_test.cpp (and tests/complex/sweep_test.cpp
for the complex blocks) measures every routine over its block, and the
worst errors it prints are the figures of the help topics and the file
heads. The ranges and error measures:

- kelvin (x, n): 0.001 <= x <= 100, orders -5 to 20; ber, bei, ker, kei
  and their derivatives (from A&S 9.9.14-15 at 50 digits). Error relative
  to the modulus of the pair: |ber + i bei|, |ker + i kei|, |ber' + i bei'|,
  |ker' + i kei'| (the functions oscillate about 0).
- besselint (x): 0 < x <= 100; the integrals of J0, Y0 and K0 from 0 to x
  (mpmath's 1F2 form for J0, Struve's form at 50 digits for Y0 and K0).
  Error absolute.
- besseli0int (x): 0 < x <= 700; the integral of I0. Error relative.
- angerweber (nu, x): -20 <= nu <= 20 (a fifth of them integers),
  -50 <= x <= 50; Anger's J and Weber's E. Error relative to the modulus
  |J + i E|.
- awlarge (nu, x): Anger's J and Weber's E beyond the range above, where
  the work and the rounding of the quadrature over [0, pi] grow with nu
  and x: |nu| from 20 to 2e4 about the turning point |x| = |nu|; |nu| from
  20 to 1e18 with |x| <= 6; |nu| far beyond x (2 to 1e4 times x >= 6);
  |x| from 1e10 to 1e15 with |nu| from 1e5 to sqrt|x|. A fifth of the orders
  integers (Anger's J is then Bessel's J). Error relative to |J + i E|.
- chu (a, b, x): -10 <= a, b <= 10 (a quarter of the b integers),
  0.01 <= x <= 100, where 1e-290 < |U| < 1e290. Error relative to
  max(|U|, the sum of the moduli of the two terms of U's connection
  formula A&S 13.1.3, times 1e-6): relative except next to the zeros of U
  for negative a, where the value is a difference of terms a million times
  larger.
- cchu (a, b, z): a with both parts in [-4, 4], b real in [-4, 4], z of
  modulus 0.1 to 40 at any angle off the negative axis; relative to |U|.
- cchucb (a, b, z): the same with b complex too (both parts in [-4, 4]).
- ierfc (x, n): 0 <= x <= 30, orders 1 to 100 (also -1 and 0); relative,
  where the value is above 1e-300.
- airy (x): -100 <= x <= 110; Ai, Bi, Ai', Bi' (Bi only below its overflow
  at 104.7, Ai above 1e-308). Error relative for x >= -1; below, relative to
  the modulus sqrt(Ai^2 + Bi^2) (sqrt(Ai'^2 + Bi'^2) for the derivatives).
- chebt, chebu, legendre (x in [-1, 1]), chebs, chebc (x in [-2, 2]),
  gegenbauer (lambda in {-0.45, -0.3, 0.25, 0.5, 1, 2.75, 7.5}), jacobi (a,
  b from a fixed list, x in [-1, 1]), shjacobi (p, q from a fixed list, x in
  [0, 1]), laguerre (alpha in {0, 0.5, 2, -0.5, 3.7, 10}, x in [0, 60]),
  hermite (x in [-10, 10]), hermitee (x in [-14, 14]); orders 0 to 60. The
  second value is the scale of the error: the largest |p_n| on the range
  (60 Chebyshev points and the ends), weighted for L by e^(-t/2), for H by
  e^(-t^2/2) and for He by e^(-t^2/4) and scaled back to the point x; the
  error is absolute in units of that scale.
- cguder, caguder (re, im): z = r e^(i theta), 1e-20 <= r <= 3 (and the
  real and imaginary axes), |Im z| < pi/2 for cguder and |Re z| < pi/2 for
  caguder, where their formulas hold without a branch; relative to |f(z)|.
- pcf (z, nu): -30 <= z <= 30, -20 <= nu <= 20 (a fifth of them integers):
  D_nu(z), D_nu'(z), U(a, z), U'(a, z), V(a, z), V'(a, z) with a = nu
  (mpmath pcfd, pcfu, pcfv and their numerical derivatives at 40 digits).
  Relative.
- dawsonx (x): |x| <= 40, a fifth of the points from 1e-12 to 2.5, and 0;
  F(x)/x from mpmath's erfi form and from SciPy's dawsn (which agree to
  2e-14, checked here). Relative.
- fermi (x, s): -40 <= x <= 0, -0.9 <= s <= 10: -Gamma(s + 1) Li_(s+1)(-e^x).
  Relative.

Run from this folder with Debian's python3-mpmath, python3-numpy and
python3-scipy (about half an hour: three worker processes; the Kelvin
block takes most of it):
    /usr/bin/python3 mksweep.py [block ...]
Named blocks alone are made again, the others kept as the table has them.
"""
import io
import math
import multiprocessing
import os
import sys

import mpmath as mp
import numpy as np
from refblock import blockwriter

HERE = os.path.dirname(os.path.abspath(__file__))
M = mp.mpf
SEED = 62


def rng(k):
    return np.random.default_rng(SEED * 1000 + k)


# ---- the rows of each block: a function of one point, run in parallel ----

def kelvin8(x, n):
    """ber, bei, ker, kei of order n at x and their derivatives (A&S 9.9.14-15
    from the orders n and n - 1), at 50 digits; for x < 0 ber and bei by
    their parity (ber_n(-x) = (-1)^n ber_n(x), the derivatives (-1)^(n+1))
    and 0 for ker and kei, which are not defined there."""
    with mp.workdps(50):
        X, H = abs(M(x)), 1 / mp.sqrt(2)

        def four(m):
            s = -1 if m < 0 and m % 2 else 1
            m = abs(m)
            return [s * mp.ber(m, X), s * mp.bei(m, X), s * mp.ker(m, X), s * mp.kei(m, X)]

        f = four(n)
        if n == 0:
            g = four(1)
            # ber0' = (ber1 + bei1)/sqrt 2, bei0' = (bei1 - ber1)/sqrt 2, and so for ker, kei
            d = [H * (g[0] + g[1]), H * (g[1] - g[0]), H * (g[2] + g[3]), H * (g[3] - g[2])]
        else:
            g = four(n - 1)
            # f_n' = -(n/x) f_n - (f_(n-1) + g_(n-1))/sqrt 2, g_n' = -(n/x) g_n + (f_(n-1) - g_(n-1))/sqrt 2
            d = [-(n / X) * f[0] - H * (g[0] + g[1]), -(n / X) * f[1] + H * (g[0] - g[1]),
                 -(n / X) * f[2] - H * (g[2] + g[3]), -(n / X) * f[3] + H * (g[2] - g[3])]
        if x < 0:
            p = -1 if n % 2 else 1
            return [p * f[0], p * f[1], M(0), M(0), -p * d[0], -p * d[1], M(0), M(0)]
        return f + d


def kelvinrow(p):
    x, n = p
    return (x, n, *kelvin8(x, n))


def besselintrow(x):
    with mp.workdps(50):
        X = M(x)
        j = X * mp.hyp1f2(0.5, 1, 1.5, -X * X / 4)
        # x Y0 + (pi x/2)(Y1 H0 - Y0 H1) and x K0 + (pi x/2)(K0 L1 + L0 K1) (A&S 11.1.8, 11.1.9)
        y0, y1 = mp.bessely(0, X), mp.bessely(1, X)
        y = X * y0 + mp.pi * X / 2 * (y1 * mp.struveh(0, X) - y0 * mp.struveh(1, X))
        k0, k1 = mp.besselk(0, X), mp.besselk(1, X)
        k = X * k0 + mp.pi * X / 2 * (k0 * mp.struvel(1, X) + mp.struvel(0, X) * k1)
        return (x, j, y, k)


def besseli0row(x):
    with mp.workdps(40):
        X = M(x)
        return (x, X * mp.hyp1f2(0.5, 1, 1.5, X * X / 4))


def angerwebrow(p):
    nu, x = p
    return (nu, x, mp.angerj(M(nu), M(x)), mp.webere(M(nu), M(x)))


def awlargerow(p):
    nu, x = p
    try:
        with mp.workdps(30):
            N, X = M(nu), M(x)
            # about the turning point the series cancel: room for their
            # terms and digits (far beyond, mpmath's expansions serve)
            kw = dict(maxterms=10**7, maxprec=200000) if abs(x) < 1e5 else {}
            e = mp.webere(N, X, **kw)
            # Anger's J of an integer order is Bessel's J, which mpmath's
            # Anger function cannot bound where it is far below the Weber
            # function
            j = mp.besselj(N, X, **kw) if nu == int(nu) else mp.angerj(N, X, **kw)
            return (nu, x, j, e)
    except (mp.libmp.NoConvergence, ValueError):
        return None


def chuterms(a, b, x):
    """The moduli of the two terms of A&S 13.1.3 (pi/sin(pi b) times M/...),
    or 0 where one of them is not finite (b an integer)."""
    try:
        with mp.workdps(40):
            s = mp.sin(mp.pi * b)
            if abs(s) < 1e-12:
                return M(0)
            t1 = mp.hyp1f1(a, b, x) * mp.rgamma(1 + a - b) * mp.rgamma(b)
            t2 = x ** (1 - b) * mp.hyp1f1(1 + a - b, 2 - b, x) * mp.rgamma(a) * mp.rgamma(2 - b)
            return mp.pi / abs(s) * (abs(t1) + abs(t2))
    except (ZeroDivisionError, ValueError):
        return M(0)


def churow(p):
    a, b, x = p
    try:
        with mp.workdps(30):
            u = mp.hyperu(M(a), M(b), M(x))
    except (mp.libmp.NoConvergence, ValueError, ZeroDivisionError):
        return None
    if not (M(10) ** -290 < abs(u) < M(10) ** 290):
        return None
    return (a, b, x, u, max(abs(u), chuterms(M(a), M(b), M(x)) * M(10) ** -6))


def cchurow(p):
    ar, ai, br, bi, zr, zi = p
    try:
        with mp.workdps(30):
            u = mp.hyperu(mp.mpc(ar, ai), mp.mpc(br, bi), mp.mpc(zr, zi))
    except (mp.libmp.NoConvergence, ValueError, ZeroDivisionError):
        return None
    if not (M(10) ** -290 < abs(u) < M(10) ** 290):
        return None
    return (ar, ai, br, bi, zr, zi, u.real, u.imag)


def ierfcval(x, n):
    x = M(x)
    if n == -1:
        return 2 / mp.sqrt(mp.pi) * mp.exp(-x * x)
    if n == 0:
        return mp.erfc(x)
    # DLMF 7.18.12
    return mp.exp(-x * x) * mp.hyperu(M(n) / 2 + 0.5, 0.5, x * x) / (2 ** n * mp.sqrt(mp.pi))


def ierfcrow(p):
    x, n = p
    with mp.workdps(30):
        v = ierfcval(x, n)
    return (x, n, v) if v > M(10) ** -300 else None


def airyrow(x):
    with mp.workdps(30):
        X = M(x)
        return (x, mp.airyai(X), mp.airybi(X), mp.airyai(X, 1), mp.airybi(X, 1))


# the polynomials: (name, value of order n at t with parameters, range, weight)
def lag(n, al, t):
    with mp.workdps(30 + 2 * n):
        return mp.fsum((-1) ** k * mp.binomial(n + M(al), n - k) * M(t) ** k / mp.factorial(k)
                       for k in range(n + 1))


def shjac(n, p, q, t):
    p, q = M(p), M(q)
    return mp.factorial(n) / mp.rf(n + p, n) * mp.jacobi(n, p - q, q - 1, 2 * M(t) - 1)


POLYS = {
    "chebt": (lambda n, pr, t: mp.chebyt(n, t), (-1, 1), None),
    "chebu": (lambda n, pr, t: mp.chebyu(n, t), (-1, 1), None),
    "legendre": (lambda n, pr, t: mp.legendre(n, t), (-1, 1), None),
    "chebs": (lambda n, pr, t: mp.chebyu(n, t / 2), (-2, 2), None),
    "chebc": (lambda n, pr, t: 2 * mp.chebyt(n, t / 2) if n else M(2), (-2, 2), None),
    "gegenbauer": (lambda n, pr, t: mp.gegenbauer(n, pr[0], t), (-1, 1), None),
    "jacobi": (lambda n, pr, t: mp.jacobi(n, pr[0], pr[1], t), (-1, 1), None),
    "shjacobi": (lambda n, pr, t: shjac(n, pr[0], pr[1], t), (0, 1), None),
    "laguerre": (lambda n, pr, t: lag(n, pr[0], t), (0, 60), lambda t: mp.exp(-t / 2)),
    "hermite": (lambda n, pr, t: mp.hermite(n, t), (-10, 10), lambda t: mp.exp(-t * t / 2)),
    "hermitee": (lambda n, pr, t: mp.hermite(n, t / mp.sqrt(2)) / mp.sqrt(2) ** n, (-14, 14),
                 lambda t: mp.exp(-t * t / 4)),
}


def exactzero(f, *a):
    """f(*a), or 0 where mpmath cannot bound an exact zero of a polynomial."""
    try:
        return f(*a)
    except ValueError:
        return M(0)


def polysize(p):
    """The largest weighted |p_n| on the range: 60 Chebyshev points and the ends."""
    name, n, pr = p
    f, (lo, hi), w = POLYS[name]
    with mp.workdps(40):
        pts = [M(lo), M(hi)] + [(M(lo) + M(hi)) / 2 + (M(hi) - M(lo)) / 2 * mp.cos(mp.pi * (k + M(0.5)) / 60)
                                for k in range(60)]
        return p, max(abs(exactzero(f, n, pr, t)) * (w(t) if w else 1) for t in pts)


def polyrow(p):
    name, x, n, pr, size = p
    f, _, w = POLYS[name]
    with mp.workdps(40):
        X = M(x)
        v = exactzero(f, n, pr, X)
        scale = size / w(X) if w else size
        return (x, n, *pr, v, scale)


def gudrow(p):
    name, x, y = p
    with mp.workdps(40):
        z = mp.mpc(x, y)
        v = 2 * mp.atan(mp.exp(z)) - mp.pi / 2 if name == "cguder" else mp.log(mp.tan(z / 2 + mp.pi / 4))
        return (x, y, v.real, v.imag)


def pcfrow(p):
    z, nu = p
    with mp.workdps(40):
        Z, a = M(z), M(nu)
        d, u, v = mp.pcfd(a, Z), mp.pcfu(a, Z), mp.pcfv(a, Z)
        dd = mp.diff(lambda t: mp.pcfd(a, t), Z)
        ud, vd = mp.diff(lambda t: mp.pcfu(a, t), Z), mp.diff(lambda t: mp.pcfv(a, t), Z)
        return (z, nu, d, dd, u, ud, v, vd)


def dawsonxrow(x):
    with mp.workdps(30):
        X = M(x)
        if x == 0:
            return (x, M(1))
        return (x, mp.sqrt(mp.pi) / 2 * mp.exp(-X * X) * mp.erfi(X) / X)


def fermirow(p):
    x, s = p
    with mp.workdps(30):
        return (x, s, mp.re(-mp.gamma(M(s) + 1) * mp.polylog(M(s) + 1, -mp.exp(M(x)))))


def parallel(pool, f, pts):
    return [r for r in pool.map(f, pts, chunksize=8) if r is not None]


def readblocks(path):
    """The blocks of the existing table: name -> its text ("@" line and rows)."""
    blocks, name = {}, None
    if os.path.exists(path):
        for line in open(path):
            if line.startswith("@"):
                name = line[1:].split()[0]
                blocks[name] = ""
            if name is not None:
                blocks[name] += line
    return blocks


POLYPARAMS = {
    "gegenbauer": [(-0.45,), (-0.3,), (0.25,), (0.5,), (1.0,), (2.75,), (7.5,)],
    "jacobi": [(0.0, 0.0), (1.0, 0.0), (0.5, -0.5), (-0.7, 2.3), (3.5, 1.25), (-0.9, -0.9), (8.0, 5.5)],
    "shjacobi": [(2.0, 1.0), (1.0, 0.5), (0.0, 0.5), (3.5, 2.0), (1.5, 2.25), (7.0, 0.3)],
    "laguerre": [(0.0,), (0.5,), (2.0,), (-0.5,), (3.7,), (10.0,)],
}


def kelvinpts():
    # half the points log-uniform from 0.001, half uniform to 100
    r = rng(1)
    xs = list(np.exp(r.uniform(math.log(1e-3), math.log(100), 1000))) + list(r.uniform(0, 100, 1000))
    return [(float(x), int(n)) for x, n in zip(xs, r.integers(-5, 21, len(xs))) if x > 0]


def besselintpts():
    r = rng(2)
    xs = list(np.exp(r.uniform(math.log(1e-6), 0, 300))) + list(r.uniform(0, 100, 1700))
    return [float(x) for x in xs if x > 0]


def besseli0pts():
    r = rng(3)
    xs = list(np.exp(r.uniform(math.log(1e-6), 0, 200))) + list(r.uniform(0, 700, 1300))
    return [float(x) for x in xs if x > 0]


def angerwebpts():
    r = rng(4)
    nus = list(r.uniform(-20, 20, 1600)) + list(r.integers(-20, 21, 400).astype(float))
    return [(float(nu), float(x)) for nu, x in zip(nus, r.uniform(-50, 50, len(nus)))]


def awlargepts():
    r = rng(60)
    pts = []

    def order(nu):
        nu = float(nu) * (1 if r.uniform() < 0.6 else -1)
        return float(round(nu)) if r.uniform() < 0.2 else nu

    def arg(x):
        return float(x) * (1 if r.uniform() < 0.8 else -1)
    # about the turning point: nu = x + k x^(1/3), k from -8 to 12, and nu
    # from x/2 to 2x
    for sc in np.exp(r.uniform(math.log(20), math.log(2e4), 600)):
        nu = sc + r.uniform(-8, 12) * sc ** (1 / 3) if r.uniform() < 0.5 else sc * r.uniform(0.5, 2)
        pts.append((order(nu), arg(sc)))
    # far beyond a small x: by the power series to 250, beyond it by the contour
    for nu in list(np.exp(r.uniform(math.log(20), math.log(250), 150))) + \
            list(np.exp(r.uniform(math.log(250), math.log(1e18), 300))):
        pts.append((order(nu), float(r.uniform(-6, 6))))
    # far beyond x >= 6
    for x in np.exp(r.uniform(math.log(6), math.log(1e3), 200)):
        pts.append((order(x * math.exp(r.uniform(math.log(2), math.log(1e4)))), arg(x)))
    # large x, up to the square of the order (where mpmath's expansions
    # for large x hold)
    for x in np.exp(r.uniform(math.log(1e10), math.log(1e15), 200)):
        pts.append((order(math.exp(r.uniform(math.log(1e5), math.log(math.sqrt(x))))), arg(x)))
    return pts


def chupts():
    r = rng(5)
    bs = list(r.uniform(-10, 10, 1800)) + list(r.integers(-10, 11, 600).astype(float))
    return [(float(a), float(b), float(x)) for a, b, x in
            zip(r.uniform(-10, 10, len(bs)), bs, np.exp(r.uniform(math.log(0.01), math.log(100), len(bs))))]


def cchupts():
    r = rng(6)
    n = 1800
    mod = np.exp(r.uniform(math.log(0.1), math.log(40), n))
    ang = r.uniform(-0.97 * math.pi, 0.97 * math.pi, n)
    return [(float(ar), float(ai), float(b), 0.0, float(m * math.cos(t)), float(m * math.sin(t)))
            for ar, ai, b, m, t in zip(r.uniform(-4, 4, n), r.uniform(-4, 4, n), r.uniform(-4, 4, n), mod, ang)]


def cchucbpts():
    r = rng(61)
    n = 3000
    mod = np.exp(r.uniform(math.log(0.1), math.log(40), n))
    ang = r.uniform(-0.97 * math.pi, 0.97 * math.pi, n)
    return [(float(ar), float(ai), float(br), float(bi), float(m * math.cos(t)), float(m * math.sin(t)))
            for ar, ai, br, bi, m, t in zip(*(r.uniform(-4, 4, n) for _ in range(4)), mod, ang)]


def ierfcpts():
    r = rng(7)
    ns = list(r.integers(1, 101, 1900)) + [-1] * 50 + [0] * 50
    return [(float(x), int(k)) for x, k in zip(r.uniform(0, 30, len(ns)), ns)]


def airypts():
    return [float(x) for x in rng(8).uniform(-100, 110, 2000)]


def polypts(pool, k, name):
    """The points of a polynomial's block, each with the size of its order
    and parameters on the range."""
    r = rng(20 + k)
    prs = POLYPARAMS.get(name, [()])
    count = 1500
    ns = r.integers(0, 61, count)
    pick = r.integers(0, len(prs), count)
    lo, hi = POLYS[name][1]
    xs = r.uniform(lo, hi, count)
    sizes = dict(pool.map(polysize, sorted({(name, int(n), prs[i]) for n, i in zip(ns, pick)})))
    return [(name, float(x), int(n), prs[i], sizes[(name, int(n), prs[i])]) for x, n, i in zip(xs, ns, pick)]


def gudpts(k, name):
    r = rng(40 + k)
    n = 1000
    rad = np.exp(r.uniform(math.log(1e-20), math.log(3), n))
    ang = r.uniform(-math.pi, math.pi, n)
    pts = []
    for m, t in zip(rad, ang):
        x, y = float(m * math.cos(t)), float(m * math.sin(t))
        if (name == "cguder" and abs(y) < 1.5) or (name == "caguder" and abs(x) < 1.5):
            pts.append((name, x, y))
    for m in np.exp(r.uniform(math.log(1e-20), math.log(1.5), 60)):
        pts += [(name, float(m), 0.0), (name, -float(m), 0.0), (name, 0.0, float(m)), (name, 0.0, -float(m))]
    pts.append((name, 0.0, 0.0))
    return pts


def pcfpts():
    r = rng(50)
    nus = list(r.uniform(-20, 20, 1200)) + list(r.integers(-20, 21, 300).astype(float))
    return [(float(z), float(nu)) for z, nu in zip(r.uniform(-30, 30, len(nus)), nus)]


def dawsonxrows(pool):
    # SciPy's Dawson integral as a second reference of the first
    import scipy.special as sc
    r = rng(51)
    xs = list(r.uniform(-40, 40, 1200)) + list(np.exp(r.uniform(math.log(1e-12), math.log(2.5), 300))) + [0.0]
    rows = parallel(pool, dawsonxrow, [float(x) for x in xs])
    for x, v in rows:
        if x != 0:
            assert abs(sc.dawsn(x) / x - v) <= 2e-14 * abs(v), x
    # the second value SciPy's
    return [(x, v, sc.dawsn(x) / x if x != 0 else 1.0) for x, v in rows]


def fermipts():
    r = rng(52)
    return [(float(x), float(s)) for x, s in zip(r.uniform(-40, 0, 1500), r.uniform(-0.9, 10, 1500))]


def main(names):
    """Makes the blocks named (every block when none is) and writes the
    table, keeping the other blocks as the file has them."""
    path = os.path.join(HERE, "sweep_ref.txt")
    kept = readblocks(path)
    pool = multiprocessing.Pool(3)
    # name, number of arguments, rows (made only when wanted)
    plan = [
        ("kelvin", 2, lambda: parallel(pool, kelvinrow, kelvinpts())),
        ("besselint", 1, lambda: parallel(pool, besselintrow, besselintpts())),
        ("besseli0int", 1, lambda: parallel(pool, besseli0row, besseli0pts())),
        ("angerweber", 2, lambda: parallel(pool, angerwebrow, angerwebpts())),
        ("awlarge", 2, lambda: parallel(pool, awlargerow, awlargepts())),
        ("chu", 3, lambda: parallel(pool, churow, chupts())),
        ("cchu", 6, lambda: parallel(pool, cchurow, cchupts())),
        ("cchucb", 6, lambda: parallel(pool, cchurow, cchucbpts())),
        ("ierfc", 2, lambda: parallel(pool, ierfcrow, ierfcpts())),
        ("airy", 1, lambda: parallel(pool, airyrow, airypts())),
    ]
    for k, name in enumerate(POLYS):
        plan.append((name, 2 + len(POLYPARAMS.get(name, [()])[0]),
                     lambda k=k, name=name: parallel(pool, polyrow, polypts(pool, k, name))))
    for k, name in enumerate(("cguder", "caguder")):
        plan.append((name, 2, lambda k=k, name=name: parallel(pool, gudrow, gudpts(k, name))))
    plan += [
        ("pcf", 2, lambda: parallel(pool, pcfrow, pcfpts())),
        ("dawsonx", 1, lambda: dawsonxrows(pool)),
        ("fermi", 2, lambda: parallel(pool, fermirow, fermipts())),
    ]
    unknown = set(names) - {p[0] for p in plan}
    if unknown:
        raise SystemExit("no block " + " ".join(sorted(unknown)))
    texts = {}
    for name, nargs, rows in plan:
        if names and name not in names:
            texts[name] = kept.get(name, "")
            continue
        buf = io.StringIO()
        blockwriter(buf)(name, nargs, rows())
        texts[name] = buf.getvalue()
        print("made", name, flush=True)
    with open(path, "w") as out:
        out.write("# The accuracy sweep (mpmath, 30 digits and more).\n# Made by mksweep.py; do not edit.\n")
        for name, _, _ in plan:
            out.write(texts[name])


if __name__ == "__main__":
    main(sys.argv[1:])
