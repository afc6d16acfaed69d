# The reference tables of the regression and variance tests: the data sets
# (copied from R's datasets package, r-base-core) and R's fits of them; the
# p-values far out in the tails (the iris blocks, poisreg_carb, linreg_iris,
# binomt_tiny) check that no p-value is formed as 1 less a probability.
# Run from this folder: Rscript mkref.R > ref.txt
# Blocks: "@name nargs" then rows (nargs arguments, then values); the data
# blocks have no arguments.
options(digits = 17)
block <- function(name, m, nargs = 0) {
  cat(sprintf("@%s %d\n", name, nargs))
  m <- as.matrix(m)
  for (i in seq_len(nrow(m))) cat(paste(sprintf("%.17g", m[i, ]), collapse = " "), "\n", sep = "")
}

# --- data sets ------------------------------------------------------------
# mtcars: mpg cyl disp hp drat wt qsec vs am gear carb
block("mtcars", mtcars)
# warpbreaks: breaks, wool (A 1, B 2), tension (L 1, M 2, H 3)
wb <- data.frame(breaks = warpbreaks$breaks, wool = as.integer(warpbreaks$wool),
                 tension = as.integer(warpbreaks$tension))
block("warpbreaks", wb)
# esoph: agegp (1..6), alcgp (1..4), tobgp (1..4), ncases, ncontrols
es <- data.frame(agegp = as.integer(esoph$agegp), alcgp = as.integer(esoph$alcgp),
                 tobgp = as.integer(esoph$tobgp), ncases = esoph$ncases, ncontrols = esoph$ncontrols)
block("esoph", es)
# InsectSprays: count, spray (A..F as 1..6)
block("insectsprays", data.frame(count = InsectSprays$count, spray = as.integer(InsectSprays$spray)))
# iris: the four measurements, species (setosa, versicolor, virginica as 1..3)
block("iris", data.frame(iris[, 1:4], species = as.integer(iris$Species)))

# a fit's table: estimate and standard error per row
est <- function(f) cbind(coef(summary(f))[, 1], coef(summary(f))[, 2])

# --- logistic regression (glm, binomial) -----------------------------------
# vs on mpg and wt; intercept first
f <- glm(vs ~ mpg + wt, family = binomial, data = mtcars)
block("logreg_vs", est(f))
block("logreg_vs_nll", -logLik(f)[1])
# am on hp and wt (the data matrix mpg, hp, wt, am with selector 0, 1, 1)
f <- glm(am ~ hp + wt, family = binomial, data = mtcars)
block("logreg_am", est(f))
block("logreg_am_nll", -logLik(f)[1])

# --- Poisson regression (glm, poisson) -------------------------------------
# breaks on wool B and tensions M and H (indicators); the intercept last
wbx <- data.frame(breaks = wb$breaks, B = 1 * (wb$wool == 2), M = 1 * (wb$tension == 2),
                  H = 1 * (wb$tension == 3))
f <- glm(breaks ~ B + M + H, family = poisson, data = wbx)
o <- c(2, 3, 4, 1)
block("poisreg_breaks", est(f)[o, ])
# the log-likelihood without its constant term -sum(log(y!))
block("poisreg_breaks_ll", logLik(f)[1] + sum(lgamma(wbx$breaks + 1)))
# esoph cases on age group and log(alcohol group), offset log(cases + controls)
f <- glm(ncases ~ agegp + log(alcgp) + offset(log(ncases + ncontrols)), family = poisson, data = es)
block("poisreg_esoph", est(f)[c(2, 3, 1), ])
block("poisreg_esoph_ll", logLik(f)[1] + sum(lgamma(es$ncases + 1)))
# carb on wt and hp (mtcars), the intercept last: the fit that the start
# at 1 of every parameter lost; estimate, standard error, p-value
f <- glm(carb ~ wt + hp, family = poisson, data = mtcars)
block("poisreg_carb", coef(summary(f))[c(2, 3, 1), c(1, 2, 4)])

# --- multinomial logistic regression, by direct maximisation ---------------
# gear (3, 4, 5 as categories 1, 2, 3; 3 the reference) on mpg; parameters
# per category 1, 2: slope then intercept
y <- mtcars$gear - 2
z <- cbind(mtcars$mpg, 1)
mll <- function(b) {
  e1 <- exp(z %*% b[1:2]); e2 <- exp(z %*% b[3:4])
  w <- cbind(e1, e2, 1)
  sum(log(w[cbind(seq_along(y), y)] / rowSums(w)))
}
o <- optim(c(0, 0, 0, 0), mll, method = "BFGS", control = list(fnscale = -1, reltol = 1e-15, maxit = 10000))
o <- optim(o$par, mll, method = "BFGS", control = list(fnscale = -1, reltol = 1e-15, maxit = 10000))
h <- optimHess(o$par, mll)
block("mlogreg_gear", cbind(o$par, sqrt(diag(solve(-h)))))
block("mlogreg_gear_ll", o$value)

# --- cumulative-logit regression of grouped ordinal data -------------------
# warpbreaks: breaks in three ordered classes (up to 20, 21 to 30, above 30)
# counted per wool and tension; covariates wool B and tension (1, 2, 3)
cls <- cut(wb$breaks, c(-Inf, 20, 30, Inf), labels = FALSE)
g <- expand.grid(wool = 1:2, tension = 1:3)
cnt <- t(sapply(seq_len(nrow(g)), function(r)
  tabulate(cls[wb$wool == g$wool[r] & wb$tension == g$tension[r]], 3)))
cx <- cbind(B = 1 * (g$wool == 2), tension = g$tension, cnt)
block("corl_data", cx)
cll <- function(p) {
  th <- p[1:2]; b <- p[3:4]
  eta <- cx[, 1:2] %*% b
  s <- 0
  for (i in seq_len(nrow(cx))) {
    gam <- c(plogis(th - eta[i]), 1)
    pr <- diff(c(0, gam))
    s <- s + sum(cx[i, 3:5] * log(pr))
  }
  s
}
o <- optim(c(0.1, 0.2, 0, 0), cll, method = "BFGS", control = list(fnscale = -1, reltol = 1e-15, maxit = 10000))
o <- optim(o$par, cll, method = "BFGS", control = list(fnscale = -1, reltol = 1e-15, maxit = 10000))
h <- optimHess(o$par, cll)
block("corl_fit", cbind(o$par, sqrt(diag(solve(-h)))))
block("corl_ll", o$value)

# --- linear regression (lm) ------------------------------------------------
# mpg on wt, hp and their product: coefficient, se, t, p; then F, its p,
# R^2, adjusted R^2
f <- lm(mpg ~ wt + hp + wt:hp, data = mtcars)
s <- summary(f)
block("linreg_mpg", coef(s))
fs <- s$fstatistic
block("linreg_mpg_anova", cbind(fs[1], pf(fs[1], fs[2], fs[3], lower.tail = FALSE), s$r.squared, s$adj.r.squared))
# breaks on wool B, tension M and H: every variable, no products
f <- lm(breaks ~ B + M + H, data = wbx)
block("linreg_breaks", coef(summary(f)))
# iris: petal width on petal length, t = 43 (p = 4.7e-86); then F and its p
f <- lm(Petal.Width ~ Petal.Length, data = iris)
s <- summary(f)
block("linreg_iris", coef(s))
fs <- s$fstatistic
block("linreg_iris_anova", cbind(fs[1], pf(fs[1], fs[2], fs[3], lower.tail = FALSE)))

# --- analysis of variance --------------------------------------------------
a <- anova(lm(count ~ factor(spray), data = InsectSprays))
block("anova_sprays", cbind(a[1, "F value"], a[1, "Pr(>F)"]))
# unbalanced: the first 3 counts of spray A and the last 5 of spray C left out
keep <- rep(TRUE, 72); keep[1:3] <- FALSE; keep[(24 + 8):(24 + 12)] <- FALSE
a <- anova(lm(count ~ factor(spray), data = InsectSprays[keep, ]))
block("anova_sprays_unbalanced", cbind(a[1, "F value"], a[1, "Pr(>F)"]))
# blocked: the 12 rows of InsectSprays' 12-by-6 layout as blocks
blk <- factor(rep(1:12, 6))
a <- anova(lm(count ~ factor(spray) + blk, data = InsectSprays))
block("anova_blocked", cbind(a[1, "Pr(>F)"], a[2, "Pr(>F)"]))
# Levene's test with column means: the F test of |x - column mean|
dev <- abs(InsectSprays$count - ave(InsectSprays$count, InsectSprays$spray))
a <- anova(lm(dev ~ factor(InsectSprays$spray)))
block("levene_sprays", cbind(a[1, "F value"], a[1, "Pr(>F)"]))
sub <- InsectSprays[keep, ]
dev <- abs(sub$count - ave(sub$count, sub$spray))
a <- anova(lm(dev ~ factor(sub$spray)))
block("levene_sprays_unbalanced", cbind(a[1, "F value"], a[1, "Pr(>F)"]))
# iris by species, each measurement (column 1..4 the argument): F and p of
# the one-way analysis of variance (p down to 2.9e-91), and Levene's test
rows <- t(sapply(1:4, function(j) {
  a <- anova(lm(iris[[j]] ~ iris$Species))
  c(j, a[1, "F value"], a[1, "Pr(>F)"])
}))
block("anova_iris", rows, 1)
rows <- t(sapply(1:4, function(j) {
  dev <- abs(iris[[j]] - ave(iris[[j]], iris$Species))
  a <- anova(lm(dev ~ iris$Species))
  c(j, a[1, "F value"], a[1, "Pr(>F)"])
}))
block("levene_iris", rows, 1)

# warpbreaks by tension (L, M, H: a column of 18 breaks each; the tests add
# a fourth column of absent cells, which is no group): F and p of the
# one-way analysis of variance, Levene's w and p, Kruskal-Wallis' H and p
a <- anova(lm(breaks ~ factor(tension), data = wb))
block("anova_breaks_tension", cbind(a[1, "F value"], a[1, "Pr(>F)"]))
dev <- abs(wb$breaks - ave(wb$breaks, wb$tension))
a <- anova(lm(dev ~ factor(wb$tension)))
block("levene_breaks_tension", cbind(a[1, "F value"], a[1, "Pr(>F)"]))
r <- kruskal.test(breaks ~ factor(tension), data = wb)
block("kwtest_breaks_tension", cbind(r$statistic, r$p.value))

# --- binomial test: n, p, b; then P(B <= b), P(B > b), the two-sided value
# P(B <= floor(c - d)) + P(B >= ceil(c + d)), c = n p, d = |b - c|
bt <- function(n, p, b) {
  c <- n * p; d <- abs(b - c)
  two <- if (d == 0) 1 else min(1, pbinom(floor(c - d + 1e-7), n, p) +
                                   pbinom(ceiling(c + d - 1e-7) - 1, n, p, lower.tail = FALSE))
  c(n, p, b, pbinom(b, n, p), pbinom(b, n, p, lower.tail = FALSE), two)
}
block("binomt", rbind(bt(10, 0.33, 1), bt(10, 0.5, 5), bt(10, 0.5, 2), bt(20, 0.3, 6), bt(20, 0.3, 11),
                      bt(15, 0.1, 0), bt(12, 0.25, 3), bt(7, 0.9, 7)), 3)
# with p = 0.5 the tails are those of binom.test
block("binomt_r", rbind(c(10, 2, binom.test(2, 10)$p.value), c(25, 17, binom.test(17, 25)$p.value)), 2)
# tails far out: n, p, b; then P(B <= b), P(B > b)
bt2 <- function(n, p, b) c(n, p, b, pbinom(b, n, p), pbinom(b, n, p, lower.tail = FALSE))
block("binomt_tiny", rbind(bt2(100, 0.1, 60), bt2(200, 0.05, 100), bt2(50, 0.9, 5)), 3)

# --- kappa: table, weights; kappa, se, Phi(kappa / se) ---------------------
kap <- function(t, w) {
  n <- sum(t); p <- t / n; r <- rowSums(p); cc <- colSums(p)
  po <- sum(w * p); pe <- sum(w * outer(r, cc)); k <- (po - pe) / (1 - pe)
  se <- sqrt((sum(w^2 * p) - po^2) / ((1 - pe)^2 * n))
  c(k, se, if (k > 0) pnorm(k / se) else 0)
}
tab <- matrix(c(22, 5, 2, 4, 17, 6, 1, 3, 15), 3, byrow = TRUE)
I <- diag(3)
half <- I; half[abs(row(I) - col(I)) == 1] <- 0.5
pw <- (abs(row(I) - col(I)) + 1)^-1
block("kappa", rbind(kap(tab, I), kap(tab, half), kap(tab, 1 * (abs(row(I) - col(I)) <= 1.5)), kap(tab, pw)))
