#!/usr/bin/python3
"""Reference values of derivative functions, for tests/symdiff/values_test.cpp.

Each case defines a user function in the language, names a derivative to
evaluate at one point, and gives the value of that derivative computed here
independently of the derivative rules: mpmath differentiates the function
itself numerically (mpmath.diff, a high-order finite-difference scheme run at
40 significant digits), with the function written out from the definitions
that the built-ins compute (degree functions take pi/180).

Output: values.txt beside this script, one case per line:
    id | statements (separated by " ; ") | expression | reference | tolerance
The tolerance is relative (absolute where the reference is 0) and covers the
accuracy of the built-ins the derivative calls and, for a few rules, the
approximation the rule itself makes (the 10-digit pi/180 of the degree rules,
the 12-digit log10(e) of LOG10, the nine terms of the noncentral series).

Run: /usr/bin/python3 tests/symdiff/data/mkvalues.py
"""
import os

import mpmath as mp

mp.mp.dps = 40
D = mp.pi / 180  # degrees to radians

cases = []


def case(cid, statements, expression, fn, point, tol, var=0):
    """fn: the function of the variables in point; var: which one is differentiated."""
    pt = [mp.mpf(p) for p in point]

    def partial(t):
        args = list(pt)
        args[var] = t
        return fn(*args)

    ref = mp.diff(partial, pt[var])
    cases.append((cid, statements, expression, ref, tol))


def one(cid, definition, fn, points, tol, var="X"):
    """A function F(X) = definition, differentiated by X at each point."""
    for k, p in enumerate(points):
        case(f"{cid}-{k + 1}", f"FUNCTION F({var}) = {definition}", f"F'{var}({p})", fn, [p], tol)


E = 1e-13   # elementary built-ins: a few units in the last place
DEG = 2e-11  # the degree rules: pi/180 written to ten significant digits
LOG10E = 1e-12  # the LOG10 rule: log10(e) written to twelve significant digits
SPEC = 1e-9  # special functions and distributions
PSI = 1e-7  # rules through DIGAMMA, which is good to 4e-8 (absolute)
JINT = 1e-6  # rules through JBETA and JGAMMA (numerical integrals good to about 1e-7) and DIGAMMA in the shapes
BESSN = 1e-7  # Bessel functions of integer order, from approximations good to about 1e-8
SERIES = 1e-6  # noncentral series cut after nine terms

# node rules and bound operators
one("power", "X^3 - 2*X", lambda x: x**3 - 2 * x, ["0.7", "-1.3"], E)
one("varexp", "2^X", lambda x: 2**x, ["0.7", "-1.3"], E)
one("xpowx", "X^X", lambda x: x**x, ["0.7", "2.5"], E)
one("quotient", "SIN(X)/(1 + X^2)", lambda x: mp.sin(x) / (1 + x**2), ["0.7", "-1.3"], E)
one("ifnode", "IF X > 0 THEN X^2 ELSE -X", lambda x: x**2 if x > 0 else -x, ["0.7", "-1.3"], E)
one("sum", "SUM(I, 1, 5, X^I/I)", lambda x: mp.fsum(x**i / i for i in range(1, 6)), ["0.7", "-1.3"], E)
one("product", "PRODUCT(I, 1, 4, X + I)", lambda x: mp.fprod(x + i for i in range(1, 5)), ["0.7", "-1.3"], E)
one("eval", "EVAL(V, X^2, SIN(V))", lambda x: mp.sin(x**2), ["0.7", "-1.3"], E)
one("integral-limit", "INTEGRAL(T, 0, X, EXP(-T*T))", lambda x: mp.quad(lambda t: mp.exp(-t * t), [0, x]),
    ["0.7", "1.3"], E)
# the integral of the derivative is as accurate as INTEGRAL's own tolerance
one("integral-inside", "INTEGRAL(T, 0, 1, SIN(X*T))", lambda x: mp.quad(lambda t: mp.sin(x * t), [0, 1]),
    ["0.7", "1.3"], 1e-4)
one("root", "ROOT(V, 0, 10, V^3 + V - X)",
    lambda x: mp.findroot(lambda v: v**3 + v - x, 1), ["0.7", "3"], 1e-12)
case("global-1", "A = 1.7 ; FUNCTION F(X) = SIN(A*X)", "F'A(0.4)", lambda a: mp.sin(a * mp.mpf("0.4")), ["1.7"], E)
case("chain-1", "FUNCTION G(U, V) = U*EXP(V) ; FUNCTION F(X) = G(X^2, SIN(X))", "F'X(0.6)",
     lambda x: x**2 * mp.exp(mp.sin(x)), ["0.6"], E)

# elementary, trigonometric and hyperbolic built-ins
P = ["0.3", "-0.7"]
one("exp", "EXP(2*X)", lambda x: mp.exp(2 * x), P, E)
one("log", "LOG(X^2 + 1)", lambda x: mp.log(x**2 + 1), P, E)
case("logbase-1", "FUNCTION F(X, B) = LOG(X, B)", "F'X(3, 2.5)", lambda x, b: mp.log(x) / mp.log(b), ["3", "2.5"], E)
case("logbase-2", "FUNCTION F(X, B) = LOG(X, B)", "F'B(3, 2.5)", lambda x, b: mp.log(x) / mp.log(b), ["3", "2.5"], E,
     var=1)
case("logbase-3", "FUNCTION F(B) = LOG(8, B)", "F'B(2)", lambda b: mp.log(8) / mp.log(b), ["2"], E)
one("log10", "LOG10(X)", mp.log10, ["10", "0.3"], LOG10E)
one("log2", "LOG2(X)", lambda x: mp.log(x, 2), ["2", "0.3"], E)
one("sqrt", "SQRT(1 + X^2)", lambda x: mp.sqrt(1 + x**2), P, E)
one("sin", "SIN(2*X)", lambda x: mp.sin(2 * x), P, E)
one("sind", "SIND(X)", lambda x: mp.sin(x * D), ["0", "30", "-100"], DEG)
one("cos", "COS(2*X)", lambda x: mp.cos(2 * x), P, E)
one("cosd", "COSD(X)", lambda x: mp.cos(x * D), ["90", "30", "-100"], DEG)
one("tan", "TAN(X)", mp.tan, P, E)
one("tand", "TAND(X)", lambda x: mp.tan(x * D), ["30", "-100"], DEG)
one("cotan", "COTAN(X)", mp.cot, P, E)
one("sec", "SEC(X)", mp.sec, P, E)
one("cosec", "COSEC(X)", mp.csc, P, E)
one("asin", "ASIN(X)", mp.asin, P, E)
one("asind", "ASIND(X)", lambda x: mp.asin(x) / D, P, DEG)
one("acos", "ACOS(X)", mp.acos, P, E)
one("acosd", "ACOSD(X)", lambda x: mp.acos(x) / D, P, DEG)
one("atan", "ATAN(X)", mp.atan, P, E)
one("atand", "ATAND(X)", lambda x: mp.atan(x) / D, P, DEG)
one("acotan", "ACOTAN(X)", lambda x: mp.atan(1 / x), P, E)
one("asec", "ASEC(X)", lambda x: mp.acos(1 / x), ["1.5", "-1.5", "-3"], E)
one("acosec", "ACOSEC(X)", lambda x: mp.asin(1 / x), ["1.5", "-1.5", "-3"], E)
case("atan2-1", "FUNCTION F(Y, X) = ATAN2(Y, X)", "F'Y(0.3, -0.8)", lambda y, x: mp.atan2(y, x), ["0.3", "-0.8"], E)
case("atan2-2", "FUNCTION F(Y, X) = ATAN2(Y, X)", "F'X(0.3, -0.8)", lambda y, x: mp.atan2(y, x), ["0.3", "-0.8"], E,
     var=1)
one("sinh", "SINH(X)", mp.sinh, P, E)
one("cosh", "COSH(X)", mp.cosh, P, E)
one("tanh", "TANH(X)", mp.tanh, P, E)
one("cotanh", "COTANH(X)", mp.coth, P, E)
one("sech", "SECH(X)", mp.sech, P, E)
one("cosech", "COSECH(X)", mp.csch, P, E)
one("asinh", "ASINH(X)", mp.asinh, P, E)
one("acosh", "ACOSH(X)", mp.acosh, ["1.5", "3"], E)
one("atanh", "ATANH(X)", mp.atanh, P, E)
one("acotanh", "ACOTANH(X)", lambda x: mp.atanh(1 / x), ["1.5", "-3"], E)
one("asech", "ASECH(X)", lambda x: mp.acosh(1 / x), ["0.3", "0.7"], E)
one("acosech", "ACOSECH(X)", lambda x: mp.asinh(1 / x), ["0.3", "-0.7"], E)
one("floor", "FLOOR(X^2)", lambda x: mp.floor(x**2), ["0.3", "1.7"], E)
one("ceiling", "CEILING(X^2)", lambda x: mp.ceil(x**2), ["0.3", "1.7"], E)
one("sign", "SIGN(X^3)", lambda x: mp.sign(x**3), ["0.3", "-1.7"], E)
one("abs", "ABS(X^3)", lambda x: abs(x**3), ["0.3", "-1.7"], E)
one("mod", "MOD(X^2, 3)", lambda x: x**2 - mp.floor(x**2 / 3) * 3, ["1.1", "2.3"], E)

# special functions
one("loggamma", "LOGGAMMA(X)", mp.loggamma, ["0.3", "4.5"], PSI)
one("gamma", "GAMMA(X)", mp.gamma, ["0.3", "4.5"], PSI)
one("erf", "ERF(X)", mp.erf, ["0", "0.7", "-1.3"], SPEC)
one("erfc", "ERFC(X)", mp.erfc, ["0", "0.7", "-1.3"], SPEC)
one("expintn", "EXPINTN(X, 2)", lambda x: mp.expint(2, x), ["0.7", "3"], SPEC)
one("expint", "EXPINT(X)", mp.ei, ["0.7", "3"], SPEC)
one("sinint", "SININT(X)", mp.si, ["0.7", str(mp.pi / 2)], SPEC)
one("cosint", "COSINT(X)", mp.ci, ["0.7", str(mp.pi)], SPEC)
case("igamma-1", "FUNCTION F(A, X) = IGAMMA(A, X)", "F'X(2.5, 1.3)",
     lambda a, x: mp.gammainc(a, 0, x, regularized=True), ["2.5", "1.3"], SPEC, var=1)
case("igamma-2", "FUNCTION F(A, X) = IGAMMA(A, X)", "F'A(2.5, 1.3)",
     lambda a, x: mp.gammainc(a, 0, x, regularized=True), ["2.5", "1.3"], JINT)
case("beta-1", "FUNCTION F(A, B) = BETA(A, B)", "F'A(1.5, 2.5)", mp.beta, ["1.5", "2.5"], PSI)
for k, v in enumerate([0, 1, 2]):
    names = "XAB"
    case(f"ibeta-{k + 1}", "FUNCTION F(X, A, B) = IBETA(X, A, B)", f"F'{names[v]}(0.3, 1.5, 2.5)",
         lambda x, a, b: mp.betainc(a, b, 0, x, regularized=True), ["0.3", "1.5", "2.5"], JINT if v else SPEC,
         var=v)
for name, fn in [("BESSJ", mp.besselj), ("BESSY", mp.bessely), ("BESSI", mp.besseli), ("BESSK", mp.besselk)]:
    for k, n in enumerate(["0", "1", "2.5"]):
        case(f"{name.lower()}-{k + 1}", f"FUNCTION F(X, N) = {name}(X, N)", f"F'X(1.7, {n})",
             lambda x, nn: fn(nn, x), ["1.7", n], SPEC if "." in n else BESSN)
for k, (z, n) in enumerate([("0.3", "3"), ("-0.6", "4"), ("1", "3"), ("-1", "4")]):
    case(f"leg-{k + 1}", "FUNCTION F(X, N) = LEG(X, N)", f"F'X({z}, {n})", lambda x, nn: mp.legendre(nn, x),
         [z, n], SPEC)
for k, (z, n, m) in enumerate([("0.3", "3", "1"), ("-0.6", "4", "2"), ("0.5", "2", "2")]):
    case(f"aleg-{k + 1}", "FUNCTION F(X, N, M) = ALEG(X, N, M)", f"F'X({z}, {n}, {m})",
         lambda x, nn, mm: mp.legenp(nn, mm, x), [z, n, m], SPEC)


def el2(x, m, a, b):
    return mp.quad(lambda t: (a * mp.cos(t)**2 + b * mp.sin(t)**2) / mp.sqrt(1 - m * mp.sin(t)**2), [0, mp.atan(x)])


case("el2-1", "FUNCTION F(X, M, A, B) = EL2(X, M, A, B)", "F'X(0.8, 0.5, 1, 2)", el2, ["0.8", "0.5", "1", "2"], SPEC)
case("le2-1", "FUNCTION F(P, Q) = LE2(P, Q)", "F'P(0.8, 0.7)", lambda p, q: mp.ellipe(p, 1 - q), ["0.8", "0.7"], SPEC)
for fn in ["sn", "cn", "dn", "cd", "sd", "nd", "dc", "nc", "sc", "ns", "ds", "cs"]:
    for k, m in enumerate(["0.5", "1"]):
        case(f"jacobi{fn}-{k + 1}", f"FUNCTION F(U, M) = JACOBI{fn.upper()}(U, M)", f"F'U(0.6, {m})",
             lambda u, mm, fn=fn: mp.ellipfun(fn, u, m=mm), ["0.6", m], SPEC)

# distributions, lookup, MAX and MIN


def gaussd(z, m, v):
    return mp.npdf(z, m, mp.sqrt(v))


def gaussf(z, m, v):
    return mp.ncdf(z, m, mp.sqrt(v))


def gaussi(p, m, v):
    return m + mp.sqrt(2 * v) * mp.erfinv(2 * p - 1)


for k, v in enumerate([0, 1, 2]):
    case(f"gaussf-{k + 1}", "FUNCTION F(X, M, V) = GAUSSF(X, M, V)", f"F'{'XMV'[v]}(0.4, -0.3, 2.2)", gaussf,
         ["0.4", "-0.3", "2.2"], SPEC, var=v)
    case(f"gaussd-{k + 1}", "FUNCTION F(X, M, V) = GAUSSD(X, M, V)", f"F'{'XMV'[v]}(0.4, -0.3, 2.2)", gaussd,
         ["0.4", "-0.3", "2.2"], SPEC, var=v)
    case(f"gaussi-{k + 1}", "FUNCTION F(P, M, V) = GAUSSI(P, M, V)", f"F'{'PMV'[v]}(0.8, -0.3, 2.2)", gaussi,
         ["0.8", "-0.3", "2.2"], SPEC, var=v)


def gammaf(z, a, b, c):
    return mp.gammainc(a, 0, (z - c) / b, regularized=True)


def gammad(z, a, b, c):
    w = (z - c) / b
    return w**(a - 1) * mp.exp(-w) / (b * mp.gamma(a))


for k, v in enumerate([0, 1, 2, 3]):
    # the derivatives in the shape go through DIGAMMA and JGAMMA
    case(f"gammaf-{k + 1}", "FUNCTION F(X, A, B, C) = GAMMAF(X, A, B, C)", f"F'{'XABC'[v]}(2.5, 1.7, 1.3, 0.2)", gammaf,
         ["2.5", "1.7", "1.3", "0.2"], JINT if v == 1 else SPEC, var=v)
    case(f"gammad-{k + 1}", "FUNCTION F(X, A, B, C) = GAMMAD(X, A, B, C)", f"F'{'XABC'[v]}(2.5, 1.7, 1.3, 0.2)",
         gammad, ["2.5", "1.7", "1.3", "0.2"], JINT if v == 1 else SPEC, var=v)


def chisqf(z, n, l=0):
    return mp.nsum(lambda k: mp.exp(-l / 2) * (l / 2)**k / mp.factorial(k) * gammaf(z, n / 2 + k, 2, 0), [0, mp.inf])


def chisqd(z, n, l=0):
    return mp.nsum(lambda k: mp.exp(-l / 2) * (l / 2)**k / mp.factorial(k) * gammad(z, n / 2 + k, 2, 0), [0, mp.inf])


for k, v in enumerate([0, 1]):
    case(f"chisqd-{k + 1}", "FUNCTION F(X, N) = CHISQD(X, N)", f"F'{'XN'[v]}(2.5, 3.5)", chisqd, ["2.5", "3.5"],
         JINT if v else SPEC, var=v)
    case(f"chisqf-{k + 1}", "FUNCTION F(X, N) = CHISQF(X, N)", f"F'{'XN'[v]}(2.5, 3.5)", chisqf, ["2.5", "3.5"],
         JINT if v else SPEC, var=v)
for k, v in enumerate([0, 1, 2]):
    case(f"chisqdnc-{k + 1}", "FUNCTION F(X, N, L) = CHISQD(X, N, L)", f"F'{'XNL'[v]}(2.5, 3.5, 0.6)", chisqd,
         ["2.5", "3.5", "0.6"], SERIES, var=v)
    case(f"chisqfnc-{k + 1}", "FUNCTION F(X, N, L) = CHISQF(X, N, L)", f"F'{'XNL'[v]}(2.5, 3.5, 0.6)", chisqf,
         ["2.5", "3.5", "0.6"], SERIES, var=v)


def betaf(z, a, b, l=0, lo=0, hi=1):
    x = (z - lo) / (hi - lo)
    return mp.nsum(lambda k: mp.exp(-l / 2) * (l / 2)**k / mp.factorial(k) * mp.betainc(a + k, b, 0, x, regularized=True),
                   [0, mp.inf])


def betad(z, a, b, l=0, lo=0, hi=1):
    x = (z - lo) / (hi - lo)

    def dens(aa):
        return x**(aa - 1) * (1 - x)**(b - 1) / mp.beta(aa, b) / (hi - lo)

    return mp.nsum(lambda k: mp.exp(-l / 2) * (l / 2)**k / mp.factorial(k) * dens(a + k), [0, mp.inf])


pt = ["0.9", "1.5", "2.5", "0", "0.2", "1.8"]
for k, v in enumerate([0, 1, 2, 4, 5]):
    case(f"betaf-{k + 1}", "FUNCTION F(X, A, B, L, LO, HI) = BETAF(X, A, B, L, LO, HI)",
         f"F'{['X', 'A', 'B', 'L', 'LO', 'HI'][v]}({', '.join(pt)})", betaf, pt, JINT if v in (1, 2) else SPEC, var=v)
    case(f"betad-{k + 1}", "FUNCTION F(X, A, B, L, LO, HI) = BETAD(X, A, B, L, LO, HI)",
         f"F'{['X', 'A', 'B', 'L', 'LO', 'HI'][v]}({', '.join(pt)})", betad, pt, JINT if v in (1, 2) else SPEC, var=v)
ptn = ["0.9", "1.5", "2.5", "0.6", "0.2", "1.8"]
for k, v in enumerate([0, 1, 3]):
    case(f"betafnc-{k + 1}", "FUNCTION F(X, A, B, L, LO, HI) = BETAF(X, A, B, L, LO, HI)",
         f"F'{['X', 'A', 'B', 'L'][v]}({', '.join(ptn)})", betaf, ptn, SERIES, var=v)
    case(f"betadnc-{k + 1}", "FUNCTION F(X, A, B, L, LO, HI) = BETAD(X, A, B, L, LO, HI)",
         f"F'{['X', 'A', 'B', 'L'][v]}({', '.join(ptn)})", betad, ptn, SERIES, var=v)


def qff(z, d1, d2, l=0):
    return betaf(d1 * z / (d1 * z + d2), d1 / 2, d2 / 2, l)


for k, v in enumerate([0, 1, 2]):
    case(f"qff-{k + 1}", "FUNCTION F(X, D1, D2) = QFF(X, D1, D2)", f"F'{['X', 'D1', 'D2'][v]}(1.3, 3, 5.5)", qff,
         ["1.3", "3", "5.5"], JINT if v else SPEC, var=v)
    case(f"qfd-{k + 1}", "FUNCTION F(X, D1, D2) = QFD(X, D1, D2)", f"F'{['X', 'D1', 'D2'][v]}(1.3, 3, 5.5)",
         lambda z, d1, d2: betad(d1 * z / (d1 * z + d2), d1 / 2, d2 / 2) * d1 * d2 / (d1 * z + d2)**2,
         ["1.3", "3", "5.5"], JINT if v else SPEC, var=v)
case("qffnc-1", "FUNCTION F(X, L) = QFF(X, 3, 5.5, L)", "F'X(1.3, 0.6)", lambda z, l: qff(z, 3, mp.mpf("5.5"), l),
     ["1.3", "0.6"], SERIES)
case("qfdnc-1", "FUNCTION F(X, L) = QFD(X, 3, 5.5, L)", "F'X(1.3, 0.6)",
     lambda z, l: betad(3 * z / (3 * z + mp.mpf("5.5")), mp.mpf("1.5"), mp.mpf("2.75"), l) * 3 * mp.mpf("5.5") /
     (3 * z + mp.mpf("5.5"))**2, ["1.3", "0.6"], SERIES)


def squares(y):
    """Linear interpolation of y^2 between the integers (the table TAB)."""
    k = mp.floor(y)
    return k**2 + (2 * k + 1) * (y - k)


# a piecewise-linear table: the central difference is exact inside a segment
# but for the rounding of the interpolated values over the step (about 1e-16
# over 2e-5 near 0, where the step is smallest)
TAB = "TAB = LIST(-2, -1, 0, 1, 2, 3, 4) &' LIST(4, 1, 0, 1, 4, 9, 16)"
case("lookup-1", TAB + " ; FUNCTION F(X) = LOOKUP(TAB, X^2)", "F'X(1.2)", lambda x: squares(x**2), ["1.2"], 1e-10)
case("lookup-2", TAB + " ; FUNCTION F(X) = LOOKUP(TAB, X)", "F'X(-0.001)", squares, ["-0.001"], 1e-10)
case("lookup-3", TAB + " ; FUNCTION F(X) = LOOKUP(TAB, X)", "F'X(0)", squares, ["0"], 1e-10)
case("max-1", "FUNCTION F(X, Y, Z) = MAX(X, Y, Z^2)", "F'Z(0.3, 0.2, -1.1)", lambda x, y, z: max(x, y, z**2),
     ["0.3", "0.2", "-1.1"], E, var=2)
case("min-1", "FUNCTION F(X, Y) = MIN(X^2, Y)", "F'X(0.5, 0.9)", lambda x, y: min(x**2, y), ["0.5", "0.9"], E)

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "values.txt"), "w") as f:
    f.write("# made by mkvalues.py: id | statements | expression | reference | tolerance\n")
    for cid, statements, expression, ref, tol in cases:
        f.write(f"{cid} | {statements} | {expression} | {mp.nstr(ref, 20, min_fixed=-mp.inf, max_fixed=mp.inf)} "
                f"| {tol:g}\n")
print(len(cases), "cases")
