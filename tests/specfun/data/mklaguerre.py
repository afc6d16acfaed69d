#!/usr/bin/python3
"""Reference values of the real confluent hypergeometric functions on the
Laguerre line, where a = 1/2 + mu - kappa is a whole number from -200 to -1
(U(-n, b, x) = (-1)^n n! L_n^(b-1)(x), M(-n, b, x) = n!/(b)_n L_n^(b-1)(x)),
and on its mirror, where 1 + a - b is one (U(a, b, x) = x^(1-b)
U(1 + a - b, 2 - b, x)); and of U where its integral's peak falls below the
normal doubles in part (a from 100 to 170, b from 250 to 450).

Writes laguerre_ref.txt beside this script: blocks "@name 3", one line per
point, the three arguments (a, b, x; kappa, mu, x for Whittaker's functions;
doubles that read back exactly) and the value (20 digits). Values whose size
is below 1e-290 are left out; values beyond the doubles are kept (they read
back as infinite).
- chu, chuder, whitw, whitwder, chm, chmder, whitm: the statements of the
  issues, as they were found, and U and M where the recurrence in the
  degree alone fails (b < 0 with b + n - 1 > 0, x small beside n: U of
  -173, -90.9, 27.5592 and -125, -101.01, 0.0140552, M of -198, -145.01,
  1.49294), M where the series takes it (b + n - 1 < 0: -175, -175.685,
  0.355761) and U of a whole b = 0 (-3, 0, 1.5, Kummer's form of degree
  2);
- chuline (300 points), chuderline (100): a = -n, n uniform in 1 .. 200; b a
  third each uniform in [-200, 200] (3 decimals), a half-integer and a
  whole number there; x half uniform in (0, 1000], half log-spread over
  1e-3 .. 1e3 (6 digits);
- chumirror (150): 1 + a - b = -m, m uniform in 1 .. 200, a uniform in
  [-200, 200] in steps of 1/1024 (half of them half-integers), b = 1 + a + m
  kept within [-200, 200]; x as above;
- whitwline (150), whitwderline (60): kappa, mu of W on the line (a = -n)
  and, every other point, on the mirror (1 + a - b = -m), b drawn as for
  chuline and mu = (b - 1)/2 rounded to 1/1024, so that 1/2 + mu - kappa is
  exactly the whole number in doubles;
- chmline (200), chmderline (60): M(-n, b, x), b as for chuline but no
  whole number from 1 - n to 0 (where M has its pole), x as above and a
  quarter of them negative;
- whitmline (150), whitmderline (60): WHITM and WHITMDER on the line, b =
  1 + 2 mu no whole number <= 0;
- chusmall, chmsmall: U and M of ordinary arguments, a from -1 to -30 (-1,
  -2, -3, -5, -8, -12, -20, -30), b of 10.5, 1.5, -3.5 and 30, x of 1, 10
  and 40 (96 points each; M where b is no whole number from 1 + a to 0);
- chunearzero: U(-n, b, x) at the doubles nearest zeros of the polynomial
  (found at 60 digits) and at x0 (1 + d), d = +-1e-12, +-1e-8, +-1e-4;
- chupeak (100), whitwpeak (40): a uniform in [100, 170], b in [250, 450],
  x in [50, 270] (W: mu = (b - 1)/2, kappa = 1/2 + mu - a).
Seed 111.

On the line each value is the terminating sum,
  U(-n, b, x) = sum_j C(n, j) (-1)^(n-j) (b + j)_(n-j) x^j,
  M(-n, b, x) = sum_k (-n)_k/(b)_k x^k/k!,
at 80 digits more than its terms cancel (the largest term's digits over
the sum's), and again at 40 digits more than that; the two agree to 1e-40
of the value (asserted). W = e^(-x/2) x^(1/2 + mu) U, M_kappa,mu likewise
with M; U' = -a U(a + 1, b + 1, x), M' = (a/b) M(a + 1, b + 1, x) (on the
line too), x W' = (x/2 - kappa) W - W_(kappa+1), x M_kappa' = (x/2 - kappa)
M_kappa + (1/2 + mu + kappa) M_(kappa+1) (DLMF 13.15.23, 13.15.17), both on
the line. The peak's U is mpmath's hyperu at 60 digits, agreeing with 90
digits and with refblock.hyperuseries (the two series of M of A and S
13.1.3) to 1e-25.

Run from this folder with python3 and mpmath (a few minutes on three
processes):
    python3 mklaguerre.py
"""
import multiprocessing
import random

import mpmath as mp

from refblock import blockwriter, hyperuseries, tablefile

ROWS = {
    "chu": [(-60, 100.5, 10), (-47, 150.87654390446494, 18.44469807813264), (-134, -99, 0.022335490341763374),
            (-163, -95, 0.033513988229310815), (-157, 192.44675287673158, 14.39191187156992), (-30, 30, 40),
            (-30, 10.5, 40), (-20, 10.5, 10), (-34, 101, 0.022335490341763374),
            (-173, -90.9, 27.5592), (-125, -101.01, 0.0140552), (-3, 0, 1.5),
            (143.08274411711187, 397.35605879504305, 110), (143.08274411711187, 397.35605879504305, 115.5),
            (155.6296420365045, 339.6404734055395, 94.26978583448653)],
    "chuder": [(-61, 99.5, 10)],
    "whitw": [(84.5, -50, 0.022335490341763374), (55.595285280409655, 198.17802939752153, 106.45020853387423),
              (180.5, 20, 0.001), (100.25, -100.25, 50), (40.25, -180.25, 100), (80.25, -100.25, 150),
              (60.25, -100.25, 150)],
    "whitwder": [(84.5, -50, 0.022335490341763374), (40.25, -180.25, 100)],
    "chm": [(-150, 1, 900), (-130, 20, 1000), (-100, 20, 600), (-200, 1, 1500), (-198, -145.01, 1.49294),
            (-175, -175.685, 0.355761)],
    "chmder": [(-150, 1, 900)],
    "whitm": [(150.5, 0, 900)],
}
COUNTS = {"chuline": 300, "chuderline": 100, "chumirror": 150, "whitwline": 150, "whitwderline": 60,
          "chmline": 200, "chmderline": 60, "whitmline": 150, "whitmderline": 60, "chupeak": 100, "whitwpeak": 40}
HALF = mp.mpf(1) / 2


def whole(v):
    return v == int(v)


def beyondcancel(at, what):
    """at(dps) -> (the sum, its largest term): the sum at 80 digits beyond
    the digits its terms cancel, checked at 40 more."""
    s, big = at(80)
    lost = 0 if s == 0 else int(max(0, mp.log10(big / abs(s))))
    v, _ = at(80 + lost)
    w, _ = at(120 + lost)
    assert abs(v - w) <= mp.mpf(10) ** -40 * abs(w), what
    return w


def laguerreu(n, b, x):
    """U(-n, b, x) by its terminating sum."""
    def at(dps):
        with mp.workdps(dps):
            bb, xx = mp.mpf(b), mp.mpf(x)
            s, big, c = mp.mpf(0), mp.mpf(0), mp.mpf(1)
            for j in range(n + 1):
                t = c * (-1) ** (n - j) * mp.rf(bb + j, n - j) * xx ** j
                s += t
                big = max(big, abs(t))
                c = c * (n - j) / (j + 1)
            return s, big
    return beyondcancel(at, ("U", n, b, x))


def laguerrem(n, b, x):
    """M(-n, b, x) by its terminating sum."""
    def at(dps):
        with mp.workdps(dps):
            bb, xx = mp.mpf(b), mp.mpf(x)
            s = t = big = mp.mpf(1)
            for k in range(n):
                t = t * (k - n) / (bb + k) * xx / (k + 1)
                s += t
                big = max(big, abs(t))
            return s, big
    return beyondcancel(at, ("M", n, b, x))


def u(a, b, x):
    """U(a, b, x): on the line or its mirror the terminating sum (the mirror's
    where it is the shorter), else mpmath's hyperu checked."""
    a, b = mp.mpf(a), mp.mpf(b)
    a1b = 1 + a - b
    if whole(a1b) and a1b <= 0 and (not (whole(a) and a <= 0) or a1b > a):
        with mp.workdps(200):
            return mp.mpf(x) ** (1 - b) * laguerreu(int(-a1b), 2 - b, x)
    if whole(a) and a <= 0:
        return laguerreu(int(-a), b, x)
    with mp.workdps(60):
        v = mp.hyperu(a, b, x)
    with mp.workdps(90):
        w = mp.hyperu(a, b, x)
        s = hyperuseries(a, b, x)
    assert abs(v - w) <= mp.mpf("1e-25") * abs(w) and abs(s - w) <= mp.mpf("1e-25") * abs(w), (a, b, x)
    return w


def m(a, b, x):
    assert whole(a) and a <= 0
    return laguerrem(int(-a), b, x)


def whitfactor(mu, x):
    return mp.exp(-mp.mpf(x) / 2) * mp.mpf(x) ** (HALF + mp.mpf(mu))


def value(name, a, b, x):
    for part in ("line", "mirror", "peak", "nearzero", "small"):
        name = name.replace(part, "")
    with mp.workdps(200):
        if name == "chu":
            return u(a, b, x)
        if name == "chuder":
            return -mp.mpf(a) * u(mp.mpf(a) + 1, mp.mpf(b) + 1, x)
        if name == "chm":
            return m(a, b, x)
        if name == "chmder":
            return mp.mpf(a) / b * m(mp.mpf(a) + 1, mp.mpf(b) + 1, x)
        kappa, mu = mp.mpf(a), mp.mpf(b)
        ua, ub = HALF + mu - kappa, 1 + 2 * mu
        if name == "whitw":
            return whitfactor(mu, x) * u(ua, ub, x)
        if name == "whitm":
            return whitfactor(mu, x) * m(ua, ub, x)
        if name == "whitmder":
            m0 = whitfactor(mu, x) * m(ua, ub, x)
            m1 = whitfactor(mu, x) * m(ua - 1, ub, x)
            return ((mp.mpf(x) / 2 - kappa) * m0 + (HALF + mu + kappa) * m1) / x
        assert name == "whitwder"
        w0 = whitfactor(mu, x) * u(ua, ub, x)
        w1 = whitfactor(mu, x) * u(ua - 1, ub, x)
        return ((mp.mpf(x) / 2 - kappa) * w0 - w1) / x


def row(args):
    name, a, b, x = args
    v = value(name, a, b, x)
    if v != 0 and abs(v) < mp.mpf("1e-290"):
        return None
    return (a, b, x, v)


def xof(rng):
    x = rng.uniform(0, 1000) if rng.random() < 0.5 else 10 ** rng.uniform(-3, 3)
    x = float("%.6g" % x)
    return x if x > 0 else 1e-3


def bof(rng):
    c = rng.random()
    if c < 1 / 3:
        return round(rng.uniform(-200, 200), 3)
    if c < 2 / 3:
        return rng.randint(-200, 199) + 0.5
    return float(rng.randint(-200, 200))


def dyadic(v):
    return round(v * 1024) / 1024


def points(rng, name, count):
    out = []
    while len(out) < count:
        x = xof(rng)
        n = rng.randint(1, 200)
        if name in ("chuline", "chuderline"):
            b = bof(rng)
            if name == "chuderline" and len(out) % 2:
                # the mirror: 1 + a - b = -n with a = -1 + t, U(a + 1, b + 1)
                a = dyadic(rng.uniform(-200, 200))
                b = 1 + a + n
                if b > 200 or whole(a):
                    continue
                out.append((name, a, b, x))
                continue
            out.append((name, float(-n), b, x))
        elif name == "chumirror":
            a = rng.randint(-200, 199) + 0.5 if len(out) % 2 else dyadic(rng.uniform(-200, 200))
            b = 1 + a + n
            if b > 200 or whole(a):
                continue
            out.append((name, a, b, x))
        elif name in ("whitwline", "whitwderline", "whitmline", "whitmderline"):
            mu = dyadic((bof(rng) - 1) / 2)
            b = 1 + 2 * mu
            if name.startswith("whitm") and whole(b) and b <= 0:
                continue
            if name.startswith("whitw") and len(out) % 2:
                kappa = 0.5 - mu + n  # 1 + a - b = 1/2 - mu - kappa = -n
            else:
                kappa = 0.5 + mu + n  # a = -n
            out.append((name, kappa, mu, x))
        elif name in ("chmline", "chmderline"):
            b = bof(rng)
            bb = b + 1 if name == "chmderline" else b
            if whole(bb) and bb <= 0:
                continue
            if rng.random() < 0.25:
                x = -x
            out.append((name, float(-n), b, x))
        else:
            a = round(rng.uniform(100, 170), 3)
            b = round(rng.uniform(250, 450), 3)
            x = round(rng.uniform(50, 270), 3)
            if name == "whitwpeak":
                mu = dyadic((b - 1) / 2)
                out.append((name, 0.5 + mu - a, mu, x))
            else:
                out.append((name, a, b, x))
    return out


def small(name):
    """The ordinary grid of chusmall and chmsmall."""
    return [(name, float(a), b, x) for a in (-1, -2, -3, -5, -8, -12, -20, -30) for b in (10.5, 1.5, -3.5, 30.0)
            for x in (1.0, 10.0, 40.0)]


def nearzero():
    """U(-n, b, x) next to zeros of L_n^(b-1): the doubles nearest the zeros
    and x0 (1 + d)."""
    out = []
    for n, b in ((20, 10.5), (60, 100.5), (150, 1), (47, -30.25), (120, -60.5)):
        with mp.workdps(60):
            alpha = mp.mpf(b) - 1
            cs = [mp.binomial(n + alpha, n - j) * (-1) ** j / mp.factorial(j) for j in range(n + 1)]
            zeros = sorted(mp.re(z) for z in mp.polyroots(cs[::-1], maxsteps=400, extraprec=800)
                           if abs(mp.im(z)) < mp.mpf("1e-30") and mp.re(z) > 0)
        for x0 in (zeros[0], zeros[len(zeros) // 2], zeros[-1]) if zeros else ():
            for d in (0, 1e-12, -1e-12, 1e-8, -1e-8, 1e-4, -1e-4):
                out.append(("chunearzero", float(-n), float(b), float(x0 * (1 + mp.mpf(d)))))
    return out


def main():
    rng = random.Random(111)
    with tablefile(__file__, "laguerre_ref.txt",
                   "# made by mklaguerre.py: the real M, U, W and their derivatives on the Laguerre line") as out:
        block = blockwriter(out)
        with multiprocessing.Pool(3) as pool:
            for name, rows in ROWS.items():
                block(name, 3, [r for r in pool.map(row, [(name,) + tuple(map(float, p)) for p in rows]) if r])
            for name, count in COUNTS.items():
                block(name, 3, [r for r in pool.map(row, points(rng, name, count)) if r])
            for name in ("chusmall", "chmsmall"):
                block(name, 3, [r for r in pool.map(row, small(name)) if r])
            block("chunearzero", 3, [r for r in pool.map(row, nearzero()) if r])


if __name__ == "__main__":
    main()
