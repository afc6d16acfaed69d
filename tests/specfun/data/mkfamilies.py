#!/usr/bin/python3
"""Reference tables of the reproducers of mended faults and their neighbours,
one block per family, and of the routines built on U, Dawson's integral,
Lerch's series and the integrals of the Bessel functions.

Writes families_ref.txt beside this script in the block format of
refblock.py (the arguments as doubles that read back exactly, the values at
exactly those doubles from mpmath at 50 digits, written with 20). The rows
are the arguments where a routine was plainly wrong, the points on both
sides of every switch between its methods, large orders and the edges of
its range:

- kelvin (x, n): ber, bei, ker, kei and their derivatives (from A&S
  9.9.14-15), BER(0.01, 6), BEI(0.01, 5), BERD(0.01, 6), BER(0.001, 3),
  KEI(27.890168939371442, 5), orders to 40 at small x, both sides of 2 and
  10, negative x (ber and bei only: the others are refused there) and
  negative orders.
- besselint (x): the integrals of J0, Y0, K0 from 0 to x (IBESSJ0 at
  10.047304602940002, IBESSY0 at 10.459152748603707, both sides of 2 and
  40; J0's also at negative x, where it is odd); besseli0int (x) that of I0
  (10, 40, 100, both sides of 40, up to 712).
- angerweber (nu, x): WEBER(-9.899671527230542, 12.46633051927883), both
  sides of 6, |nu| beyond x, integer orders, negative x.
- chu (a, b, x): CHU(3.751832097802019, 0, 1.4231046402812508), integer b
  beside it, large a, a near 0, CHU(3.29, -1.05, 15.8) at the bound of
  Luke's approximation.
- cchu (a, b, z as pairs): the complex reproducer and neighbours in
  |z| = 8 to 25, large imaginary parts of a, z near the negative axis,
  real parts of a and 1 + a - b both negative.
- ierfc (x, n): IERFC(24.397893470824194, 1) and its neighbours,
  IERFC(0.89, 200) (the forward recurrence lost 1e-2 there).
- airy (x): AIRY(95), 91 to 104 and the last x where Ai(x) >= MINPOS,
  both sides of -8 and 8 (the double-double phase and exponent).
- cguder, caguder (re, im): AGUDER(0), AGUDER(1e-10), both sides of
  |z| = 1.
- pcf (z, nu): D, D', U, U', V, V' (a = nu) at z = 0, both signs of z and
  orders up to 20, integer and half-odd orders.
- dawsonx (x): F(x)/x near 0 and on both sides of 2.5, 3.5 and 5.
- fermi (x, s): the polylog form, x near 0 and far below.
- besselintn (x, n): the integrals of J_n and J_n(t)/t from 0 to x (their
  hypergeometric forms), n = 0 to 8; besselintx (x): the integrals of
  (I0(t) - 1)/t and (1 - J0(t))/t from 0 to x (likewise) and of Y0(t)/t
  (Zhang and Jin's series summed at 50 digits, its differences checked
  against mpmath's quadrature) and K0(t)/t (mpmath's quadrature) from x
  to infinity.

Run from this folder with Debian's python3-mpmath:
    /usr/bin/python3 mkfamilies.py
"""
import os
import sys

import mpmath as mp

sys.dont_write_bytecode = True  # no __pycache__ beside the scripts
from mksweep import kelvin8  # noqa: E402
from refblock import blockwriter  # noqa: E402

mp.mp.dps = 50
M = mp.mpf
HERE = os.path.dirname(os.path.abspath(__file__))
out = open(os.path.join(HERE, "families_ref.txt"), "w")
out.write("# Reproducers of mended faults and their neighbours (mpmath, 50 digits).\n"
          "# Made by mkfamilies.py; do not edit.\n")
block = blockwriter(out)


# ---- Kelvin functions ----
rows = []
for x, n in [(0.01, 6), (0.01, 5), (0.001, 3), (27.890168939371442, 5)]:
    rows.append((x, n, *kelvin8(x, n)))
for x in (0.001, 0.01, 0.1, 1.0, 1.999, 2.001, 9.999, 10.001, 30.0, 60.0, 99.0):
    for n in (0, 1, 2, 3, 5, 6, 10, 20, 40, -3, -6):
        rows.append((x, n, *kelvin8(x, n)))
for x, n in [(-0.5, 3), (-0.5, 2), (-12.0, 0), (-30.0, 4), (-50.0, 1)]:
    rows.append((x, n, *kelvin8(x, n)))
block("kelvin", 2, rows)


# ---- integrals of J0, Y0, K0 and I0 ----
def besselints(x):
    X = M(x)
    j = X * mp.hyp1f2(0.5, 1, 1.5, -X * X / 4)
    if x <= 0:
        return (x, j, M(0), M(0))
    y0, y1 = mp.bessely(0, X), mp.bessely(1, X)
    y = X * y0 + mp.pi * X / 2 * (y1 * mp.struveh(0, X) - y0 * mp.struveh(1, X))
    k0, k1 = mp.besselk(0, X), mp.besselk(1, X)
    k = X * k0 + mp.pi * X / 2 * (k0 * mp.struvel(1, X) + mp.struvel(0, X) * k1)
    return (x, j, y, k)


xs = [10.047304602940002, 10.459152748603707, 1e-6, 0.3, 1.999999, 2.0, 2.000001, 10.0, 12.0, 20.0,
      39.999999, 40.0, 40.000001, 55.5, 100.0, 1000.0]
block("besselint", 1, [besselints(x) for x in xs])
block("besselintneg", 1, [besselints(x)[:2] for x in (-0.5, -5.0, -10.047304602940002, -50.0)])
xs = [10.0, 40.0, 100.0, 1e-8, 0.5, 39.999999, 40.000001, 300.0, 700.0, 712.0]
block("besseli0int", 1, [(x, M(x) * mp.hyp1f2(0.5, 1, 1.5, M(x) ** 2 / 4)) for x in xs])

# ---- Anger and Weber ----
pts = [(-9.899671527230542, 12.46633051927883), (3.3, 6.0), (3.3, 6.000001), (-3.3, 6.000001), (3.3, -6.000001),
       (19.0, 12.271578241973572), (19.143074966883475, -12.81343277106891), (20.0, 15.0), (-20.0, 15.0),
       (0.5, 0.0), (7.25, 30.0), (-15.5, 40.0), (2.5, 200.0), (0.0, 1e-3)]
block("angerweber", 2, [(nu, x, mp.angerj(M(nu), M(x)), mp.webere(M(nu), M(x))) for nu, x in pts])

# ---- U(a, b, x) ----
pts = [(3.751832097802019, 0.0, 1.4231046402812508), (3.751832097802019, 1.0, 1.4231046402812508),
       (3.751832097802019, -3.0, 1.4231046402812508), (9.107669283706166, -5.0, 7.858066684085445),
       (9.955, 1.0, 7.034), (30.5, 2.5, 0.1), (100.3, -20.2, 5.0), (1e-8, 0.5, 2.0), (1e-3, -3.0, 0.5),
       (3.29, -1.05, 15.8), (-4.633845570492989, 1.0, 0.9562033983868116), (0.5, 0.5, 1e-3)]
block("chu", 3, [(a, b, x, mp.hyperu(M(a), M(b), M(x))) for a, b, x in pts])

pts = [((2.4030448552522925, -3.6513015234309476), 1.6964957912183412, (17.117234137935014, 4.936917390481924)),
       ((3.313, -3.432), -3.766, (-15.11, -10.5)), ((3.802, 3.763), -2.483, (-17.23, 18.21)),
       ((2.82, 2.72), -4.0, (7.18, 0.9)), ((1.2, 0.0), -1.0, (4.45, -19.4)), ((-3.6, -3.98), 3.2, (-3.68, 1.53)),
       ((0.5, 4.0), 1.5, (-20.0, 0.5)), ((2.5, 0.5), 0.5, (-12.0, 0.0)), ((-2.5, 1.0), 0.7, (0.05, 0.02)),
       ((1.5, -2.0), 2.0, (25.0, -3.0))]
rows = []
for (ar, ai), b, (zr, zi) in pts:
    u = mp.hyperu(mp.mpc(ar, ai), M(b), mp.mpc(zr, zi))
    rows.append((ar, ai, b, 0.0, zr, zi, u.real, u.imag))
block("cchu", 6, rows)


# ---- repeated integrals of erfc ----
def ierfc(x, n):
    x = M(x)
    return mp.exp(-x * x) * mp.hyperu(M(n) / 2 + 0.5, 0.5, x * x) / (2 ** n * mp.sqrt(mp.pi))


pts = [(24.397893470824194, 1), (24.4, 2), (30.0, 1), (10.0, 1), (5.0, 1), (0.89, 200), (0.9, 200), (24.4, 40)]
block("ierfc", 2, [(x, n, ierfc(x, n)) for x, n in pts])

# ---- Airy ----
xs = [95.0, 91.0, 92.6, 92.7, 100.0, 103.8, 103.88, -98.0, -8.0000001, -7.9999999, 7.9999999, 8.0000001, 50.0]
block("airy", 1, [(x, mp.airyai(x), mp.airybi(x), mp.airyai(x, 1), mp.airybi(x, 1)) for x in xs])

# ---- the complex Gudermannian pair near 0 ----
pts = [(0.0, 0.0), (1e-10, 0.0), (1e-10, 1e-10), (-1e-300, 0.0), (0.0, 1e-8), (0.9999999, 0.0), (1.0000001, 0.0),
       (0.5, 0.5), (-0.3, 0.9)]
for name, f in (("cguder", lambda z: 2 * mp.atan(mp.exp(z)) - mp.pi / 2), ("caguder", lambda z: mp.log(mp.tan(z / 2 + mp.pi / 4)))):
    rows = []
    for x, y in pts:
        # the formulas cancel to |z|: as many more digits as |z| is small
        with mp.workdps(60 + int(max(0, -mp.log10(max(abs(x), abs(y), 1e-320))))):
            v = f(mp.mpc(x, y))
        rows.append((x, y, v.real, v.imag))
    block(name, 2, rows)

# ---- parabolic cylinder functions ----
def pcfv(a, z):
    # at 0 the closed form of A&S 19.3.2 (mpmath's sum cannot bound its zeros)
    if z == 0:
        return 2 ** (a / 2 + M(1) / 4) * mp.sinpi(M(3) / 4 - a / 2) * mp.rgamma(M(3) / 4 - a / 2)
    return mp.pcfv(a, z)


def pcfvd(a, z):
    if z == 0:
        return 2 ** (a / 2 + M(3) / 4) * mp.sinpi(M(1) / 4 - a / 2) * mp.rgamma(M(1) / 4 - a / 2)
    return mp.diff(lambda t: mp.pcfv(a, t), z)


rows = []
for z in (0.0, 0.5, -0.5, 3.0, -3.0, 10.0, -10.0, 25.0, -25.0):
    for nu in (-20.0, -9.5, -2.5, -0.5, 0.0, 0.5, 2.0, 3.0, 13.0, 19.25, 20.0):
        Z, a = M(z), M(nu)
        rows.append((z, nu, mp.pcfd(a, Z), mp.diff(lambda t: mp.pcfd(a, t), Z), mp.pcfu(a, Z),
                     mp.diff(lambda t: mp.pcfu(a, t), Z), pcfv(a, Z), pcfvd(a, Z)))
block("pcf", 2, rows)

# ---- F(x)/x ----
xs = [0.0, 1e-12, 1e-6, 0.5, 2.5, 2.5000000001, 3.5, 3.5000000001, 4.9999999999, 5.0, 5.0000000001, 40.0, -3.0]
block("dawsonx", 1, [(x, M(1) if x == 0 else mp.sqrt(mp.pi) / 2 * mp.exp(-M(x) ** 2) * mp.erfi(M(x)) / M(x))
                     for x in xs])

# ---- the complete Fermi-Dirac integral ----
pts = [(-40.0, 0.5), (-1.0, 0.0), (-0.01, -0.9), (-0.5, 10.0), (-3.0, 0.5), (-1e-3, 2.0)]
block("fermi", 2, [(x, s, mp.re(-mp.gamma(M(s) + 1) * mp.polylog(M(s) + 1, -mp.exp(M(x))))) for x, s in pts])


# ---- integrals of J_n and J_n(t)/t, and four kin ----
# from 0 to x of J_n: x^(n+1)/(2^n (n+1)!) 1F2((n+1)/2; n+1, (n+3)/2; -x^2/4)
# (DLMF 10.22.1 integrated by terms), of J_n(t)/t: (x/2)^n/(n n!)
# 1F2(n/2; n+1, n/2+1; -x^2/4), of (I0(t) - 1)/t and (1 - J0(t))/t:
# (x^2/8) 2F3(1, 1; 2, 2, 2; +-x^2/4); of Y0(t)/t and K0(t)/t from x to
# infinity by mpmath's quadrature (30 digits).
rows = []
for x in (0.5, 3.0, 10.0, 25.0):
    X = M(x)
    for n in range(0, 9):
        jn = X ** (n + 1) / (2 ** n * mp.factorial(n + 1)) * mp.hyp1f2(M(n + 1) / 2, n + 1, M(n + 3) / 2, -X * X / 4)
        jnox = (X / 2) ** n / (n * mp.factorial(n)) * mp.hyp1f2(M(n) / 2, n + 1, M(n) / 2 + 1, -X * X / 4) if n else M(0)
        rows.append((x, n, jn, jnox))
block("besselintn", 2, rows)
def y0ox(x):
    """int_x^inf Y0(t)/t dt = (pi^2/6 - (L + gamma)^2 + S)/pi, L = ln(x/2),
    S = sum_k (p_k/k)(psi(k + 1) + 1/(2k) - L), p_k = (-(x/2)^2)^k/(k!)^2
    (Zhang and Jin, ITTJYB), summed to 50 digits; its differences are
    checked below against the quadrature of Y0(t)/t."""
    X = M(x)
    L = mp.log(X / 2)
    S = mp.nsum(lambda k: (-(X / 2) ** 2) ** k / mp.factorial(k) ** 2 / k * (mp.digamma(k + 1) + 1 / (2 * k) - L),
                [1, mp.inf])
    return (mp.pi ** 2 / 6 - (L + mp.euler) ** 2 + S) / mp.pi


for a, b in ((0.5, 4.0), (4.0, 10.0)):
    with mp.workdps(30):
        q = mp.quad(lambda t: mp.bessely(0, t) / t, [M(a), M(b)])
    assert abs(y0ox(a) - y0ox(b) - q) < M(10) ** -25, (a, b)
rows = []
for x in (0.5, 4.0, 4.1, 5.0, 5.1, 10.0):
    X = M(x)
    i0m1 = X * X / 8 * mp.hyper([1, 1], [2, 2, 2], X * X / 4)
    j0m1 = X * X / 8 * mp.hyper([1, 1], [2, 2, 2], -X * X / 4)
    with mp.workdps(30):
        # K0(t)/t is below 1e-30 of its integral 70 beyond x
        k0ox = mp.quad(lambda t: mp.besselk(0, t) / t, [X, X + 1, X + 5, X + 20, X + 70])
    rows.append((x, i0m1, j0m1, y0ox(x), k0ox))
block("besselintx", 1, rows)
out.close()
