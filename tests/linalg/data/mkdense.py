#!/usr/bin/python3
"""Reference tables for the dense linear-algebra tests, from NumPy/SciPy.

Run with Debian's python3-numpy and python3-scipy:
    /usr/bin/python3 tests/linalg/data/mkdense.py tests/linalg/data

The test matrices are not stored: they are made by double arithmetic that the
C++ tests repeat operation for operation (densecases.cpp), so both sides see
the same bits. Written files:
  dense_ref.txt  per matrix: numpy solve of A x = b, det (sign and log|det|),
                 2-norm condition number, singular values, eigenvalues with
                 their condition numbers, |diag R| of the QR factorisation.
  dft_ref.txt    numpy.fft.fft of generated series.
"""
import sys

import numpy as np
import scipy
import scipy.linalg as sl


def lcg(seed):
    """Uniform doubles in [-1, 1) from the 32-bit LCG of Numerical Recipes."""
    x = seed & 0xFFFFFFFF
    while True:
        x = (1664525 * x + 1013904223) & 0xFFFFFFFF
        yield x / 4294967296.0 * 2.0 - 1.0


def rand(r, c, seed):
    g = lcg(seed)
    return np.array([[next(g) for _ in range(c)] for _ in range(r)])


def hilbert(n):
    return np.array([[1.0 / (i + j + 1) for j in range(n)] for i in range(n)])


def pascal(n):
    # symmetric Pascal matrix by the double recurrence P(i,j) = P(i-1,j) + P(i,j-1)
    p = [[1.0] * n for _ in range(n)]
    for i in range(1, n):
        for j in range(1, n):
            p[i][j] = p[i - 1][j] + p[i][j - 1]
    return np.array(p)


def lowrank(n, k, seed):
    # rank k by construction: the product is formed element by element with
    # the sum in order, as the C++ side forms it
    a = rand(n, k, seed)
    b = rand(k, n, seed + 1)
    m = np.zeros((n, n))
    for i in range(n):
        for j in range(n):
            s = 0.0
            for t in range(k):
                s = s + a[i, t] * b[t, j]
            m[i, j] = s
    return m


def companion(coef):
    # companion matrix of x^n + c1 x^(n-1) + ... + cn: first row -c, ones below
    n = len(coef)
    m = np.zeros((n, n))
    m[0, :] = [-c for c in coef]
    for i in range(1, n):
        m[i, i - 1] = 1.0
    return m


CASES = [
    ("rand1", lambda: rand(1, 1, 1)),
    ("rand2", lambda: rand(2, 2, 2)),
    ("rand10", lambda: rand(10, 10, 10)),
    ("rand100", lambda: rand(100, 100, 100)),
    ("hilb1", lambda: hilbert(1)),
    ("hilb2", lambda: hilbert(2)),
    ("hilb10", lambda: hilbert(10)),
    ("hilb100", lambda: hilbert(100)),
    ("pascal1", lambda: pascal(1)),
    ("pascal2", lambda: pascal(2)),
    ("pascal10", lambda: pascal(10)),
    ("pascal100", lambda: pascal(100)),
    ("lowrank10", lambda: lowrank(10, 5, 7)),
    ("companion6", lambda: companion([1.0, 2.0, 3.0, 4.0, 5.0, 6.0])),
    ("rect7x4", lambda: rand(7, 4, 74)),
    ("rect4x7", lambda: rand(4, 7, 47)),
    ("rect100x30", lambda: rand(100, 30, 13)),
    ("rect30x100", lambda: rand(30, 100, 31)),
]


def rhs(a):
    # b = A t with t_j = j/n, each row summed left to right
    n = a.shape[1]
    t = [(j + 1) / n for j in range(n)]
    b = []
    for i in range(a.shape[0]):
        s = 0.0
        for j in range(n):
            s = s + a[i, j] * t[j]
        b.append(s)
    return np.array(b)


def fmt(v):
    return " ".join(repr(float(x)) for x in v)


def dense(path):
    with open(path, "w") as f:
        f.write("# made by mkdense.py from NumPy %s, SciPy %s\n" % (np.__version__, scipy.__version__))
        for name, make in CASES:
            a = make()
            m, n = a.shape
            f.write("case %s %d %d\n" % (name, m, n))
            s = np.linalg.svd(a, compute_uv=False)
            f.write("sv %s\n" % fmt(s))
            f.write("cond %r\n" % float(s[0] / s[-1]) if s[-1] > 0 else "cond inf\n")
            if m == n:
                b = rhs(a)
                try:
                    x = np.linalg.solve(a, b)
                    f.write("x %s\n" % fmt(x))
                except np.linalg.LinAlgError:
                    pass
                sign, logdet = np.linalg.slogdet(a)
                f.write("det %r %r\n" % (float(sign), float(logdet)))
                w, vl, vr = sl.eig(a, left=True, right=True)
                kappa = []
                for i in range(n):
                    y = vl[:, i] / np.linalg.norm(vl[:, i])
                    x = vr[:, i] / np.linalg.norm(vr[:, i])
                    d = abs(np.vdot(y, x))
                    kappa.append(1.0 / d if d > 0 else float("inf"))
                f.write("eig %s\n" % " ".join("%r %r %r" % (float(z.real), float(z.imag), k) for z, k in zip(w, kappa)))
            r = np.linalg.qr(a, mode="r")
            f.write("rdiag %s\n" % fmt(np.abs(np.diag(r))))
            f.write("end\n")


def series(n, seed):
    g = lcg(seed)
    return np.array([next(g) for _ in range(n)]), np.array([next(g) for _ in range(n)])


def dft(path):
    with open(path, "w") as f:
        f.write("# made by mkdense.py from NumPy %s: numpy.fft.fft of the series re + i im\n" % np.__version__)
        for n in (1, 2, 8, 64, 1024):
            re, im = series(n, 1000 + n)
            y = np.fft.fft(re + 1j * im)
            f.write("fft %d\n" % n)
            f.write("re %s\n" % fmt(y.real))
            f.write("im %s\n" % fmt(y.imag))
            f.write("end\n")


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    dense(out + "/dense_ref.txt")
    dft(out + "/dft_ref.txt")
