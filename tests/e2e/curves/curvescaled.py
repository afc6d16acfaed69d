#!/usr/bin/env python3
# The true values of the INTERPOLATE, DINTERPOLATE and IINTERPOLATE rows of
# tolscaled_b.do and bigdata.do, in exact rationals: the cubic Hermite curve
# whose knot slopes are those of modes 0 and 2, each the slope at the
# knot of the parabola through it and its two neighbours (the end knots take
# their chord's slope; mode 2 sets 0 where the chord slopes change sign).
from fractions import Fraction as F


def sign(v):
    return (v > 0) - (v < 0)


def slopes(x, y, mode):
    n = len(x)
    h = [x[i + 1] - x[i] for i in range(n - 1)]
    s = [(y[i + 1] - y[i]) / h[i] for i in range(n - 1)]
    m = [s[0]] + [(s[l - 1] * h[l] + s[l] * h[l - 1]) / (h[l - 1] + h[l]) for l in range(1, n - 1)] + [s[-1]]
    if mode == 2:
        for l in range(1, n - 1):
            if sign(s[l - 1]) != sign(s[l]):
                m[l] = F(0)
    return m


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
    total = F(0)
    for g in range(j):
        A, B, C, D = piece(x, y, m, g)
        H = x[g + 1] - x[g]
        total += A * H + B * H ** 2 / 2 + C * H ** 3 / 3 + D * H ** 4 / 4
    return (a + b * u + c * u ** 2 + d * u ** 3, b + 2 * c * u + 3 * d * u ** 2,
            total + a * u + b * u ** 2 / 2 + c * u ** 3 / 3 + d * u ** 4 / 4)


def show(name, x, y, ts, mode=0):
    x, y = [F(v) for v in x], [F(v) for v in y]
    print(name, f"mode {mode}")
    for t in ts:
        v, dv, iv = curve(x, y, F(t), mode)
        print(f"  x = {t}: value {float(v):.10g}, slope {float(dv):.10g}, integral {float(iv):.10g}")


show("tolscaled_b D", [1, 2, 3, 4, 5, 6], [17, 15, 16, 12, 14, 11], ["1.5", "3.2", "5.5"])
for mode in (0, 2):
    show("tolscaled_b X, Y", ["0", "1", "2.5", "3", "4.75", "6"], ["1", "3", "2", "-1", "0.5", "2.25"],
         ["0.3", "2.7", "4"], mode)
show("bigdata X, Y", ["1", "2", "3.5", "4", "6"], ["2", "-1", "3", "0.5", "1"], ["1.5", "3", "5"])
