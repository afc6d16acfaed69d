# Reference fits on covariates far from 0, where a regression must give the
# same answers as on the same data near 0: R's glm (Poisson, binomial) and
# polr's cumulative-logit model, with the data written out beside them.
# Run from this folder: Rscript mkshift.R > shift.txt
# Blocks as in ref.txt: "@name nargs" then rows of values.
suppressMessages(library(MASS))
options(digits = 17)
block <- function(name, m) {
  cat(sprintf("@%s 0\n", name))
  m <- as.matrix(m)
  for (i in seq_len(nrow(m))) cat(paste(sprintf("%.17g", m[i, ]), collapse = " "), "\n", sep = "")
}
tight <- glm.control(epsilon = 1e-13, maxit = 100)
# estimate, standard error, two-sided normal p-value, a row per coefficient
table3 <- function(f, o) coef(summary(f))[o, c(1, 2, 4), drop = FALSE]

# --- POISREG: counts on 101..108 and on the years 2001..2008 ---------------
y <- c(3, 5, 4, 7, 8, 12, 11, 15)
for (base in c(100, 2000)) {
  x <- base + 1:8
  f <- glm(y ~ x, family = poisson, control = tight)
  block(sprintf("pois_%d_data", base), cbind(x, y))
  block(sprintf("pois_%d", base), table3(f, c(2, 1)))
  block(sprintf("pois_%d_ll", base), logLik(f)[1] + sum(lgamma(y + 1)))
}

# --- MLOGREG with two categories (1 the event, 2 the reference) on 101..110
r <- c(2, 2, 1, 2, 1, 2, 1, 1, 2, 1)
x <- 100 + 1:10
f <- glm(I(r == 1) ~ x, family = binomial, control = tight)
block("mlog_data", cbind(x, r))
block("mlog", table3(f, c(2, 1)))
block("mlog_ll", logLik(f)[1])

# --- CORLREG: grouped counts of three ordered categories on 101..106 -------
counts <- rbind(c(8, 3, 1), c(6, 4, 2), c(5, 4, 3), c(3, 5, 4), c(2, 4, 6), c(1, 3, 8))
x <- 100 + 1:6
block("corl_data", cbind(x, counts))
long <- data.frame(x = rep(x, 3), cat = factor(rep(1:3, each = 6), ordered = TRUE),
                   w = as.vector(counts))
long <- long[long$w > 0, ]
# the fit on the centred covariate, then its thresholds moved back: polr's
# own optimiser stops short of the optimum on the raw covariate
m <- mean(x)
long$xc <- long$x - m
fc <- polr(cat ~ xc, data = long, weights = w, Hess = TRUE, control = list(reltol = 1e-15, maxit = 10000))
# Newton's steps on the exact gradient polish the optimum
nll <- function(p) {
  th <- c(-Inf, p[1:2], Inf); eta <- p[3] * (x - m)
  -sum(sapply(1:3, function(k) counts[, k] * log(plogis(th[k + 1] - eta) - plogis(th[k] - eta))))
}
grad <- function(p) {
  th <- c(-Inf, p[1:2], Inf); eta <- p[3] * (x - m); g <- c(0, 0, 0)
  for (k in 1:3) {
    a <- th[k + 1] - eta; b <- th[k] - eta
    pk <- plogis(a) - plogis(b); fa <- dlogis(a); fb <- dlogis(b)
    w <- counts[, k] / pk
    if (k <= 2) g[k] <- g[k] - sum(w * fa)
    if (k >= 2) g[k - 1] <- g[k - 1] + sum(w * fb)
    g[3] <- g[3] + sum(w * (fa - fb) * (x - m))
  }
  g
}
p <- c(fc$zeta, fc$coefficients)
for (i in 1:20) {
  H <- optimHess(p, nll, grad, control = list(ndeps = rep(1e-5, 3)))
  p <- p - solve(H, grad(p))
}
H <- optimHess(p, nll, grad, control = list(ndeps = rep(1e-5, 3)))
V <- solve(H)
# back to the raw covariate: theta_k = theta'_k + beta m
A <- diag(3); A[1, 3] <- m; A[2, 3] <- m
est <- as.vector(A %*% p); V <- A %*% V %*% t(A); se <- sqrt(diag(V))
block("corl", cbind(est, se, 2 * pnorm(-abs(est / se))))
block("corl_ll", -nll(p))
