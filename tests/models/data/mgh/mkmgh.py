#!/usr/bin/python3
"""The reference table of the simplex tests on the Moré-Garbow-Hillstrom
problems: J. J. Moré, B. S. Garbow and K. E. Hillstrom, Testing
unconstrained optimization software, ACM TOMS 7 (1981) 17-41, problems 1
to 18 (the fixed-size ones, up to 6 variables), each from its standard start
x0 and from 10 x0 and 100 x0, the far starts the authors test as well.

For each run it writes one line:

    id n factor fstart published local scipy nfev status

- id: the problem's short name and the factor of its start (rosen.1,
  rosen.10, ...);
- fstart: the sum of squares at the start, in double precision here, so
  that the test can check its own transcription of the problem (a sum
  beyond the doubles is the largest double, as the language repairs it);
- published: the least value that the paper lists (0 where the minimum is
  a zero residual); local: a higher local minimum that it lists, or '-';
- scipy, nfev, status: SciPy's Nelder-Mead (scipy.optimize.minimize,
  method 'Nelder-Mead', not adaptive) from the same simplex that NMSIMPLEX
  builds (the start and the start plus each unit vector), with at most
  5000 + n + 1 evaluations and the tolerances xatol = fatol = 1e-8: its
  least value, its number of evaluations and 'ok' or 'maxfev'.

Run: /usr/bin/python3 tests/models/data/mgh/mkmgh.py > tests/models/data/mgh/mghref.txt
"""
import math
import sys
import warnings

import numpy as np
from scipy.optimize import minimize

MAXEVAL = 5000
TOL = 1e-8


def rosen(x):
    return [10 * (x[1] - x[0] ** 2), 1 - x[0]]


def froth(x):
    return [-13 + x[0] + ((5 - x[1]) * x[1] - 2) * x[1],
            -29 + x[0] + ((x[1] + 1) * x[1] - 14) * x[1]]


def powellbs(x):
    return [1e4 * x[0] * x[1] - 1, math.exp(-x[0]) + math.exp(-x[1]) - 1.0001]


def brownbs(x):
    return [x[0] - 1e6, x[1] - 2e-6, x[0] * x[1] - 2]


def beale(x):
    return [y - x[0] * (1 - x[1] ** i) for i, y in ((1, 1.5), (2, 2.25), (3, 2.625))]


def jensam(x):
    return [2 + 2 * i - (math.exp(i * x[0]) + math.exp(i * x[1])) for i in range(1, 11)]


def helix(x):
    if x[0] > 0:
        th = math.atan(x[1] / x[0]) / (2 * math.pi)
    elif x[0] < 0:
        th = math.atan(x[1] / x[0]) / (2 * math.pi) + 0.5
    else:
        th = math.copysign(0.25, x[1])
    return [10 * (x[2] - 10 * th), 10 * (math.hypot(x[0], x[1]) - 1), x[2]]


BARDY = [0.14, 0.18, 0.22, 0.25, 0.29, 0.32, 0.35, 0.39, 0.37, 0.58, 0.73, 0.96, 1.34, 2.10, 4.39]


def bard(x):
    r = []
    for i in range(1, 16):
        u, v = i, 16 - i
        w = min(u, v)
        r.append(BARDY[i - 1] - (x[0] + u / (v * x[1] + w * x[2])))
    return r


GAUSSY = [0.0009, 0.0044, 0.0175, 0.0540, 0.1295, 0.2420, 0.3521, 0.3989, 0.3521, 0.2420, 0.1295,
          0.0540, 0.0175, 0.0044, 0.0009]


def gauss(x):
    return [x[0] * math.exp(-x[1] * ((8 - i) / 2 - x[2]) ** 2 / 2) - GAUSSY[i - 1] for i in range(1, 16)]


MEYERY = [34780, 28610, 23650, 19630, 16370, 13720, 11540, 9744, 8261, 7030, 6005, 5147, 4427, 3820, 3307,
          2872]


def meyer(x):
    return [x[0] * math.exp(x[1] / (45 + 5 * i + x[2])) - MEYERY[i - 1] for i in range(1, 17)]


def gulf(x):
    r = []
    for i in range(1, 100):
        t = i / 100
        y = 25 + (-50 * math.log(t)) ** (2 / 3)
        r.append(math.exp(-abs(y - x[1]) ** x[2] / x[0]) - t)
    return r


def box3d(x):
    return [math.exp(-t * x[0]) - math.exp(-t * x[1]) - x[2] * (math.exp(-t) - math.exp(-10 * t))
            for t in (0.1 * i for i in range(1, 11))]


def powellsg(x):
    return [x[0] + 10 * x[1], math.sqrt(5) * (x[2] - x[3]), (x[1] - 2 * x[2]) ** 2,
            math.sqrt(10) * (x[0] - x[3]) ** 2]


def wood(x):
    return [10 * (x[1] - x[0] ** 2), 1 - x[0], math.sqrt(90) * (x[3] - x[2] ** 2), 1 - x[2],
            math.sqrt(10) * (x[1] + x[3] - 2), (x[1] - x[3]) / math.sqrt(10)]


KOWY = [0.1957, 0.1947, 0.1735, 0.1600, 0.0844, 0.0627, 0.0456, 0.0342, 0.0323, 0.0235, 0.0246]
KOWU = [4, 2, 1, 0.5, 0.25, 0.167, 0.125, 0.1, 0.0833, 0.0714, 0.0625]


def kowosb(x):
    return [y - x[0] * (u * u + u * x[1]) / (u * u + u * x[2] + x[3]) for y, u in zip(KOWY, KOWU)]


def brownden(x):
    r = []
    for i in range(1, 21):
        t = i / 5
        r.append((x[0] + t * x[1] - math.exp(t)) ** 2 + (x[2] + x[3] * math.sin(t) - math.cos(t)) ** 2)
    return r


OSB1Y = [0.844, 0.908, 0.932, 0.936, 0.925, 0.908, 0.881, 0.850, 0.818, 0.784, 0.751, 0.718, 0.685, 0.658,
         0.628, 0.603, 0.580, 0.558, 0.538, 0.522, 0.506, 0.490, 0.478, 0.467, 0.457, 0.448, 0.438, 0.431,
         0.424, 0.420, 0.414, 0.411, 0.406]


def osborne1(x):
    return [OSB1Y[i] - (x[0] + x[1] * math.exp(-10 * i * x[3]) + x[2] * math.exp(-10 * i * x[4]))
            for i in range(33)]


def biggs(x):
    r = []
    for i in range(1, 14):
        t = 0.1 * i
        y = math.exp(-t) - 5 * math.exp(-10 * t) + 3 * math.exp(-4 * t)
        r.append(x[2] * math.exp(-t * x[0]) - x[3] * math.exp(-t * x[1]) + x[5] * math.exp(-t * x[4]) - y)
    return r


# name, residuals, standard start, the least value the paper lists and a
# higher local minimum it lists (None: none)
PROBLEMS = [
    ("rosen", rosen, [-1.2, 1], 0, None),
    ("froth", froth, [0.5, -2], 0, 48.9842),
    ("powellbs", powellbs, [0, 1], 0, None),
    ("brownbs", brownbs, [1, 1], 0, None),
    ("beale", beale, [1, 1], 0, None),
    ("jensam", jensam, [0.3, 0.4], 124.362, None),
    ("helix", helix, [-1, 0, 0], 0, None),
    ("bard", bard, [1, 1, 1], 8.21487e-3, 17.4286),
    ("gauss", gauss, [0.4, 1, 0], 1.12793e-8, None),
    ("meyer", meyer, [0.02, 4000, 250], 87.9458, None),
    ("gulf", gulf, [5, 2.5, 0.15], 0, None),
    ("box3d", box3d, [0, 10, 20], 0, None),
    ("powellsg", powellsg, [3, -1, 0, 1], 0, None),
    ("wood", wood, [-3, -1, -3, -1], 0, None),
    ("kowosb", kowosb, [0.25, 0.39, 0.415, 0.39], 3.07505e-4, 1.02734e-3),
    ("brownden", brownden, [25, 5, -5, -1], 85822.2, None),
    ("osborne1", osborne1, [0.5, 1.5, -1, 0.01, 0.02], 5.46489e-5, None),
    ("biggs", biggs, [1, 2, 1, 1, 1, 1], 0, 5.65565e-3),
]


# A sum beyond the doubles, or a residual that cannot be formed, is the
# largest double, as the language repairs an overflow.
BIG = sys.float_info.max


def sumsq(res):
    def f(x):
        try:
            s = math.fsum(r * r for r in res(x))
        except (OverflowError, ZeroDivisionError, ValueError):
            return BIG
        return s if math.isfinite(s) else BIG
    return f


def main():
    warnings.simplefilter("ignore")
    for name, res, x0, published, local in PROBLEMS:
        f = sumsq(res)
        n = len(x0)
        for factor in (1, 10, 100):
            start = np.array(x0, dtype=float) * factor
            simplex = np.array([start] + [start + np.eye(n)[j] for j in range(n)])
            r = minimize(f, start, method="Nelder-Mead",
                         options={"initial_simplex": simplex, "maxfev": MAXEVAL + n + 1,
                                  "maxiter": 10 * MAXEVAL, "xatol": TOL, "fatol": TOL})
            status = "ok" if r.status == 0 else "maxfev"
            print("%s.%d %d %d %.17g %.6g %s %.17g %d %s" % (name, factor, n, factor, f(start), published,
                                                            "-" if local is None else "%.6g" % local,
                                                            r.fun, r.nfev, status))


main()
