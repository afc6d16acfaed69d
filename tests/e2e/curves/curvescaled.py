#!/usr/bin/python3
# The true values of the INTERPOLATE, DINTERPOLATE and IINTERPOLATE rows of
# interpchord.do, tolscaled_b.do and bigdata.do, in 40 digits (mpmath) from
# the doubles that the do-files give: the cubic Hermite curve y(x) whose knot
# slopes come from the chords of neighbouring knots in the plane of x and y,
# as the curve engine defines them, then taken to dy/dx:
#   d(l) = the length of the chord from knot l to l+1 (1 when 0),
#   P(l) = (x(l+1) - x(l), y(l+1) - y(l)) / d(l);
#   mode 0: knot slopes (P(l-1) d(l) + P(l) d(l-1))/2, the ends P(1) d(1)
#           and P(n-1) d(n-1); mode 2: those, 0 where a column's P changes
#           sign; mode 5: each column the clamped cubic spline in x whose
#           end slopes are P(1) and P(n-1);
#   dy/dx = the y slope over the x slope (0 when the x slope is 0).
# Run with Debian's python3-mpmath: /usr/bin/python3 curvescaled.py
from mpmath import mp, mpf, sqrt

mp.dps = 40


def sign(v):
    return (v > 0) - (v < 0)


def clamped(x, v, s0, s1):
    """The knot slopes of the cubic spline through (x, v) with end slopes s0
    and s1 (the tridiagonal system of the spline's continuous curvature)."""
    n = len(x)
    h = [x[i + 1] - x[i] for i in range(n - 1)]
    m = [mpf(0)] * n
    m[0], m[-1] = s0, s1
    if n == 2:
        return m
    # rows 1..n-2: h(l) m(l-1) + 2 (h(l-1) + h(l)) m(l) + h(l-1) m(l+1) = r(l)
    sub, dia, sup, rhs = [], [], [], []
    for l in range(1, n - 1):
        h0, h1 = h[l - 1], h[l]
        sub.append(h1)
        dia.append(2 * (h0 + h1))
        sup.append(h0)
        rhs.append(3 * (h1 * (v[l] - v[l - 1]) / h0 + h0 * (v[l + 1] - v[l]) / h1))
    rhs[0] -= sub[0] * s0
    rhs[-1] -= sup[-1] * s1
    k = len(dia)
    for i in range(1, k):
        f = sub[i] / dia[i - 1]
        dia[i] -= f * sup[i - 1]
        rhs[i] -= f * rhs[i - 1]
    sol = [mpf(0)] * k
    sol[-1] = rhs[-1] / dia[-1]
    for i in range(k - 2, -1, -1):
        sol[i] = (rhs[i] - sup[i] * sol[i + 1]) / dia[i]
    m[1:n - 1] = sol
    return m


def slopes(x, y, mode):
    """dy/dx at the knots by the chord rule of mode 0, 2 or 5."""
    n = len(x)
    cols = [x, y]
    d = [sqrt((x[l + 1] - x[l]) ** 2 + (y[l + 1] - y[l]) ** 2) for l in range(n - 1)]
    P = [[(c[l + 1] - c[l]) / (d[l] if d[l] != 0 else 1) for l in range(n - 1)] for c in cols]
    m = []
    for k, c in enumerate(cols):
        if mode in (0, 2):
            mk = [P[k][0] * d[0]] + [(P[k][l - 1] * d[l] + P[k][l] * d[l - 1]) / 2 for l in range(1, n - 1)] + \
                 [P[k][-1] * d[-1]]
            if mode == 2:
                for l in range(1, n - 1):
                    if sign(P[k][l - 1]) != sign(P[k][l]):
                        mk[l] = mpf(0)
        else:
            mk = clamped(x, c, P[k][0], P[k][-1])
        m.append(mk)
    return [m[1][l] / m[0][l] if m[0][l] != 0 else mpf(0) for l in range(n)]


def piece(x, y, m, j):
    h = x[j + 1] - x[j]
    y0, y1, b0, b1 = y[j], y[j + 1], m[j], m[j + 1]
    return y0, b0, (3 * (y1 - y0) / h - 2 * b0 - b1) / h, (2 * (y0 - y1) / h + b0 + b1) / h ** 2


def curve(x, y, t, mode):
    """value, slope and integral from x[0] at t."""
    m = slopes(x, y, mode)
    j = 0
    while j < len(x) - 2 and x[j + 1] <= t:
        j += 1
    a, b, c, d = piece(x, y, m, j)
    u = t - x[j]
    total = mpf(0)
    for g in range(j):
        A, B, C, D = piece(x, y, m, g)
        H = x[g + 1] - x[g]
        total += A * H + B * H ** 2 / 2 + C * H ** 3 / 3 + D * H ** 4 / 4
    return (a + b * u + c * u ** 2 + d * u ** 3, b + 2 * c * u + 3 * d * u ** 2,
            total + a * u + b * u ** 2 / 2 + c * u ** 3 / 3 + d * u ** 4 / 4)


def show(name, x, y, ts, mode=0, sx=1.0, sy=1.0):
    """The rows of x times sx and y times sy (as doubles, as the program
    has them) at the abscissae ts times sx; the results divided back by sy,
    sy/sx and sx sy."""
    x = [mpf(float(v) * sx) for v in x]
    y = [mpf(float(v) * sy) for v in y]
    order = sorted(range(len(x)), key=lambda i: x[i])
    x, y = [x[i] for i in order], [y[i] for i in order]
    print(name, f"mode {mode}", f"x times {sx:g}, y times {sy:g}" if sx != 1 or sy != 1 else "")
    for t in ts:
        v, dv, iv = curve(x, y, mpf(float(t) * sx), mode)
        v, dv, iv = v / mpf(sy), dv * mpf(sx) / mpf(sy), iv / (mpf(sx) * mpf(sy))
        print(f"  x = {t}: value {mp.nstr(v, 16)}, slope {mp.nstr(dv, 16)}, integral {mp.nstr(iv, 16)}")


K = (["0", "1", "2.5", "4", "5"], ["1", "3", "2", "5", "4.5"])
KT = ["0.4", "1.7", "3.2", "4.6", "5.5"]
for mode in (0, 2, 5):
    show("interpchord K", *K, KT, mode)
for sx, sy in ((2.0 ** 40, 1), (1, 1e8), (1e-170, 1e-170), (1e200, 1e200)):
    show("interpchord K", *K, KT, 0, sx, sy)
show("tolscaled_b D", [1, 2, 3, 4, 5, 6], [17, 15, 16, 12, 14, 11], ["1.5", "3.2", "5.5"])
for mode in (0, 2, 5):
    show("tolscaled_b X, Y", ["0", "1", "2.5", "3", "4.75", "6"], ["1", "3", "2", "-1", "0.5", "2.25"],
         ["0.3", "2.7", "4"], mode)
for mode in (2, 5):
    show("interpchord X, Y", ["0", "1", "2.5", "3", "4.75", "6"], ["1", "3", "2", "-1", "0.5", "2.25"],
         ["0.3", "2.7", "4"], mode, 1, 2.0 ** 40)
show("bigdata X, Y", ["1", "2", "3.5", "4", "6"], ["2", "-1", "3", "0.5", "1"], ["1.5", "3", "5"])
