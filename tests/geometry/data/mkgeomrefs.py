#!/usr/bin/python3
"""Reference sets for the tests of triangulations and convex hulls.

Writes georef.txt beside this script, in blocks "@name nargs" of rows:
  @CASE.points 2   the points (integers, so that the tests can decide
                   orientation and in-circle signs exactly)
  @CASE.edges 2    the Delaunay edges (i < j, 1-based rows), from
                   scipy.spatial.Delaunay, for cases in general position
  @CASE.count 0    one row: triangles, distinct vertices used, from
                   scipy.spatial.Delaunay (unique even when cocircular
                   points leave the split open)
  @CASE.hull 2     the corner points of scipy.spatial.ConvexHull
  @mst.dist 1      a packed distance vector of random points (pair i < j
                   at row (j-1)(j-2)/2 + i), with ties among its values
  @mst.total 0     the length of its minimum spanning tree
                   (scipy.sparse.csgraph.minimum_spanning_tree)
Run from this folder with Debian's python3-scipy and python3-numpy:
    /usr/bin/python3 mkgeomrefs.py
"""
import os

import numpy as np
from scipy.sparse.csgraph import minimum_spanning_tree
from scipy.spatial import ConvexHull, Delaunay

HERE = os.path.dirname(os.path.abspath(__file__))
rng = np.random.default_rng(20261215)
out = open(os.path.join(HERE, "georef.txt"), "w")
out.write("# Delaunay edges and convex hulls (scipy.spatial). Made by mkgeomrefs.py; do not edit.\n")


def block(name, nargs, rows):
    out.write("@%s %d\n" % (name, nargs))
    for r in rows:
        out.write(" ".join("%d" % v for v in r) + "\n")


def case(name, pts, edges):
    pts = np.asarray(pts, dtype=float)
    block(name + ".points", 2, pts.astype(int))
    tri = Delaunay(pts)
    if edges:
        es = set()
        for s in tri.simplices:
            for a, b in ((s[0], s[1]), (s[1], s[2]), (s[2], s[0])):
                es.add((min(a, b) + 1, max(a, b) + 1))
        block(name + ".edges", 2, sorted(es))
    used = len(set(tri.simplices.ravel()))
    block(name + ".count", 0, [(len(tri.simplices), used)])
    hull = ConvexHull(pts)
    block(name + ".hull", 2, pts[sorted(hull.vertices)].astype(int))


case("random", rng.integers(0, 1000000, size=(300, 2)), True)
case("cluster", np.vstack([rng.integers(0, 1000, size=(100, 2)), rng.integers(500000, 501000, size=(100, 2))]), True)
g = [(x, y) for y in range(8) for x in range(9)]
case("grid", g, False)
run = [(k, 2 * k) for k in range(12)] + [(3, 20), (10, -4), (20, 5)]
case("collinear", run, False)
d = rng.integers(0, 50, size=(40, 2))
case("duplicates", np.vstack([d, d[:10], d[5:8]]), False)
circ = [(x, y) for x in range(-65, 66) for y in range(-65, 66) if x * x + y * y == 65 * 65]
case("cocircular", circ + [(0, 0), (3, 1)], False)

# Distances rounded to 2 decimals, so that equal lengths occur.
pts = rng.random((60, 2))
n = len(pts)
full = np.round(np.hypot(*(pts[:, None, :] - pts[None, :, :]).transpose(2, 0, 1)), 2)
packed = [full[i, j] for j in range(n) for i in range(j)]
out.write("@mst.dist 1\n" + "".join("%r\n" % float(v) for v in packed))
out.write("@mst.total 0\n%r\n" % float(minimum_spanning_tree(full).sum()))
