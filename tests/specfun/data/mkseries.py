#!/usr/bin/python3
"""Reference tables for the orthogonal polynomials, the Chebyshev-series
functions, the Pochhammer symbol and U, the hypergeometric series, the
Sievert integral, the Abramowitz functions and the zeta family.

Writes series_ref.txt beside this script in the layout of sfref.txt
(mkrefs.py): "@name nargs", then one line per case, the arguments as doubles
that read back exactly and the value at exactly those doubles from mpmath
at 30 digits (40 where a closed form cancels), written with 20. The grids
cross every switch of the routines: the explicit forms and the recurrences
of the polynomials (orders 6/7 and 12/13), the Chebyshev ranges of Spence's
and Dawson's integrals, the forward and backward recurrences of i^n erfc,
the branches of the Pochhammer symbol (20, |x| <= |a|/2) and of U (Luke's
approximation, integer and non-integer b), and the method changes of the
Abramowitz functions (3, 2.25), of the Debye integral (2, order 8, x = n)
and of Clausen's integral (pi/2).

Integrals without a closed form in mpmath (Sievert, Abramowitz) are its
quadrature, split where the integrand peaks. The Debye integral is the
closed form n! zeta(n+1) - sum_j n!/(n-j)! x^(n-j) Li_(j+1)(e^-x) (40
digits), and its series below 1.

Run from this folder with Debian's python3-mpmath and python3-numpy:
    /usr/bin/python3 mkseries.py
"""
import os

import mpmath as mp
from refblock import blockwriter
import numpy as np

mp.mp.dps = 30
rng = np.random.default_rng(32)
HERE = os.path.dirname(os.path.abspath(__file__))
out = open(os.path.join(HERE, "series_ref.txt"), "w")
out.write("# Reference values of the polynomials, series and zeta functions (mpmath, 30 digits).\n"
          "# Made by mkseries.py; do not edit.\n")
M = mp.mpf


block = blockwriter(out)


def uniform(lo, hi, n):
    return [float(v) for v in rng.uniform(lo, hi, n)]


def logspace(lo, hi, n):
    return [float(v) for v in np.exp(rng.uniform(np.log(lo), np.log(hi), n))]


def exact(f, *args):
    """f(*args), or 0 where mpmath's hypergeometric sum cannot bound the
    value even at 7000 bits: an exact zero of the polynomial (L_1(1),
    P_1^(0,0)(0))."""
    try:
        return f(*args)
    except ValueError:
        return M(0)


# ---- orthogonal polynomials: (x, n[, parameters]) ----
orders = list(range(0, 16)) + [20, 30, 50]
xs1 = uniform(-1, 1, 8) + [-1.0, 1.0, 0.0, 0.3]
xs2 = uniform(-2, 2, 8) + [-2.0, 2.0, 0.5]
block("chebt", 2, [(x, n, exact(mp.chebyt, n, M(x))) for n in orders for x in xs1 + [1.5, -3.0]])
block("chebu", 2, [(x, n, exact(mp.chebyu, n, M(x))) for n in orders for x in xs1 + [1.5, -3.0]])
block("chebs", 2, [(x, n, exact(mp.chebyu, n, M(x) / 2)) for n in orders for x in xs2])
block("chebc", 2, [(x, n, 2 * exact(mp.chebyt, n, M(x) / 2) if n else M(2)) for n in orders for x in xs2])
block("legendre", 2, [(x, n, exact(mp.legendre, n, M(x))) for n in orders for x in xs1 + [1.5, -3.0]])
xl = uniform(0, 30, 8) + [0.0, 0.3, 1.0]
def laguerre(n, al, x):
    # the explicit sum at 80 digits (mpmath's own cannot bound an exact zero such as L_1(1))
    with mp.workdps(80):
        return mp.fsum((-1) ** k * mp.binomial(n + M(al), n - k) * M(x) ** k / mp.factorial(k) for k in range(n + 1))


block("laguerre", 3, [(x, n, al, laguerre(n, al, x)) for n in orders for al in (0.0, 2.0, -0.5, 3.7)
                      for x in xl])
xh = uniform(-10, 10, 8) + [0.3, 0.0]
block("hermite", 2, [(x, n, exact(mp.hermite, n, M(x))) for n in orders for x in xh])
block("hermitee", 2, [(x, n, exact(mp.hermite, n, M(x) / mp.sqrt(2)) / mp.sqrt(2) ** n) for n in orders for x in xh])
params = [(0.0, 0.0), (1.0, 0.0), (0.5, -0.5), (-0.7, 2.3), (3.5, 1.25)]
block("jacobi", 4, [(x, n, a, b, exact(mp.jacobi, n, a, b, M(x))) for n in orders for a, b in params for x in xs1])
block("gegenbauer", 3, [(x, n, l, exact(mp.gegenbauer, n, l, M(x))) for n in orders for l in (1.0, 0.5, -0.3, 2.75)
                        for x in xs1])


def shjacobi(n, p, q, x):
    # G_n(p, q, x) = n! gamma(n + p)/gamma(2n + p) P_n^(p-q, q-1)(2x - 1), monic
    p, q = M(p), M(q)
    return mp.factorial(n) / mp.rf(n + p, n) * exact(mp.jacobi, n, p - q, q - 1, 2 * M(x) - 1)


xs01 = uniform(0, 1, 8) + [0.0, 1.0, 0.3]
block("shjacobi", 4, [(x, n, p, q, shjacobi(n, p, q, x)) for n in orders
                      for p, q in ((2.0, 1.0), (1.0, 0.5), (0.0, 0.5), (3.5, 2.0), (1.5, 2.25)) for x in xs01])
block("rfact", 2, [(x, n, mp.rf(M(x), n)) for n in range(0, 25, 3) for x in uniform(-10, 10, 6) + [2.0, -3.0]])

# ---- Chebyshev-series functions ----
sp_x = uniform(-10, 10, 60) + logspace(10, 1e8, 15) + [-x for x in logspace(10, 1e8, 15)] + \
    [0.0, 0.5, 1.0, 2.0, -1.0, 0.49999, 0.50001, 1.99999, 2.00001, 1e-10, -1e-10, 0.99999, 1.00001]
# the worst of a sweep above 1: next to 12.595, where the real part passes
# through 0, and where it is larger
sp_x += [12.59109567784629, 12.633331139507527, 12.646143402939213, 12.857172234893845, 10.030131346961337,
         302373.2199779141]
block("spence", 1, [(x, mp.re(mp.polylog(2, M(x)))) for x in sp_x])


def dawson(x):
    x = M(x)
    return mp.sqrt(mp.pi) / 2 * mp.exp(-x * x) * mp.erfi(x)


daw_x = uniform(-6, 6, 60) + logspace(4, 1e9, 12) + [1e-9, 1.0, 4.0, 1.00001, 0.99999, 3.99999, 4.00001, -1.0]
block("dawson", 1, [(x, dawson(x)) for x in daw_x])
rit_x = uniform(-5, 5, 40) + logspace(5, 100, 6) + [0.5, 1.0, 0.7677]
block("ritchie", 1, [(x, mp.sqrt(mp.pi) * dawson(x) - 0.5 * mp.exp(-M(x) ** 2) * mp.ei(M(x) ** 2)) for x in rit_x
                     if x != 0])


def ierfc(x, n):
    x = M(x)
    return mp.exp(-x * x) * mp.hyperu(M(n) / 2 + 0.5, 0.5, x * x) / (2 ** n * mp.sqrt(mp.pi))


ier_x = [0.0, 0.05, 0.1, 0.3, 0.5, 0.7, 0.89, 0.9, 0.95, 1.0, 1.3, 1.6, 1.8, 2.0, 2.5, 4.0, 8.0, 20.0]
block("ierfc", 2, [(x, n, ierfc(x, n)) for n in (1, 2, 3, 5, 10, 11, 20, 40, 100) for x in ier_x
                   if ierfc(x, n) > M(10) ** -300])

# ---- Pochhammer symbol and U ----
poch_rows = []
for a, x in [(3.0, 4.0), (2.5, 30.5), (-2.5, 1.5), (0.5, 0.25), (7.3, -2.2), (15.0, 4.5), (-15.5, 3.0),
             (25.0, 10.0), (25.0, -10.0), (-25.5, 8.0), (40.0, 100.0), (150.0, 20.0), (1000.0, -300.0),
             (-30.5, -40.0), (0.1, 19.0), (-0.9, 25.0), (1.5, 0.001), (-7.2, -3.3)] + \
        list(zip(uniform(-20, 20, 40), uniform(-20, 20, 40))) + list(zip(uniform(20, 500, 20), uniform(-10, 10, 20))):
    v = mp.rf(M(a), M(x))
    if mp.isfinite(v) and v != 0 and abs(v) < M(10) ** 300:
        poch_rows.append((a, x, v))
block("poch", 2, poch_rows)

chu_rows = []
for a, b, x in [(1.0, 1.0, 100.0), (1.0, 1.0, 1.0), (0.5, 0.3, 2.0), (0.5, 1.5, 0.5), (2.0, 3.0, 0.2),
                (1.5, 2.0, 3.0), (-0.5, 0.5, 1.0), (0.3, -1.2, 2.5), (2.0, -3.0, 0.7), (0.7, 0.7, 5.0),
                (1.0, 2.0, 0.1), (3.0, 4.0 + 1e-10, 2.0), (0.25, 1.25, 0.5)]:
    chu_rows.append((a, b, x, mp.hyperu(M(a), M(b), M(x))))
for a, b, x in zip(uniform(0.1, 4, 50), uniform(-3, 4, 50), logspace(0.05, 30, 50)):
    chu_rows.append((a, b, x, mp.hyperu(M(a), M(b), M(x))))
for b in (0.0, 1.0, 2.0, 3.0, -1.0, -2.0):
    for a, x in ((0.5, 0.8), (1.7, 2.5), (2.3, 0.3), (0.6, 12.0)):
        chu_rows.append((a, b, x, mp.hyperu(M(a), M(b), M(x))))
block("chu", 3, chu_rows)

# ---- 2F1, Sievert, Abramowitz ----
h_rows = []
for a, b, c, x in [(1.0, 1.0, 2.0, 0.5), (1.0, 1.0, 2.0, -0.5), (0.5, 0.5, 1.5, 0.25), (-3.0, 2.0, 1.5, 0.7),
                   (2.5, -1.0, 0.5, 0.9)] + \
        list(zip(uniform(-3, 3, 40), uniform(-3, 3, 40), uniform(0.5, 4, 40), uniform(-0.5, 0.5, 40))):
    h_rows.append((a, b, c, x, mp.hyp2f1(M(a), M(b), M(c), M(x))))
block("hyp2f1", 4, h_rows)


def sievert(x, th):
    return mp.quad(lambda p: mp.exp(-M(x) / mp.cos(p)), mp.linspace(0, M(th), 40))


sv_rows = [(x, th, sievert(x, th)) for x in [0.0, 0.01, 0.3, 1.0, 2.5, 6.0, 15.0, 100.0, 700.0]
           for th in [0.01, 0.1, 0.5, 0.99999, 1.0, 1.3, 1.5, 1.5707963, 1.5707963267948966]]
# the worst of a sweep of theta >= 1 with x < 1: theta just above 1, small x
sv_rows += [(x, th, sievert(x, th)) for x, th in [(0.023171369759509952, 1.0114730027085646),
                                                  (0.026393458835699768, 1.0195116162818143),
                                                  (0.09676259164130996, 1.0181222223416522)]]
block("sievert", 2, sv_rows)


def abram(x, n):
    x = mp.mpmathify(x)
    peak = mp.cbrt(abs(x) / 2) if x != 0 else M(1)
    return mp.quad(lambda t: t ** n * mp.exp(-t * t - x / t), [0, peak / 4, peak, 2 * peak, 4 * peak + 3, mp.inf])


ab_x = [0.0, 0.01, 0.2, 0.7, 1.0, 1.5, 2.0, 2.2, 2.24999, 2.25, 2.3, 2.9, 2.99999, 3.0, 3.5, 5.0, 8.0, 15.0, 40.0]
block("abram", 2, [(x, n, abram(x, n)) for n in (1, 2, 3, 4, 5, 7) for x in ab_x])

cab_rows = []
for n in (1, 2, 3, 4):
    for r, th in [(0.0, 0.0), (0.5, 0.4), (1.0, -1.0), (2.0, 0.8), (2.2, 0.3), (2.3, 0.3), (2.9, -0.2), (3.1, -0.2),
                  (4.0, 1.2), (6.0, 0.5), (12.0, -0.7)]:
        z = mp.mpc(r * mp.cos(th), r * mp.sin(th))
        z = mp.mpc(float(z.real), float(z.imag))
        v = abram(z, n) if r > 0 else mp.mpc(abram(0, n))
        cab_rows.append((float(z.real), float(z.imag), n, v.real, v.imag))
block("cabram", 3, cab_rows)

# ---- the zeta family ----
z_s = uniform(-30, 30, 80) + uniform(0, 3, 30) + uniform(-1, 0, 15) + logspace(30, 1000, 6) + \
    [1.01, 1.5, 0.1, 0.5, 0.999, 1.001, 1 + 1e-8, 1 - 1e-8, 1e-6, -1e-6, -0.5, 2.5, 13.0, 20.0, 12.5, -2.5, -171.5,
     -150.25]
# the worst of a sweep below -1/2
z_s += [-9.015033073942206, -81.99041710205239, -9.067123492254037]
block("zeta", 1, [(s, mp.zeta(M(s))) for s in z_s if s != 1])
block("zetaint", 1, [(s, mp.zeta(s)) for s in list(range(-31, 1)) + list(range(2, 40))])
block("eta", 1, [(n, mp.altzeta(n)) for n in range(1, 40)])
block("lambda", 1, [(n, (1 - M(2) ** -n) * mp.zeta(n)) for n in range(2, 40)])
block("betacat", 1, [(n, mp.dirichlet(n, [0, 1, 0, -1])) for n in range(1, 40)])
cl_x = uniform(0, float(mp.pi), 60) + [1e-8, 0.1, 1.0, 1.5707963267948966, 1.5707963267948968, 2.0, 3.0,
                                       3.141592653589793]
# the worst of a sweep, just above pi/2
cl_x += [1.6338574677265165, 1.6371696761573704, 1.6386917729765094]
block("clausen", 1, [(x, mp.clsin(2, M(x))) for x in cl_x])


def debye(x, n):
    with mp.workdps(40 + 2 * n):
        x = M(x)
        if x < 4:
            s = mp.fsum(mp.bernoulli(2 * k) * x ** (2 * k) / (mp.factorial(2 * k) * (2 * k + n)) for k in range(1, 150))
            return x ** n * (M(1) / n - x / (2 * (n + 1)) + s)
        s = sum(mp.factorial(n) / mp.factorial(n - j) * x ** (n - j) * mp.polylog(j + 1, mp.exp(-x))
                for j in range(n + 1))
        return mp.factorial(n) * mp.zeta(n + 1) - s


deb_rows = []
for n in (1, 2, 3, 4, 5, 8, 9, 12, 20, 50):
    for x in [0.01, 0.149, 0.15, 0.5, 1.0, 1.99, 2.0, 2.01, 3.0, 5.0, 8.0, 8.99, 9.0, 11.9, 12.0, 12.1, 20.0, 49.0,
              50.0, 100.0]:
        deb_rows.append((x, n, debye(x, n)))
block("debye", 2, deb_rows)
di_x = logspace(1e-6, 1, 25) + logspace(1, 1e6, 25) + [0.0, 1.0, 0.5, 2.0, 0.999999, 1.000001, 1e-300]
block("dilog", 1, [(x, mp.polylog(2, 1 - M(x))) for x in di_x])
out.close()
