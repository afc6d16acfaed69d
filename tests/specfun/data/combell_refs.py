#!/usr/bin/python3
"""Reference tables for the combinatorial functions, the elliptic integrals
and the Jacobi and theta functions (tests/specfun/combinat_test.cpp,
elliptic_test.cpp and jacobi_test.cpp).

Each line of an output file reads

    NAME arg1 arg2 ... = value

The arguments are written so that they read back as the same doubles. The
values of the combinatorial functions are exact: integers in full, exact
rationals rounded to 25 digits. All other values are computed by mpmath at 30
digits (40 and more inside) from its own routines, which share no code or
method with the ones tested: Carlson's integrals and Legendre's forms,
ellipfun for the Jacobi functions, jtheta for the theta functions, the
regularized incomplete beta function for the binomial distribution.

Run from this folder with /usr/bin/python3 (needs mpmath and sympy):
    /usr/bin/python3 combell_refs.py
"""
import math
from fractions import Fraction

import mpmath as mp
import sympy

mp.mp.dps = 40


def fmtarg(x):
    return repr(float(x))


def fmtval(v):
    if isinstance(v, int):
        return str(v)
    if isinstance(v, Fraction):
        v = mp.mpf(v.numerator) / v.denominator
    return mp.nstr(mp.mpf(v), 25, min_fixed=-5, max_fixed=25)


class Out:
    def __init__(self, path, header):
        self.f = open(path, "w")
        self.f.write("# " + header + "\n# Made by combell_refs.py; do not edit.\n")

    def row(self, name, args, value):
        self.f.write(name + " " + " ".join(fmtarg(a) for a in args) + " = " + fmtval(value) + "\n")

    def close(self):
        self.f.close()


# ------------------------------------------------------------ combinatorial
def stirling_tables(nmax):
    c = [[0] * (nmax + 1) for _ in range(nmax + 1)]  # unsigned first kind
    s = [[0] * (nmax + 1) for _ in range(nmax + 1)]
    c[0][0] = s[0][0] = 1
    for n in range(1, nmax + 1):
        for k in range(1, n + 1):
            c[n][k] = c[n - 1][k - 1] + (n - 1) * c[n - 1][k]
            s[n][k] = k * s[n - 1][k] + s[n - 1][k - 1]
    return c, s


def distinct_partitions(nmax):
    q = [0] * (nmax + 1)
    q[0] = 1
    for part in range(1, nmax + 1):
        for n in range(nmax, part - 1, -1):
            q[n] += q[n - part]
    return q


def binomcdf(k, n, p):
    """P(X <= k): the exact rational sum for n up to 200; beyond, the sum of
    the terms from k away from the mode (1 minus the upper tail from the mode
    on), each term from log-gamma at 40 digits, until the rest is below
    1e-35."""
    if k >= n:
        return mp.mpf(1)
    if k < 0:
        return mp.mpf(0)
    if n <= 200:
        pf = Fraction(p)
        return sum(math.comb(n, j) * pf**j * (1 - pf)**(n - j) for j in range(k + 1))
    p = mp.mpf(p)
    q = 1 - p
    lc = mp.loggamma(n + 1)
    upper = k >= mp.floor((n + 1) * p)
    j = k + 1 if upper else k
    t = mp.exp(lc - mp.loggamma(j + 1) - mp.loggamma(n - j + 1) + j * mp.log(p) + (n - j) * mp.log(q))
    s = mp.mpf(0)
    while t > s * mp.mpf(10) ** -35 and 0 <= j <= n:
        s += t
        if upper:
            t = t * (n - j) * p / ((j + 1) * q)
            j += 1
        else:
            t = t * j * q / ((n - j + 1) * p)
            j -= 1
    return 1 - s if upper else s


def combinat():
    o = Out("combinat_ref.txt", "combinatorial functions: exact integers and rationals, mpmath")
    for n in list(range(0, 171)) + [3.7, 10.5, 169.9]:
        o.row("FACT", [n], math.factorial(int(n)))
    for n in range(0, 61, 3):
        for k in range(0, n + 1):
            o.row("BINCOEF", [n, k], math.comb(n, k))
    for n, k in [(1000, 500), (1020, 510), (1030, 515), (2000, 1001), (1200, 1100), (5000, 1500), (10**6, 3),
                 (10**6, 999), (10**6, 1001), (3000, 2990)]:
        o.row("BINCOEF", [n, k], math.comb(n, k))
    for n, k in [(2.5, 2), (10.3, 4), (7.25, 7), (0.5, 0), (100.7, 30)]:
        v = Fraction(1)
        nf = Fraction(n)
        for i in range(k):
            v = v * (nf - i) / (i + 1)
        o.row("BINCOEF", [n, k], v)
    c, s = stirling_tables(320)
    for n in range(0, 41):
        for k in range(0, n + 1):
            o.row("STIRL1", [n, k], c[n][k])
            o.row("STIRL2", [n, k], s[n][k])
    for n, k in [(60, 30), (100, 50), (100, 3), (150, 75), (170, 2), (171, 2), (200, 197), (300, 290), (120, 119),
                 (230, 50)]:
        o.row("STIRL1", [n, k], c[n][k])
    for n, k in [(60, 30), (100, 50), (150, 75), (200, 3), (300, 290), (320, 160), (1000, 2), (1000, 998)]:
        if n <= 320:
            o.row("STIRL2", [n, k], s[n][k])
        else:
            o.row("STIRL2", [n, k], int(sympy.functions.combinatorial.numbers.stirling(n, k)))
    for n in range(0, 520):
        o.row("CATNUM", [n], math.comb(2 * n, n) // (n + 1))
    for n in range(0, 259):
        o.row("BERNUM", [n], mp.bernfrac(n)[0] / mp.mpf(mp.bernfrac(n)[1]))
    for n in range(0, 187):
        o.row("EULNUM", [n], abs(int(mp.eulernum(n, exact=True))))
    for n in range(0, 26):
        for x in [-1.5, -0.3, 0, 0.25, 0.5, 0.7, 1, 2.5]:
            o.row("BERPOL", [x, n], mp.bernpoly(n, x))
            o.row("EULPOL", [x, n], mp.eulerpoly(n, x))
    for n in list(range(0, 501)) + [1000, 5000, 20000, 50000, 79000]:
        o.row("PARTU", [n], int(sympy.npartitions(n)))
    q = distinct_partitions(20000)
    for n in list(range(0, 501)) + [1000, 5000, 20000]:
        o.row("PARTD", [n], q[n])
    for n in list(range(0, 41)) + [100, 1000, 10**6, 10**10]:
        o.row("HARNUM", [n], mp.harmonic(n))
    for n in [1, 3, 10, 50, 200, 1000, 1020, 1021, 2000, 10**4, 10**6, 10**9]:
        for p in [0.001, 0.1, 0.3, 0.5, 0.77, 0.999] if n < 10**9 else [0.001, 0.5]:
            mean, sd = n * p, math.sqrt(n * p * (1 - p))
            ks = sorted({min(n, max(0, math.floor(mean + c * sd))) for c in (-8, -3, -1, 0, 1, 3, 8)})
            for k in ks:
                o.row("BINOMF", [k, n, p], binomcdf(k, n, p))
    for x in [-3.5, -1e-300, 0.25, 1, 20, 300, 700]:
        o.row("COSECH", [x], 1 / mp.sinh(x))
        o.row("SECH", [x], 1 / mp.cosh(x))
        o.row("COTANH", [x], 1 / mp.tanh(x))
    o.close()


# ----------------------------------------------------------------- elliptic
def legendre_d(phi, m):
    """The integral of sin^2 t / Delta over [0, phi]."""
    if m == 0:
        return phi / 2 - mp.sin(2 * phi) / 4
    return (mp.ellipf(phi, m) - mp.ellipe(phi, m)) / m


def cel_ref(q, p, a, b):
    m = 1 - mp.mpf(q)
    n = 1 - mp.mpf(p)
    a, b = mp.mpf(a), mp.mpf(b)
    if n == 0:
        return a * mp.ellipk(m) + (b - a) * legendre_d(mp.pi / 2, m)
    bigA = -(b - a) / n
    bigB = a + (b - a) / n
    return mp.re(bigA * mp.ellipk(m) + bigB * mp.ellippi(n, m))


def elliptic():
    o = Out("elliptic_ref.txt", "elliptic integrals from mpmath at 30 digits")
    ms = [0, 1e-8, 0.1, 0.3, 0.5, 0.7, 0.9, 0.99, 0.999999, 1 - 2.0**-40]
    for m in ms:
        o.row("CEL1", [m], mp.ellipk(m))
        o.row("CEL2", [m], mp.ellipe(m))
        for p in [0.5, 2, -0.5, -3]:
            o.row("CEL3", [m, p], cel_ref(1 - m, p, 1, 1))
    for q in [1, 0.7, 0.5, 0.1, 1e-3, 1e-8]:
        for p in [1, 0.5, 3, -0.5, -2]:
            for a, b in [(1, 1), (1, 0.3), (0.2, 2)]:
                o.row("CEL", [q, p, a, b], cel_ref(q, p, a, b))
    for x in [0.1, 0.5, 1, 3, 30, 1e5, 1e10, 1e200]:
        for m in [0, 0.3, 0.5, 0.9, 0.999]:
            for a, b in [(1, 1), (1, 1 - m), (1, 0), (0, 1), (0.2, -1.5)]:
                phi = mp.atan(x)
                v = a * mp.ellipf(phi, m) + (b - a) * legendre_d(phi, m)
                o.row("EL2", [x, m, a, b], v)
    for phi in [-7, -2, -0.5, 0.3, 0.8, 1.5, 1.5707963267948966, 2, 4, 10, 100]:
        for q in [1, 0.7, 0.3, 0.01, 1e-6]:
            m = 1 - mp.mpf(q)
            o.row("LE1", [phi, q], mp.ellipf(phi, m))
            o.row("LE2", [phi, q], mp.ellipe(phi, m))
    for x in [0.3, 1, 5, -2]:
        for m in [0.1, 0.5, 0.9]:
            for p in [0.5, 1.5, 3]:
                o.row("EL3", [x, m, p], mp.ellippi(1 - mp.mpf(p), mp.atan(x), m))
    # large p, where the two terms of the plain form cancel
    for x in [0.3, 1, 1e10, 1e300, -2]:
        for m in [0, 0.5, 0.9]:
            for p in [40, 1e4, 1e12, 1e300]:
                o.row("EL3", [x, m, p], mp.ellippi(1 - mp.mpf(p), mp.atan(mp.mpf(x)), m))
    for phi in [0.3, 0.8, 1.5, 2.5, -4, 20]:
        for m in [0, 0.3, 0.8]:
            for n in [-0.5, 0.3, 2]:
                o.row("LE3", [phi, m, n], mp.ellippi(-mp.mpf(n), phi, m))
    # large characteristics, where the two terms of the plain form cancel
    for phi in [0.3, 1.5, 2.5, -4, 20]:
        for m in [0, 0.5, 0.9, -3]:
            for n in [30, 1e4, 1e12, 1e300]:
                o.row("LE3", [phi, m, n], mp.ellippi(-mp.mpf(n), phi, m))
    for phi in [0.3, 0.8, 1.5, 2.5, -4, 20]:
        for k in [0, 0.3, 0.6, 0.9, -0.7]:
            m = mp.mpf(k) ** 2
            z = mp.ellipe(phi, m) - mp.ellipe(m) / mp.ellipk(m) * mp.ellipf(phi, m)
            o.row("JZETA", [phi, k, 0], z)
            o.row("JZETA", [phi, k, 1], z)
    for alpha in [0.2, 0.7, 1.2, 1.5]:
        for phi in [0.3, 0.8, 1.5707963267948966, 2.5, -4]:
            m = mp.sin(alpha) ** 2
            mc = 1 - m
            bigk, bige = mp.ellipk(m), mp.ellipe(m)
            v = 2 / mp.pi * (bige * mp.ellipf(phi, mc) + bigk * mp.ellipe(phi, mc) - bigk * mp.ellipf(phi, mc))
            o.row("HLAMBDA0", [alpha, phi], v)
    rcargs = [(0, 0.25), (2.25, 2), (0, 1), (1, 1), (1e-20, 3), (5e10, 2), (0.5, 1e-10), (3, 1e8)]
    for x, y in rcargs:
        o.row("RC", [x, y], mp.elliprc(x, y))
    triples = [(1, 2, 0), (2, 3, 4), (0.5, 1, 1), (1e-10, 1, 2), (1, 1, 1), (1e10, 1, 0.5), (0, 1e-5, 3), (7, 0.01, 2)]
    for x, y, z in triples:
        o.row("RF", [x, y, z], mp.elliprf(x, y, z))
    for x, y, z in [(0, 2, 1), (2, 3, 4), (0.5, 1, 1), (1, 1e-8, 2), (1, 1, 1), (1e6, 2, 0.5), (0, 1, 1e-6)]:
        o.row("RD", [x, y, z], mp.elliprd(x, y, z))
    for x, y, z, p in [(0, 1, 2, 3), (2, 3, 4, 5), (1, 1, 1, 1), (0.5, 1, 2, 1e-6), (1, 2, 3, 100), (0, 1e-3, 1, 2),
                       (1e5, 1, 2, 3)]:
        o.row("RJ", [x, y, z, p], mp.elliprj(x, y, z, p))
    o.close()


# ------------------------------------------------------- Jacobi and theta
JFUN = ["SN", "CN", "DN", "AM", "CD", "SD", "ND", "DC", "NC", "SC", "NS", "DS", "CS"]


def jacobi_values(u, m):
    u, m = mp.mpf(u), mp.mpf(m)
    sn = mp.ellipfun("sn", u, m=m)
    cn = mp.ellipfun("cn", u, m=m)
    dn = mp.ellipfun("dn", u, m=m)
    # am on the branch nearest to pi u/(2K), from which it differs by less
    # than pi/2; checked against F(am | m) = u.
    lin = u if m == 0 else (mp.pi * u / (2 * mp.ellipk(m)) if m < 1 else 2 * mp.atan(mp.exp(u)) - mp.pi / 2)
    am0 = mp.atan2(sn, cn)
    am = am0 + 2 * mp.pi * mp.nint((lin - am0) / (2 * mp.pi))
    if m < 1:
        assert abs(mp.ellipf(am, m) - u) < mp.mpf(10) ** -25 * max(1, abs(u))
    inv = lambda v: mp.inf if v == 0 else 1 / v
    return {"SN": sn, "CN": cn, "DN": dn, "AM": am, "CD": cn / dn, "SD": sn / dn, "ND": 1 / dn, "DC": dn / cn,
            "NC": 1 / cn, "SC": sn / cn, "NS": inv(sn), "DS": dn * inv(sn), "CS": cn * inv(sn)}


def neville(u, m):
    u, m = mp.mpf(u), mp.mpf(m)
    bigk, bigkp = mp.ellipk(m), mp.ellipk(1 - m)
    q = mp.exp(-mp.pi * bigkp / bigk)
    v = mp.pi * u / (2 * bigk)
    k, kp = mp.sqrt(m), mp.sqrt(1 - m)
    return {"THETAS": mp.sqrt(mp.pi / (2 * k * kp * bigk)) * mp.jtheta(1, v, q),
            "THETAC": mp.sqrt(mp.pi / (2 * k * bigk)) * mp.jtheta(2, v, q),
            "THETAD": mp.sqrt(mp.pi / (2 * bigk)) * mp.jtheta(3, v, q),
            "THETAN": mp.sqrt(mp.pi / (2 * kp * bigk)) * mp.jtheta(4, v, q)}


def jacobi():
    o = Out("jacobi_ref.txt", "Jacobi elliptic and theta functions from mpmath at 30 digits")
    for m in [1e-9, 0.1, 0.5, 0.9, 0.999, 0.999999]:
        for u in [-12.5, -3, -0.7, 1e-120, 1e-8, 0.3, 0.7, 2, 5, 20]:
            vals = jacobi_values(u, m)
            for f in JFUN:
                if vals[f] != mp.inf:
                    o.row("JACOBI" + f, [u, m], vals[f])
    for m in [1e-6, 0.1, 0.5, 0.9, 0.99]:
        q = mp.exp(-mp.pi * mp.ellipk(1 - mp.mpf(m)) / mp.ellipk(m))
        for x in [0, 0.3, 1, 2.5, -4]:
            for n in range(1, 5):
                o.row("THETA%d" % n, [x, m], mp.jtheta(n, x, q))
            for name, v in neville(x, m).items():
                o.row(name, [x, m], v)
    o.close()


if __name__ == "__main__":
    combinat()
    elliptic()
    jacobi()
