#!/usr/bin/python3
"""Reference values for the tests of the complex functions.

Writes beside this script:
- cref.txt: blocks "@name 2", then one line per case: the argument (re, im;
  doubles written to read back exactly, a zero's sign included) and the
  reference value (re, im; mpmath at 30 digits, written with 20 digits), and
  for most blocks the value's sensitivity |z f'(z)| to the rounding of z.
  Off the axes the values are principal; on an axis (a part exactly zero,
  of either sign), where a cut lies, the value of the side the functions
  take: arcsin below the real axis for x > 1, arccos below for x < -1, every
  other inverse and the logarithm above (the logarithm pi on the negative
  real axis), the square root in the upper half-plane, log-gamma above the
  negative real axis, Ei and the dilogarithm on the side of the zero's sign.
  Each function's points: random points with parts from 1e-8 to 1e3 and in
  the unit ring, the real and imaginary axes with both signs of zero, and
  points 1e-12 off each cut on both sides.
- roots.txt: for each polynomial NAME the block "@NAME.coefs 2" of its
  coefficients, highest power first (re, im per line), "@NAME.numpy 2" of
  its roots as numpy.roots gives them, and "@NAME.exact 2" of its exact
  roots (mpmath.polyroots at 60 digits) with the condition number of each.

Run from this folder with Debian's python3-mpmath and python3-numpy:
    /usr/bin/python3 mkrefs.py
"""
import os

import mpmath as mp
import numpy as np

mp.mp.dps = 30
rng = np.random.default_rng(20240623)
HERE = os.path.dirname(os.path.abspath(__file__))
TINY = mp.mpf(10) ** -80
I = mp.mpc(0, 1)


def num(v):
    return mp.nstr(v, 20, strip_zeros=False) if v != 0 else "0"


def snap(v):
    """A part below 1e-35 of a value at a point on an axis is the trace of the
    offset (1e-80, or its root at a branch point) that picked the side of a
    cut: it is 0."""
    return mp.mpc(0 if abs(v.real) < 1e-35 else v.real, 0 if abs(v.imag) < 1e-35 else v.imag)


DELTA = mp.mpf(10) ** -12


def write(out, name, rows, f=None):
    """Rows ((x, y), value); with f, also the sensitivity |z f'(z)| of the
    value to the rounding of the argument, from f at z (1 + 1e-12), which
    keeps a point on its axis and on its side of a cut."""
    out.write("@%s 2\n" % name)
    for (x, y), v in rows:
        v = mp.mpc(v)
        if x == 0 or y == 0:
            v = snap(v)
        line = "%r %r %s %s" % (float(x), float(y), num(v.real), num(v.imag))
        if f is not None:
            xs = x if x == 0 else mp.mpf(x) * (1 + DELTA)
            ys = y if y == 0 else mp.mpf(y) * (1 + DELTA)
            line += " " + mp.nstr(abs(mp.mpc(f(xs, ys)) - v) / DELTA, 5)
        out.write(line + "\n")


def signedzero(v):
    return v == 0 and np.copysign(1.0, float(v)) < 0


def onaxis(x, y):
    """The point at which to evaluate a principal function for (x, y): off the
    axes itself; on the real axis (y a zero) just above or below by the sign
    of the zero, and likewise on the imaginary axis."""
    z = mp.mpc(x, y)
    if y == 0:
        z += I * (-TINY if signedzero(y) else TINY)
    if x == 0:
        z += -TINY if signedzero(x) else TINY
    return z


def above(x, y):
    """As onaxis, but the real axis is taken from above whatever the zero."""
    return onaxis(x, 0.0 if y == 0 else y)


def upper(v):
    return -v if v.imag < 0 else v


# The points of the elementary functions.
def points():
    p = []
    for _ in range(40):
        x, y = [float(v) for v in rng.uniform(-3, 3, 2)]
        p.append((x, y))
    for _ in range(40):
        x, y = [float(v) for v in rng.choice([-1, 1], 2) * np.exp(rng.uniform(np.log(1e-8), np.log(1e3), 2))]
        p.append((x, y))
    for x in [-1e3, -3.0, -1.5, -1.0, -0.5, -1e-8, 1e-8, 0.5, 1.0, 1.5, 3.0, 1e3]:
        p += [(x, 0.0), (x, -0.0), (x, 1e-12), (x, -1e-12)]
    for y in [-3.0, -1.5, -1.0, -0.5, 0.5, 1.0, 1.5, 3.0]:
        p += [(0.0, y), (-0.0, y), (1e-12, y), (-1e-12, y)]
    return p


def part_log(x, y):
    z = mp.mpc(x, y)
    if y == 0 and x < 0:
        return mp.log(-x) + I * mp.pi
    return mp.log(above(x, y))


def recip(base):
    """A reciprocal inverse f(z) = base(1/z): on the real axis the value from
    above whatever the zero, as every inverse but arcsin and arccos takes it
    (1/z then lies below the axis); on the imaginary axis the side of the
    zero's sign."""
    def f(x, y):
        w = 1 / mp.mpc(x, y)
        if y == 0:
            # base at 1/(x + TINY i), below the axis, as the conjugate of its
            # value above: mpmath's acosh at 30 digits gives the value above
            # for a point 1e-80 below its cut between -1 and 1
            return mp.conj(base(1 / (mp.mpf(x) - I * TINY)))
        if x == 0:
            # 1/z keeps the sign of a zero real part
            return base(w + (-TINY if signedzero(x) else TINY))
        return base(w)
    return f


def sided(base, below):
    """An inverse whose real axis takes the side below where below(x)."""
    def f(x, y):
        if y == 0:
            return base(mp.mpf(x) + I * (-TINY if below(x) else TINY))
        return base(onaxis(x, y))
    return f


def never(x):
    return False


ELEMENTARY = {
    "exp": lambda x, y: mp.exp(mp.mpc(x, y)),
    "log": part_log,
    "sin": lambda x, y: mp.sin(mp.mpc(x, y)),
    "cos": lambda x, y: mp.cos(mp.mpc(x, y)),
    "tan": lambda x, y: mp.tan(mp.mpc(x, y)),
    "cot": lambda x, y: mp.cot(mp.mpc(x, y)),
    "sec": lambda x, y: mp.sec(mp.mpc(x, y)),
    "csc": lambda x, y: mp.csc(mp.mpc(x, y)),
    "sinh": lambda x, y: mp.sinh(mp.mpc(x, y)),
    "cosh": lambda x, y: mp.cosh(mp.mpc(x, y)),
    "tanh": lambda x, y: mp.tanh(mp.mpc(x, y)),
    "csch": lambda x, y: mp.csch(mp.mpc(x, y)),
    "sech": lambda x, y: mp.sech(mp.mpc(x, y)),
    "coth": lambda x, y: mp.coth(mp.mpc(x, y)),
    "asin": sided(mp.asin, lambda x: x > 1),
    "acos": sided(mp.acos, lambda x: x < -1),
    "atan": sided(mp.atan, never),
    "asinh": sided(mp.asinh, never),
    "acosh": sided(mp.acosh, never),
    "atanh": sided(mp.atanh, never),
    "acot": recip(mp.atan),
    "asec": recip(mp.acos),
    "acsc": recip(mp.asin),
    "acoth": recip(mp.atanh),
    "asech": recip(mp.acosh),
    "acsch": recip(mp.asinh),
    "gd": lambda x, y: 2 * mp.atan(mp.exp(mp.mpc(x, y))) - mp.pi / 2,
    "agd": lambda x, y: part_log_of(mp.tan(mp.pi / 4 + mp.mpc(x, y) / 2), y),
}


def part_log_of(t, y):
    """The logarithm as the functions take it, of a value t computed from a
    point with imaginary part y: on the real axis t is real."""
    if y == 0:
        t = mp.re(t)
        return mp.log(-t) + I * mp.pi if t < 0 else mp.log(t)
    return mp.log(t)


# Points where a function is singular (tested apart) or overflows.
def excluded(name, x, y):
    z = complex(x, y)
    if name in ("cot", "csc", "csch", "coth", "acot", "asec", "acsc", "acoth", "asech", "acsch") and z == 0:
        return True
    if name in ("atan", "acot") and z in (1j, -1j):
        return True
    if name in ("atanh", "acoth") and z in (1, -1):
        return True
    if name in ("exp", "sin", "cos", "tan", "cot", "sec", "csc", "sinh", "cosh", "tanh", "csch", "sech", "coth",
                "gd", "agd") and max(abs(x), abs(y)) > 300:
        return True
    return False


out = open(os.path.join(HERE, "cref.txt"), "w")
out.write("# Complex function reference values (mpmath, 30 digits).\n# Made by mkrefs.py; do not edit.\n")

rows = []
for _ in range(200):
    a, b = [float(v) for v in rng.uniform(-1, 1, 2) * np.exp(rng.uniform(-300, 300, 2))]
    rows.append(((a, b), upper(mp.sqrt(mp.mpc(a, b)))))
for x in [-4.0, 4.0, 0.0, -0.0]:
    for y in [0.0, -0.0, 2.0, -2.0]:
        if x == 0 and y == 0:
            continue
        z = mp.mpc(x, y)
        v = I * mp.sqrt(-x) if (y == 0 and x < 0) else upper(mp.sqrt(z))
        rows.append(((x, y), v))
out.write("# the square root in the upper half-plane\n")
write(out, "csqrt", rows)

P = points()
for name, f in ELEMENTARY.items():
    rows = [((x, y), f(x, y)) for (x, y) in P if not excluded(name, x, y)]
    write(out, name, rows, f)

# z^w: the power of random pairs, and of points on the cut.
rows = []
for _ in range(60):
    x, y, u, v = [float(t) for t in rng.uniform(-3, 3, 4)]
    rows.append(((x, y, u, v), mp.exp(mp.mpc(u, v) * part_log(x, y))))
for x, y in [(-2.0, 0.0), (-2.0, -0.0), (2.0, -0.0)]:
    rows.append(((x, y, 0.5, 0.0), mp.exp(0.5 * part_log(x, y))))
out.write("@cpow 4\n")
for a, v in rows:
    v = mp.mpc(v)
    out.write(" ".join(repr(float(t)) for t in a) + " %s %s\n" % (num(v.real), num(v.imag)))

# The gamma family.
GP = []
for _ in range(80):
    x, y = float(rng.uniform(-30, 30)), float(rng.uniform(-30, 30))
    GP.append((x, y))
for _ in range(30):
    GP.append((float(rng.uniform(-12, 60)), float(rng.uniform(-2, 2))))
for x in [0.5, 1.0, 1.5, 2.0, 2.5, 7.25, 10.5, 33.3, -0.5, -2.5, -5.75, -11.5, -20.3]:
    GP += [(x, 0.0), (x, -0.0)]
for x in [-2.5, -5.75, -11.5]:
    GP += [(x, 1e-12), (x, -1e-12)]
GP += [(1.0, 100.0), (3.0, -150.0), (0.25, 1e-7), (-3.0, 2e-7)]


def gammaok(x, y):
    return not (y == 0 and x <= 0 and x == int(x))


def gamma(x, y):
    return mp.gamma(mp.mpc(x, y))


def lngamma(x, y):
    return mp.loggamma(above(x, y))


write(out, "cgamma", [((x, y), gamma(x, y)) for (x, y) in GP if gammaok(x, y)], gamma)
# Gamma left of the imaginary axis and far from the real one, through the
# reflection: from below |Im z| = 226, where sin(pi z) leaves the doubles,
# to 1000, where Gamma is far below them (a value below the smallest normal
# number is one that the test expects as 0 after the underflow report).
GFAR = [(x, y) for x in [-20.0, -13.5, -10.5, -7.25, -3.3, -2.0, -0.5]
        for y in [200.0, 225.0, 226.0, 250.0, 300.0, 350.0, 400.0, 1000.0]]
GFAR += [(x, -y) for x in [-10.5, -0.5] for y in [226.0, 300.0, 1000.0]]
write(out, "cgammafar", [((x, y), gamma(x, y)) for (x, y) in GFAR], gamma)
write(out, "clngam", [((x, y), lngamma(x, y)) for (x, y) in GP if gammaok(x, y)], lngamma)
def psi(x, y):
    """digamma; left of 1/2 by the reflection psi(1 - z) - pi cot(pi z) (mpmath's
    own digamma does not return at some points there)."""
    z = mp.mpc(x, y)
    return mp.digamma(z) if x >= 0.5 else mp.digamma(1 - z) - mp.pi * mp.cot(mp.pi * z)


write(out, "cpsi", [((x, y), psi(x, y)) for (x, y) in GP if gammaok(x, y)], psi)

# erf and erfc over every region, both signs of the real part.
EP = []
for _ in range(150):
    r, t = float(rng.uniform(0, 8)), float(rng.uniform(-np.pi, np.pi))
    EP.append((r * np.cos(t), r * np.sin(t)))
for _ in range(30):
    EP.append((float(rng.uniform(-0.02, 0.02)), float(rng.uniform(-7, 7))))
EP += [(0.0, 0.0), (1.0, 0.0), (-1.0, 0.0), (6.5, 0.0), (-6.5, 0.0), (0.5, 3.0), (2.0, 1.0), (0.0, 6.3),
       (0.005, 6.3), (-0.005, -6.3), (3.0, -2.0), (26.0, 1.0)]
def erf(x, y):
    return mp.erf(mp.mpc(x, y))


def erfc(x, y):
    return mp.erfc(mp.mpc(x, y))


write(out, "cerf", [((x, y), erf(x, y)) for (x, y) in EP], erf)
write(out, "cerfc", [((x, y), erfc(x, y)) for (x, y) in EP], erfc)


def fresnel(x, y):
    z = mp.mpc(x, y)
    if y == 0 and x < 0:
        r = I * mp.sqrt(-x)
    elif y == 0:
        r = mp.sqrt(x)
    else:
        r = upper(mp.sqrt(z))
    return -(I / mp.sqrt(2)) * mp.erfc(-I * r)


FP = []
for _ in range(150):
    r, t = float(rng.uniform(0, 50)), float(rng.uniform(-np.pi, np.pi))
    FP.append((r * np.cos(t), r * np.sin(t)))
FP += [(0.0, float(mp.pi / 2)), (-4.0, 0.0), (-4.0, -0.0), (4.0, 0.0), (4.0, -0.0), (0.3, 0.2), (-45.0, 1.0),
       (0.0, 40.0), (0.0, -40.0)]
write(out, "cfresnel", [((x, y), fresnel(x, y)) for (x, y) in FP], fresnel)


def ei(x, y):
    return -mp.e1(-onaxis(x, y))


IP = []
for _ in range(150):
    r, t = float(rng.uniform(0, 60)), float(rng.uniform(-np.pi, np.pi))
    IP.append((r * np.cos(t), r * np.sin(t)))
for x in [0.5, 1.0, 2.0, 3.9, 5.0, 20.0, 39.0, 40.0, 50.0, -2.0, -50.0]:
    IP += [(x, 0.0), (x, -0.0), (x, 1e-12), (x, -1e-12)]
IP += [(50.0, 0.001), (50.0, -0.001), (45.0, 0.009), (45.0, 0.011), (-2.0, 1.0), (3.7, 3.0), (1.5, 2.0)]
write(out, "cexpint", [((x, y), ei(x, y)) for (x, y) in IP], ei)


def dilog(x, y):
    return mp.polylog(2, 1 - onaxis(x, y))


DP = []
for _ in range(150):
    r, t = float(rng.uniform(0, 6)), float(rng.uniform(-np.pi, np.pi))
    DP.append((1 + r * np.cos(t), r * np.sin(t)))
for _ in range(30):
    r, t = float(rng.uniform(0, 0.5)), float(rng.uniform(-np.pi, np.pi))
    DP.append((r * np.cos(t), r * np.sin(t)))
for x in [-5.0, -1.0, -0.3, 0.5, 1.0, 2.0, 4.5]:
    DP += [(x, 0.0), (x, -0.0), (x, 1e-12), (x, -1e-12)]
DP += [(0.0, 0.0), (1e-20, 0.0)]
write(out, "cdilog", [((x, y), dilog(x, y)) for (x, y) in DP], dilog)
out.close()

# Polynomials and their roots by numpy.roots.
out = open(os.path.join(HERE, "roots.txt"), "w")
out.write("# Polynomials (coefficients highest first: re im per line) and their roots by numpy.roots.\n")
out.write("# Made by mkrefs.py; do not edit.\n")


def poly(name, coefs):
    coefs = np.asarray(coefs, dtype=complex)
    out.write("@%s.coefs 2\n" % name)
    for c in coefs:
        out.write("%r %r\n" % (float(c.real), float(c.imag)))
    out.write("@%s.numpy 2\n" % name)
    for r in np.roots(coefs):
        out.write("%r %r\n" % (float(r.real), float(r.imag)))
    # the exact roots of these coefficients, and the condition number of each:
    # sum |a_k| |r|^k / (|r| |p'(r)|), the relative change of the root per
    # relative change of the coefficients
    a = [mp.mpc(complex(c)) for c in coefs]
    mp.mp.dps = 60
    exact = mp.polyroots(a, maxsteps=500, extraprec=400)
    mp.mp.dps = 30
    out.write("@%s.exact 2\n" % name)
    n = len(a) - 1
    for r in exact:
        size = sum(abs(a[k]) * abs(r) ** (n - k) for k in range(n + 1))
        d = sum(a[k] * (n - k) * r ** (n - k - 1) for k in range(n))
        cond = size / (max(abs(r), mp.mpf(1)) * abs(d))
        out.write("%r %r %s\n" % (float(r.real), float(r.imag), mp.nstr(cond, 5)))


poly("cubic123", np.poly([1, 2, 3]))
poly("tenroots", np.poly(np.arange(1, 11)))
poly("unity5", [1, 0, 0, 0, 0, -1])
poly("xsq2", [1, 0, 2])
for n in (5, 12, 20, 40):
    roots = (rng.uniform(0.5, 2, n) * np.exp(1j * rng.uniform(-np.pi, np.pi, n)))
    poly("random%d" % n, np.poly(roots) * (0.5 + rng.uniform()) * np.exp(1j * rng.uniform(-3, 3)))
poly("realcoef7", np.poly(np.concatenate([[0.3, -1.7, 2.2], [1 + 1j, 1 - 1j, -0.5 + 2j, -0.5 - 2j]])).real)
out.close()
