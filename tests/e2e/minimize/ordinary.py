#!/usr/bin/python3
"""The closed forms that tests/e2e/minimize/ordinary.do compares MINIMIZE,
MAXIMIZE and NMSIMPLEX with, in exact rational arithmetic (fractions), so
that no rounding is shared with the program:

- the least-squares line A + B X through the yearly data: B = Sxy/Sxx and
  A = mean(Y) - B mean(X) from the centred sums, the least sum of squares
  Syy - B Sxy;
- the centre of the ten places (the centroid) with the least sum of squared
  distances, and under the active constraint U + V <= c the centroid
  projected on the line U + V = c, with its sum.

Prints each value to 17 digits; the do-file holds them as literals.

Run: /usr/bin/python3 ordinary.py
"""
from fractions import Fraction

YEARS = range(2001, 2013)
YIELDS = "1012.1 1033.4 1049.8 1071.0 1092.5 1110.9 1134.2 1151.3 1170.8 1193.9 1212.4 1230.6"
PU = "500012.3 499987.1 500031.8 499969.4 500004.6 500022.9 499978.2 500009.5 499990.7 500003.5"
PV = "5000021.4 4999976.8 5000008.9 5000033.2 4999961.5 4999994.3 5000017.6 4999985.1 5000002.8 4999998.4"
LINE = 5499951  # U + V <= LINE


def show(name, v):
    print("%-28s %.17g   (%s)" % (name, v, v))


def main():
    x = [Fraction(v) for v in YEARS]
    y = [Fraction(v) for v in YIELDS.split()]
    xm, ym = sum(x) / len(x), sum(y) / len(y)
    sxx = sum((a - xm) ** 2 for a in x)
    sxy = sum((a - xm) * (b - ym) for a, b in zip(x, y))
    syy = sum((b - ym) ** 2 for b in y)
    b = sxy / sxx
    show("line A", ym - b * xm)
    show("line B", b)
    show("line sum of squares", syy - b * sxy)

    u = [Fraction(v) for v in PU.split()]
    v = [Fraction(w) for w in PV.split()]
    uc, vc = sum(u) / len(u), sum(v) / len(v)
    w = sum((p - uc) ** 2 for p in u) + sum((q - vc) ** 2 for q in v)
    show("centre U", uc)
    show("centre V", vc)
    show("centre sum", w)
    # the projection on U + V = LINE moves both by the same amount d
    d = (uc + vc - LINE) / 2
    assert d > 0, "the constraint must be active"
    show("constrained U", uc - d)
    show("constrained V", vc - d)
    show("constrained sum", w + len(u) * 2 * d * d)


if __name__ == "__main__":
    main()
