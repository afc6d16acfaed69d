#!/usr/bin/python3
"""Coefficient tables of the special functions.

Writes one file NAME.inc per table into this folder: the coefficients as
C++ double literals, one per line, in the order the routine reads them (its
header says which). The .cpp files include them inside their array
initialisers.

- Chebyshev series (csevl layout: the first coefficient counts half) are the
  expansion coefficients of the stated function, computed by the discrete
  cosine sum over 200 Chebyshev nodes at 60 digits (aliasing far below 1e-30).
- Rational and polynomial approximations are minimax approximations in
  relative error on the stated interval, found by the Remez exchange
  algorithm at 60 digits; the achieved error is printed.

Each table is checked against the values quoted for it in our design notes
(first and last coefficients): Chebyshev coefficients to the last digit
quoted; minimax coefficients only to a few digits, since a minimax fit of
these degrees is nearly degenerate and other near-optimal sets differ from
the fifth or sixth digit on while reaching the same error.

Run with Debian's python3-mpmath:  /usr/bin/python3 mkcoefs.py
"""
import os

import mpmath as mp

mp.mp.dps = 60
HERE = os.path.dirname(os.path.abspath(__file__))
HALF = mp.mpf(1) / 2


def E1(x):
    """E1(x); for x < 0 the principal value -Ei(-x)."""
    return mp.e1(x) if x > 0 else -mp.ei(-x)


def cheb(f, n, nodes=200):
    """First n Chebyshev coefficients of f on [-1, 1] (first counts half)."""
    th = [mp.pi * (j + HALF) / nodes for j in range(nodes)]
    fv = [f(mp.cos(t)) for t in th]
    return [2 * mp.fsum(fv[j] * mp.cos(k * th[j]) for j in range(nodes)) / nodes for k in range(n)]


def polyval(c, x):
    r = mp.mpf(0)
    for a in reversed(c):
        r = r * x + a
    return r


def remez(f, a, b, m, n, ngrid=None, iters=60):
    """Minimax P/Q (degrees m, n) to f on [a, b] in relative error.
    Returns (p, q, err), coefficients lowest power first in x, q[0] = 1 in
    the scaled variable (callers normalise as they need)."""
    a, b = mp.mpf(a), mp.mpf(b)
    N = m + n + 2
    ngrid = ngrid or 40 * N
    c0, h = (a + b) / 2, (b - a) / 2
    F = lambda u: f(c0 + h * u)
    us = [-mp.cos(mp.pi * i / (N - 1)) for i in range(N)]
    grid = [-mp.cos(mp.pi * i / (ngrid - 1)) for i in range(ngrid)]
    fgrid = [F(u) for u in grid]
    best = None
    for _ in range(iters):
        fs = [F(u) for u in us]
        qprev = [mp.mpf(1)] * N
        E = mp.mpf(0)
        for _ in range(40):
            A = mp.matrix(N, N)
            rhs = mp.matrix(N, 1)
            for i, u in enumerate(us):
                for j in range(m + 1):
                    A[i, j] = u ** j
                for j in range(1, n + 1):
                    A[i, m + j] = -fs[i] * u ** j
                A[i, N - 1] = -((-1) ** i) * abs(fs[i]) * qprev[i]
                rhs[i] = fs[i]
            sol = mp.lu_solve(A, rhs)
            p = [sol[j] for j in range(m + 1)]
            q = [mp.mpf(1)] + [sol[m + 1 + j] for j in range(n)]
            qprev = [polyval(q, u) for u in us]
            done = abs(sol[N - 1] - E) <= abs(sol[N - 1]) * mp.mpf(10) ** -20
            E = sol[N - 1]
            if done:
                break

        def err(u, fu=None):
            fu = F(u) if fu is None else fu
            return (fu - polyval(p, u) / polyval(q, u)) / abs(fu)

        eg = [err(u, fu) for u, fu in zip(grid, fgrid)]
        runs, cur = [], [0]
        for k in range(1, ngrid):
            if (eg[k] >= 0) == (eg[cur[0]] >= 0):
                cur.append(k)
            else:
                runs.append(cur)
                cur = [k]
        runs.append(cur)
        ext = []
        gr = (mp.sqrt(5) - 1) / 2
        for r in runs:
            k = max(r, key=lambda k: abs(eg[k]))
            lo, hi = grid[max(k - 1, 0)], grid[min(k + 1, ngrid - 1)]
            s = 1 if eg[k] >= 0 else -1
            x1, x2 = hi - gr * (hi - lo), lo + gr * (hi - lo)
            f1, f2 = -s * err(x1), -s * err(x2)
            for _ in range(60):
                if f1 < f2:
                    hi, x2, f2 = x2, x1, f1
                    x1 = hi - gr * (hi - lo)
                    f1 = -s * err(x1)
                else:
                    lo, x1, f1 = x1, x2, f2
                    x2 = lo + gr * (hi - lo)
                    f2 = -s * err(x2)
            xm = (x1 + x2) / 2
            ext.append(max([(xm, err(xm)), (grid[k], eg[k])], key=lambda c: abs(c[1])))
        while len(ext) > N:
            ext.pop(0 if abs(ext[0][1]) < abs(ext[-1][1]) else -1)
        hi_e = max(abs(e) for _, e in ext)
        lo_e = min(abs(e) for _, e in ext)
        if best is None or hi_e < best[2]:
            best = (p, q, hi_e)
        if len(ext) < N:
            raise RuntimeError("Remez: too few alternations")
        us = [u for u, _ in ext]
        if hi_e <= lo_e * (1 + mp.mpf("1e-6")):
            break
    p, q, e = best
    for u in grid:
        if polyval(q, u) <= 0:
            raise RuntimeError("Remez: denominator vanishes")

    def expand(c):
        out = [mp.mpf(0)] * len(c)
        for j, cj in enumerate(c):
            for k in range(j + 1):
                out[k] += cj * mp.binomial(j, k) * (-c0) ** (j - k) / h ** j
        return out

    return expand(p), expand(q), e


def rational(f, a, b, m, n, **kw):
    """P/Q with Q monic (leading coefficient 1), lowest power first."""
    p, q, e = remez(f, a, b, m, n, **kw)
    lead = q[-1]
    return [c / lead for c in p], [c / lead for c in q], e


def poly(f, a, b, m, **kw):
    p, _, e = remez(f, a, b, m, 0, **kw)
    return p, e


failures = []


def check(name, got, want, rel):
    """Each computed coefficient within rel (relative) of its quoted value."""
    for g, w in zip(got, want):
        w = mp.mpf(w)
        if abs(g - w) > rel * abs(w):
            failures.append("%s: computed %s, quoted %s" % (name, mp.nstr(g, 17), mp.nstr(w, 17)))


def check_digits(name, got, quoted):
    """Each quoted value (a string) must agree with the computed coefficient
    to within two units of its last quoted digit (the quoted values are
    rounded to 16 or 17 digits, then printed as doubles). A quoted value of
    None is known to be a slip and is not compared."""
    for g, s in zip(got, quoted):
        if s is None:
            continue
        mant = s.lstrip("-").split("e")[0]
        exp = int(s.split("e")[1]) if "e" in s else 0
        decimals = len(mant.split(".")[1]) if "." in mant else 0
        unit = mp.mpf(10) ** (exp - decimals)
        if abs(g - mp.mpf(s)) > 2 * unit:
            failures.append("%s: computed %s, quoted %s" % (name, mp.nstr(g, 20), s))


def write(name, coefs, what):
    with open(os.path.join(HERE, name + ".inc"), "w") as f:
        f.write("// %s\n// Made by mkcoefs.py; do not edit.\n" % what)
        for c in coefs:
            f.write("%s,\n" % repr(float(c)))


# ---- Chebyshev series of the gamma family and the exponential integrals ----

gcs = cheb(lambda t: mp.gamma(1 + (t + 1) / 2) - mp.mpf("0.9375"), 23)
# The second coefficient is quoted as 0.004415381324840007; the coefficient
# is 0.0044153813248410068 (a slip of one digit: ...841007). With the quoted
# value gamma(1+y) would be off by 1e-15; we keep the computed one.
assert abs(gcs[1] - mp.mpf("0.004415381324841007")) < mp.mpf("1e-18")
check_digits("gcs", gcs, ["0.00857119559098933", None, "0.05685043681599363"])
write("gcs", gcs, "gamma(1+y) - 0.9375, 0 <= y <= 1, in 2y-1; 23 terms")


def lgmc(x):
    return x * (mp.loggamma(x) - ((x - HALF) * mp.log(x) - x + mp.log(mp.sqrt(2 * mp.pi))))


algmcs = cheb(lambda t: lgmc(10 / mp.sqrt((t + 1) / 2)), 6)
check_digits("algmcs", algmcs, ["0.166638948045186", "-1.38494817606e-05", "9.8108256e-09"])
write("algmcs", algmcs, "x times the Stirling correction of log gamma, x >= 10, in 2(10/x)^2-1; 6 terms")

xe = lambda x: x * mp.exp(x) * E1(x) - 1
ae11cs = cheb(lambda t: xe(20 / (t - 1)), 39)
ae12cs = cheb(lambda t: xe(40 / (3 * t - 7)), 25)
e11cs = cheb(lambda t: (lambda x: E1(x) + mp.log(-x))((3 * t - 5) / 2), 19)
e12cs = cheb(lambda x: (E1(x) + mp.log(abs(x)) if x != 0 else -mp.euler) + mp.mpf("0.6875") - x, 16)
ae13cs = cheb(lambda t: xe(8 / (3 * t + 5)), 25)
ae14cs = cheb(lambda t: xe(8 / (t + 1)), 26)
check_digits("ae11cs", ae11cs, ["0.12150323971606579", "-0.06508877851355015", "0.00489765135745967"])
check_digits("ae12cs", ae12cs, ["0.5824174951347267", "-0.15834885090578274", "-0.006764275590323141"])
check_digits("e11cs", e11cs, ["-16.113461655571495", "7.79407277874268", "-1.955405818863142"])
check_digits("e12cs", e12cs, ["-0.037390214792202794", "0.042723986062209576", "-0.13031820798497004"])
check_digits("ae13cs", ae13cs, ["-0.6057732466406035", "-0.1125352434836609", "0.013432266247902778"])
check_digits("ae14cs", ae14cs, ["-0.1892918000753017", "-0.08648117855259871", "0.00722410154374659"])
write("ae11cs", ae11cs, "x e^x E1(x) - 1, x <= -10, in 20/x+1; 39 terms")
write("ae12cs", ae12cs, "x e^x E1(x) - 1, -10 < x <= -4, in (40/x+7)/3; 25 terms")
write("e11cs", e11cs, "E1(x) + ln|x|, -4 < x <= -1, in (2x+5)/3; 19 terms")
write("e12cs", e12cs, "E1(x) + ln|x| + 0.6875 - x, -1 < x <= 1, in x; 16 terms")
write("ae13cs", ae13cs, "x e^x E1(x) - 1, 1 < x <= 4, in (8/x-5)/3; 25 terms")
write("ae14cs", ae14cs, "x e^x E1(x) - 1, x > 4, in 8/x-1; 26 terms")

psics = cheb(lambda t: mp.digamma(1 + (t + 1) / 2), 23)
write("psics", psics, "psi(1+y), 0 <= y <= 1, in 2y-1; 23 terms")
apsics = cheb(lambda t: (lambda x: mp.digamma(x) - mp.log(x) + HALF / x)(mp.sqrt(8 / (t + 1))), 16)
# the sixteenth coefficient (-5.5e-17) is kept as 0, as in the table we follow
apsics[15] = mp.mpf(0)
write("apsics", apsics, "psi(x) - ln x + 0.5/x, x >= 2, in 8/x^2-1; 16 terms, the last 0")

# ---- pgamma: the odd and even parts of psi' and psi'' about 1 ----
# psi'(1+d) - psi'(1-d) and psi''(1+d) + psi''(1-d) are sums over n >= 1 of
# powers of d/n; with the n = 1 terms taken out in closed form the rest are
# the zeta sums 2(k+1)(zeta(2k+3) - 1) and (2k+2)(2k+1)(zeta(2k+3) - 1), the
# coefficients of d^(2k). The quoted ten-digit tables agree with these to 1e-9
# (the second to 1e-4, its last entries being rounded more coarsely) but for
# two slips: 0.1471100206 for 0.1477110206 and 0.04476974 for 0.04447697,
# which cost the trigamma 8e-5 and the tetragamma 3e-5; we keep the sums.
pgb1 = [2 * (k + 1) * (mp.zeta(2 * k + 3) - 1) for k in range(10)]
pgb2 = [(2 * k + 2) * (2 * k + 1) * (mp.zeta(2 * k + 3) - 1) for k in range(10)]
quoted1 = ["0.4041138064", None, "0.0500956643", "0.0160671426", "0.004941886", "0.0014725602", "0.0004282353",
           "0.0001221952", "3.4347e-05", "9.5387e-06"]
quoted2 = ["0.4041138064", "0.4431326652", "0.250478322", "0.1124699968", None, "0.0161981556", "0.0055670524",
           "0.001832928", "0.0005839092", "0.000181222"]
assert abs(pgb1[1] - mp.mpf("0.1477110206")) < 1e-10 and abs(pgb2[4] - mp.mpf("0.04447697")) < 1e-8
check_digits("pgb1", [c for c, q in zip(pgb1, quoted1) if q], [q for q in quoted1 if q])
check("pgb2", [c for c, q in zip(pgb2, quoted2) if q], [q for q in quoted2 if q], mp.mpf("1e-4"))
write("pgb1", pgb1, "odd part of the trigamma about 1, coefficients of d^(2k), k = 0..9")
write("pgb2", pgb2, "even part of the tetragamma about 1, coefficients of d^(2k), k = 0..9")

# ---- Error function below 1/2: erf(x)/x as its Maclaurin series in x^2 ----
# The terms 2/sqrt(pi) (-1)^n x^(2n)/(n! (2n+1)) for n = 0..11; at |x| = 1/2
# the first one left out (n = 12) is 5.6e-18 of the sum.
erfser = [2 / mp.sqrt(mp.pi) * (-1) ** n / (mp.factorial(n) * (2 * n + 1)) for n in range(12)]
write("erfser", list(reversed(erfser)), "erf(x)/x, |x| < 1/2, Maclaurin series in x^2, highest power first")

# ---- Complementary error function on [0.47, 4]: erfc(x) = e^(-x^2) P8(x)/Q8(x) ----
# (The other two ranges of erfc use the quoted coefficients as they stand.)
# Fitted on [0.46875, 4], which holds the range and is the interval the
# quoted set was made for: fitted on [0.47, 4] the coefficients differ from
# the quoted ones in the fourth digit, on [0.46875, 4] in the seventh.
p8, q8, e = rational(lambda x: mp.erfc(x) * mp.exp(x * x), mp.mpf("0.46875"), 4, 7, 7)
check("erfcp8", [p8[-1], p8[-2], p8[-3], p8[0]],
      ["-1.36864857382717e-07", "0.564195517478974", "7.21175825088309", "300.459261020162"], mp.mpf("5e-6"))
check("erfcq8", [q8[-2], q8[-3], q8[0]], ["12.7827273196294", "77.0001529352295", "300.459260956983"],
      mp.mpf("2e-6"))
print("%-8s relative error %s" % ("erfc", mp.nstr(e, 3)))
write("erfcp8", list(reversed(p8)), "erfc(x) e^(x^2), 0.46875 <= x <= 4, numerator, highest power first")
write("erfcq8", list(reversed(q8)), "erfc(x) e^(x^2), 0.46875 <= x <= 4, monic denominator, highest power first")

# ---- Inverse error function: p A(t)/B(t) and the tails in r = 1/sqrt(-ln(1-p)) ----


def erfcinv_log(L):
    """y with ln erfc(y) = L, by Newton's method at full precision."""
    y = mp.sqrt(-L) if L < -1 else mp.erfinv(1 - mp.exp(L))
    for _ in range(200):
        e = mp.erfc(y)
        dy = (mp.log(e) - L) / (-2 * mp.exp(-y * y) / (mp.sqrt(mp.pi) * e))
        y -= dy
        if abs(dy) < mp.mpf(10) ** (10 - mp.mp.dps) * y:
            break
    return y


erfinv_over_p = lambda c: lambda t: (lambda p: mp.erfinv(p) / p if p else mp.sqrt(mp.pi) / 2)(mp.sqrt(t + c))
tail = lambda r: erfcinv_log(-1 / r ** 2) * r
fits = {}
fits["erfia"] = rational(erfinv_over_p(mp.mpf("0.5625")), -0.5625, 0, 5, 6)
fits["erfia1"] = rational(erfinv_over_p(mp.mpf("0.87890625")), mp.mpf("0.5625") - mp.mpf("0.87890625"), 0, 6, 7)
fits["erfia2"] = rational(tail, 1 / mp.sqrt(mp.mpf("230.2585")), 1 / mp.sqrt(-mp.log(mp.mpf("0.0625"))), 8, 8,
                          ngrid=400)
# 1-p from 1e-10000 to 1e-100: the range of the table we follow, which the
# doubles (1-p >= 4.9e-324) use only the upper part of
fits["erfia3"] = rational(tail, 1 / mp.sqrt(mp.mpf("23025.85")), 1 / mp.sqrt(mp.mpf("230.2585")), 8, 6, ngrid=400)
quoted = {
    "erfia": (["140.0216916161353", "-20.12940180552054"], ["129.1046303114685", "-62.20205554529216"]),
    "erfia1": (["-0.16904780467817448", "-13.490185912319474"], ["-0.12032211713134287", "-31.84861786248824"]),
    "erfia2": (["3.100808562552959e-05", "0.003551095884622383"], ["3.1008092985645224e-05", "2.1629619626414347"]),
    "erfia3": (["3.2054054220620495e-09", "0.3421951267240343"], ["3.205405053282398e-09", "1.1253485140369595"]),
}
for name, (p, q, e) in fits.items():
    qa, qb = quoted[name]
    check(name, [p[0], p[-1]], qa, mp.mpf("2e-4"))
    check(name, [q[0], q[-2]], qb, mp.mpf("2e-4"))
    print("%-8s relative error %s" % (name, mp.nstr(e, 3)))
    write(name + "n", list(reversed(p)), "inverse error function, numerator, highest power first")
    write(name + "d", list(reversed(q)), "inverse error function, monic denominator, highest power first")

# ---- Fresnel integrals: power series, the auxiliary functions f and g ----


def fg(x):
    th = mp.pi * x * x / 2
    C, S = mp.fresnelc(x), mp.fresnels(x)
    return ((HALF - S) * mp.cos(th) - (HALF - C) * mp.sin(th), (HALF - C) * mp.cos(th) + (HALF - S) * mp.sin(th))


Cw = lambda w: (lambda x: mp.fresnelc(x) / x if x else mp.mpf(1))(mp.root(w, 4))
Sw = lambda w: (lambda x: mp.fresnels(x) / x ** 3 if x else mp.pi / 6)(mp.root(w, 4))
polys = {}
polys["frsa"] = poly(Cw, 0, mp.mpf("0.6") ** 4, 5)
polys["frsb"] = poly(Sw, 0, mp.mpf("0.6") ** 4, 5)
polys["frscp"] = poly(Cw, mp.mpf("0.6") ** 4, mp.mpf("1.65") ** 4, 12, ngrid=400)
polys["frssp"] = poly(Sw, mp.mpf("0.6") ** 4, mp.mpf("1.65") ** 4, 12, ngrid=400)
F4 = lambda v: (lambda x: fg(x)[0] * x)(mp.root(1 / v, 4))
G4 = lambda v: (lambda x: fg(x)[1] * x ** 3)(mp.root(1 / v, 4))
polys["frsfp"] = poly(F4, 1 / mp.mpf(6) ** 4, 1 / mp.mpf(4) ** 4, 6, ngrid=300)
polys["frsgp"] = poly(G4, 1 / mp.mpf(6) ** 4, 1 / mp.mpf(4) ** 4, 6, ngrid=300)
quotedp = {
    "frsa": (["-1.1927824123376e-06", "1.0"], "1e-10"),
    "frsb": (["-1.5565307487109e-07", "0.5235987755983"], "1e-10"),
    # the quoted set comes from a fit of lower accuracy (its constant term
    # 0.999999999999996 is off by 4e-15); only the magnitudes agree
    "frscp": (["1.14739945188034e-21", "0.999999999999996"], "0.3"),
    "frssp": (["7.05700784853927e-23", "0.5235987755983"], "0.3"),
    "frsfp": (["44976.3389301234", "0.318309886183465"], "2e-3"),
    "frsgp": (["316642.18336536", "0.101321183639714"], "4e-3"),
}
for name, (p, e) in polys.items():
    qv, tol = quotedp[name]
    check(name, [p[-1], p[0]], qv, mp.mpf(tol))
    print("%-8s relative error %s" % (name, mp.nstr(e, 3)))
    write(name, list(reversed(p)), "Fresnel integrals, polynomial, highest power first")

Fw = lambda w: (lambda x: fg(x)[0] * x)(mp.root(w, 4))
Gw = lambda w: (lambda x: fg(x)[1] * x ** 3)(mp.root(w, 4))
aux = {}
for tag, lo, hi, d in (("pq", "1.65", "2", 5), ("ab", "2", "3", 5), ("cd", "3", "4", 4)):
    aux["frsf" + tag] = rational(Fw, mp.mpf(lo) ** 4, mp.mpf(hi) ** 4, d, d, ngrid=300)
    aux["frsg" + tag] = rational(Gw, mp.mpf(lo) ** 4, mp.mpf(hi) ** 4, d, d, ngrid=300)
check("frsfpq", [aux["frsfpq"][0][-1]], ["0.31830981610092"], mp.mpf("1e-6"))
check("frsgpq", [aux["frsgpq"][0][-1]], ["0.101320876178478"], mp.mpf("1e-6"))
for name, (p, q, e) in aux.items():
    print("%-8s relative error %s" % (name, mp.nstr(e, 3)))
    write(name + "n", list(reversed(p)), "Fresnel auxiliary function, numerator, highest power first")
    write(name + "d", list(reversed(q)), "Fresnel auxiliary function, monic denominator, highest power first")

# ---- Airy functions: Chebyshev series in the variables of the routines ----
# Ai = c1 f - c2 g and Bi = sqrt(3) (c1 f + c2 g), f even in x^3 and g/x too
# (A&S 10.4.2, 10.4.3): the series of the range |x| <= 2 expand c1 f and
# c2 g / x as functions of x^3.

SQ3 = mp.sqrt(3)


def airyparts(x):
    """(c1 f, c2 g / x) at x (x != 0)."""
    ai, bi = mp.airyai(x), mp.airybi(x)
    return (ai + bi / SQ3) / 2, (bi / SQ3 - ai) / 2 / x


def airydparts(x):
    """(c1 f' / x^2, c2 g') at x (x != 0)."""
    ad, bd = mp.airyai(x, derivative=1), mp.airybi(x, derivative=1)
    return (ad + bd / SQ3) / 2 / x ** 2, (bd / SQ3 - ad) / 2


cbrt = lambda z: mp.sign(z) * mp.cbrt(abs(z))
zeta = lambda x: 2 * abs(x) ** mp.mpf(1.5) / 3

aifcs = cheb(lambda z: airyparts(cbrt(z))[0] - mp.mpf("0.375"), 9)
aigcs = cheb(lambda z: airyparts(cbrt(z))[1] - mp.mpf("0.25"), 8)
bifcs = cheb(lambda z: SQ3 * airyparts(cbrt(z))[0] - mp.mpf("0.625"), 9)
bigcs = cheb(lambda z: SQ3 * airyparts(cbrt(z))[1] - mp.mpf("0.4375"), 8)
x2 = lambda z: mp.cbrt((7 * z + 9) / 2)
bif2cs = cheb(lambda z: SQ3 * airyparts(x2(z))[0] - mp.mpf("1.125"), 10)
big2cs = cheb(lambda z: SQ3 * airyparts(x2(z))[1] - mp.mpf("0.625"), 10)


def aiscaled(x):
    return mp.airyai(x) * mp.exp(zeta(x)) * mp.root(x, 4)


def biscaled(x):
    return mp.airybi(x) * mp.exp(-zeta(x)) * mp.root(x, 4)


aipcs = cheb(lambda z: aiscaled((2 / (z + 1)) ** (mp.mpf(2) / 3)) - mp.mpf("0.28125"), 34)
bipcs = cheb(lambda z: biscaled((mp.mpf("8.750690570848434") / (z + mp.mpf("2.093836321356054"))) ** (mp.mpf(2) / 3))
             - mp.mpf("0.625"), 24)
bip2cs = cheb(lambda z: biscaled((16 / (z + 1)) ** (mp.mpf(2) / 3)) - mp.mpf("0.625"), 29)


def modphase(x):
    """(M^2 sqrt(-x), (theta - pi/4)/|x|^1.5) for x < 0: Ai = M cos theta,
    Bi = M sin theta, theta continuous from pi/4 - zeta."""
    ai, bi = mp.airyai(x), mp.airybi(x)
    th0 = mp.pi / 4 - zeta(x)
    th = mp.atan2(bi, ai)
    th += 2 * mp.pi * mp.nint((th0 - th) / (2 * mp.pi))
    return (ai ** 2 + bi ** 2) * mp.sqrt(-x), (th - mp.pi / 4) / abs(x) ** mp.mpf(1.5)


x21 = lambda z: cbrt(16 / (z - 1))
am21cs = cheb(lambda z: modphase(x21(z))[0] - mp.mpf("0.3125"), 40)
ath1cs = cheb(lambda z: modphase(x21(z))[1] + mp.mpf("0.625"), 36)
x22 = lambda z: cbrt(16 / (7 * z - 9))
am22cs = cheb(lambda z: modphase(x22(z))[0] - mp.mpf("0.3125"), 33)
ath2cs = cheb(lambda z: modphase(x22(z))[1] + mp.mpf("0.625"), 32)

for name, tab, first in (("aifcs", aifcs, "-0.03797135849667"), ("aigcs", aigcs, "0.01815236558116127"),
                         ("aipcs", aipcs, "-0.0187519297793868"), ("bifcs", bifcs, "-0.01673021647198665"),
                         ("bigcs", bigcs, "0.02246622324857452"), ("bif2cs", bif2cs, "0.0998457269381604"),
                         ("big2cs", big2cs, "0.03330566214551434"), ("bipcs", bipcs, "-0.08322047477943446"),
                         ("bip2cs", bip2cs, "-0.11359673758598868"), ("am21cs", am21cs, "0.0065809191761485"),
                         ("ath1cs", ath1cs, "-0.07125837815669366"), ("am22cs", am22cs, "-0.01562844480625341"),
                         ("ath2cs", ath2cs, "0.00440527345871877")):
    check_digits(name, tab, [first])
    write(name, tab, "Airy functions, Chebyshev series (first coefficient counts half)")

# The paired sums of jairy and yairy count every coefficient in full.
full = lambda f, n: (lambda c: [c[0] / 2] + c[1:])(cheb(f, n))

xa = lambda t: mp.mpf("0.6") * (1 + t)
xb = lambda t: (t / mp.mpf("0.380004589867293") + mp.mpf("5.03154716196777")) / 2
cfrom = lambda t, k: k / (t + 1)
xpos = lambda c: (mp.mpf(1.5) * c) ** (mp.mpf(2) / 3)
ai = lambda x: mp.airyai(x)
aid = lambda x: mp.airyai(x, derivative=1)
bi = lambda x: mp.airybi(x)
bid = lambda x: mp.airybi(x, derivative=1)
r4 = lambda x: mp.root(abs(x), 4)

tabs = {}
tabs["ak1"] = full(lambda t: ai(xa(t)), 14)
tabs["dak1"] = full(lambda t: -aid(xa(t)), 14)
tabs["ak2"] = full(lambda t: ai(xb(t)) * r4(xb(t)) * mp.exp(zeta(xb(t))), 23)
tabs["dak2"] = full(lambda t: -aid(xb(t)) / r4(xb(t)) * mp.exp(zeta(xb(t))), 24)
x3 = lambda t: xpos(10 / (t + 1))
tabs["ak3"] = full(lambda t: ai(x3(t)) * r4(x3(t)) * mp.exp(zeta(x3(t))), 14)
tabs["dak3"] = full(lambda t: -aid(x3(t)) / r4(x3(t)) * mp.exp(zeta(x3(t))), 14)
x4 = lambda t: -xpos(mp.mpf(2.5) * (t + 1))
tabs["ajn"] = full(lambda t: airyparts(x4(t))[0], 19)
tabs["ajp"] = full(lambda t: airyparts(x4(t))[1], 19)
tabs["dajp"] = full(lambda t: airydparts(x4(t))[0], 19)
tabs["dajn"] = full(lambda t: -airydparts(x4(t))[1], 19)


def oscill(t, deriv):
    """x < 0, c = 10/(t+1): (a, b) with Ai r = a cos v - b sin v and
    Bi r = -b cos v - a sin v, v = c - 5 pi/12 (deriv: Ai'/r and Bi'/r with
    v = c - 7 pi/12)."""
    c = 10 / (t + 1)
    x = -xpos(c)
    if deriv:
        A, B, v = aid(x) / r4(x), bid(x) / r4(x), c - 7 * mp.pi / 12
    else:
        A, B, v = ai(x) * r4(x), bi(x) * r4(x), c - 5 * mp.pi / 12
    return A * mp.cos(v) - B * mp.sin(v), -A * mp.sin(v) - B * mp.cos(v)


tabs["a"] = full(lambda t: oscill(t, False)[0], 15)
tabs["b"] = full(lambda t: oscill(t, False)[1], 15)
tabs["da"] = full(lambda t: oscill(t, True)[0], 15)
tabs["db"] = full(lambda t: oscill(t, True)[1], 15)

xy1 = lambda t: (t + 1) / mp.mpf("0.8")
tabs["bk1"] = full(lambda t: bi(xy1(t)), 20)
tabs["dbk1"] = full(lambda t: bid(xy1(t)), 21)
xy2 = lambda t: (t / mp.mpf("0.364766105490356") + mp.mpf("7.74148278841779")) / 2
tabs["bk2"] = full(lambda t: bi(xy2(t)) * r4(xy2(t)) * mp.exp(-zeta(xy2(t))), 20)
tabs["dbk2"] = full(lambda t: bid(xy2(t)) / r4(xy2(t)) * mp.exp(-zeta(xy2(t))), 20)
xy3 = lambda t: xpos(16 / (t + 1))
# Beyond c = 8 Bi splits into Bi - sqrt(3) Ai, which grows like e^c, and
# sqrt(3) Ai, which decays like e^-c (bk4, dbk4: in 10/c - 1, c >= 5).
tabs["bk3"] = full(lambda t: (bi(xy3(t)) - SQ3 * ai(xy3(t))) * r4(xy3(t)) * mp.exp(-zeta(xy3(t))), 20)
tabs["dbk3"] = full(lambda t: (bid(xy3(t)) + SQ3 * aid(xy3(t))) / r4(xy3(t)) * mp.exp(-zeta(xy3(t))), 20)
tabs["bk4"] = full(lambda t: SQ3 * ai(x3(t)) * r4(x3(t)) * mp.exp(zeta(x3(t))), 14)
tabs["dbk4"] = full(lambda t: -SQ3 * aid(x3(t)) / r4(x3(t)) * mp.exp(zeta(x3(t))), 14)
tabs["bjn"] = full(lambda t: SQ3 * airyparts(x4(t))[0], 19)
tabs["bjp"] = full(lambda t: SQ3 * airyparts(x4(t))[1], 19)
tabs["dbjp"] = full(lambda t: SQ3 * airydparts(x4(t))[0], 19)
tabs["dbjn"] = full(lambda t: SQ3 * airydparts(x4(t))[1], 19)
tabs["aa"] = [-v for v in tabs["b"]][:14]
tabs["bb"] = [-v for v in tabs["a"]][:14]
tabs["daa"] = [-v for v in tabs["db"]][:14]
tabs["dbb"] = list(tabs["da"])[:14]

quoted = {"ak1": "0.220423090987793", "dak1": "0.204567842307887", "ak2": "0.274366150869598",
          "dak2": "0.29333234388323", "ak3": "0.280271447340791", "dak3": "0.284675828811349",
          "ajp": "0.0778952966437581", "ajn": "0.0380497887617242", "dajp": "0.0653219131311457",
          "dajn": "0.0108594539632967", "a": "0.490275424742791", "b": "0.278593552803079",
          "da": "0.491627321104601", "db": "-0.277571356944231", "bk1": "2.43202846447449",
          "dbk1": "2.95926143981893", "bk2": "0.574830555784088", "dbk2": "0.549756809432471",
          "bk3": "0.566777053506912", "dbk3": "0.560598509354302",
          "bk4": "0.485444386705114", "dbk4": "0.493072999188036", "bjp": "0.134918611457638",
          "bjn": "0.0659041673525697", "dbjp": "0.113140872390745", "dbjn": "-0.018809126006885",
          "aa": "-0.278593552803079", "bb": "-0.490275424742791", "daa": "0.277571356944231",
          "dbb": "0.491627321104601"}
for name, tab in tabs.items():
    check_digits(name, tab, [quoted[name]])
    write("airy" + name, tab, "Airy functions, paired sum (every coefficient in full)")

# ---- Debye's polynomials u_k(t), k = 1..10 (A&S 9.3.9, 9.3.10) ----
# u_k(t) = t^k p_k(t^2); the table lists p_1, ..., p_10 one after the other,
# each from its highest power of t^2 down (the order in which asik sums them).
from fractions import Fraction


def debye(kmax):
    u = [{0: Fraction(1)}]  # powers of t -> coefficient
    for _ in range(kmax):
        p = u[-1]
        nxt = {}
        for e, c in p.items():  # t^2 (1 - t^2) u'/2
            if e:
                nxt[e + 1] = nxt.get(e + 1, 0) + c * e / 2
                nxt[e + 3] = nxt.get(e + 3, 0) - c * e / 2
        for e, c in p.items():  # (1/8) integral of (1 - 5 s^2) u
            nxt[e + 1] = nxt.get(e + 1, 0) + c / 8 / (e + 1)
            nxt[e + 3] = nxt.get(e + 3, 0) - 5 * c / 8 / (e + 3)
        u.append({e: c for e, c in nxt.items() if c})
    return u


debyec = []
for k, p in enumerate(debye(10)[1:], start=1):
    debyec += [p.get(e, 0) for e in range(3 * k, k - 1, -2)]
assert len(debyec) == 65
check_digits("debyec", [mp.mpf(c.numerator) / c.denominator for c in debyec],
             ["-0.208333333333333", "0.125"] + [None] * 62 + ["110.017140269247"])
write("debyec", [mp.mpf(c.numerator) / c.denominator for c in debyec],
      "Debye's polynomials u_1 .. u_10 divided by t^k, in t^2, highest power first")

# ---- The uniform expansion of J and Y for large order (asyjy) ----
# J_nu(nu z) ~ (4 zeta/t)^(1/4) (Ai(nu^(2/3) zeta) nu^(-1/3) sum A_k(zeta) nu^(-2k)
#   + Ai'(nu^(2/3) zeta) nu^(-5/3) sum B_k(zeta) nu^(-2k)),  t = 1 - z^2
# (DLMF 10.20.4, 10.20.10, 10.20.11). Near the turning point asyjy sums zeta/t,
# A_1..A_4 and B_0..B_4 as power series in t; away from it A_k and B_k in
# closed form, with the coefficients ar and br of the powers of zeta^(-3/2).
# (2/3) zeta^(3/2) = atanh(sqrt t) - sqrt t = t^(3/2) sum t^m/(2m + 3), so that
# zeta = t (R/2)^(2/3) with R = sum 3 t^m/(2m + 3), a series of rationals. In
# the closed forms every power of zeta^(-3/2) and of (1 - z^2)^(-1/2) pairs into
# a whole power of t: A_k and B_k are Laurent series in t times R^(-j) (and
# 2^(1/3) R^(-1/3) for B), whose poles cancel. The sums are exact in rationals.
ATERMS = 26  # the terms of each series in t
ASERIES = 45  # the length of the series of R worked with (the poles reach t^-14)


def sermul(a, b):
    return [sum(a[i] * b[k - i] for i in range(k + 1)) for k in range(min(len(a), len(b)))]


def serpow(a, alpha):
    """a^alpha for a series with a[0] = 1 (J. C. P. Miller's recurrence)."""
    b = [Fraction(1)] + [Fraction(0)] * (len(a) - 1)
    for k in range(1, len(a)):
        b[k] = sum(((alpha + 1) * i - k) * a[i] * b[k - i] for i in range(1, k + 1)) / k
    return b


def taylor(terms):
    """The Taylor coefficients of sum series * t^(-shift) over terms (shift,
    series), after checking that the negative powers cancel."""
    acc = {}
    for shift, ser in terms:
        for i, c in enumerate(ser):
            acc[i - shift] = acc.get(i - shift, 0) + c
    assert all(acc.get(e, 0) == 0 for e in range(-max(s for s, _ in terms), 0))
    return [acc.get(e, Fraction(0)) for e in range(ATERMS)]


useries = debye(12)
uj, vj = [Fraction(1)], [Fraction(1)]  # DLMF 10.20.11's u_j and v_j
for j in range(1, 12):
    uj.append(Fraction((6 * j - 5) * (6 * j - 3) * (6 * j - 1), (2 * j - 1) * 216 * j) * uj[-1])
    vj.append(-Fraction(6 * j + 1, 6 * j - 1) * uj[j])
rser = [Fraction(3, 2 * m + 3) for m in range(ASERIES)]
rinv = [[Fraction(1)] + [Fraction(0)] * (ASERIES - 1)]
for j in range(1, 12):
    rinv.append(sermul(rinv[-1], serpow(rser, Fraction(-1))))
rthird = serpow(rser, Fraction(-1, 3))


def aseries(k):
    """A_k(zeta) = sum_j (3/2)^j v_j zeta^(-3j/2) U_(2k-j)(t^(-1/2)); (3/2)^j zeta^(-3j/2) = 3^j t^(-3j/2) R^-j."""
    return taylor([((3 * j + e) // 2, [3 ** j * vj[j] * c * r for r in rinv[j]])
                   for j in range(2 * k + 1) for e, c in useries[2 * k - j].items()])


def bseries(k):
    """B_k(zeta) = -zeta^(-1/2) sum_j (3/2)^j u_j zeta^(-3j/2) U_(2k+1-j)(t^(-1/2)), without its
    factor -2^(1/3) (zeta^(-1/2) = 2^(1/3) t^(-1/2) R^(-1/3))."""
    return taylor([((1 + 3 * j + e) // 2, sermul([3 ** j * uj[j] * c * r for r in rinv[j]], rthird))
                   for j in range(2 * k + 2) for e, c in useries[2 * k + 1 - j].items()])


frac = lambda c: mp.mpf(c.numerator) / c.denominator
gama = [frac(c) * mp.mpf(2) ** (mp.mpf(-2) / 3) for c in serpow(rser, Fraction(2, 3))[:ATERMS]]
alfa = [frac(c) for k in range(1, 5) for c in aseries(k)]
beta = [-mp.cbrt(2) * frac(c) for k in range(0, 5) for c in bseries(k)]
ar = [frac(Fraction(3, 2) ** (k + 1) * uj[k + 1]) for k in range(1, 9)]
br = [frac(Fraction(3, 2) ** k * vj[k]) for k in range(1, 11)]
check_digits("gama", gama, ["0.629960524947437"] + [None] * 24 + ["0.0138184805735342"])
check_digits("ar", ar, ["0.0835503472222222"])
check_digits("br", br, ["-0.145833333333333"])
# A_1(0) = -1/225, B_0(0) = 2^(1/3)/70 (DLMF 10.20.13), and the series at
# t = 1/4 against the closed forms summed in floating point
check("alfa", alfa[:1], [mp.mpf(-1) / 225], mp.mpf(10) ** -50)
check("beta", beta[:1], [mp.cbrt(2) / 70], mp.mpf(10) ** -50)
tq = mp.mpf(1) / 4
zeta = (mp.mpf(3) / 2 * (mp.atanh(mp.sqrt(tq)) - mp.sqrt(tq))) ** (mp.mpf(2) / 3)
upoly = lambda m, p: mp.fsum(frac(c) * p ** e for e, c in useries[m].items())
pq = 1 / mp.sqrt(tq)
for k in range(1, 5):
    closed = mp.fsum(mp.mpf(3) ** j / 2 ** j * frac(vj[j]) * zeta ** (-mp.mpf(3) * j / 2) * upoly(2 * k - j, pq)
                     for j in range(2 * k + 1))
    check("alfa at t = 1/4", [polyval(alfa[26 * (k - 1):26 * k], tq)], [closed], mp.mpf(10) ** -14)
for k in range(0, 5):
    closed = -mp.fsum(mp.mpf(3) ** j / 2 ** j * frac(uj[j]) * zeta ** (-mp.mpf(3) * j / 2) *
                      upoly(2 * k + 1 - j, pq) for j in range(2 * k + 2)) / mp.sqrt(zeta)
    check("beta at t = 1/4", [polyval(beta[26 * k:26 * (k + 1)], tq)], [closed], mp.mpf(10) ** -14)
write("asyjygama", gama, "zeta/(1 - z^2) as a power series in 1 - z^2; 26 terms")
write("asyjyalfa", alfa, "A_1 .. A_4 of the uniform expansion of J, Y, each a power series in 1 - z^2 of 26 terms")
write("asyjybeta", beta, "B_0 .. B_4 of the uniform expansion of J, Y, each a power series in 1 - z^2 of 26 terms")
write("asyjyar", ar, "(3/2)^(k+1) u_(k+1), k = 1..8: the powers of zeta^(-3/2) in B_k")
write("asyjybr", br, "(3/2)^k v_k, k = 1..10: the powers of zeta^(-3/2) in A_k")

# ---- Spence's and Dawson's integrals and the relative logarithm ----
# The lengths are those of the single-precision tables we follow (19, 13, 29,
# 26 and 23 terms); the design notes quote no coefficients of these.
spencs = cheb(lambda t: (lambda x: mp.polylog(2, x) / x - 1)((t + 1) / 4), 19)
write("spencs", spencs, "Li2(x)/x - 1, 0 <= x <= 1/2, in 4x-1; 19 terms")
dawcs = cheb(lambda t: (lambda x: mp.sqrt(mp.pi) / 2 * mp.exp(-x * x) * mp.erfi(x) / x - mp.mpf("0.75"))(
    mp.sqrt((t + 1) / 2)), 13)
write("dawcs", dawcs, "F(x)/x - 0.75 (F Dawson's integral), |x| <= 1, in 2x^2-1; 13 terms")
daw2cs = cheb(lambda t: (lambda x: mp.sqrt(mp.pi) / 2 * mp.exp(-x * x) * mp.erfi(x) / x - mp.mpf("0.25"))(
    mp.sqrt(8 * (t + 1))), 29)
write("daw2cs", daw2cs, "F(x)/x - 0.25, 1 < |x| <= 4, in x^2/8-1; 29 terms")
dawacs = cheb(lambda t: (lambda x: mp.sqrt(mp.pi) / 2 * mp.exp(-x * x) * mp.erfi(x) * x - HALF)(
    mp.sqrt(32 / (t + 1))), 26)
write("dawacs", dawacs, "x F(x) - 0.5, |x| > 4, in 32/x^2-1; 26 terms")
lnrcs = cheb(lambda t: (lambda x: (1 - mp.log1p(x) / x) / x)(mp.mpf("0.375") * t), 23)
write("lnrcs", lnrcs, "(1 - ln(1+x)/x)/x, |x| <= 0.375, in x/0.375; 23 terms")

# ---- Gauss-Legendre rule of 16 points on [-1, 1] (the Sievert integral) ----
# The eight positive nodes, largest first, as the roots of P_16 by Newton's
# method from the estimates cos(pi (i - 1/4)/(n + 1/2)), and their weights 2/((1 - x^2) P_16'(x)^2).
GLN = 16
glx, glw = [], []
for i in range(1, GLN // 2 + 1):
    xi = mp.cos(mp.pi * (i - mp.mpf(1) / 4) / (GLN + HALF))
    for _ in range(100):
        dp = GLN * (xi * mp.legendre(GLN, xi) - mp.legendre(GLN - 1, xi)) / (xi * xi - 1)
        step = mp.legendre(GLN, xi) / dp
        xi -= step
        if abs(step) < mp.mpf(10) ** -55:
            break
    dp = GLN * (xi * mp.legendre(GLN, xi) - mp.legendre(GLN - 1, xi)) / (xi * xi - 1)
    glx.append(xi)
    glw.append(2 / ((1 - xi * xi) * dp * dp))
assert abs(mp.fsum(glw) - 1) < mp.mpf(10) ** -50
# the rule integrates x^30 exactly
assert abs(2 * mp.fsum(w * x ** 30 for x, w in zip(glx, glw)) - mp.mpf(2) / 31) < mp.mpf(10) ** -50
write("gl16x", glx, "Gauss-Legendre rule of 16 points: the positive nodes, largest first")
write("gl16w", glw, "Gauss-Legendre rule of 16 points: the weights of those nodes")

if failures:
    raise SystemExit("\n".join(failures))
print("all tables agree with the quoted values")
