"""The set-up shared by the reference scripts of tests/*/data: mpmath at the
precision a script states, its table file opened beside it with its head
lines, and the block format of the tables: a line "@name nargs", then one
line per case, its arguments as doubles that read back exactly and its
values to 20 digits. Scripts of other folders put this folder on sys.path
before importing it."""
import os

import mpmath as mp


def mpsetup(dps):
    """mpmath working at dps significant digits; the module, for `mp.`."""
    mp.mp.dps = dps
    return mp


def argtext(x):
    """A double as it reads back exactly."""
    return repr(float(x))


def valtext(v, digits=20):
    """A reference value to digits significant digits, trailing zeros kept."""
    return mp.nstr(v, digits, strip_zeros=False)


def tablefile(script, name, *head):
    """The table name opened for writing beside script (its __file__), each
    line of head written first."""
    out = open(os.path.join(os.path.dirname(os.path.abspath(script)), name), "w")
    for line in head:
        out.write(line + "\n")
    return out


def blockwriter(out):
    """block(name, nargs, rows) writing to the open file out."""
    def block(name, nargs, rows):
        out.write("@%s %d\n" % (name, nargs))
        for r in rows:
            args, vals = r[:nargs], r[nargs:]
            out.write(" ".join([argtext(a) for a in args] + [valtext(v) for v in vals]) + "\n")
    return block


def _mseries(a, b, x, tol):
    """M(a, b, x), x > 0, b not a non-positive integer, by its power series
    summed term by term until a term below tol of the sum, with the term ratio
    below 1/2 and past k = 2x; for b < 0 past k = -b as well, where the terms
    rise again as b + k passes 0, unless that rise, about (x e/|b|)^|b|, lies
    below 1e-2000 (the form of U cancels by hundreds of orders: a rise
    of 1e-174 left out moved hyperuseries(0.751, -2042.7, 617.413) by
    1e-17)."""
    s = t = mp.mpf(1)
    k = 0
    nb = -b if b < 0 else 0
    bump = nb > 0 and nb * mp.log10(x * mp.e / nb) < -2000
    while True:
        r = (a + k) * x / ((b + k) * (k + 1))
        t *= r
        k += 1
        s += t
        if t == 0:
            return s
        if abs(t) < tol * abs(s) and abs(r) < 0.5 and k > 2 * x and (nb == 0 or bump or k > nb + 2 * x + 10):
            return s
        if k > 10 ** 6:
            raise RuntimeError("the series of M takes more than 1e6 terms")


def _useries(a, b, x, dps, db):
    """U(a, b + db 1e-40, x) at dps digits by A and S 13.1.3:
    U = pi/sin(pi b) (M(a, b, x)/(Gamma(1 + a - b) Gamma(b))
                      - x^(1-b) M(1 + a - b, 2 - b, x)/(Gamma(a) Gamma(2 - b)))."""
    with mp.workdps(dps):
        a, b, x = mp.mpf(a), mp.mpf(b) + db * mp.mpf(10) ** -40, mp.mpf(x)
        tol = mp.mpf(10) ** (-dps - 5)
        t1 = _mseries(a, b, x, tol) * mp.rgamma(1 + a - b) * mp.rgamma(b)
        t2 = x ** (1 - b) * _mseries(1 + a - b, 2 - b, x, tol) * mp.rgamma(a) * mp.rgamma(2 - b)
        return mp.pi / mp.sinpi(b) * (t1 - t2)


def hyperuseries(a, b, x):
    """Tricomi's U(a, b, x), x > 0, through the two series of M of A and S
    13.1.3 summed term by term (no asymptotic form), at 60, 120, ... 3840
    digits until two agree to 25 digits (the two parts cancel by e^x and
    more); at an integral b the mean of the
    values at b -+ 1e-40 (the form's pole there is removable). A check of
    mpmath's hyperu, which for some b far below 0 returns the same wrong
    value at every precision: hyperu(0.751, -2042.7, 617.413) is 5.3e91 at
    40 to 400 digits for 0.0026777."""
    dbs = (-1, 1) if b == int(b) else (0,)
    prev = None
    for dps in (60, 120, 240, 480, 960, 1920, 3840):
        with mp.workdps(dps):
            v = sum(_useries(a, b, x, dps + (40 if len(dbs) > 1 else 0), db) for db in dbs) / len(dbs)
            if prev is not None and abs(v - prev) <= mp.mpf(10) ** -25 * abs(v):
                return v
        prev = v
    raise RuntimeError("hyperuseries(%r, %r, %r) does not settle" % (a, b, x))
