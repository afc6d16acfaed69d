#!/usr/bin/python3
"""Writes textbook.do: MINIMIZE and MAXIMIZE on textbook problems with R's own
data sets, each run beside its reference optimum and beside R's optim and
SciPy's minimize, both by BFGS from the same start.

- The 27 raw polynomial fits y = A0 + A1 x + ... + Ad x^d of degree 1 to 3,
  from zeros, by least squares on nine of R's data sets: cars (dist on
  speed), women (weight on height), pressure (pressure on temperature),
  faithful (eruptions on waiting), mtcars (mpg on hp), trees (Volume on
  Girth), LakeHuron, Nile and uspop (each on its calendar years). The data
  come from R; the least sum from R's lm, checked here against the normal
  equations solved in exact rationals (fractions) on the data's decimals.
- The Poisson log-likelihood sum(y (A + B t) - exp(A + B t)) of a log-linear
  trend in calendar years on R's airmiles, maximised from (-250, 0.13); the
  reference is R's glm (family poisson), its maximum the likelihood there.
- Rosenbrock's function with its arguments in other units, from the usual
  start (-1.2, 1) in those units; the minimum is 0 at (1, 1) in them.

The peers run as a user would call them: optim(start, fn, method = "BFGS")
and scipy.optimize.minimize(fn, start, method="BFGS"), each with its own
difference gradient; each row gives the value they reach and whether they
call it converged.

Run: /usr/bin/python3 textbook.py > textbook.do   (needs Rscript, numpy, scipy)
"""
import json
import subprocess
from fractions import Fraction

import numpy as np
from scipy.optimize import minimize

R_CODE = r"""
sets <- list(
  cars = list(x = cars$speed, y = cars$dist),
  women = list(x = women$height, y = women$weight),
  pressure = list(x = pressure$temperature, y = pressure$pressure),
  faithful = list(x = faithful$waiting, y = faithful$eruptions),
  mtcars = list(x = mtcars$hp, y = mtcars$mpg),
  trees = list(x = trees$Girth, y = trees$Volume),
  LakeHuron = list(x = as.numeric(time(LakeHuron)), y = as.numeric(LakeHuron)),
  Nile = list(x = as.numeric(time(Nile)), y = as.numeric(Nile)),
  uspop = list(x = as.numeric(time(uspop)), y = as.numeric(uspop)))
num <- function(v) paste0('"', sapply(v, function(e) format(e, digits = 15)), '"', collapse = ", ")
g <- function(v) sprintf("%.17g", v)
out <- c()
for (nm in names(sets)) {
  x <- sets[[nm]]$x; y <- sets[[nm]]$y
  fits <- c()
  for (d in 1:3) {
    X <- outer(x, 0:d, "^")
    rss <- sum(resid(lm(y ~ X - 1))^2)
    f <- function(b) sum((y - X %*% b)^2)
    o <- optim(rep(0, d + 1), f, method = "BFGS")
    fits <- c(fits, sprintf('{"lm": %s, "optim": %s, "optimcode": %d}', g(rss), g(o$value), o$convergence))
  }
  out <- c(out, sprintf('"%s": {"x": [%s], "y": [%s], "fits": [%s]}', nm, num(x), num(y), paste(fits, collapse = ", ")))
}
t <- as.numeric(time(airmiles)); y <- as.numeric(airmiles)
fit <- glm(y ~ t, family = poisson)
ll <- function(b) sum(y * (b[1] + b[2] * t) - exp(b[1] + b[2] * t))
o <- optim(c(-250, 0.13), ll, method = "BFGS", control = list(fnscale = -1))
out <- c(out, sprintf('"airmiles": {"t": [%s], "y": [%s], "a": %s, "b": %s, "max": %s, "optim": %s, "optimcode": %d}',
  num(t), num(y), g(coef(fit)[1]), g(coef(fit)[2]), g(ll(coef(fit))), g(o$value), o$convergence))
ros <- c()
for (u in list(c(1e-4, 1e4), c(1e4, 1e-4), c(1e-4, 1e-4), c(1e4, 1e4))) {
  f <- function(p) { a <- p[1] / u[1]; b <- p[2] / u[2]; 100 * (b - a^2)^2 + (1 - a)^2 }
  o <- optim(c(-1.2, 1) * u, f, method = "BFGS")
  ros <- c(ros, sprintf('{"u": [%s, %s], "optim": %s, "optimcode": %d}', g(u[1]), g(u[2]), g(o$value), o$convergence))
}
out <- c(out, sprintf('"rosenbrock": [%s]', paste(ros, collapse = ", ")))
cat("{", paste(out, collapse = ",\n"), "}\n")
"""

# The data sets in the order of the table, with the names of x and y.
SETS = [("cars", "dist on speed"), ("women", "weight on height"), ("pressure", "pressure on temperature"),
        ("faithful", "eruptions on waiting"), ("mtcars", "mpg on hp"), ("trees", "Volume on Girth"),
        ("LakeHuron", "level on year"), ("Nile", "flow on year"), ("uspop", "population on year")]


def exactsum(xs, ys, d):
    """The least sum of squares of the raw polynomial of degree d, exactly."""
    x = [Fraction(v) for v in xs]
    y = [Fraction(v) for v in ys]
    k = d + 1
    a = [[sum(xi ** (i + j) for xi in x) for j in range(k)] for i in range(k)]
    r = [sum(yi * xi ** i for xi, yi in zip(x, y)) for i in range(k)]
    for c in range(k):  # Gauss-Jordan on the normal equations, exact
        p = next(i for i in range(c, k) if a[i][c] != 0)
        a[c], a[p], r[c], r[p] = a[p], a[c], r[p], r[c]
        for i in range(k):
            if i != c and a[i][c] != 0:
                f = a[i][c] / a[c][c]
                a[i] = [u - f * v for u, v in zip(a[i], a[c])]
                r[i] -= f * r[c]
    b = [r[i] / a[i][i] for i in range(k)]
    return sum((yi - sum(bj * xi ** j for j, bj in enumerate(b))) ** 2 for xi, yi in zip(x, y))


def scipybfgs(f, start):
    res = minimize(f, np.array(start, dtype=float), method="BFGS")
    if res.success:
        return float(res.fun), "success"
    for key, say in (("precision loss", "stopped by precision loss"), ("iterations", "out of iterations"),
                     ("NaN", "NaN result")):
        if key in res.message:
            return float(res.fun), say
    return float(res.fun), res.message.rstrip(".")


def g10(v):
    return ("%.12g" % v).upper()


def optimsays(code):
    return "converged" if code == 0 else "code %d" % code


def datalines(name, values):
    """name = LIST(...) in lines of at most ten values, continued with \\, and
    statements of at most 100 values (an expression takes at most 199
    operands), the later ones stacked below the first."""
    stmts = []
    for k in range(0, len(values), 100):
        part = values[k:k + 100]
        lines = ", \\\n  ".join(", ".join(part[i:i + 10]) for i in range(0, len(part), 10))
        stmts.append(("%s = LIST(" % name if k == 0 else "%s = %s & LIST(" % (name, name)) + lines + ")")
    return "\n".join(stmts)


def peers(rvalue, rcode, spvalue, spmsg):
    return '"  R optim %s, %s; SciPy %s, %s"' % (g10(rvalue), optimsays(rcode), g10(spvalue), spmsg)


def main():
    r = json.loads(subprocess.run(["Rscript", "-e", R_CODE], check=True, capture_output=True, text=True).stdout)
    out = []
    say = out.append
    say('"MINIMIZE and MAXIMIZE on textbook problems with R\'s data sets (textbook.py writes"')
    say('"this file). Each row: the reference optimum, R\'s optim and SciPy\'s minimize by"')
    say('"BFGS from the same start, the run with its report, and its value over the"')
    say('"optimum less 1. ecode 0, Converged. only where the gradient is within EPS in"')
    say('"the objective\'s own units; a run that does not get there says why it stopped."')
    say("REPTSW = 512")
    say("SYMDSW = 1")
    say('"raw polynomial fits of degree 1 to 3 by least squares, from zeros"')
    say("FUNCTION P1(A0, A1) = SUM(I, 1, N, (Y(I) - A0 - A1*X(I))^2)")
    say("FUNCTION P2(A0, A1, A2) = SUM(I, 1, N, (Y(I) - A0 - A1*X(I) - A2*X(I)^2)^2)")
    say("FUNCTION P3(A0, A1, A2, A3) = SUM(I, 1, N, (Y(I) - A0 - A1*X(I) - A2*X(I)^2 - A3*X(I)^3)^2)")
    for name, what in SETS:
        s = r[name]
        say('"%s, %s: %d points"' % (name, what, len(s["x"])))
        say("ECHODO = 0")
        say(datalines("X", s["x"]))
        say(datalines("Y", s["y"]))
        say("ECHODO = 3")
        say("N = %d" % len(s["x"]))
        xs = np.array([float(v) for v in s["x"]])
        ys = np.array([float(v) for v in s["y"]])
        for d in (1, 2, 3):
            fit = s["fits"][d - 1]
            exact = float(exactsum(s["x"], s["y"], d))
            lm = fit["lm"]
            # lm's sum and the exact one agree to this (relative)
            assert abs(lm - exact) <= 1e-9 * exact, (name, d, lm, exact)
            X = np.vander(xs, d + 1, increasing=True)
            sp, spmsg = scipybfgs(lambda b, X=X: float(np.sum((ys - X @ b) ** 2)), [0.0] * (d + 1))
            say('"%s degree %d: least sum %s (lm)"' % (name, d, g10(lm)))
            say(peers(fit["optim"], fit["optimcode"], sp, spmsg))
            for j in range(d + 1):
                say("A%d = 0" % j)
            say("V = MINIMIZE(P%d, %s)" % (d, ", ".join("A%d" % j for j in range(d + 1))))
            say("TYPE V/%s - 1" % g10(lm))
    a = r["airmiles"]
    t = np.array([float(v) for v in a["t"]])
    y = np.array([float(v) for v in a["y"]])
    sp, spmsg = scipybfgs(lambda b: float(-np.sum(y * (b[0] + b[1] * t) - np.exp(np.minimum(b[0] + b[1] * t, 700)))),
                          [-250.0, 0.13])
    say('"airmiles: the Poisson log-likelihood of a log-linear trend in calendar years,"')
    say('"maximised from (-250, 0.13); glm: A = %s, B = %s, the maximum %s"' % (g10(a["a"]), g10(a["b"]), g10(a["max"])))
    say(peers(a["optim"], a["optimcode"], -sp, spmsg))
    say("ECHODO = 0")
    say(datalines("T", a["t"]))
    say(datalines("Y", a["y"]))
    say("ECHODO = 3")
    say("FUNCTION LY(A, B) = SUM(I, 1, 24, Y(I)*(A + B*T(I)) - EXP(A + B*T(I)))")
    say("A = -250")
    say("B = 0.13")
    say("V = MAXIMIZE(LY, A, B)")
    say("TYPE V/%s - 1, A/%s - 1, B/%s - 1" % (g10(a["max"]), g10(a["a"]), g10(a["b"])))
    say('"Rosenbrock\'s function with A and B in units U and W, from (-1.2 U, W):"')
    say('"the minimum 0 at (U, W)"')
    say("FUNCTION R(A, B) = 100*(B/W - (A/U)^2)^2 + (1 - A/U)^2")
    for row in r["rosenbrock"]:
        u, w = row["u"]
        f = lambda p, u=u, w=w: 100 * (p[1] / w - (p[0] / u) ** 2) ** 2 + (1 - p[0] / u) ** 2
        sp, spmsg = scipybfgs(f, [-1.2 * u, w])
        say('"U = %s, W = %s"' % (g10(u), g10(w)))
        say(peers(row["optim"], row["optimcode"], sp, spmsg))
        say("U = %s" % g10(u))
        say("W = %s" % g10(w))
        say("A = -1.2*U")
        say("B = W")
        say("V = MINIMIZE(R, A, B)")
        say("TYPE V, A/U, B/W")
    print("\n".join(out))


if __name__ == "__main__":
    main()
