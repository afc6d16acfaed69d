#!/usr/bin/python3
"""Reference table for the tests of the smoothing spline (smspline_ref.txt
beside this file), in the block format of mkcurves.py.

The fits come from SciPy's make_smoothing_spline, whose objective
sum w (y - g)^2 + lam * integral g''^2 is the one of the smoothing
parameter p = lam: values, first derivatives and integrals from the first
knot at points inside the data. For the automatic parameter the moving
smoother is computed here from its definition (window about n/10 rows, odd,
at least 3, weights 1, 2, .., rising to the centre, ends clamped) and p is
the minimiser in [0, 10] of the squared distance between the fitted values
and the smoother.

Run from this folder with Debian's python3-numpy and python3-scipy:
    /usr/bin/python3 mksmspline.py
"""
import numpy as np
from scipy.interpolate import make_smoothing_spline
from scipy.optimize import minimize_scalar
from tableblocks import block, out

rng = np.random.default_rng(20261215)


def window(n):
    k = n // 10
    if k <= 4:
        k = 5
    if k > n:
        k = n - 1
    k |= 1
    wt = np.zeros(k)
    c = (k + 1) // 2
    for i in range(1, c):
        wt[i - 1] = wt[k - i] = i
    wt[c - 1] = c - 1
    return k, wt


def smoother(y, median):
    n = len(y)
    k, wt = window(n)
    s = np.empty(n)
    for i in range(n):
        idx = np.clip(np.arange(i - k // 2, i - k // 2 + k), 0, n - 1)
        v = y[idx]
        if median:
            # the weighted median: the least value whose cumulative weight
            # reaches half the total
            o = np.argsort(v, kind="stable")
            cw = np.cumsum(wt[o])
            s[i] = v[o][np.searchsorted(cw, cw[-1] / 2)]
        else:
            s[i] = np.dot(wt, v) / wt.sum()
    return s


# 30 noisy samples of a sine at uneven abscissae, with uneven weights
n = 30
x = np.cumsum(rng.uniform(0.3, 1.4, n))
y = np.sin(x / 3) + rng.normal(0, 0.2, n)
w = rng.uniform(0.5, 2.0, n)
pts = np.sort(np.concatenate([x[[0, -1]], rng.uniform(x[0], x[-1], 25)]))
block("noisy_data", np.column_stack([x, y]))
block("noisy_w", w.reshape(-1, 1))
block("noisy_pts", pts.reshape(-1, 1))
for name, lam in [("p001", 0.01), ("p05", 0.5), ("p3", 3.0)]:
    sp = make_smoothing_spline(x, y, w=w, lam=lam)
    ia = sp.antiderivative()
    block("noisy_" + name, np.column_stack([sp(pts), sp(pts, 1), ia(pts) - ia(x[0])]))

# the automatic parameter (weights 1), against the moving mean and median
for kind, median in [("mean", False), ("median", True)]:
    s = smoother(y, median)
    res = minimize_scalar(lambda p: np.sum((make_smoothing_spline(x, y, lam=p)(x) - s) ** 2),
                          bounds=(0, 10), method="bounded", options={"xatol": 1e-10})
    block("auto_" + kind, [res.x])
    block("auto_" + kind + "_fit", make_smoothing_spline(x, y, lam=res.x)(x).reshape(-1, 1))

with open("smspline_ref.txt", "w") as f:
    f.write("# made by mksmspline.py\n" + "\n".join(out) + "\n")
