#!/usr/bin/python3
"""Random linear programs and their solutions by SciPy's linprog (HiGHS).

Writes linprogref.txt beside this script. For each problem NAME: the block
"@NAME.cost 1" of its costs c (maximise c'x), "@NAME.cons K" (K = n + 2) of
its rows in LINPROG's matrix form (the coefficients, the relation: -1 at
most, 0 equal, +1 at least, and the right side), and "@NAME.result 1": the
outcome in LINPROG's codes (0 optimum, 1 unbounded, -1 no feasible
solution), the optimal value, x_1 .. x_n and, for each x_j, 1 when the
optimum fixes it (its range over the optimal face, by two more programs
each, is below 1e-9) and 0 when it does not.

Problems (every coefficient and right side with three decimals, as typed):
- free1 ..: free variables (LINPROG's third argument 1), 2 to 4 variables,
  3 to 8 rows of all three relations; the free ones are where the tableau
  method said "solution unbounded" for bounded problems;
- fscaled1 ..: the same kind with rows and columns multiplied by powers of
  ten from 1e-3 to 1e3;
- flarge1 ..: free, 5 to 8 variables, 8 to 15 rows;
- plain1 ..: x >= 0, 2 to 5 variables, 2 to 8 rows;
- fface1 .. (free) and pface1 .. (x >= 0), 30 each with an optimum: the
  cost is also the first row, an "at most" row, beside one or two random
  rows, so that the optimal face holds a ray along which the cost does not
  change; its cost computed as a small positive number instead of 0 made
  the tableau method take that ray for one that leads to an unbounded
  value (27 of 300 free problems max a x1 + b x2 under a x1 + b x2 <= r).
Each family holds the problems drawn in turn that have an optimum, and up
to a fifth of its count that are unbounded or infeasible.
The two free problems of the report that found the fault stand first
("report1", "report2").

Run from this folder with Debian's python3-scipy (a few seconds):
    /usr/bin/python3 mklinprog.py
"""
import os

import numpy as np
from scipy.optimize import linprog

HERE = os.path.dirname(os.path.abspath(__file__))
rng = np.random.default_rng(20260105)


def solve(c, A, rel, b, free, extra=None):
    """HiGHS on max c'x; extra = (row, bound) adds row x >= bound."""
    aub, bub, aeq, beq = [], [], [], []
    for a, r, v in zip(A, rel, b):
        if r < 0:
            aub.append(a), bub.append(v)
        elif r > 0:
            aub.append([-x for x in a]), bub.append(-v)
        else:
            aeq.append(a), beq.append(v)
    if extra is not None:
        aub.append([-x for x in extra[0]]), bub.append(-extra[1])
    return lambda obj: linprog(obj, A_ub=aub or None, b_ub=bub or None, A_eq=aeq or None, b_eq=beq or None,
                               bounds=(None, None) if free else (0, None), method="highs")


def reference(c, A, rel, b, free):
    res = solve(c, A, rel, b, free)([-x for x in c])
    if res.status == 2:
        return -1, 0.0, [0.0] * len(c), [0] * len(c)
    if res.status == 3:
        return 1, 0.0, [0.0] * len(c), [0] * len(c)
    assert res.status == 0, res.message
    value = -res.fun
    # the optimal face: c'x >= value less a little
    face = solve(c, A, rel, b, free, (c, value - 1e-10 * (1 + abs(value))))
    fixed = []
    for j in range(len(c)):
        e = [0.0] * len(c)
        e[j] = 1.0
        lo, hi = face(e), face([-x for x in e])
        fixed.append(int(lo.status == 0 and hi.status == 0 and -hi.fun - lo.fun < 1e-9 * (1 + abs(res.x[j]))))
    return 0, value, list(res.x), fixed


out = open(os.path.join(HERE, "linprogref.txt"), "w")
out.write("# Random linear programs (max c'x) and their solutions by scipy.optimize.linprog (HiGHS).\n")
out.write("# Made by mklinprog.py; do not edit.\n")
counts = {}


def problem(name, c, A, rel, b, free):
    code, value, x, fixed = reference(c, A, rel, b, free)
    counts[code] = counts.get(code, 0) + 1
    n = len(c)
    out.write("@%s.cost 1\n" % name)
    for v in c:
        out.write("%r\n" % v)
    out.write("@%s.cons %d\n" % (name, n + 2))
    for a, r, v in zip(A, rel, b):
        out.write(" ".join("%r" % x for x in a) + " %d %r\n" % (r, v))
    out.write("@%s.result 1\n" % name)
    for v in [code, value] + x + fixed:
        out.write("%r\n" % float(v))


def d3(lo, hi, size=None):
    return np.round(rng.uniform(lo, hi, size), 3)


def randomproblem(n, m, free, scale=False):
    c = [float(v) for v in d3(-2.5, 2.5, n)]
    A = [[float(v) for v in d3(-2.5, 2.5, n)] for _ in range(m)]
    rel = [int(rng.choice([-1, -1, -1, -1, 1, 1, 0])) for _ in range(m)]
    b = [float(v) for v in d3(-1, 2.5, m)]
    if scale:
        col = [10.0 ** int(rng.integers(-3, 4)) for _ in range(n)]
        row = [10.0 ** int(rng.integers(-3, 4)) for _ in range(m)]
        c = [float("%.6g" % (c[j] * col[j])) for j in range(n)]
        A = [[float("%.6g" % (A[i][j] * row[i] * col[j])) for j in range(n)] for i in range(m)]
        b = [float("%.6g" % (b[i] * row[i])) for i in range(m)]
    return c, A, rel, b


problem("report1", [-1.889, 0.767],
        [[-1.232, 1.212], [-0.507, 1.845], [-0.98, -2.318], [0.079, 1.196], [0.495, 0.133], [-0.95, 0.895]],
        [-1] * 6, [0.203, 0.915, -2.314, 1.587, 1.41, -0.448], True)
problem("report2", [-0.64, -1.95], [[0.958, 0.431], [-1.098, 1.094]], [0, 0], [0.563, 1.311], True)


def family(prefix, count, n, m, free, scale=False):
    """count problems of a family: its optima, and a fifth as many that are
    unbounded or have no feasible point, in the order drawn."""
    k = others = 0
    while k < count:
        p = randomproblem(int(rng.integers(*n)), int(rng.integers(*m)), free, scale)
        code = reference(*p, free)[0]
        if code != 0:
            if others >= count // 5:
                continue
            others += 1
        k += 1
        problem("%s%d" % (prefix, k), *p, free)


family("free", 150, (2, 5), (3, 9), True)
family("fscaled", 60, (2, 5), (3, 9), True, True)
family("flarge", 40, (5, 9), (8, 16), True)
family("plain", 60, (2, 6), (2, 9), False)


def faceproblem(n, free):
    """max c'x under c'x <= r and one or two rows more: the optimal face
    holds a ray along which the cost stays r."""
    c, A, rel, b = randomproblem(n, int(rng.integers(1, 3)), free)
    return c, [list(c)] + A, [-1] + rel, [float(d3(0.1, 3))] + b


for prefix, free in (("fface", True), ("pface", False)):
    k = 0
    while k < 30:
        p = faceproblem(int(rng.integers(2, 5)), free)
        if reference(*p, free)[0] == 0:
            k += 1
            problem("%s%d" % (prefix, k), *p, free)
out.close()
print("outcomes (0 optimum, 1 unbounded, -1 infeasible):", counts)
