#!/usr/bin/python3
"""Reference table for the dense solvers at the ends of the range: the same
matrices times 1E200, 1E-170 and 1E-200, and tiny matrices whose singular
values lie far below 1E-20.

Each block of rangeends.txt has the form

    name rows cols
    v v v ...        (rows lines)

with every double written so that it reads back exactly. For every base
matrix B and scale c the scaled matrix is the element-wise double product
c*B (the product the tests form). Its singular values, eigenvalues, |R(j, j)|
of its QR factorisation, rank, condition number and pseudo-inverse come from
NumPy/LAPACK, which scale internally; the Frobenius norm and the Euclidean
row norms are exact sums in mpmath at 50 digits (NumPy's norm squares
without scaling and would overflow).

Run from this folder with Debian's python3-numpy and python3-mpmath:
    /usr/bin/python3 rangeends.py
"""
import mpmath
import numpy as np

mpmath.mp.dps = 50


def fmt(x):
    x = float(x)
    if x == int(x) and abs(x) < 2**53:
        return str(int(x))
    return repr(x)


out = open("rangeends.txt", "w")
out.write("# dense solvers at 1E200, 1E-170 and 1E-200 beside NumPy\n# Made by rangeends.py; do not edit.\n")


def block(name, m):
    m = np.atleast_2d(np.asarray(m, dtype=float))
    out.write(f"{name} {m.shape[0]} {m.shape[1]}\n")
    for row in m:
        out.write(" ".join(fmt(v) for v in row) + "\n")


def exactnorm(v):
    return float(mpmath.sqrt(mpmath.fsum(mpmath.mpf(float(x)) ** 2 for x in v)))


rng = np.random.default_rng(20261217)
bases = {
    # a general 3-by-3 with real eigenvalues, one with a complex pair, a
    # 4-by-3 rectangle, a 2-by-4 wide one, and the row (3, 4)
    "gen": np.array([[4.0, 1.0, -2.0], [2.0, 3.0, 0.5], [1.0, -1.0, 5.0]]),
    "rot": np.array([[1.0, -2.0, 0.0], [3.0, 1.0, 0.25], [0.0, 0.5, 2.0]]),
    "tall": np.round(rng.standard_normal((4, 3)), 6),
    "wide": np.round(rng.standard_normal((2, 4)), 6),
    "row": np.array([[3.0, 4.0]]),
}
scales = {"u": 1.0, "big": 1e200, "small": 1e-170, "tiny": 1e-200}

for name, b in bases.items():
    for tag, c in scales.items():
        a = b * c
        key = f"{name}_{tag}"
        block("a_" + key, a)
        block("sv_" + key, np.linalg.svd(a, compute_uv=False))
        r = np.linalg.qr(a, mode="r")
        block("rdiag_" + key, np.abs(np.diag(r)))
        block("fro_" + key, [exactnorm(a.ravel())])
        block("len_" + key, [[exactnorm(row)] for row in a])
        if a.shape[0] == a.shape[1]:
            w = np.linalg.eigvals(a)
            w = w[np.lexsort((w.imag, w.real))]
            block("eig_" + key, np.vstack([w.real, w.imag]))
            block("rho_" + key, [np.max(np.abs(w))])

# Singular values far below 1E-20 that the cut-off must keep: RANK, COND and
# the pseudo-inverse.
tiny = {
    "diag": np.array([[1e-18, 0.0], [0.0, 1e-21]]),
    "sq": 1e-21 * np.array([[1.0, 2.0], [3.0, 4.0]]),
    "rect": 1e-30 * np.array([[1.0, 2.0], [3.0, 4.0], [5.0, 7.0]]),
}
for name, a in tiny.items():
    s = np.linalg.svd(a, compute_uv=False)
    block("t_" + name, a)
    block("trank_" + name, [np.linalg.matrix_rank(a)])
    block("tcond_" + name, [s.max() / s.min()])
    block("tpinv_" + name, np.linalg.pinv(a))
out.close()
