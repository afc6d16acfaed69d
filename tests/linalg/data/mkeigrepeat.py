#!/usr/bin/python3
"""Reference table for EIGEN on 2-by-2 blocks with an exactly repeated
eigenvalue, alone and inside larger matrices, from NumPy/LAPACK.

Run with Debian's python3-numpy:
    /usr/bin/python3 tests/linalg/data/mkeigrepeat.py tests/linalg/data

The matrices are not stored: eigen_test.cpp (repeatcase) makes them by the
same exact operations. A case is a block upper triangular T: above the
diagonal the LCG numbers of mkdense.py (seed n), on the diagonal 1.25, 2.25,
..., in place of two of them a 2-by-2 block with a double eigenvalue (the
companion matrices of (x - 1)^2 and (x - 3)^2, and others with the values
2, 5 and 0); then A
= P T P^T for the permutation i -> (a i + 3) mod n, a the first of 7, 11,
13 prime to n. Every step is exact, so a block that balancing isolates
reaches the QR iteration with its eigenvalue exactly repeated.

Written file eigrepeat_ref.txt, per case:
  case ID N
  block NAME K, each block and the row (0-based) where it starts
  eig   re im, each eigenvalue (numpy.linalg.eig's order)
  vec J re im of each component: the unit eigenvector of eigenvalue J
        (1-based), for each one within 1e-6 of a block's repeated value
  end
"""
import math
import sys

import numpy as np

BLOCKS = {
    "c1": [[2.0, -1.0], [1.0, 0.0]],    # companion of (x - 1)^2
    "b2": [[3.0, 1.0], [-1.0, 1.0]],    # (x - 2)^2
    "c2": [[1.0, 1.0], [-1.0, 3.0]],    # (x - 2)^2
    "d2": [[4.0, -2.0], [2.0, 0.0]],    # (x - 2)^2
    "nil": [[1.0, 1.0], [-1.0, -1.0]],  # nilpotent
    "e3": [[6.0, -9.0], [1.0, 0.0]],    # companion of (x - 3)^2
    "f5": [[4.0, 1.0], [-1.0, 6.0]],    # (x - 5)^2
}
REPEATED = {"c1": 1.0, "b2": 2.0, "c2": 2.0, "d2": 2.0, "nil": 0.0, "e3": 3.0, "f5": 5.0}

# id, order, the blocks and the rows (0-based) where they start
CASES = [
    ("c1", 2, [("c1", 0)]),
    ("b2", 2, [("b2", 0)]),
    ("c2", 2, [("c2", 0)]),
    ("d2", 2, [("d2", 0)]),
    ("nil", 2, [("nil", 0)]),
    ("c1in3", 3, [("c1", 1)]),
    ("nilin4", 4, [("nil", 1)]),
    ("b2in7", 7, [("b2", 3)]),
    ("c2in20", 20, [("c2", 9)]),
    ("d2in41", 41, [("d2", 30)]),
    ("c1in80", 80, [("c1", 40)]),
    ("nilin80", 80, [("nil", 0)]),
    ("threein12", 12, [("c1", 2), ("nil", 6), ("b2", 9)]),
    ("fourin80", 80, [("c1", 30), ("nil", 36), ("e3", 42), ("f5", 48)]),
]


def lcg(seed):
    """Uniform doubles in [-1, 1) from the 32-bit LCG of mkdense.py."""
    x = seed & 0xFFFFFFFF
    while True:
        x = (1664525 * x + 1013904223) & 0xFFFFFFFF
        yield x / 4294967296.0 * 2.0 - 1.0


def make(n, blocks):
    g = lcg(n)
    v = [next(g) for _ in range(n * n)]
    t = [[0.0] * n for _ in range(n)]
    for i in range(n):
        for j in range(i + 1, n):
            t[i][j] = v[i * n + j]
        t[i][i] = i + 1.25
    for name, k in blocks:
        b = BLOCKS[name]
        for r in range(2):
            for c in range(2):
                t[k + r][k + c] = b[r][c]
    a = next(m for m in (7, 11, 13) if math.gcd(m, n) == 1)
    p = [(a * i + 3) % n for i in range(n)]
    m = np.zeros((n, n))
    for i in range(n):
        for j in range(n):
            m[p[i], p[j]] = t[i][j]
    return m


def main(out):
    with open(out + "/eigrepeat_ref.txt", "w") as f:
        f.write("# made by mkeigrepeat.py from NumPy %s\n" % np.__version__)
        for cid, n, blocks in CASES:
            a = make(n, blocks)
            w, v = np.linalg.eig(a)
            f.write("case %s %d\n" % (cid, n))
            for name, k in blocks:
                f.write("block %s %d\n" % (name, k))
            f.write("eig %s\n" % " ".join("%r %r" % (float(z.real), float(z.imag)) for z in w))
            values = [REPEATED[name] for name, _ in blocks]
            for j in range(n):
                if min(abs(w[j] - r) for r in values) > 1e-6:
                    continue
                x = v[:, j] / np.linalg.norm(v[:, j])
                f.write("vec %d %s\n" % (j + 1, " ".join("%r %r" % (float(z.real), float(z.imag)) for z in x)))
            f.write("end\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
