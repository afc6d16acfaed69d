#!/usr/bin/python3
"""Reference tables for the distance, clustering and principal-component
tests (tests/geometry/cluster_test.cpp), written to clusref.txt.

Each block has the form

    name rows cols
    v v v ...        (rows lines)

with every double written so that it reads back exactly. The values come
from independent implementations: scipy.spatial.distance.pdist (its
condensed order, pair (i, j) at n*i - i*(i+1)/2 + j - i - 1 counting from 0,
mapped to the program's packed order, pair (i, j) at (j-1)(j-2)/2 + i
counting from 1), scipy.cluster.hierarchy (linkage, cophenet, inconsistent,
fcluster), numpy.linalg.eigh, and exact rational arithmetic (fractions) for
the standardised columns and the cophenetic correlations (SciPy's cophenet
beside them, within 2e-14 of the exact values).

Where the program's conventions differ from SciPy's, the conversion is made
here and named beside its block: cluster numbers count from 1 (SciPy's from
0); CENTROIDLINK's height of merge t is sqrt(sum over merges s <= t of
d_s^2/2), d_s SciPy's centroid distance; INCON's spread is the square root
of the sum of squared deviations, SciPy's standard deviation times
sqrt(k - 1), and its coefficient SciPy's over sqrt(k - 1).

Run from this folder with Debian's python3-numpy and python3-scipy:
    /usr/bin/python3 mkclusterref.py
"""
from fractions import Fraction

import mpmath
import numpy as np
from scipy.cluster.hierarchy import cophenet, fcluster, inconsistent, linkage
from scipy.spatial.distance import pdist

rng = np.random.default_rng(20261215)
blocks = []


def fmt(x):
    return repr(float(x))


def block(name, m):
    m = np.atleast_2d(np.asarray(m, dtype=float))
    blocks.append((name, m))


def packed(condensed, n):
    """The program's packed order of a SciPy condensed vector."""
    out = []
    for j in range(1, n):          # 0-based larger object
        for i in range(j):         # 0-based smaller object
            out.append(condensed[n * i - i * (i + 1) // 2 + j - i - 1])
    return np.array(out).reshape(-1, 1)


def exactcophen(Z, Y):
    """The cophenetic correlation of tree Z and distances Y (condensed), in
    exact rational sums and a 40-digit square root."""
    h = [Fraction(float(v)) for v in cophenet(Z)]
    d = [Fraction(float(v)) for v in Y]
    hm, dm = sum(h) / len(h), sum(d) / len(d)
    shd = sum((a - hm) * (b - dm) for a, b in zip(h, d))
    shh = sum((a - hm) ** 2 for a in h)
    sdd = sum((b - dm) ** 2 for b in d)
    mpmath.mp.dps = 40
    return float(mpmath.mpf(shd.numerator) / shd.denominator /
                 mpmath.sqrt(mpmath.mpf(shh.numerator) / shh.denominator * sdd.numerator / sdd.denominator))


def ourtree(Z):
    """SciPy's linkage rows with cluster numbers counted from 1."""
    T = Z[:, :3].copy()
    T[:, :2] += 1
    return T


# Minkowski distances of 40 rows of 4 variables
X = rng.normal(size=(40, 4)) * np.array([1, 10, 0.1, 3])
block('distx', X)
for name, kw in [('p1', dict(metric='minkowski', p=1)), ('p2', dict(metric='euclidean')),
                 ('p3', dict(metric='minkowski', p=3)), ('p10', dict(metric='minkowski', p=10)),
                 ('max', dict(metric='chebyshev'))]:
    block('dist_' + name, packed(pdist(X, **kw), len(X)))

# Linkage of 60 points in 3 dimensions, three loose groups
P = np.vstack([rng.normal(loc=c, scale=s, size=(20, 3))
               for c, s in [((0, 0, 0), 1.0), ((4, 1, 0), 0.7), ((1, 5, 2), 1.3)]])
P = P[rng.permutation(len(P))]
n = len(P)
block('linkx', P)
Y = pdist(P)
block('linkd', packed(Y, n))
for method in ['single', 'complete', 'average', 'ward']:
    Z = linkage(P, method=method)
    assert len(set(Z[:, 2])) == n - 1, 'heights must differ for the rows to correspond'
    block('link_' + method, ourtree(Z))
    block('cophen_' + method, [[exactcophen(Z, Y)]])
    block('cophen_scipy_' + method, [[cophenet(Z, Y)[0]]])
Zc = linkage(P, method='centroid')
# SciPy gives the centroid tree in the order of its merges, inversions and
# all, as the program does
Tc = ourtree(Zc)
Tc[:, 2] = np.sqrt(np.cumsum(Zc[:, 2] ** 2 / 2))  # CENTROIDLINK's heights
block('link_centroid', Tc)

# INCON of the average tree at depths 1 to 3, in the program's convention
Za = linkage(P, method='average')
for d in (1, 2, 3):
    R = inconsistent(Za, d).copy()
    k = R[:, 2]
    scale = np.sqrt(np.maximum(k - 1, 1))
    R[:, 1] *= np.where(k > 1, scale, 0)
    R[:, 3] = np.where(k > 1, R[:, 3] / scale, 0)
    block('incon_d%d' % d, R)
    if d == 2:
        # flat clusters at several cutoffs of these inconsistencies; the
        # numbering differs from SciPy's, the partition must not
        for i, t in enumerate((0.3, 0.6, 0.9)):
            block('fcluster_%d' % i, np.column_stack([[t] * n, fcluster(Za, t, 'inconsistent', depth=2, R=R)]))

# Symmetric eigenproblems: orders 1 to 40, definite, indefinite, with a
# repeated eigenvalue and with eigenvalues 1e-10 apart
def symmetric(vals):
    q, _ = np.linalg.qr(rng.normal(size=(len(vals), len(vals))))
    a = q @ np.diag(vals) @ q.T
    return (a + a.T) / 2


cases = {
    'one': np.array([[3.5]]),
    'two': np.array([[2.0, 1.0], [1.0, 2.0]]),
    'random5': None, 'random12': None, 'random40': None,
    'indefinite': symmetric([5, -5, 2, -2, 0.5, -0.5, 0]),
    'repeated': symmetric([3, 3, 1, 1, 1, -2]),
    'close': symmetric([1, 1 + 1e-10, 2, 7, -3]),
    'tridiag': np.diag([2.0] * 9) + np.diag([-1.0] * 8, 1) + np.diag([-1.0] * 8, -1),
}
for name in list(cases):
    if cases[name] is None:
        m = int(name[6:])
        b = rng.normal(size=(m, m))
        cases[name] = (b + b.T) / 2
for name, a in cases.items():
    w, v = np.linalg.eigh(a)
    order = np.argsort(-w, kind='stable')
    block('eig_' + name, a)
    block('eigval_' + name, w[order].reshape(-1, 1))
    block('eigvec_' + name, v[:, order])

# K-means: three well-separated groups in 2 dimensions, mixed
G = np.vstack([rng.normal(loc=c, scale=0.3, size=(30, 2)) for c in ((0, 0), (6, 0), (3, 5))])
labels = np.repeat([1, 2, 3], 30)
perm = rng.permutation(len(G))
block('kmx', G[perm])
block('kmgroups', labels[perm].reshape(-1, 1))

# Standardised columns, exactly: a column of large mean and small spread, an
# ordinary one, and a constant one
S = np.column_stack([1e9 + rng.normal(scale=1e-3, size=25), rng.normal(size=25), np.full(25, 0.1)])
block('scalex', S)
for D in (0, 1):
    out = np.zeros_like(S)
    for c in range(S.shape[1]):
        col = [Fraction(float(v)) for v in S[:, c]]
        mean = sum(col) / len(col)
        ss = sum((v - mean) ** 2 for v in col)
        if ss == 0:
            continue
        # the exact deviations over the square root of the exact variance,
        # which carries only its own rounding
        sd = Fraction(np.sqrt(float(ss / (len(col) - D))))
        for i, v in enumerate(col):
            out[i, c] = float((v - mean) / sd)
    block('ascale_d%d' % D, out)

with open('clusref.txt', 'w') as f:
    f.write('# distances, linkage, cophenetic, inconsistency, eigenproblems, k-means, scaling\n')
    f.write('# Made by mkclusterref.py; do not edit.\n')
    for name, m in blocks:
        f.write('%s %d %d\n' % (name, m.shape[0], m.shape[1]))
        for row in m:
            f.write(' '.join(fmt(v) for v in row) + '\n')
