"""The reference values of the modified Bessel functions that
mkbesselsweep.py and mkbesselband.py share: mpmath at rising precision
until two agree (robust), K of a high order by the upward recurrence
(kref), and a row of I and K with the sizes that judge them (ikrow)."""
import mpmath as mp

M = mp.mpf
KW = {"maxprec": 30000, "maxterms": 10 ** 6}


def robust(f, *args, kw=KW):
    """f(*args) at rising precision until two values agree to 22 digits:
    mpmath's K (and Y) of a large order that is not an integer can lose
    every digit to cancellation at 30 digits without a word (K_1000.3(800)
    came out negative)."""
    prev = None
    for d in (30, 45, 90, 180, 360, 720, 1440):
        with mp.workdps(d):
            v = f(*args, **kw)
        if prev is not None and abs(v - prev) <= M(10) ** -22 * abs(v):
            return +v
        prev = v
    raise ValueError("no agreement for %s%s" % (f.__name__, args))


def kref(a, x):
    """K_a(x), a >= 0: mpmath's own up to order 50; beyond, the upward
    recurrence K_(m+1) = K_(m-1) + (2m/x) K_m (stable: K grows with the
    order) from the orders a - n and a - n + 1 below 1, at 30 digits more
    (mpmath's K of a high order is slow at integers and, at orders that are
    not, loses its digits to cancellation)."""
    # (with KW's million terms mpmath's K at x near 1 tries its divergent
    # asymptotic series for minutes before it turns to another form)
    if a <= 50:
        return robust(mp.besselk, a, x, kw={})
    n = int(mp.floor(a))
    mu = a - n
    k0, k1 = robust(mp.besselk, mu, x, kw={}), robust(mp.besselk, mu + 1, x, kw={})
    with mp.workdps(mp.mp.dps + 30):
        for m in range(1, n):
            k0, k1 = k1, k0 + 2 * (mu + m) / x * k1
    return +k1


def ikrow(x, nu):
    a = abs(M(nu))
    X = M(x)
    i, k = robust(mp.besseli, a, X), kref(a, X)
    if nu >= 0 or a == int(a):
        return [x, nu, i, k, abs(i), abs(k)]
    t = 2 / mp.pi * mp.sinpi(a) * k
    return [x, nu, i + t, k, abs(i) + abs(t), abs(k)]
