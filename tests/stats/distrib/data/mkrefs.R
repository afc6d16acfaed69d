# Reference values of the distributions from R (r-base-core), for
# tests/stats/distrib/reference_test.cpp. Writes rtables.txt beside this
# script: blocks "@name nargs", then one line per case, the arguments in the
# order of our worker and then R's value (17 significant digits).
#
# Our parameters where R's differ: the normal takes the variance; the gamma
# a scale; the logistic a rate (R's scale is 1/rate); the Weibull (scale,
# shape); the negative binomial counts trials up to the n-th success (R's
# counts failures, x - n); the hypergeometric takes (x, n, M, N) for the
# distribution function and quantile and (x, n, N, M) for the probability
# (R's: x, m = M, n = N - M, k = n); the studentized range takes (q, r, c, df)
# (R's ptukey(q, nmeans = c, df, nranges = r)).
#
# Run: Rscript mkrefs.R
out <- file(file.path(dirname(sub("--file=", "", grep("--file=", commandArgs(FALSE), value = TRUE))), "rtables.txt"), "w")
writeLines(c("# Distributions: reference values from R.", "# Made by mkrefs.R; do not edit."), out)
block <- function(name, args, vals) {
  writeLines(sprintf("@%s %d", name, ncol(args)), out)
  m <- cbind(args, vals)
  for (i in seq_len(nrow(m))) writeLines(paste(sprintf("%.17g", m[i, ]), collapse = " "), out)
}
grid <- function(...) as.matrix(expand.grid(..., KEEP.OUT.ATTRS = FALSE))

# normal: x, mean, variance
a <- cbind(c(-37.5, -37, -30, -20, -12, -8.5, -5, -2, -1, -0.3, 0, 0.4, 1.5, 3, 6, 8), 0, 1)
a <- rbind(a, cbind(c(90, 110, 130), 100, 25), cbind(c(-1e-3, 2e-3), 0, 1e-6))
block("pnorm", a, pnorm(a[, 1], a[, 2], sqrt(a[, 3])))
block("dnorm", a, dnorm(a[, 1], a[, 2], sqrt(a[, 3])))
p <- c(1e-300, 1e-100, 1e-20, 1e-8, 1e-3, 0.025, 0.2, 0.5, 0.7, 0.975, 0.999, 1 - 1e-10)
a <- rbind(cbind(p, 0, 1), cbind(c(0.1, 0.9), 3, 4))
block("qnorm", a, qnorm(a[, 1], a[, 2], sqrt(a[, 3])))
# lognormal: x, m, v, x0
a <- cbind(c(0.05, 0.5, 1, 3, 20, 200), 0.5, 2, 0)
a <- rbind(a, cbind(c(1.5, 4), 0, 1, 1))
block("plnorm", a, plnorm(a[, 1] - a[, 4], a[, 2], sqrt(a[, 3])))
block("dlnorm", a, dlnorm(a[, 1] - a[, 4], a[, 2], sqrt(a[, 3])))

# chi-square: x, n, l
a <- grid(x = c(1e-4, 0.3, 1, 3.5, 10, 40, 150), n = c(0.5, 1, 2, 5, 17.5, 100))
a <- cbind(a, 0)
block("pchisq", a, pchisq(a[, 1], a[, 2]))
block("dchisq", a, dchisq(a[, 1], a[, 2]))
a <- grid(x = c(0.5, 3, 10, 40, 150, 600), n = c(1, 4, 11.5), l = c(0.3, 5, 40, 400))
block("pnchisq", a, pchisq(a[, 1], a[, 2], a[, 3]))

# Student t: t, n, d
a <- cbind(grid(t = c(-200, -30, -6, -2.5, -0.7, 0.2, 1, 2.228, 4, 15), n = c(0.7, 1, 3, 10, 45.5, 1000)), 0)
block("pt", a, pt(a[, 1], a[, 2]))
block("dt", a, dt(a[, 1], a[, 2]))

# F: x, df1, df2 (central)
a <- cbind(grid(x = c(1e-3, 0.2, 0.9, 1.7, 4.1, 20, 300), d1 = c(1, 2.5, 10, 60), d2 = c(1, 4, 25.5, 200)), 0)
block("pf", a, pf(a[, 1], a[, 2], a[, 3]))
block("df", a, df(a[, 1], a[, 2], a[, 3]))

# beta: x, a, b (central, on [0, 1])
a <- grid(x = c(1e-3, 0.05, 0.3, 0.5, 0.8, 0.99), a = c(0.3, 1, 2.5, 40), b = c(0.6, 1, 7, 300))
block("pbeta", a, pbeta(a[, 1], a[, 2], a[, 3]))
block("dbeta", a, dbeta(a[, 1], a[, 2], a[, 3]))

# gamma: x, shape, scale
a <- grid(x = c(1e-3, 0.4, 2, 9, 60, 800), a = c(0.2, 1, 3.5, 50, 600), b = c(0.5, 3))
block("pgamma", a, pgamma(a[, 1], a[, 2], scale = a[, 3]))
block("dgamma", a, dgamma(a[, 1], a[, 2], scale = a[, 3]))

# closed forms
x <- c(-3, -0.4, 0.2, 1, 2.5, 9)
a <- cbind(x, 1.5, 0)
block("pexp", a, pexp(a[, 1], 1 / a[, 2]))
a <- grid(x = c(0.01, 0.3, 1, 2.5, 6), b = c(0.5, 2), c = c(0.6, 1, 3.2))
block("pweibull", a, pweibull(a[, 1], a[, 3], a[, 2]))
block("dweibull", a, dweibull(a[, 1], a[, 3], a[, 2]))
a <- cbind(c(-40, -5, -1, 0, 0.5, 3, 30), 0.5, 2)
block("plogis", a, plogis(a[, 1], a[, 2], 1 / a[, 3]))
block("dlogis", a, dlogis(a[, 1], a[, 2], 1 / a[, 3]))
a <- cbind(c(-1e8, -300, -2, -0.3, 0, 0.8, 5, 1e6), 1, 2)
block("pcauchy", a, pcauchy(a[, 1], a[, 2], a[, 3]))
block("dcauchy", a, dcauchy(a[, 1], a[, 2], a[, 3]))

# discrete: Poisson x, l
a <- grid(x = c(0, 1, 3, 7, 20, 60, 250), l = c(0.01, 0.8, 4.5, 35, 200))
block("ppois", a, ppois(a[, 1], a[, 2]))
block("dpois", a, dpois(a[, 1], a[, 2]))
a <- grid(p = c(1e-12, 0.01, 0.3, 0.5, 0.9, 0.999999), l = c(0.05, 2.5, 35, 1e5))
block("qpois", a, qpois(a[, 1], a[, 2]))
# binomial: x, n, p
a <- grid(x = c(0, 1, 4, 10, 33, 99), n = c(10, 40, 100, 1000), p = c(0.001, 0.3, 0.5, 0.97))
a <- a[a[, 1] <= a[, 2], ]
block("pbinom", a, pbinom(a[, 1], a[, 2], a[, 3]))
block("dbinom", a, dbinom(a[, 1], a[, 2], a[, 3]))
a <- grid(q = c(1e-9, 0.02, 0.3, 0.5, 0.77, 0.999), n = c(1, 7, 10, 250, 30000), p = c(0.001, 0.3, 0.5, 0.9))
block("qbinom", a, qbinom(a[, 1], a[, 2], a[, 3]))
# the trial of the n-th success: x trials, n successes, p
a <- grid(x = c(1, 3, 8, 30, 200), n = c(1, 3, 12), p = c(0.05, 0.5, 0.9))
a <- a[a[, 1] >= a[, 2], ]
block("pnbinom", a, pnbinom(a[, 1] - a[, 2], a[, 2], a[, 3]))
block("dnbinom", a, dnbinom(a[, 1] - a[, 2], a[, 2], a[, 3]))
a <- grid(q = c(0.01, 0.3, 0.5, 0.95, 0.99999), n = c(1, 3, 40), p = c(0.001, 0.2, 0.75))
block("qnbinom", a, qnbinom(a[, 1], a[, 2], a[, 3]) + a[, 2])
# geometric: failures before the first success
a <- grid(q = c(0.01, 0.35, 0.5, 0.9, 0.999999), p = c(1e-4, 0.001, 0.3, 0.95))
block("qgeom", a, qgeom(a[, 1], a[, 2]))
# hypergeometric: x, n drawn, M marked, N population
a <- grid(x = c(0, 2, 5, 9, 30), n = c(10, 60), M = c(20, 400), N = c(100, 5000))
a <- a[a[, 3] <= a[, 4] & a[, 2] <= a[, 4], ]
block("phyper", a, phyper(a[, 1], a[, 3], a[, 4] - a[, 3], a[, 2]))
d <- a[, c(1, 2, 4, 3)]
block("dhyper", d, dhyper(a[, 1], a[, 3], a[, 4] - a[, 3], a[, 2]))
a <- grid(p = c(1e-6, 0.2, 0.5, 0.9, 0.9999), n = c(10, 60), M = c(20, 400), N = c(100, 5000))
a <- a[a[, 3] <= a[, 4] & a[, 2] <= a[, 4], ]
block("qhyper", a, qhyper(a[, 1], a[, 3], a[, 4] - a[, 3], a[, 2]))

# quantiles: p and the parameters in our order
p <- c(1e-10, 1e-4, 0.025, 0.3, 0.5, 0.8, 0.975, 0.9999)
a <- grid(p = p, n = c(0.6, 1, 5, 40))
block("qchisq", a, qchisq(a[, 1], a[, 2]))
a <- grid(p = p, n = c(1, 2.5, 10, 300))
block("qt", a, qt(a[, 1], a[, 2]))
a <- grid(p = p, a = c(0.4, 2, 15), b = c(0.7, 3, 60))
block("qbeta", a, qbeta(a[, 1], a[, 2], a[, 3]))
a <- grid(p = p, a = c(0.2, 1, 7.5, 200), b = c(0.5, 3))
block("qgamma", a, qgamma(a[, 1], a[, 2], scale = a[, 3]))

# power: the type II error of the variance-ratio F test (alpha, n, r, e),
# the two-sample t test (alpha, n, r, d) and the chi-square test (alpha, n, d)
fbeta <- function(alpha, n, r, e) {
  v1 <- n - 1; v2 <- r * n - 1
  x <- uniroot(function(x) 1 - pf(x, v1, v2) + pf(1 / x, v1, v2) - alpha, c(1, 1000), tol = 1e-14)$root
  pf(x / e^2, v1, v2) - pf(1 / (x * e^2), v1, v2)
}
tbeta <- function(alpha, n, r, d) {
  df <- n * r + n - 2; t <- qt(1 - alpha / 2, df); ncp <- d * sqrt(n * r / (1 + r))
  pt(t, df, ncp) - pt(-t, df, ncp)
}
a <- grid(alpha = c(0.01, 0.05), n = c(8, 30), r = c(0.5, 1, 2), e = c(1.5, 3))
block("qfb", a, mapply(fbeta, a[, 1], a[, 2], a[, 3], a[, 4]))
a <- grid(alpha = c(0.01, 0.05), n = c(5, 30), r = c(0.5, 1, 2), d = c(0.3, 1))
block("stutfb", a, mapply(tbeta, a[, 1], a[, 2], a[, 3], a[, 4]))
a <- grid(alpha = c(0.01, 0.05), n = c(3, 20, 100), d = c(0.1, 0.5))
block("chisqfb", a, pchisq(qchisq(1 - a[, 1], a[, 2]), a[, 2], a[, 2] * a[, 3]^2))

# studentized range: q, r, c, df
a <- rbind(grid(q = c(0.5, 2, 3.5, 5, 9), r = 1, c = c(3, 5, 10), df = c(5, 20, 120)),
           cbind(c(1.5, 3, 4.5), 2, 4, 10), cbind(3.2, 1, 4, 30000), cbind(c(2, 4, 7), 1, 3, c(3, 7.5, 2.5)))
block("ptukey", a, ptukey(a[, 1], a[, 3], a[, 4], a[, 2]))
a <- grid(p = c(0.01, 0.05, 0.1, 0.5), r = 1, c = c(3, 6), df = c(10, 60))
block("qtukey", a, qtukey(1 - a[, 1], a[, 3], a[, 4], a[, 2]))
close(out)
