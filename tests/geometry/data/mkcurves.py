#!/usr/bin/python3
"""Reference tables for the tests of the curve engine, the bicubic patches
and the scattered-surface interpolation (curves_ref.txt beside this file).

Each block is

    name rows cols
    v v v ...        (rows lines)

with every double written so that it reads back exactly. The values come
from SciPy: CubicSpline with natural and clamped ends (values, first and
second derivatives, integrals from the first knot); CubicHermiteSpline with
the knot slopes of the local-difference rules computed here from their
definitions (the chords of modes 0, 2 and 5 in the plane of x and y);
RectBivariateSpline (cubic, interpolating) with its derivatives at the
nodes; griddata (linear) for scattered data.

Run from this folder with Debian's python3-numpy and python3-scipy:
    /usr/bin/python3 mkcurves.py
"""
import numpy as np
from scipy.interpolate import (CubicHermiteSpline, CubicSpline,
                               RectBivariateSpline, griddata)
from tableblocks import block, out

rng = np.random.default_rng(20260401)


def curveblock(name, pp, pts, x0):
    """value, first and second derivative, integral from x0."""
    cols = [pp(pts), pp(pts, 1), pp(pts, 2),
            np.array([pp.integrate(x0, t) for t in pts])]
    block(name, np.column_stack(cols))


# explicit data sets y(x): uneven abscissae, a wiggle, a steep step
sets = {
    "uneven": (np.array([0.0, 0.3, 1.1, 1.5, 2.8, 3.0, 4.6]),
               np.array([1.0, -0.5, 2.0, 2.2, 0.1, 0.4, 3.0])),
    "wiggle": (np.linspace(-1, 2, 9), np.sin(3 * np.linspace(-1, 2, 9))),
    "step": (np.array([1.0, 2.0, 3.0, 4.0, 5.0, 6.0]),
             np.array([0.0, 0.0, 0.1, 5.0, 5.1, 5.1])),
    "knots": (np.array([0.0, 1.0, 2.5, 4.0, 5.0]),
              np.array([1.0, 3.0, 2.0, 5.0, 4.5])),
}
for name, (x, y) in sets.items():
    if name == "knots":
        # fixed points, every half and 0.4 (the knots among them), the
        # random draws of the other tables unchanged
        pts = np.sort(np.concatenate([np.linspace(-0.5, 5.5, 13), [0.4]]))
    else:
        pts = np.sort(np.concatenate([
            rng.uniform(x[0] - 0.5, x[-1] + 0.5, 40), x]))
    block(f"{name}_data", np.column_stack([x, y]))
    block(f"{name}_pts", pts[:, None])
    curveblock(f"{name}_natural", CubicSpline(x, y, bc_type="natural"),
               pts, x[0])
    s0, s1 = 0.7, -1.3
    block(f"{name}_ends", [[1.0, s0], [1.0, s1]])
    curveblock(f"{name}_clamped",
               CubicSpline(x, y, bc_type=((1, s0), (1, s1))), pts, x[0])
    # the local-difference rules in (x, y), their distances the chords in
    # the plane of x and y, then dy/dx
    n = len(x)
    d = np.hypot(np.diff(x), np.diff(y))
    P = np.column_stack([np.diff(x), np.diff(y)]) / d[:, None]
    for mode in range(4):
        m = np.zeros((n, 2))
        if mode in (0, 2):
            m[0] = P[0] * d[0]
            m[-1] = P[-1] * d[-1]
            for l in range(1, n - 1):
                m[l] = (P[l - 1] * d[l] + P[l] * d[l - 1]) / 2
        else:
            pts2 = np.column_stack([x, y])
            m[0] = pts2[1] - pts2[0]
            m[-1] = pts2[-1] - pts2[-2]
            for l in range(1, n - 1):
                m[l] = (pts2[l + 1] - pts2[l - 1]) / 2
        if mode >= 2:
            for l in range(1, n - 1):
                for k in range(2):
                    if np.sign(P[l - 1, k]) != np.sign(P[l, k]):
                        m[l, k] = 0
        dydx = np.where(m[:, 0] == 0, 0, m[:, 1] / np.where(m[:, 0] == 0, 1, m[:, 0]))
        curveblock(f"{name}_mode{mode}", CubicHermiteSpline(x, y, dydx),
                   pts, x[0])
    # mode 5 without end slopes: x and y each the clamped spline in x whose
    # end slopes are the end chords' P, then dy/dx at the knots
    mx = CubicSpline(x, x, bc_type=((1, P[0, 0]), (1, P[-1, 0])))(x, 1)
    my = CubicSpline(x, y, bc_type=((1, P[0, 1]), (1, P[-1, 1])))(x, 1)
    dydx = np.where(mx == 0, 0, my / np.where(mx == 0, 1, mx))
    curveblock(f"{name}_mode5", CubicHermiteSpline(x, y, dydx), pts, x[0])

# a parametric curve in space along its normalised chord length: natural
# spline of each column
pts3 = np.array([[0, 0, 0], [1, 2, 0.5], [3, 2.5, 1], [4, 1, 3], [6, 0, 2.5]],
                dtype=float)
pa = np.concatenate([[0], np.cumsum(np.linalg.norm(np.diff(pts3, axis=0), axis=1))])
pa /= pa[-1]
t = np.linspace(-0.1, 1.1, 25)
block("space_data", pts3)
block("space_pts", t[:, None])
cs = CubicSpline(pa, pts3, bc_type="natural")
block("space_natural", cs(t))
block("space_slope", cs(t, 1))

# FULLBICUBIC with the node values and derivatives of an interpolating
# bicubic spline on the nodes (i, j) reproduces that spline
nx, ny = 5, 6
gi, gj = np.arange(nx, dtype=float), np.arange(ny, dtype=float)
vals = np.array([[np.sin(0.7 * i) * np.cos(0.5 * j) + 0.1 * i * j for j in gj]
                 for i in gi])
rbs = RectBivariateSpline(gi, gj, vals, kx=3, ky=3, s=0)
rows = []
for i in gi:
    for j in gj:
        rows.append([rbs(i, j)[0, 0], rbs(i, j, dx=1)[0, 0],
                     rbs(i, j, dy=1)[0, 0], rbs(i, j, dx=1, dy=1)[0, 0]])
block("rbs_nodes", rows)
uv = np.column_stack([rng.uniform(0, nx - 1, 60), rng.uniform(0, ny - 1, 60)])
block("rbs_points", uv)
block("rbs_values", rbs(uv[:, 0], uv[:, 1], grid=False)[:, None])

# scattered data of a smooth surface, and griddata's linear interpolant at
# points inside the hull
xy = rng.uniform(0, 1, (200, 2))
z = np.sin(3 * xy[:, 0]) * np.cos(2 * xy[:, 1]) + xy[:, 0]
q = rng.uniform(0.1, 0.9, (100, 2))
block("scat_data", np.column_stack([xy, z]))
block("scat_points", q)
block("scat_linear", griddata(xy, z, q, method="linear")[:, None])
block("scat_true", (np.sin(3 * q[:, 0]) * np.cos(2 * q[:, 1]) + q[:, 0])[:, None])

with open("curves_ref.txt", "w") as f:
    f.write("# made by mkcurves.py\n")
    f.write("\n".join(out) + "\n")
