# Reference fits of a quadratic trend in calendar years, whose covariates
# (the year and its square, correlation 0.99998) are nearly collinear: R's
# discoveries (great inventions per year, 1860-1959), the counts themselves
# (Poisson) and three ordered classes of them (0-1, 2-3, 4 and more:
# multinomial with class 3 the reference, and cumulative logit). Each model
# is fitted on t = year - 1909.5 and carried exactly to the raw years: the
# same model, whose squared term has the same estimate and standard error.
# The covariances are the inverses of the exact Hessians of the
# log-likelihoods (glm's for the Poisson model; the analytic second
# derivatives for the others, at the optimum polished by Newton's steps on
# the exact gradient), checked against nnet's multinom and MASS's polr:
# multinom's standard errors agree to 1e-6; polr's come from optim's
# differences of its gradient and are 6% off for the squared term (3.088E-4
# for 2.91357E-4), so only its estimates are used, as the start.
# Run from this folder: Rscript mkcollinear.R > collinear.txt
# Blocks as in ref.txt: "@name 0" then rows of values.
suppressMessages({library(MASS); library(nnet)})
source("refcommon.R")
y <- as.vector(discoveries)
year <- 1860:1959
c0 <- 1909.5
t <- year - c0
cls <- cut(y, c(-1, 1, 3, Inf), labels = FALSE)
block("discoveries", cbind(year, y, cls))

# estimate, standard error, two-sided normal p-value
table3 <- function(b, V) { se <- sqrt(diag(V)); cbind(b, se, 2 * pnorm(-abs(b / se))) }
# The map from the parameters on t to those on the raw years for one linear
# predictor b1 t + b2 t^2 + a (sign -1) or theta - b1 t - b2 t^2 (sign +1):
# slopes b1 - 2 c0 b2 and b2, and a - c0 b1 + c0^2 b2 (theta + c0 b1 -
# c0^2 b2 for each threshold theta).
slopemap <- rbind(c(1, -2 * c0), c(0, 1))
shiftrow <- c(-c0, c0^2)

# --- POISREG: count on t, t^2 and the intercept (POISREG's order) ---------
f <- glm(y ~ t + I(t^2), family = poisson, control = glm.control(epsilon = 1e-14, maxit = 100))
o <- c(2, 3, 1)
b <- coef(f)[o]; V <- vcov(f)[o, o]
A <- rbind(cbind(slopemap, 0), c(shiftrow, 1))
block("pois_t", table3(b, V))
block("pois_year", table3(as.vector(A %*% b), A %*% V %*% t(A)))
block("pois_ll", logLik(f)[1] + sum(lgamma(y + 1)))
# glm on the raw years gives the same to 1e-9
fy <- glm(y ~ year + I(year^2), family = poisson, control = glm.control(epsilon = 1e-14, maxit = 100))
stopifnot(abs(sqrt(vcov(fy)[3, 3]) / sqrt(V[2, 2]) - 1) < 1e-9)

# --- MLOGREG: class on t, t^2, an intercept per class 1 and 2 -------------
Z <- cbind(t, t^2, 1)
mll <- function(p) {
  eta <- cbind(Z %*% p[1:3], Z %*% p[4:6], 0)
  sum(eta[cbind(seq_along(cls), cls)] - log(rowSums(exp(eta))))
}
mgh <- function(p) {
  eta <- cbind(Z %*% p[1:3], Z %*% p[4:6], 0)
  P <- exp(eta) / rowSums(exp(eta))
  g <- c(colSums(Z * ((cls == 1) - P[, 1])), colSums(Z * ((cls == 2) - P[, 2])))
  H <- matrix(0, 6, 6)
  for (k in 1:2) for (l in 1:2)
    H[3 * (k - 1) + 1:3, 3 * (l - 1) + 1:3] <- -crossprod(Z, Z * (P[, k] * ((k == l) - P[, l])))
  list(g = g, H = H)
}
m <- multinom(relevel(factor(cls), ref = "3") ~ t + I(t^2), trace = FALSE, Hess = TRUE,
              maxit = 1000, reltol = 1e-15)
p <- as.vector(t(coef(m)[, c(2, 3, 1)]))
for (i in 1:20) { r <- mgh(p); p <- p - solve(r$H, r$g) }
V <- solve(-mgh(p)$H)
om <- c(2, 3, 1, 5, 6, 4)  # multinom's order (intercept, t, t^2) to ours
stopifnot(max(abs(sqrt(diag(vcov(m)))[om] / sqrt(diag(V)) - 1)) < 1e-6)
block("mlog_t", table3(p, V))
A1 <- rbind(cbind(slopemap, 0), c(shiftrow, 1))
A <- rbind(cbind(A1, matrix(0, 3, 3)), cbind(matrix(0, 3, 3), A1))
block("mlog_year", table3(as.vector(A %*% p), A %*% V %*% t(A)))
block("mlog_ll", mll(p))

# --- CORLREG: thresholds 1|2 and 2|3, then the slopes of t and t^2 --------
X <- cbind(t, t^2)
m <- cumlogit(X, cls, 3); cll <- m$ll; cgh <- m$gh
pf <- polr(factor(cls, ordered = TRUE) ~ t + I(t^2), control = list(reltol = 1e-15, maxit = 10000))
p <- c(pf$zeta, pf$coefficients)
for (i in 1:20) { r <- cgh(p); p <- p - solve(r$H, r$g) }
V <- solve(-cgh(p)$H)
block("corl_t", table3(p, V))
A <- diag(4); A[3:4, 3:4] <- slopemap; A[1, 3:4] <- -shiftrow; A[2, 3:4] <- -shiftrow
block("corl_year", table3(as.vector(A %*% p), A %*% V %*% t(A)))
block("corl_ll", cll(p))
