#!/usr/bin/python3
"""Reference values of Whittaker's W (WHITW) and its derivative (WHITWDER)
of large |mu|, and of Tricomi's U (CHU) and its derivative (CHUDER) at the
same points (a = 1/2 + mu - kappa, b = 1 + 2 mu), |mu| from 10 to 1E300 of
either sign.

Writes confluentfar_ref.txt beside this script: blocks "@name 3", one line
per point: the three arguments (doubles that read back exactly), the value
(20 digits; beyond the doubles it reads back as an infinity or 0) and the
natural logarithm of its modulus (20 digits).
- whitw: the rows of the fault as found, W(0.3, mu, 1) for mu = -10 to
  -1E300, with +1E20 and -1E20 beside them;
- whitwfar: random points, |mu| = 10^u with u uniform in [1, 4] for 30 per
  cent of them, in [4, 30] for 45 and in [30, 300] for the rest, either
  sign, kappa uniform in [-1000, 1000] (6 digits), 1/2 + |mu| - kappa > 0;
  x for a third of them log-uniform in [1e-3, 1e3] (6 digits; W lies far
  beyond the doubles there once |mu| passes some thousands), for the rest
  where ln W is a target drawn uniformly from [-720, 720] (x found by
  bisection on Laplace's approximation and rounded to the double, which
  for |mu| beyond about 1e18 may leave the narrow band where W is finite;
  a draw whose target no x meets is dropped) (seed 103);
- whitwderfar: the same for W' = ((x/2 - kappa) W_kappa - W_kappa+1)/x,
  1/2 + |mu| - kappa > 1 (seed 104);
- chufar: U(a, b, x) at a = 1/2 + mu - kappa and b = 1 + 2 mu rounded to
  doubles, a or 1 + a - b positive, drawn as whitwfar's with x from U's
  targets (seed 105);
- chuderfar: U' = -a U(a + 1, b + 1, x) likewise (seed 106);
- whitwedge: W within the doubles at |mu| from 1e16 to 1e30, x the double
  next to the root of ln W_0,mu (near 1.3255 |mu|), and kappa (in
  [-1e7, 1e7]) where ln W crosses 0 by Laplace's approximation: beyond
  |mu| about 1e19 the doubles next to that root are farther apart than the
  band of x where W is finite, and kappa brings W into it.
Method: ln G(a, c, x), G = (1/Gamma(a)) int_0^inf e^(-u) u^(a-1) (1 +
u/x)^c du (A and S 13.2.5 with u = x t), by mpmath's quad in v = ln u
about the peak, split at multiples of its width out to where the integrand
is below 1e-50 of its peak, at 30 digits beyond those the parameters' size
takes; W = e^(-x/2) x^kappa G(1/2 + |mu| - kappa, |mu| + kappa - 1/2, x),
U = x^-a G(a, b - a - 1, x) or x^-a G(1 + a - b, -a, x). From |mu| = 1e20
on, Laplace's method at the peak (its error about 1/|mu| in the logarithm,
below 1e-20) in place of the quadrature. Checked against mpmath's whitw and
hyperu at 40 and 60 digits where those agree (|mu| up to 3000, values
within 1e-300 .. 1e300), and where mpmath is off against the two series of
M of refblock.hyperuseries: the head counts the points within 1e-25. (mpmath's
whitw is far off at some: W(-78.7145, -1353.92, 1832.2661428498434) is
-6.09E-210 there, for 1.6103823250724945844E-284, which the series give.)

Run from this folder with Debian's python3-mpmath (some minutes on three
processes):
    /usr/bin/python3 mkconfluentfar.py
"""
import math
import multiprocessing
import random
import sys

import mpmath as mp

from refblock import argtext, hyperuseries, tablefile, valtext

LAPLACEFROM = 1e20
CHECKUPTO = 3000


def workdps(*vals):
    """30 digits beyond those of the largest term (about |v| ln |v|)."""
    big = max([mp.mpf(1)] + [abs(mp.mpf(v)) for v in vals])
    return int(35 + mp.log10(big * (1 + abs(mp.log(big)))))


def lng(a, c, x, laplace):
    """ln G(a, c, x) at the working precision, a > 0, x > 0."""
    a, c, x = mp.mpf(a), mp.mpf(c), mp.mpf(x)
    s = a + c - x
    u0 = (s + mp.sqrt(s * s + 4 * a * x)) / 2 if s >= 0 else 2 * a * x / (mp.sqrt(s * s + 4 * a * x) - s)
    v0 = mp.log(u0)

    def h(v):
        return a * v - mp.exp(v) + c * mp.log1p(mp.exp(v) / x)

    h0 = h(v0)
    r0 = u0 / (x + u0)
    k = a + c * r0 * r0  # -h''(v0) at the exact peak
    if laplace:
        return -mp.loggamma(a) + h0 + mp.log(2 * mp.pi / k) / 2
    w = 1 / mp.sqrt(k)
    cut = -115  # e^-115 is below 1e-50
    lo = hi = 1
    while h(v0 - lo * w) - h0 > cut:
        lo *= 2
    while h(v0 + hi * w) - h0 > cut:
        hi *= 2
    steps = sorted(set([-lo, -lo / 2, -lo / 4, -lo / 8, -16, -8, -4, -2, -1, 0, 1, 2, 4, 8, 16,
                        hi / 8, hi / 4, hi / 2, hi]))
    pts = [v0 + j * w for j in steps if -lo <= j <= hi]
    return -mp.loggamma(a) + h0 + mp.log(mp.quad(lambda v: mp.exp(h(v) - h0), pts))


def lnw(kappa, mu, x, approx=False):
    """ln W_kappa,mu(x), 1/2 + |mu| - kappa > 0 (W > 0 there)."""
    k, m, x = mp.mpf(kappa), abs(mp.mpf(mu)), mp.mpf(x)
    with mp.workdps(workdps(k, m, x)):
        g = lng(mp.mpf(0.5) + m - k, m + k - mp.mpf(0.5), x, approx or m >= LAPLACEFROM)
        return +(-x / 2 + k * mp.log(x) + g)


def lnu(a, b, x, approx=False):
    """ln U(a, b, x) where a or 1 + a - b is positive (U > 0 there)."""
    a, b, x = mp.mpf(a), mp.mpf(b), mp.mpf(x)
    with mp.workdps(workdps(a, b, x)):
        laplace = approx or min(abs(a), abs(1 + a - b)) >= LAPLACEFROM
        g = lng(a, b - a - 1, x, laplace) if a > 0 else lng(1 + a - b, -a, x, laplace)
        return +(-a * mp.log(x) + g)


def bisect(f, target):
    """A double x in [1e-3, 1e306] where f(x) (decreasing) crosses target, or None."""
    lo, hi = math.log(1e-3), math.log(1e306)
    flo, fhi = float(f(math.exp(lo))) - target, float(f(math.exp(hi))) - target
    if flo * fhi > 0:
        return None
    for _ in range(90):
        mid = (lo + hi) / 2
        fm = float(f(math.exp(mid))) - target
        if (fm > 0) == (flo > 0):
            lo, flo = mid, fm
        else:
            hi = mid
    return math.exp((lo + hi) / 2)


def draw(rng, name):
    """name, kappa, mu and x or the target of ln |value| of one point of
    the block (None: draw again)."""
    r = rng.random()
    m = 10 ** rng.uniform(*((1, 4) if r < 0.3 else (4, 30) if r < 0.75 else (30, 300)))
    mu = float("%.6g" % (m if rng.random() < 0.5 else -m))
    kappa = float("%.6g" % rng.uniform(-1000, 1000))
    a, b = 0.5 + mu - kappa, 1 + 2 * mu
    if name == "chuderfar":
        a, b = a + 1, b + 1
    if name in ("whitwfar", "whitwderfar") and 0.5 + abs(mu) - kappa <= (1 if name == "whitwderfar" else 0):
        return None
    if name in ("chufar", "chuderfar") and a <= 0 and 1 + a - b <= 0:
        return None
    if rng.random() < 1 / 3:
        return name, kappa, mu, float("%.6g" % 10 ** rng.uniform(-3, 3)), None
    return name, kappa, mu, None, rng.uniform(-720, 720)


def locate(p):
    """The point (name, kappa, mu, x): x as drawn, or where Laplace's
    approximation of ln |value| meets the target (None where it does not)."""
    name, kappa, mu, x, target = p
    if x is None:
        a, b = 0.5 + mu - kappa, 1 + 2 * mu
        if name == "chuderfar":
            a, b = a + 1, b + 1
        f = (lambda x: lnw(kappa, mu, x, True)) if name.startswith("whitw") else (lambda x: lnu(a, b, x, True))
        x = bisect(f, target)
        if x is None:
            return None
    return name, kappa, mu, float("%.17g" % x)


def value(args):
    """The row of a point: args, the value and ln |value|."""
    name, kappa, mu, x = args
    big = max(abs(mu), abs(kappa), x)
    with mp.workdps(workdps(big) + 10):
        if name in ("whitw", "whitwfar", "whitwedge"):
            lv, sign = lnw(kappa, mu, x), 1
            row = (kappa, mu, x)
        elif name == "whitwderfar":
            l0, l1 = lnw(kappa, mu, x), lnw(kappa + 1, mu, x)
            t = (mp.mpf(x) / 2 - kappa) - mp.exp(l1 - l0)
            lv, sign = l0 + mp.log(abs(t)) - mp.log(x), (1 if t > 0 else -1)
            row = (kappa, mu, x)
        else:
            a, b = 0.5 + mu - kappa, 1 + 2 * mu
            if name == "chufar":
                lv, sign = lnu(a, b, x), 1
            else:
                lv, sign = lnu(mp.mpf(a) + 1, mp.mpf(b) + 1, x) + mp.log(abs(mp.mpf(a))), (-1 if a > 0 else 1)
            row = (a, b, x)
        v = sign * mp.exp(lv)
        return row, v, lv, mpcheck(name, row, v)


def mpcheck(name, row, v):
    """Whether mpmath's whitw or hyperu at 40 and 60 digits agree with v to
    1e-25 (None where it is not tried or they disagree with each other)."""
    p, q, x = row
    if name in ("whitw", "whitwfar", "whitwderfar", "whitwedge"):
        if abs(q) > CHECKUPTO:
            return None
    elif max(abs(p), abs(q)) > 2 * CHECKUPTO:
        return None
    if not mp.mpf("1e-300") < abs(v) < mp.mpf("1e300"):
        return None
    vals = []
    for dps in (40, 60):
        with mp.workdps(dps):
            try:
                p_, q_, x_ = mp.mpf(p), mp.mpf(q), mp.mpf(x)
                if name in ("whitw", "whitwfar"):
                    r = mp.whitw(p_, q_, x_)
                elif name == "whitwderfar":
                    r = ((x_ / 2 - p_) * mp.whitw(p_, q_, x_) - mp.whitw(p_ + 1, q_, x_)) / x_
                elif name == "chufar":
                    r = mp.hyperu(p_, q_, x_)
                else:
                    r = -p_ * mp.hyperu(p_ + 1, q_ + 1, x_)
            except Exception:
                return None
            vals.append(r)
    with mp.workdps(60):
        if abs(vals[0] - vals[1]) > mp.mpf("1e-30") * abs(vals[1]):
            return None
        if abs(vals[1] - v) <= mp.mpf("1e-25") * abs(v):
            return True
        s = seriesvalue(name, row)
        print("mpmath disagrees:", name, row, mp.nstr(v, 20), mp.nstr(vals[1], 20), "the series:", mp.nstr(s, 20),
              file=sys.stderr)
        return "series" if abs(s - v) <= mp.mpf("1e-25") * abs(v) else False


def seriesvalue(name, row):
    """The value by U's two series of M (refblock.hyperuseries), at 60 digits."""
    p, q, x = row
    with mp.workdps(60):
        p, q, x = mp.mpf(p), mp.mpf(q), mp.mpf(x)
        if name.startswith("chu"):
            return hyperuseries(p, q, x) if name == "chufar" else -p * hyperuseries(p + 1, q + 1, x)

        def w(k):
            return mp.exp(-x / 2) * x ** (mp.mpf(0.5) + q) * hyperuseries(mp.mpf(0.5) + q - k, 1 + 2 * q, x)

        return w(p) if name != "whitwderfar" else ((x / 2 - p) * w(p) - w(p + 1)) / x


def edgepoint(mu):
    """The point whitwedge, kappa, mu, x: x the double next to the root
    (near 1.3255 |mu|) of ln W_0,mu(x) = 0, kappa the double where ln W
    of Laplace's approximation crosses 0 (W is finite only within some
    hundreds of x of the root, less than one double's step beyond |mu| about
    1e19: there kappa, a unit of which moves ln W by some tens, brings W into
    the doubles)."""
    m = abs(mu)
    with mp.workdps(workdps(m)):
        xlo, xhi = mp.mpf(1.3) * m, mp.mpf(1.35) * m
        for _ in range(200):
            xm = (xlo + xhi) / 2
            if lnw(0, m, xm, True) > 0:
                xlo = xm
            else:
                xhi = xm
        x = float(xlo)
    lo, hi = -1e7, 1e7
    f = lambda k: float(lnw(k, m, x, True))
    flo = f(lo)
    if flo * f(hi) > 0:
        return None
    for _ in range(80):
        mid = (lo + hi) / 2
        if (f(mid) > 0) == (flo > 0):
            lo = mid
        else:
            hi = mid
    return "whitwedge", (lo + hi) / 2, mu, x


COUNTS = {"whitwfar": (240, 103), "whitwderfar": (100, 104), "chufar": (160, 105), "chuderfar": (80, 106)}
EDGEMU = [1e16, -1e18, 1e20, -1e21, 1e22, -1e23, 1e24, -1e25, 1e26, -1e28, 1e30]
ROWS = {"whitw": [(0.3, mu, 1.0) for mu in (-10.0, -100.0, -1e10, -1e20, 1e20, -1e200, -1e300)]}


def main():
    blocks = {name: [("whitw",) + p for p in pts] for name, pts in ROWS.items()}
    agreed = tried = series = 0
    with multiprocessing.Pool(3) as pool:
        for name, (n, seed) in COUNTS.items():
            rng = random.Random(seed)
            drawn = []
            while len(drawn) < n:
                p = draw(rng, name)
                if p is not None:
                    drawn.append(p)
            blocks[name] = [p for p in pool.map(locate, drawn, chunksize=1) if p is not None]
        blocks["whitwedge"] = [p for p in pool.map(edgepoint, EDGEMU) if p is not None]
        results = {name: pool.map(value, pts, chunksize=1) for name, pts in blocks.items()}
    with tablefile(__file__, "confluentfar_ref.txt",
                   "# made by mkconfluentfar.py: W, W', U and U' of large |mu| (a = 1/2 + mu - kappa, b = 1 + 2 mu)",
                   "# columns: the arguments, the value, ln |value|") as out:
        for res in results.values():
            for _, _, _, ok in res:
                if ok is not None:
                    tried += 1
                    agreed += ok is True
                    series += ok == "series"
        out.write("# mpmath's whitw and hyperu within 1e-25 of these at %d of the %d points tried; at %d of the\n"
                  "# others, where mpmath is far off, U's two series of M are\n" % (agreed, tried, series))
        for name, res in results.items():
            out.write("@%s 3\n" % name)
            for row, v, lv, _ in res:
                out.write(" ".join([argtext(a) for a in row] + [valtext(v), valtext(lv)]) + "\n")


if __name__ == "__main__":
    main()
