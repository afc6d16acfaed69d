# What the reference scripts mkcollinear.R and mkordinal.R share: the writer
# of a block of a table, and the cumulative-logit model.
options(digits = 17)

# A block of a table: "@name 0", then the rows of m, each value to 17 digits.
block <- function(name, m) {
  cat(sprintf("@%s 0\n", name))
  m <- as.matrix(m)
  for (i in seq_len(nrow(m))) cat(paste(sprintf("%.17g", m[i, ]), collapse = " "), "\n", sep = "")
}

# The cumulative-logit model of classes cls (1..c) on the covariates X
# (logit P(Y <= k) = theta_k - x'b; parameters theta_1..theta_(c-1), then
# b): its log-likelihood ll and the exact gradient and Hessian gh (list(g,
# H)) of it.
cumlogit <- function(X, cls, c) {
  Q <- ncol(X)
  ll <- function(p) {
    th <- c(-Inf, p[1:(c - 1)], Inf); eta <- X %*% p[c - 1 + 1:Q]
    a <- th[cls + 1] - eta; b <- th[cls] - eta
    # log(F(a) - F(b)) written without cancellation
    sum(plogis(a, log.p = TRUE) + plogis(-b, log.p = TRUE) + log(-expm1(b - a)))
  }
  gh <- function(p) {
    n <- c - 1 + Q
    g <- rep(0, n); H <- matrix(0, n, n)
    th <- c(-Inf, p[1:(c - 1)], Inf)
    for (i in seq_along(cls)) {
      k <- cls[i]; eta <- sum(X[i, ] * p[c - 1 + 1:Q])
      e <- function(j) { v <- rep(0, c - 1); if (j >= 1 && j <= c - 1) v[j] <- 1; v }
      da <- c(e(k), -X[i, ]); db <- c(e(k - 1), -X[i, ])
      a <- th[k + 1] - eta; b <- th[k] - eta
      fa <- if (is.finite(a)) dlogis(a) else 0; fb <- if (is.finite(b)) dlogis(b) else 0
      f1a <- if (is.finite(a)) fa * (1 - 2 * plogis(a)) else 0
      f1b <- if (is.finite(b)) fb * (1 - 2 * plogis(b)) else 0
      P <- plogis(a) - plogis(b)
      dP <- fa * da - fb * db
      g <- g + dP / P
      H <- H + (f1a * outer(da, da) - f1b * outer(db, db)) / P - outer(dP, dP) / P^2
    }
    list(g = g, H = H)
  }
  list(ll = ll, gh = gh)
}
