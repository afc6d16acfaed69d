#!/usr/bin/python3
"""Reference tables at the ends of the range of the special functions: the
Airy functions far left, where their phase 2/3 |x|^1.5 runs to 1e30 and
beyond, the signs of the Bernoulli numbers whose values lie beyond the
doubles, Tricomi's U with large parameters, the beta function of a large
argument, the Legendre elliptic integrals of amplitudes beyond 2^53, and the
values beyond the doubles (or next to them) that the overflow table of
tests/complex/overflow_test.cpp names with their signs.

Writes endsref.txt beside this script in the block format of refblock.py.
mpmath works at 80 digits: the phase at x = -1e20 needs 30 digits before the
point and 16 after. Run from this folder with Debian's python3-mpmath:
    /usr/bin/python3 mkends.py
"""
import math
import os
import random

import mpmath as mp
from refblock import blockwriter

mp.mp.dps = 80
rng = random.Random(20261217)
HERE = os.path.dirname(os.path.abspath(__file__))
out = open(os.path.join(HERE, "endsref.txt"), "w")
out.write("# Special functions at the ends of their range (mpmath, 80 digits).\n")
out.write("# Made by mkends.py; do not edit.\n")
block = blockwriter(out)

# Ai, Bi, Ai', Bi' of x from -1e3 to -1e20, with the moduli
# M = sqrt(Ai^2 + Bi^2) and N = sqrt(Ai'^2 + Bi'^2) and the phase
# c = 2/3 |x|^1.5 that set the tolerances.
xs = [-1e13, -1e20, -1e3, -1e9, -98765.4321e10]
xs += [-math.exp(rng.uniform(math.log(1e3), math.log(1e20))) for _ in range(40)]
rows = []
for x in xs:
    X = mp.mpf(x)
    ai, bi, dai, dbi = mp.airyai(X), mp.airybi(X), mp.airyai(X, 1), mp.airybi(X, 1)
    rows.append((x, ai, bi, dai, dbi, mp.sqrt(ai ** 2 + bi ** 2), mp.sqrt(dai ** 2 + dbi ** 2),
                 2 * abs(X) ** 1.5 / 3))
out.write("# x, Ai, Bi, Ai', Bi', M, N, c\n")
block("airy_far", 1, rows)

# The sign of B_n (n even) beyond n = 1000, where |B_n| exceeds the doubles.
rows = [(n, mp.sign(mp.bernoulli(n))) for n in [1002, 1004, 1006, 1008, 1500, 2000, 4002, 10000]]
out.write("# n, the sign of B_n\n")
block("bernum_sign", 1, rows)

# U(a, b, x) of real parameters with a > 0 and 1 + a - b > 0, |b| to 300.
rows = [(0.5, -250.0, 2.0), (0.5, -170.0, 2.0), (1.5, -100.0, 0.5), (2.25, -300.0, 5.0), (0.75, -40.0, 1.0)]
for _ in range(20):
    a = rng.uniform(0.1, 10)
    b = -math.exp(rng.uniform(math.log(20), math.log(300)))
    x = math.exp(rng.uniform(math.log(0.1), math.log(10)))
    rows.append((a, b, x))
out.write("# a, b, x, U(a, b, x)\n")
block("chu_large", 3, [(a, b, x, mp.hyperu(a, b, x)) for (a, b, x) in rows])

# B(a, b) with one argument or both large.
rows = [(0.5, 1e18), (0.5, 1e15), (1e-5, 1e10), (3.0, 1e3), (50.0, 1e6), (200.0, 300.0), (1e15, 0.5), (12.5, 1e12)]
for _ in range(30):
    rows.append((10 ** rng.uniform(-3, 3), 10 ** rng.uniform(2, 18)))
out.write("# a, b, B(a, b)\n")
block("beta_large", 2, [(a, b, mp.beta(a, b)) for a, b in rows])

# F(phi | m), E(phi | m) and Pi(-n; phi | m) (LE3's sign of n) of amplitudes
# from 2^53 to 1e300, m = 1 - q.
rows = [(1e16, 0.5, 0.3), (1e17, 0.5, 0.3), (-1e300, 0.5, 0.3)]
for _ in range(20):
    rows.append((rng.choice([-1, 1]) * 10 ** rng.uniform(15.96, 300), rng.uniform(0.01, 0.99), rng.uniform(-0.9, 2)))
out.write("# phi, m, n, F(phi | m), E(phi | m), Pi(-n; phi | m)\n")
block("le_large", 3, [(p, m, n, mp.ellipf(p, m), mp.ellipe(p, m), mp.ellippi(-n, p, m)) for p, m, n in rows])

# I_(alpha+k)(x), k = 0, 1, ..., n - 1, of the sequences of besi (x, alpha,
# n, k, then the value).
rows = []
for x, alpha, n in [(1.0, 0.0, 200), (1.0, 0.5, 149), (10.0, 0.3, 300), (0.01, 0.0, 80)]:
    for k in range(n):
        rows.append((x, alpha, n, k, mp.besseli(alpha + k, x)))
out.write("# x, alpha, n, k, I_(alpha + k)(x)\n")
block("besi_seq", 4, rows)

# j_n(x) and i_n(x), spherical, at small x (x, n, j_n, i_n).
rows = []
for x in [0.001, 1e-10, 0.5, 1e-100, 0.03]:
    for n in [2, 3, 10, 40, 100]:
        X = mp.mpf(x)
        rows.append((x, n, mp.sqrt(mp.pi / (2 * X)) * mp.besselj(n + 0.5, X),
                     mp.sqrt(mp.pi / (2 * X)) * mp.besseli(n + 0.5, X)))
out.write("# x, n, j_n(x), i_n(x)\n")
block("spherical_small", 2, rows)

# The values of the overflow table: each beyond the doubles (its sign) or
# the finite value next to it.
def struveh(n, x):
    return mp.struveh(n, x)


def jacobisum(n, a, b, x):
    """P_n^(a,b)(x) by its explicit sum, at 3000 digits (parameters of 1e200)."""
    with mp.workdps(3000):
        a, b, x = mp.mpf(a), mp.mpf(b), mp.mpf(x)
        return +mp.fsum(mp.binomial(n + a, n - k) * mp.binomial(n + b, k) * ((x - 1) / 2) ** k *
                        ((x + 1) / 2) ** (n - k) for k in range(n + 1))


def aleg(x, l, m):
    """P_l^m(x) with the phase (-1)^m, by its recurrences in exact steps."""
    x = mp.mpf(x)
    pmm = (-1) ** m * mp.fac2(2 * m - 1) * mp.sqrt(1 - x * x) ** m
    if l == m:
        return pmm
    p1 = x * (2 * m + 1) * pmm
    for ll in range(m + 2, l + 1):
        pmm, p1 = p1, (x * (2 * ll - 1) * p1 - (ll + m - 1) * pmm) / (ll - m)
    return p1


rows = [
    ("CHEBYSHEV1", mp.chebyt(600, 2)), ("CHEBYSHEV1m", mp.chebyt(601, -2)), ("CHEBYSHEV2", mp.chebyu(600, 2)),
    ("LEGENDRE", mp.legendre(1000, 2)), ("HERMITE1", mp.hermite(300, 2)), ("GEGENP", mp.gegenbauer(600, 1, 2)),
    ("JACOBI1", mp.jacobi(600, 1, 1, 2)), ("KEI", mp.kei(2, mp.mpf(1e-160))), ("KER", mp.ker(20, mp.mpf(1e-15))),
    ("KERm", mp.ker(-20, mp.mpf(1e-15))), ("KEI20", mp.kei(20, mp.mpf(1e-15))),
    ("STRUVEH", struveh(-3, mp.mpf(1e-200))), ("STRUVEHm", struveh(-3, mp.mpf(-1e-200))),
    ("STRUVEL", mp.struvel(-3, mp.mpf(1e-200))), ("STRUVEL4", mp.struvel(-4, mp.mpf(1e-200))),
    # H'_n = H_(n-1) - (n/x) H_n, L'_n = L_(n-1) - (n/x) L_n
    ("STRUVED", struveh(-4, mp.mpf(1e-200)) + 3 / mp.mpf(1e-200) * struveh(-3, mp.mpf(1e-200))),
    ("STRUVELD", mp.struvel(-4, mp.mpf(1e-200)) + 3 / mp.mpf(1e-200) * mp.struvel(-3, mp.mpf(1e-200))),
    ("RFACT", mp.rf(10, 400)), ("BERNUM", mp.bernoulli(1004)),
    ("ALEG", aleg(0.5, 300, 200)), ("ALEGm", aleg(-0.5, 301, 200)),
    ("JACOBI1p", jacobisum(3, 1e200, 1, 2)), ("JACOBI1pp", jacobisum(20, 1e120, 1e120, 0.5)),
    ("BESSY", mp.bessely(300, mp.mpf(1e-200))), ("BESSYh", mp.bessely(300.5, mp.mpf(1e-200))),
]
out.write("# name, value (the sign is what the table reads beyond the doubles)\n")
out.write("@overflow_values 0\n")
for name, v in rows:
    out.write("%s %s\n" % (name, mp.nstr(v, 20, strip_zeros=False)))
out.close()

# ---- JGAMMA of large shapes, M/Gamma(b) at non-positive integers b beyond
# 32767, and sin(pi x), cos(pi x) next to the integers: blocks after the
# overflow values, with the overflow values of these built-ins.
out = open(os.path.join(HERE, "endsref.txt"), "a")
block = blockwriter(out)


def jgamma(x, a):
    """The integral of t^(a-1) e^-t ln t over (0, x], split at 1 and at the peak a - 1."""
    x, a = mp.mpf(x), mp.mpf(a)
    pts = sorted(set([mp.mpf(0), mp.mpf(1), min(x, max(a - 1, mp.mpf(1))), x]))
    pts = [p for p in pts if p <= x]
    return mp.quad(lambda t: t ** (a - 1) * mp.exp(-t) * mp.log(t), pts)


def chmneg(a, n, z):
    """M(a, -n, z)/Gamma(-n) = (a)_(n+1) z^(n+1) M(a + n + 1, n + 2, z)/(n + 1)!."""
    a, z = mp.mpmathify(a), mp.mpmathify(z)
    return mp.rf(a, n + 1) * z ** (n + 1) / mp.factorial(n + 1) * mp.hyp1f1(a + n + 1, n + 2, z)


def whitwder(k, m, z):
    """W'_k,m(z) = (1/2 - k/z) W_k,m(z) - W_(k+1),m(z)/z (DLMF 13.15.23)."""
    return (mp.mpf(1) / 2 - k / z) * mp.whitw(k, m, z) - mp.whitw(k + 1, m, z) / z


rows = [(300.0, 140.0), (150.0, 150.0), (100.0, 140.0), (300.0, 100.0), (250.0, 170.0), (300.0, 180.0), (50.0, 1.0),
        (0.5, 120.0), (120.0, 300.0)]
out.write("# x, a, JGAMMA(x, a)\n")
block("jgamma_large", 2, [(x, a, jgamma(x, a)) for x, a in rows])

rows = [(1.0, 0.0, 40000, 1.0, 0.0), (1.0, 0.5, 40000, 1.0, 0.0), (2.5, 0.0, 32767, 1.0, 0.0),
        (-0.5, 1.5, 50000, 0.8, 0.6), (3.0, 0.0, 100000, 1.0, 0.0), (1.0, 0.0, 200, 1.0, 0.0),
        (2.5, 0.0, 32767, 0.75, 0.0)]
out.write("# Re a, Im a, n, Re z, Im z, Re and Im of M(a, -n, z)/Gamma(-n)\n")
block("chm_negint", 5, [(ar, ai, n, zr, zi, mp.re(v), mp.im(v))
                        for ar, ai, n, zr, zi in rows for v in [chmneg(mp.mpc(ar, ai), n, mp.mpc(zr, zi))]])

xs = [7 + 1e-12, 7 - 1e-12, -3 + 1e-9, 1 + 2 ** -40, 0.5 + 1e-13, 12345.000001, 2.5, -1e-300, 1e15 + 1, 4.0]
out.write("# x, sin(pi x), cos(pi x)\n")
block("sincospi", 1, [(x, mp.sinpi(mp.mpf(x)), mp.cospi(mp.mpf(x))) for x in xs])

rows = [("JGAMMA", jgamma(300, 200)),
        ("CHMc_re", mp.re(chmneg(mp.mpc(1, 0.5), 40000, mp.mpc(1.5, 0.2)))),
        ("CHMc_im", mp.im(chmneg(mp.mpc(1, 0.5), 40000, mp.mpc(1.5, 0.2)))),
        ("BER", mp.ber(0, 1200)), ("BEIm", mp.bei(1, -1200)), ("EXPINT", mp.ei(800)),
        ("SINHINTm", mp.shi(-800)), ("COSHINT", mp.chi(800)),
        ("BESSJh", mp.besselj(-300.5, mp.mpf(1e-300))), ("BESSJhm", mp.besselj(-301.5, mp.mpf(1e-300))),
        ("CHU", mp.hyperu(-300, 1, 1e5)), ("WHITM", mp.whitm(1, 1, 2000)),
        ("WHITMDER", mp.diff(lambda z: mp.whitm(1, 1, z), 2000)),
        ("STRUVEL1000", mp.struvel(0, 1000)), ("STRUVEHi", mp.im(mp.struveh(0, mp.mpc(0, 1000)))),
        ("BESSKc_re", mp.re(mp.besselk(5.5, mp.mpc(1e-300, 1e-300)))),
        ("BESSKc_im", mp.im(mp.besselk(5.5, mp.mpc(1e-300, 1e-300)))),
        ("WHITWDER", whitwder(1, 1, mp.mpf(1e-300))),
        ("BESSIr", mp.besseli(3, 800)), ("BESSJi", mp.im(mp.besselj(3, mp.mpc(0, 800)))),
        ("EULPOL", mp.eulerpoly(200, 1000)), ("EULPOLm", mp.eulerpoly(201, -1000)),
        ("CHUb", mp.hyperu(0.5, 3, mp.mpf(1e-300))),
        ("EULPOLh", mp.eulerpoly(40000, mp.mpf(0.5))), ("EULPOL0", mp.eulerpoly(40001, 0)),
        ("EULPOL03", mp.eulerpoly(300, mp.mpf(0.3))), ("BERPOL1", mp.bernpoly(40000, 1))]
out.write("# name, value (more overflow values)\n")
out.write("@overflow_values2 0\n")
for name, v in rows:
    out.write("%s %s\n" % (name, mp.nstr(v, 20, strip_zeros=False)))

# Values inside the doubles whose factors lie beyond them: statement, value.
rows = [("CHM(2.5, 3, -800)", mp.hyp1f1(2.5, 3, -800)), ("CHM(0.5, 3, -710)", mp.hyp1f1(0.5, 3, -710)),
        ("WHITM(1, 1, 800)", mp.whitm(1, 1, 800)),
        ("WHITMDER(1, 1, 800)", mp.diff(lambda z: mp.whitm(1, 1, z), 800)),
        ("BER(1000, 0)", mp.ber(0, 1000)), ("BEID(1000, 1)", mp.diff(lambda x: mp.bei(1, x), 1000)),
        ("EXPINT(700)", mp.ei(700)), ("CHU(-61.5, 1, 1E5)", mp.hyperu(-61.5, 1, 1e5)),
        ("STRUVEL(705, 0)", mp.struvel(0, 705)), ("STRUVEL(-701, 3)", mp.struvel(3, -701)),
        ("WHITW(1, 1, 1E-300)", mp.whitw(1, 1, mp.mpf(1e-300))), ("CHU(-1.5, -1, 1E-300)", mp.hyperu(-1.5, -1, mp.mpf(1e-300))),
        ("WHITWDER(1, 1, 1E-100)", whitwder(1, 1, mp.mpf(1e-100))),
        ("EULPOL(-300, 121)", mp.eulerpoly(121, -300)),
        ("EULPOL(10, 120)", mp.eulerpoly(120, 10)), ("BERPOL(10, 120)", mp.bernpoly(120, 10)),
        ("CHU(2, 2, 1E-300)", mp.hyperu(2, 2, mp.mpf(1e-300))), ("CHU(1, 1.5, 1E-100)", mp.hyperu(1, 1.5, mp.mpf(1e-100))),
        ("CHUDER(1, 1, 1E-300)", -mp.hyperu(2, 2, mp.mpf(1e-300)))]
out.write("# statement; value\n")
out.write("@finite_values 0\n")
for call, v in rows:
    out.write("%s; %s\n" % (call, mp.nstr(v, 20, strip_zeros=False)))
out.close()

out = open(os.path.join(HERE, "endsref.txt"), "a")
block = blockwriter(out)

# EULPOL of degrees above 25 (the Fourier series and the shifts, or the
# expansion about 1/2): x, n, E_n(x) and the scale 4 n!/pi^(n+1) + |x|^n of
# its evaluation, for x on a grid of [-50, 50], next to 0, 1/2 and 1, and on
# each side of the real zeros; the rows whose scale lies within the doubles.
def eulscale(x, n):
    return 4 * mp.factorial(n) / mp.pi ** (n + 1) + abs(mp.mpf(x)) ** n

rows = []
rnd = random.Random(89)
for n in [26, 27, 30, 41, 60, 99, 120, 150, 171]:
    xs = [rnd.uniform(-50, 50) for _ in range(40)] + [rnd.uniform(-3, 4) for _ in range(20)]
    xs += [0.0, 0.5, 1.0, 1e-20, -1e-20, 0.5 + 2**-40, 1 - 2**-45, -0.5, 2.0, -3.0, 7.25]
    # the zeros: sign changes on a grid, refined, then the doubles around them
    f = lambda t: mp.eulerpoly(n, t)
    grid = [mp.mpf(i) / 8 for i in range(-8 * 12, 8 * 13)]
    for a, b in zip(grid, grid[1:]):
        if mp.sign(f(a)) * mp.sign(f(b)) < 0:
            z = float(mp.findroot(f, (a, b), solver="illinois", verify=False))
            xs += [z, math.nextafter(z, math.inf), z * (1 + 1e-9), z - 1e-6]
    for x in xs:
        s = eulscale(x, n)
        if s < mp.mpf("1e300"):
            rows.append((x, n, mp.eulerpoly(n, mp.mpf(x)), s))
block("eulpol_big", 2, rows)

# BERPOL of degrees above 25 likewise: x, n, B_n(x) and the scale
# 2 n!/(2 pi)^n + |x|^n + n |x|^(n-1).
rows = []
for n in [26, 27, 30, 41, 60, 99, 120, 150, 171]:
    xs = [rnd.uniform(-50, 50) for _ in range(40)] + [rnd.uniform(-3, 4) for _ in range(20)]
    xs += [0.0, 0.5, 1.0, 1e-20, -1e-20, 0.5 + 2**-40, 1 - 2**-45, 0.25, -0.5, 2.0, -3.0, 7.25]
    f = lambda t: mp.bernpoly(n, t)
    grid = [mp.mpf(i) / 8 for i in range(-8 * 12, 8 * 13)]
    for a, b in zip(grid, grid[1:]):
        if mp.sign(f(a)) * mp.sign(f(b)) < 0:
            z = float(mp.findroot(f, (a, b), solver="illinois", verify=False))
            xs += [z, math.nextafter(z, math.inf), z * (1 + 1e-9), z - 1e-6]
    for x in xs:
        X = abs(mp.mpf(x))
        sc = 2 * mp.factorial(n) / (2 * mp.pi) ** n + X ** n + n * X ** (n - 1)
        if sc < mp.mpf("1e300"):
            rows.append((x, n, mp.bernpoly(n, mp.mpf(x)), sc))
block("berpol_big", 2, rows)

# EULPOL and BERPOL of degrees up to 25 far from 1/2, |x| from 1e15 to
# 1e100: x, n, E_n(x), B_n(x) (exact, from the rational x), a value beyond
# the doubles written as it is (it reads back as infinite).
rows = []
for n in [0, 1, 2, 3, 4, 5, 7, 10, 16, 25]:
    for k in [15, 16, 20, 30, 45, 60, 61, 75, 100]:
        for sg in [1, -1]:
            x = sg * float(mp.mpf(rnd.uniform(1, 10)) * mp.mpf(10) ** k)
            X = mp.mpf(x)
            rows.append((x, n, mp.eulerpoly(n, X), mp.bernpoly(n, X)))
block("polfar", 2, rows)

# F(phi | m), E(phi | m) and the Jacobi zeta function Z(phi, k), k^2 = m, of
# amplitudes from 1e6 to 2^53, where the reduction by multiples of pi takes
# pi to its 32 digits: phi, m, F, E, Z.
rows = [(1e12, 0.25), (1e15, 0.25), (1e12 + 1, 0.25), (9e15, 0.25)]
for _ in range(30):
    rows.append((rnd.choice([-1, 1]) * 10 ** rnd.uniform(6, 15.95), rnd.uniform(0.01, 0.99)))
def jzeta(p, m):
    return mp.ellipe(p, m) - mp.ellipe(m) / mp.ellipk(m) * mp.ellipf(p, m)
block("amp_mid", 2, [(p, m, mp.ellipf(p, m), mp.ellipe(p, m), jzeta(mp.mpf(p), mp.mpf(m))) for p, m in rows])
out.close()
