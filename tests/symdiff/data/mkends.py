#!/usr/bin/env python3
"""Reference values of derivative functions at random points and at the ends
of the range, for tests/symdiff/values_test.cpp (the same format as
values.txt, from mkvalues.py).

The cases are the derivatives that vanished or lost their digits: the Jacobi
functions and LE2 in their parameters, EL2 in m, a and b, the distribution
functions at large shapes, the quotient rule with denominators near 1E-170
and 1E200, LOOKUP on a table over calendar years, and ATAN2: its higher
derivatives (the sixth of ATAN2(X, 1), the fourth of an ATAN2 nested three
deep, which once filled the node pool) at ordinary points and its first
derivatives where the sum of squares leaves the doubles. The points are drawn
by a seeded generator. Where SymPy knows the function (quotients, LE2 and LE1
as elliptic_e and elliptic_f) the derivative is SymPy's symbolic one,
evaluated at 40 digits; elsewhere (the Jacobi functions, EL2, the
distributions) mpmath differentiates the function itself numerically at 40
digits. Neither uses the derivative rules under test.

Output: ends.txt beside this script, one case per line:
    id | statements (separated by " ; ") | expression | reference | tolerance

Run: python3 tests/symdiff/data/mkends.py (a python3 with mpmath and SymPy)
"""
import os
import random

import mpmath as mp
import sympy as sp

mp.mp.dps = 40
rng = random.Random(20261217)
cases = []


def pick(lo, hi, digits=4):
    return f"{rng.uniform(lo, hi):.{digits}f}"


def numeric(cid, statements, expression, fn, point, tol, var=0):
    """mpmath's derivative of fn in argument var at point."""
    pt = [mp.mpf(p) for p in point]

    def partial(t):
        args = list(pt)
        args[var] = t
        return fn(*args)

    cases.append((cid, statements, expression, mp.re(mp.diff(partial, pt[var])), tol))


def symbolic(cid, statements, expression, expr, var, subs, tol):
    """SymPy's derivative of expr in var, evaluated at subs."""
    d = sp.diff(expr, var).subs(subs)
    cases.append((cid, statements, expression, mp.mpf(str(sp.N(d, 40))), tol))


SPEC = 1e-9   # special functions good to about 1e-10
EL2DIFF = 1e-8  # EL2 in m: the central difference of half-step 1e-6 (|m| + 1)
EL2END = 3e-7   # EL2 in m at the ends: the one-sided difference, rounding about 8 eps EL2/h
SHAPE = 2e-5   # shapes above 100: a central difference of IGAMMA, good to about 2e-7 there
E = 1e-13
JINT = 1e-6   # through JBETA and JGAMMA (numerical integrals good to about 1e-7)
PSIREL = 1e-4  # a small difference of DIGAMMAs (good to 4e-8 absolute) beside a derivative of 0.01
ATAN2TOL = 1e-14  # ATAN2 and its derivatives to the sixth: measured worst 2.0e-15 (the nested fourth at 0.7)

# The Jacobi functions in the parameter m, at random points, and at m = 0
# (the limit of B/m).
for fn in ["sn", "cn", "dn", "cd", "sd", "nd", "dc", "nc", "sc", "ns", "ds", "cs"]:
    for k in range(2):
        u, m = pick(0.2, 2.5), pick(0.05, 0.95)
        numeric(f"jacobi{fn}-m{k + 1}", f"FUNCTION F(U, M) = JACOBI{fn.upper()}(U, M)", f"F'M({u}, {m})",
                lambda uu, mm, fn=fn: mp.ellipfun(fn, uu, m=mm), [u, m], SPEC, var=1)
    u = pick(0.2, 1.5)
    numeric(f"jacobi{fn}-m0", f"FUNCTION F(U, M) = JACOBI{fn.upper()}(U, M)", f"F'M({u}, 0)",
            lambda uu, mm, fn=fn: mp.ellipfun(fn, uu, m=mm), [u, "0"], SPEC, var=1)
    u = pick(0.2, 1.5)
    numeric(f"jacobi{fn}-m1end", f"FUNCTION F(U, M) = JACOBI{fn.upper()}(U, M)", f"F'M({u}, 1)",
            lambda uu, mm, fn=fn: mp.ellipfun(fn, uu, m=mm), [u, "1"], SPEC, var=1)
# The parameter near its ends, where the form (1 - m) u - E + m sn cn/dn
# over m (1 - m) cancelled (u = 0.3: 9 % off at m = 1E-13, the wrong sign at
# 1E-15), and amplitudes beyond pi/2 (u past K(m), where the integral in the
# rule runs over whole periods): fixed points, the references at 40 digits.
for fn in ["sn", "cn", "dn", "cd"]:
    for k, (u, m) in enumerate([("0.3", "1E-13"), ("0.3", "1E-15"), ("0.01", "1E-8"), ("0.3", "0.9999999999999"),
                                ("5", "0.9999999999"), ("3", "0.9"), ("-4", "0.3"), ("9", "0.5")]):
        numeric(f"jacobi{fn}-mend{k + 1}", f"FUNCTION F(U, M) = JACOBI{fn.upper()}(U, M)", f"F'M({u}, {m})",
                lambda uu, mm, fn=fn: mp.ellipfun(fn, uu, m=mm), [u, m], SPEC, var=1)
# both arguments at once: u and m functions of X
numeric("jacobisn-both", "FUNCTION F(X) = JACOBISN(2*X, X^2)", "F'X(0.6)",
        lambda x: mp.ellipfun("sn", 2 * x, m=x**2), ["0.6"], SPEC)

# LE2(phi, q) = E(phi | 1 - q) in q (SymPy's elliptic_e), also at q = 1
phi, q, x = sp.symbols("phi q x")
le2 = sp.elliptic_e(phi, 1 - q)
for k in range(3):
    p, qq = pick(0.2, 1.5), pick(0.05, 0.95)
    symbolic(f"le2-q{k + 1}", "FUNCTION F(P, Q) = LE2(P, Q)", f"F'Q({p}, {qq})", le2, q,
             {phi: sp.Float(p, 40), q: sp.Float(qq, 40)}, SPEC)
p = pick(0.2, 1.5)
numeric("le2-q1end", "FUNCTION F(P, Q) = LE2(P, Q)", f"F'Q({p}, 1)", lambda pp, qq: mp.ellipe(pp, 1 - qq),
        [p, "1"], SPEC, var=1)


def el2(z, m, a, b):
    return mp.quad(lambda t: (a * mp.cos(t)**2 + b * mp.sin(t)**2) / mp.sqrt(1 - m * mp.sin(t)**2), [0, mp.atan(z)])


for k in range(2):
    pt = [pick(0.3, 3), pick(0.05, 0.9), pick(0.5, 2), pick(0.5, 2)]
    for v, name in [(1, "M"), (2, "A"), (3, "B")]:
        numeric(f"el2-{name.lower()}{k + 1}", "FUNCTION F(X, M, A, B) = EL2(X, M, A, B)", f"F'{name}({', '.join(pt)})",
                el2, pt, EL2DIFF if name == "M" else SPEC, var=v)
# EL2 in m at the ends of its range 0 <= m < 1 and within a step of them,
# where the difference is one-sided (it stepped out of the range: 145728 at
# m = 0 and -73918 at 1 for 0.0041 and 0.0044)
for k, pt in enumerate([["0.3", "0", "1", "1"], ["0.3", "1", "1", "1"], ["0.3", "1E-7", "1", "1"],
                        ["0.3", "0.9999999", "1", "1"], ["2", "0", "1", "0.5"], ["2", "1", "0.5", "2"]]):
    numeric(f"el2-mend{k + 1}", "FUNCTION F(X, M, A, B) = EL2(X, M, A, B)", f"F'M({', '.join(pt)})", el2, pt,
            EL2END, var=1)


# distributions at large shapes (the densities, and the shapes above 100)
def gammaf(z, a, b, c):
    return mp.gammainc(a, 0, (z - c) / b, regularized=True)


numeric("chisqf-x500", "FUNCTION F(X, N) = CHISQF(X, N)", "F'X(500, 500)",
        lambda z, n: mp.gammainc(n / 2, 0, z / 2, regularized=True), ["500", "500"], SPEC)
numeric("chisqf-x2000", "FUNCTION F(X, N) = CHISQF(X, N)", "F'X(1900, 2000)",
        lambda z, n: mp.gammainc(n / 2, 0, z / 2, regularized=True), ["1900", "2000"], SPEC)
numeric("gammaf-a140", "FUNCTION F(X, A) = GAMMAF(X, A, 1)", "F'A(140, 140)",
        lambda z, a: gammaf(z, a, 1, 0), ["140", "140"], SHAPE, var=1)
numeric("gammaf-a400", "FUNCTION F(X, A) = GAMMAF(X, A, 2)", "F'A(790, 400)",
        lambda z, a: gammaf(z, a, 2, 0), ["790", "400"], SHAPE, var=1)
numeric("gammaf-x400", "FUNCTION F(X, A) = GAMMAF(X, A, 2)", "F'X(790, 400)",
        lambda z, a: gammaf(z, a, 2, 0), ["790", "400"], SPEC)
numeric("igamma-a150", "FUNCTION F(A, X) = IGAMMA(A, X)", "F'A(150, 150)",
        lambda a, z: mp.gammainc(a, 0, z, regularized=True), ["150", "150"], SHAPE)
numeric("igamma-x300", "FUNCTION F(A, X) = IGAMMA(A, X)", "F'X(300, 310)",
        lambda a, z: mp.gammainc(a, 0, z, regularized=True), ["300", "310"], SPEC, var=1)
numeric("betaf-x600", "FUNCTION F(X, A) = BETAF(X, A, A)", "F'X(0.5, 600)",
        lambda z, a: mp.betainc(a, a, 0, z, regularized=True), ["0.5", "600"], SPEC)
numeric("ibeta-x600", "FUNCTION F(X, A, B) = IBETA(X, A, B)", "F'X(0.52, 600, 580)",
        lambda z, a, b: mp.betainc(a, b, 0, z, regularized=True), ["0.52", "600", "580"], SPEC)

# the shapes of the beta family: the formula up to a + b = 200, a central
# difference above it, and the density's shape terms through DIGAMMA
numeric("ibeta-a600", "FUNCTION F(X, A, B) = IBETA(X, A, B)", "F'A(0.5, 600, 600)",
        lambda z, a, b: mp.betainc(a, b, 0, z, regularized=True), ["0.5", "600", "600"], SHAPE, var=1)
numeric("betaf-b600", "FUNCTION F(X, A, B) = BETAF(X, A, B)", "F'B(0.5, 600, 600)",
        lambda z, a, b: mp.betainc(a, b, 0, z, regularized=True), ["0.5", "600", "600"], SHAPE, var=2)
numeric("betad-a600", "FUNCTION F(X, A, B) = BETAD(X, A, B)", "F'A(0.5, 600, 600)",
        lambda z, a, b: z**(a - 1) * (1 - z)**(b - 1) / mp.beta(a, b), ["0.5", "600", "600"], PSIREL, var=1)
numeric("gammad-a300", "FUNCTION F(X, A) = GAMMAD(X, A, 1)", "F'A(300, 300)",
        lambda z, a: z**(a - 1) * mp.exp(-z) / mp.gamma(a), ["300", "300"], PSIREL, var=1)
for k in range(2):
    pt = [pick(0.1, 0.9), pick(0.5, 5), pick(0.5, 5)]
    for v, name in [(1, "A"), (2, "B")]:
        numeric(f"ibeta-{name.lower()}{k + 1}", "FUNCTION F(X, A, B) = IBETA(X, A, B)", f"F'{name}({', '.join(pt)})",
                lambda z, a, b: mp.betainc(a, b, 0, z, regularized=True), pt, JINT, var=v)

# the quotient rule with denominators near 1E-170 and 1E200 (SymPy)
for cid, definition, expr, point in [
        ("quot-small", "X/1E-170", x / sp.Float("1e-170", 40), "1"),
        ("quot-recip", "1/(1E-170*X)", 1 / (sp.Float("1e-170", 40) * x), "1"),
        ("quot-both", "SIN(X)/(1E-160*X)", sp.sin(x) / (sp.Float("1e-160", 40) * x), "0.7"),
        ("quot-big", "(X + 1)/(1E200*X)", (x + 1) / (sp.Float("1e200", 40) * x), "2.5")]:
    symbolic(cid, f"FUNCTION F(X) = {definition}", f"F'X({point})", expr, x, {x: sp.Float(point, 40)}, E)

# LOOKUP on a table over calendar years: the slope of the segment
YEARS = "TAB = LIST(2000, 2001, 2002, 2003) &' LIST(0, 100, 150, 400)"
for k, point in enumerate(["2000.5", "2001.25", "2002.9"]):
    slope = {0: 100, 1: 50, 2: 250}[k]
    cases.append((f"lookup-years{k + 1}", YEARS + " ; FUNCTION F(X) = LOOKUP(TAB, X)", f"F'X({point})",
                  mp.mpf(slope), 1e-9))

# ATAN2: the derivatives of ATAN2(X, 1) up to the sixth, of a nested ATAN2 up
# to the fourth, mixed ones of ATAN2(Y, X), at ordinary points (SymPy)
y = sp.symbols("y")
NESTED = "ATAN2(ATAN2(ATAN2(X, 1), 2), 3)"
nested = sp.atan2(sp.atan2(sp.atan2(x, 1), 2), 3)
for point in ["0.7", "-1.3", "2.5"]:
    for n in range(1, 7):
        symbolic(f"atan2-x{n}-{point}", "FUNCTION A(X) = ATAN2(X, 1)", "A" + "'X" * n + f"({point})",
                 sp.diff(sp.atan2(x, 1), x, n - 1), x, {x: sp.Float(point, 40)}, ATAN2TOL)
for point in ["0.7", "-2.2"]:
    for n in range(1, 5):
        symbolic(f"atan2-nested{n}-{point}", f"FUNCTION G(X) = {NESTED}", "G" + "'X" * n + f"({point})",
                 sp.diff(nested, x, n - 1), x, {x: sp.Float(point, 40)}, ATAN2TOL)
for cid, order, point in [("atan2-yx", "'Y'X", ["2", "5"]), ("atan2-xxy", "'X'X'Y", ["-1.5", "0.8"]),
                          ("atan2-yyxx", "'Y'Y'X'X", ["0.6", "-2.4"])]:
    expr = sp.atan2(y, x)
    for v in order[1:].split("'")[:-1]:
        expr = sp.diff(expr, {"X": x, "Y": y}[v])
    last = {"X": x, "Y": y}[order[-1]]
    symbolic(cid, "FUNCTION AB(Y, X) = ATAN2(Y, X)", f"AB{order}({', '.join(point)})", expr, last,
             {y: sp.Float(point[0], 40), x: sp.Float(point[1], 40)}, ATAN2TOL)
# first derivatives where u^2 + v^2 leaves the doubles and the derivative does
# not: a constant coordinate of 1E-170 or 1E-200, both coordinates at 1E200
# or 1E-200
for cid, statements, expression, expr, var, subs in [
        ("atan2-tinyu", "FUNCTION AU(X) = ATAN2(1E-170, X)", "AU'X(3E-170)", sp.atan2(sp.Float("1e-170", 40), x), x,
         {x: sp.Float("3e-170", 40)}),
        ("atan2-tinyv", "FUNCTION AV(Y) = ATAN2(Y, 1E-200)", "AV'Y(1E-200)", sp.atan2(y, sp.Float("1e-200", 40)), y,
         {y: sp.Float("1e-200", 40)}),
        ("atan2-bigy", "FUNCTION AB(Y, X) = ATAN2(Y, X)", "AB'Y(1E200, 3E200)", sp.atan2(y, x), y,
         {y: sp.Float("1e200", 40), x: sp.Float("3e200", 40)}),
        ("atan2-bigx", "FUNCTION AB(Y, X) = ATAN2(Y, X)", "AB'X(-1E200, 3E200)", sp.atan2(y, x), x,
         {y: sp.Float("-1e200", 40), x: sp.Float("3e200", 40)}),
        ("atan2-smally", "FUNCTION AB(Y, X) = ATAN2(Y, X)", "AB'Y(2E-200, -3E-200)", sp.atan2(y, x), y,
         {y: sp.Float("2e-200", 40), x: sp.Float("-3e-200", 40)})]:
    symbolic(cid, statements, expression, expr, var, subs, ATAN2TOL)

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "ends.txt"), "w") as f:
    f.write("# made by mkends.py: id | statements | expression | reference | tolerance\n")
    for cid, statements, expression, ref, tol in cases:
        f.write(f"{cid} | {statements} | {expression} | {mp.nstr(ref, 20)} "
                f"| {tol:g}\n")
print(len(cases), "cases")
