# Reference fits of ordinary ordinal data: a response of one of R's data
# sets cut at its quantiles into 2 to 4 ordered classes, on 1 to 4 of the
# set's other columns as they stand (calendar units, hundreds, thousands).
# Each fit is made three ways on the same rows:
#   - cumulative logit (logit P(Y <= k) = theta_k - x'b): MASS's polr (of
#     two classes, which polr does not take, glm's logistic regression),
#     then Newton's steps on the exact gradient and Hessian of the
#     likelihood from its estimates, the standard errors from the inverse
#     of that exact Hessian. polr's estimates are checked to lie within
#     1e-3 of their standard errors of the result; its own standard errors
#     come from optim's differences and are kept beside for the record
#     only (on savings3 and rock3, whose covariates run to thousands, they
#     are far off: 0.0067 for the first threshold's 2.27);
#   - multinomial logit, the last class the reference: nnet's multinom,
#     then Newton's steps on the exact derivatives as above (estimates
#     checked to 1e-2 of their errors; multinom's own errors are as far
#     off on ozone3, ozone4, savings3 and rock3);
#   - Poisson regression of the class number 1..c: glm.
# A few fits repeat another with the covariates in another order or one of
# them rescaled (Solar.R in hundreds): the same model, the same likelihood.
# Run from this folder: Rscript mkordinal.R > ordinal.txt
# Blocks ("@name 0", then rows of values), for each fit id:
#   id_data   the rows: covariates, then the class 1..c
#   id_corl   thresholds then slopes: estimate, standard error (exact), polr's
#             estimate and standard error
#   id_mlog   per class 1..c-1, the slopes then the intercept: estimate,
#             standard error (exact), multinom's estimate and standard error
#   id_mlogll the maximised multinomial log-likelihood (exact, multinom)
#   id_mlognone  in their place where the multinomial likelihood has no
#             maximum (classes separated: Newton's steps do not converge and
#             multinom's estimates grow with its iterations): the value that
#             multinom approaches
#   id_pois   the slopes then the intercept: glm's estimate and standard error
#   id_ll     the maximised log-likelihoods: cumulative (exact, polr), Poisson
#             (glm, without the constant -sum(log(y!)))
suppressMessages({library(MASS); library(nnet)})
source("refcommon.R")

# the class of each value: cut at the quantiles (1:(c-1))/c, closed on the right
classes <- function(y, c) cut(y, c(-Inf, quantile(y, (1:(c - 1)) / c), Inf), labels = FALSE)

# Newton's steps with halving on an exact log-likelihood ll and its
# derivatives gh (list(g, H)) from p; stops when the step is below 1e-13 of
# the parameters' size and checks that the gradient has vanished.
newton <- function(p, ll, gh) {
  for (it in 1:100) {
    r <- gh(p)
    d <- solve(r$H, r$g)
    s <- 1
    while (ll(p - s * d) < ll(p) - 1e-12 * abs(ll(p)) && s > 1e-10) s <- s / 2
    p <- p - s * d
    if (max(abs(s * d)) < 1e-13 * max(1, abs(p))) break
  }
  r <- gh(p)
  stopifnot(max(abs(r$g) * pmax(1, abs(p))) < 1e-7 * max(1, abs(ll(p))))
  p
}

# --- cumulative logit: parameters theta_1..theta_(c-1), then b -------------
corl <- function(X, cls, c) {
  Q <- ncol(X)
  m <- cumlogit(X, cls, c); ll <- m$ll; gh <- m$gh
  if (c == 2) {
    # polr takes 3 classes or more; of two, the model is glm's logistic one
    # of class 1, with the threshold its intercept and the slopes negated
    f <- glm(y ~ ., data = data.frame(y = 1 * (cls == 1), X), family = binomial,
             control = glm.control(epsilon = 1e-15, maxit = 100))
    q <- coef(f) * c(1, rep(-1, Q))
    qse <- sqrt(diag(vcov(f)))
    qll <- logLik(f)[1]
  } else {
    d <- data.frame(y = factor(cls, ordered = TRUE), X)
    # from the slopes 0 and the thresholds of the classes' shares (polr's own
    # start, a binary glm, is not finite for some of these data)
    s0 <- c(rep(0, Q), qlogis(cumsum(tabulate(cls, c))[1:(c - 1)] / length(cls)))
    pf <- polr(y ~ ., data = d, start = s0, Hess = TRUE, control = list(reltol = 1e-14, maxit = 10000))
    q <- c(pf$zeta, pf$coefficients)
    oq <- c(Q + 1:(c - 1), 1:Q)  # polr's order (slopes, thresholds) to ours
    qse <- sqrt(diag(vcov(pf)))[oq]
    qll <- -pf$deviance / 2
  }
  p <- newton(q, ll, gh)
  se <- sqrt(diag(solve(-gh(p)$H)))
  stopifnot(max(abs(q - p) / se) < 1e-3)
  list(tab = cbind(p, se, q, qse), ll = c(ll(p), qll))
}

# --- multinomial logit, class c the reference: per class the slopes, then
# the intercept ----------------------------------------------------------------
mlog <- function(X, cls, c) {
  Z <- cbind(X, 1); q1 <- ncol(Z)
  etas <- function(p) cbind(sapply(1:(c - 1), function(k) Z %*% p[(k - 1) * q1 + 1:q1]), 0)
  ll <- function(p) {
    eta <- etas(p); m <- apply(eta, 1, max)
    sum(eta[cbind(seq_along(cls), cls)] - m - log(rowSums(exp(eta - m))))
  }
  gh <- function(p) {
    eta <- etas(p); eta <- eta - apply(eta, 1, max)
    P <- exp(eta) / rowSums(exp(eta))
    g <- unlist(lapply(1:(c - 1), function(k) colSums(Z * ((cls == k) - P[, k]))))
    H <- matrix(0, (c - 1) * q1, (c - 1) * q1)
    for (k in 1:(c - 1)) for (l in 1:(c - 1))
      H[(k - 1) * q1 + 1:q1, (l - 1) * q1 + 1:q1] <- -crossprod(Z, Z * (P[, k] * ((k == l) - P[, l])))
    list(g = g, H = H)
  }
  d <- data.frame(y = relevel(factor(cls), ref = as.character(c)), X)
  m <- multinom(y ~ ., data = d, trace = FALSE, Hess = TRUE, maxit = 10000, reltol = 1e-15, abstol = 1e-30)
  cf <- matrix(coef(m), nrow = c - 1)  # rows: classes 1..c-1; columns: intercept, slopes
  om <- c(2:q1, 1)
  q <- as.vector(t(cf[, om, drop = FALSE]))
  # multinom's covariance, in its order (by class: intercept, slopes)
  qse <- sqrt(diag(vcov(m)))[as.vector(sapply(1:(c - 1), function(k) (k - 1) * q1 + om))]
  p <- tryCatch(newton(q, ll, gh), error = function(e) NULL)
  if (is.null(p)) return(list(tab = NULL, ll = c(NA, logLik(m)[1])))
  se <- sqrt(diag(solve(-gh(p)$H)))
  stopifnot(max(abs(q - p) / se) < 1e-2)
  list(tab = cbind(p, se, q, qse), ll = c(ll(p), logLik(m)[1]))
}

# --- Poisson regression of the class number: slopes, then the intercept ---
pois <- function(X, cls) {
  d <- data.frame(y = cls, X)
  f <- glm(y ~ ., data = d, family = poisson, control = glm.control(epsilon = 1e-15, maxit = 100))
  o <- c(2:(ncol(X) + 1), 1)
  list(tab = coef(summary(f))[o, 1:2], ll = logLik(f)[1] + sum(lgamma(cls + 1)))
}

fit <- function(id, X, y, c) {
  X <- as.matrix(X)
  cls <- classes(y, c)
  stopifnot(all(tabulate(cls, c) > 0))
  a <- corl(X, cls, c); b <- mlog(X, cls, c); p <- pois(X, cls)
  block(paste0(id, "_data"), cbind(X, cls))
  block(paste0(id, "_corl"), a$tab)
  if (is.null(b$tab)) {
    block(paste0(id, "_mlognone"), b$ll[2])
  } else {
    block(paste0(id, "_mlog"), b$tab)
    block(paste0(id, "_mlogll"), cbind(b$ll[1], b$ll[2]))
  }
  block(paste0(id, "_pois"), p$tab)
  block(paste0(id, "_ll"), cbind(a$ll[1], a$ll[2], p$ll))
}

cat("# Ordinal fits of R's data sets: made by mkordinal.R; do not edit.\n")
sl <- stackloss
fit("stack3", sl[, c("Air.Flow", "Water.Temp", "Acid.Conc.")], sl$stack.loss, 3)
fit("stack3air", sl[, "Air.Flow", drop = FALSE], sl$stack.loss, 3)
fit("stack4", sl[, c("Air.Flow", "Water.Temp")], sl$stack.loss, 4)
fit("stack3back", sl[, c("Acid.Conc.", "Water.Temp", "Air.Flow")], sl$stack.loss, 3)

aq <- airquality[complete.cases(airquality), ]
fit("ozone3temp", aq[, "Temp", drop = FALSE], aq$Ozone, 3)
fit("ozone3", aq[, c("Solar.R", "Wind", "Temp")], aq$Ozone, 3)
fit("ozone3back", aq[, c("Temp", "Wind", "Solar.R")], aq$Ozone, 3)
fit("ozone3hund", cbind(Solar.R = aq$Solar.R / 100, aq[, c("Wind", "Temp")]), aq$Ozone, 3)
fit("ozone4", aq[, c("Solar.R", "Wind", "Temp", "Month")], aq$Ozone, 4)
fit("ozone4hund", cbind(Solar.R = aq$Solar.R / 100, aq[, c("Wind", "Temp", "Month")]), aq$Ozone, 4)

fit("mpg3wt", mtcars[, "wt", drop = FALSE], mtcars$mpg, 3)
fit("mpg3", mtcars[, c("hp", "wt")], mtcars$mpg, 3)
fit("qsec4", mtcars[, c("hp", "wt", "disp")], mtcars$qsec, 4)
fit("mpg2", mtcars[, c("disp", "drat")], mtcars$mpg, 2)

fit("sepal3", iris[, c("Sepal.Width", "Petal.Length")], iris$Sepal.Length, 3)
fit("sepal4", iris[, c("Sepal.Width", "Petal.Length", "Petal.Width")], iris$Sepal.Length, 4)
fit("petal3", iris[, c("Sepal.Length", "Sepal.Width")], iris$Petal.Width, 3)

cw <- ChickWeight
fit("chick3", data.frame(Time = cw$Time), cw$weight, 3)
fit("chick4", data.frame(Time = cw$Time, D2 = 1 * (cw$Diet == 2), D3 = 1 * (cw$Diet == 3), D4 = 1 * (cw$Diet == 4)),
    cw$weight, 4)

fit("swiss3", swiss[, c("Agriculture", "Education")], swiss$Fertility, 3)
fit("swiss4", swiss[, c("Agriculture", "Examination", "Education", "Catholic")], swiss$Fertility, 4)
fit("swiss3cath", swiss[, c("Catholic", "Infant.Mortality")], swiss$Fertility, 3)

fit("cars3", cars[, "speed", drop = FALSE], cars$dist, 3)
fit("faithful3", faithful[, "waiting", drop = FALSE], faithful$eruptions, 3)
fit("savings3", LifeCycleSavings[, c("pop15", "dpi", "ddpi")], LifeCycleSavings$sr, 3)
fit("attitude3", attitude[, c("complaints", "learning")], attitude$rating, 3)
fit("quakes3", quakes[, c("depth", "stations")], quakes$mag, 3)
fit("rock3", rock[, c("peri", "shape")], rock$area, 3)
