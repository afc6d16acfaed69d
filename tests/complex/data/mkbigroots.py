#!/usr/bin/python3
"""Reference roots of polynomials of degree 50 to 100 with integer coefficients.

Writes bigroots.txt beside this script: for each polynomial NAME the block
"@NAME.coefs 1" of its coefficients, highest power first, one per line, and
"@NAME.exact 2" of its roots (mpmath.polyroots at 30 digits, each written as
re, im) with the condition number of each: sum |a_k| |r|^k / (max(1, |r|)
|p'(r)|), the relative change of the root per relative change of the
coefficients.

The polynomials: the degree-50 one whose roots ZROOT once listed with one
root twice and another missing ("issue50"), and 24 with coefficients drawn
uniformly from -9..9 (leading coefficient not 0) of degrees 50 to 100
("int1" ... "int24"); at these degrees the polishing of Laguerre's method
on the whole polynomial carried two estimates to one root, or stopped short
of any root, in about a third of them. Then six of degrees 250 to 400
("wide1" ... "wide6"), coefficients alternately normal with four decimals
and integers from -9..9, whose roots are numpy.roots' polished by Newton's
method at 40 digits (mpmath.polyroots takes too long there), each to 1e-30
and all distinct; and two more of degree 395 and 399 ("cycle1", "cycle2").

Run from this folder with Debian's python3-mpmath and python3-numpy (about
six minutes):
    /usr/bin/python3 mkbigroots.py
"""
import os

import mpmath as mp
import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
rng = np.random.default_rng(20260104)

ISSUE50 = [8, 1, -1, -9, 1, -7, -8, 6, -2, 9, 9, 2, 3, 5, 4, -4, 1, 9, 3, -7, -8, -8, 1, 1, 9, -9, 8, 7, 9, 1,
           9, -9, 3, 1, -6, 9, -8, -2, -7, -7, -5, 1, 1, 9, 5, -3, -4, 1, -5, -2, -7]

out = open(os.path.join(HERE, "bigroots.txt"), "w")
out.write("# Integer polynomials of degree 50 to 100 (coefficients highest first) and their roots by\n")
out.write("# mpmath.polyroots with the condition number of each. Made by mkbigroots.py; do not edit.\n")


def poly(name, coefs):
    mp.mp.dps = 30
    out.write("@%s.coefs 1\n" % name)
    for c in coefs:
        out.write("%d\n" % c)
    a = [mp.mpf(c) for c in coefs]
    roots, err = mp.polyroots(a, maxsteps=500, extraprec=60, error=True)
    assert err < mp.mpf(10) ** -20, (name, err)
    n = len(a) - 1
    out.write("@%s.exact 2\n" % name)
    for r in roots:
        r = mp.mpc(r)
        size = sum(abs(a[k]) * abs(r) ** (n - k) for k in range(n + 1))
        d = sum(a[k] * (n - k) * r ** (n - k - 1) for k in range(n))
        cond = size / (max(abs(r), mp.mpf(1)) * abs(d))
        out.write("%r %r %s\n" % (float(r.real), float(r.imag), mp.nstr(cond, 5)))
    out.flush()


poly("issue50", ISSUE50)
for k in range(1, 25):
    n = int(rng.integers(50, 101))
    c = [int(v) for v in rng.integers(-9, 10, n + 1)]
    while c[0] == 0:
        c[0] = int(rng.integers(-9, 10))
    poly("int%d" % k, c)


def widepoly(name, coefs):
    """As poly, for degrees where mpmath.polyroots takes too long: numpy's
    roots, each polished by Newton's method at 40 digits; the polished
    roots must be distinct and each a root to 1e-30."""
    mp.mp.dps = 40
    out.write("@%s.coefs 1\n" % name)
    for c in coefs:
        out.write("%r\n" % c)
    a = [mp.mpf(c) for c in coefs]
    n = len(a) - 1
    da = [a[k] * (n - k) for k in range(n)]
    roots = []
    for r0 in np.roots(coefs):
        r = mp.mpc(complex(r0))
        for _ in range(60):
            step = mp.polyval(a, r) / mp.polyval(da, r)
            r -= step
            if abs(step) < mp.mpf(10) ** -35 * max(1, abs(r)):
                break
        assert abs(step) < mp.mpf(10) ** -30 * max(1, abs(r)), (name, r0)
        roots.append(r)
    assert min(abs(roots[i] - roots[j]) for i in range(n) for j in range(i)) > 1e-8, name
    out.write("@%s.exact 2\n" % name)
    for r in roots:
        size = sum(abs(a[k]) * abs(r) ** (n - k) for k in range(n + 1))
        cond = size / (max(abs(r), mp.mpf(1)) * abs(mp.polyval(da, r)))
        out.write("%r %r %s\n" % (float(r.real), float(r.imag), mp.nstr(cond, 5)))
    out.flush()


for k in range(1, 7):
    n = int(rng.integers(250, 401))
    if k % 2:
        c = [float(v) for v in np.round(rng.normal(size=n + 1), 4)]
    else:
        c = [float(v) for v in rng.integers(-9, 10, n + 1)]
    c[0] = c[0] or 1.0
    widepoly("wide%d" % k, c)
# Two on which Laguerre's steps once went back and forth between two points
# until they gave up ("cycle1", degree 395, integers from -100..100, and
# "cycle2", degree 399, normal coefficients), drawn as the probe that found
# them drew its 30 polynomials of degrees 150 to 400: the 9th and the 29th.
probe = np.random.default_rng(21)
for t in range(29):
    n = int(probe.integers(150, 401))
    if t % 3 == 0:
        c = probe.integers(-9, 10, n + 1).astype(float)
    elif t % 3 == 1:
        c = np.round(probe.normal(size=n + 1), 4)
    else:
        c = probe.integers(-100, 101, n + 1).astype(float)
    c[0] = c[0] or 1.0
    c[-1] = c[-1] or 3.0
    if t in (8, 28):
        widepoly("cycle%d" % (1 if t == 8 else 2), [float(v) for v in c])
out.close()
