# Data sets and reference results of the hypothesis tests from R
# (r-base-core), for tests/stats/hyptest. Writes rtables.txt beside this
# script: blocks "@name 0" of one line each. A "data." block holds a sample
# copied from one of R's data sets (the source is named in its comment
# below); the other blocks hold the result column that our test must give
# for the data named, computed by R's own test where its convention is ours
# and by the stated formula where it differs.
#
# Run: Rscript mkrefs.R
out <- file(file.path(dirname(sub("--file=", "", grep("--file=", commandArgs(FALSE), value = TRUE))), "rtables.txt"), "w")
writeLines(c("# Hypothesis tests: data sets and reference values from R.", "# Made by mkrefs.R; do not edit."), out)
block <- function(name, v) {
  writeLines(sprintf("@%s 0", name), out)
  writeLines(paste(sprintf("%.17g", v), collapse = " "), out)
}
tails <- function(p, q) 2 * min(p, q)

# --- data sets --------------------------------------------------------------
# sleep: extra hours of sleep (Student 1908), drug 1 then drug 2, paired.
s1 <- sleep$extra[sleep$group == 1]; s2 <- sleep$extra[sleep$group == 2]
block("data.sleep1", s1); block("data.sleep2", s2)
# mtcars: miles per gallon (Motor Trend 1974), automatic (am 0) and manual.
m0 <- mtcars$mpg[mtcars$am == 0]; m1 <- mtcars$mpg[mtcars$am == 1]
block("data.mpg0", m0); block("data.mpg1", m1)
# cars: speed and stopping distance (Ezekiel 1930).
block("data.speed", cars$speed); block("data.dist", cars$dist)
# anscombe: Anscombe's quartet (1973), y1 and y3.
y1 <- anscombe$y1; y3 <- anscombe$y3
block("data.y1", y1); block("data.y3", y3)
# airquality: daily ozone, New York 1973, by month (5 to 9), missing days
# left out; in the matrix form of the tests below they are absent cells.
oz <- split(airquality$Ozone, airquality$Month)
for (m in names(oz)) block(paste0("data.ozone", m), oz[[m]][!is.na(oz[[m]])])
# HairEyeColor: hair (rows: black, brown, red, blond) by eye colour
# (columns: brown, blue, hazel, green), men and women (Snee 1974).
hm <- HairEyeColor[, , "Male"]; hf <- HairEyeColor[, , "Female"]
block("data.hairmale", t(hm)); block("data.hairfemale", t(hf))

# --- t and F tests ----------------------------------------------------------
tt <- function(r) { t <- unname(r$statistic); df <- unname(r$parameter); p <- pt(t, df); c(t, p, 1 - p, r$p.value) }
block("TMT.sleep1.0", tt(t.test(s1)))
block("TMT.sleep1.1", tt(t.test(s1, mu = 1)))
block("TST.mpg", tt(t.test(m0, m1, var.equal = TRUE)))
block("TST.sleep", tt(t.test(s1, s2, var.equal = TRUE)))
r <- t.test(m0, m1); x <- tt(r); block("TDT.mpg", c(x[1], r$parameter, x[2:4]))
r <- t.test(s1, s2); x <- tt(r); block("TDT.sleep", c(x[1], r$parameter, x[2:4]))
block("TPT.sleep", tt(t.test(s1, s2, paired = TRUE)))
# t far out (40.65 with 49 degrees of freedom): the upper tail and the
# two-sided value near 1e-39, from R's upper tail itself (1 - p is 0 there)
r <- t.test(cars$speed, mu = -15); t <- unname(r$statistic)
block("TMT.speed.far", c(t, pt(t, 49), pt(t, 49, lower.tail = FALSE), r$p.value))
# FTEST: R's two-sided value doubles the nearer tail; ours is the mass
# outside (1/f, f), f = max(F, 1/F), computed here by that rule.
ft <- function(a, b) {
  F <- var(a) / var(b); d1 <- length(a) - 1; d2 <- length(b) - 1; f <- max(F, 1 / F)
  p <- pf(F, d1, d2); c(F, p, 1 - p, 2 - pf(f, d1, d2) - pf(f, d2, d1))
}
block("FTEST.mpg", ft(m0, m1)); block("FTEST.mpg.swapped", ft(m1, m0))
block("FTEST.var.test.mpg", var.test(m0, m1)$p.value)

# --- Kolmogorov-Smirnov (asymptotic p: exact = FALSE) ---------------------------
ks2 <- function(a, b) {
  r <- suppressWarnings(ks.test(a, b, exact = FALSE)); c(unname(r$statistic), r$p.value)
}
block("KS2T.mpg", ks2(m0, m1)); block("KS2T.sleep", ks2(s1, s2))
ks1 <- function(a, F) { r <- ks.test(a, F, exact = FALSE); c(unname(r$statistic), r$p.value) }
block("KS1T.dist", ks1(cars$dist, function(x) pnorm(x, 40, 25)))

# --- chi-square ---------------------------------------------------------------
hair <- rowSums(hm) + rowSums(hf)
block("data.hair", hair)
# without correction: R's goodness of fit against equal proportions
r <- chisq.test(hair); block("CHISQ1T.hair.nocorr", c(r$statistic, r$parameter, r$p.value))
# with the correction min(0.5, |O - E|) subtracted in each cell
e <- rep(mean(hair), 4); x2 <- sum((abs(hair - e) - pmin(0.5, abs(hair - e)))^2 / e)
block("CHISQ1T.hair.corr", c(x2, 3, pchisq(x2, 3, lower.tail = FALSE)))
# two count vectors: the 2-by-k homogeneity chi-square (R's without
# correction), and with the correction on the scaled difference d1 - r d2
a <- rowSums(hm); b <- rowSums(hf)
r <- chisq.test(rbind(a, b)); block("CHISQ2T.hair.nocorr", c(r$statistic, r$p.value, r$parameter))
rr <- sum(a) / sum(b); dd <- abs(a - rr * b)
x2 <- sum((dd - pmin(0.5, dd))^2 / (rr * (a + b)))
block("CHISQ2T.hair", c(x2, pchisq(x2, 2, lower.tail = FALSE), 2))
# the contingency table hair by eye, both sexes
tab <- hm + hf
block("data.haireye", t(tab))
r <- suppressWarnings(chisq.test(tab, correct = FALSE)); E <- r$expected
x2 <- sum((abs(tab - E) - pmin(0.5, abs(tab - E)))^2 / E); N <- sum(tab); df <- 9
block("CNTAB1.haireye", c(x2, pchisq(x2, df, lower.tail = FALSE), df, sqrt(x2 / (3 * N)), sqrt(x2 / (x2 + N))))
block("CNTAB1.haireye.nocorr", c(r$statistic, r$p.value))
# a 2-by-2 table (men, black and brown hair by brown and blue eyes): Yates
t22 <- hm[1:2, 1:2]; block("data.t22", t(t22))
r <- chisq.test(t22); block("CNTAB1.t22", c(r$statistic, r$p.value, 1))

# --- correlation ---------------------------------------------------------------
r <- cor.test(cars$speed, cars$dist); t <- unname(r$statistic); p <- pt(t, 48)
block("PEART.cars", c(r$estimate, t, p, 1 - p, r$p.value))
# Kendall with tie corrections (normal, no continuity correction); our tau
# is tau-a = S / (n (n - 1) / 2), R's estimate is tau-b
r <- cor.test(cars$speed, cars$dist, method = "kendall", exact = FALSE, continuity = FALSE)
n <- 50; S <- 0
for (i in 1:(n - 1)) for (j in (i + 1):n) S <- S + sign((cars$speed[i] - cars$speed[j]) * (cars$dist[i] - cars$dist[j]))
z <- unname(r$statistic); p <- pnorm(z)
block("KEN1T.cars", c(S, S / (n * (n - 1) / 2), p, 1 - p, r$p.value))
block("KEN1T.cars.taub", r$estimate)
# Kendall's tau-b of the hair-by-eye table, as a table of pairs
ex <- as.data.frame(as.table(tab)); ex <- ex[rep(seq_len(nrow(ex)), ex$Freq), ]
tb <- cor(as.integer(ex$Hair), as.integer(ex$Eye), method = "kendall")
v <- (4 * N + 10) / (9 * N * (N - 1)); p <- pnorm(tb, 0, sqrt(v))
block("KEN2T.haireye", c(tb, p, 1 - p, tails(p, 1 - p)))
ex <- as.data.frame(as.table(t22)); ex <- ex[rep(seq_len(nrow(ex)), ex$Freq), ]
tb <- cor(as.integer(ex[[1]]), as.integer(ex[[2]]), method = "kendall"); N <- sum(t22)
v <- (4 * N + 10) / (9 * N * (N - 1)); p <- pnorm(tb, 0, sqrt(v))
block("KEN2T.t22", c(tb, p, 1 - p, tails(p, 1 - p)))
# Fisher's z of two coefficients (mean 0 under H0)
z <- atanh(0.6) - atanh(0.3); s <- sqrt(1 / 47 + 1 / 97); p <- pnorm(z, 0, s)
block("CORR2T.6.3.50.100", c(z, p, 1 - p, tails(p, 1 - p)))
z <- atanh(0.6) - atanh(0.3); s <- sqrt(1 / 47); p <- pnorm(z, 0, s)
block("CORR2T.6.3.50", c(z, p, 1 - p, tails(p, 1 - p)))

# --- rank tests ---------------------------------------------------------------------
# Spearman with ties: the correlation of midranks, t approximation
r <- suppressWarnings(cor.test(cars$speed, cars$dist, method = "spearman", exact = FALSE))
rho <- unname(r$estimate); p <- pt(rho * sqrt(48 / (1 - rho^2)), 48)
block("SPEART.cars", c(rho, p, 1 - p, tails(p, 1 - p)))
# signed-rank, exact (no ties, no zeros)
sr <- function(d) {
  n <- length(d); rk <- rank(abs(d)); tp <- sum(rk[d > 0]); tm <- sum(rk[d < 0])
  c(n, tp, tm, psignrank(tp - 1, n, lower.tail = FALSE), psignrank(tm - 1, n, lower.tail = FALSE),
    wilcox.test(d, exact = TRUE)$p.value)
}
block("WIL1T.sleep1.05", sr(s1 - 0.05))
block("WIL2T.y1y3", sr(y1 - y3))
# rank sum, exact: the smaller sample's rank sum W
a <- y1[1:6]; b <- y3[1:7]; N <- 13; rk <- rank(c(a, b)); W <- sum(rk[1:6]); U <- W - 21
block("data.y1a", a); block("data.y3b", b)
block("MWT.y1y3", c(W, 1, pwilcox(U, 6, 7), pwilcox(U - 1, 6, 7, lower.tail = FALSE),
  wilcox.test(a, b, exact = TRUE)$p.value))

# --- normality: see mkrefs.py (scipy.stats) --------------------------------------

# --- Kruskal-Wallis and Friedman ---------------------------------------------------
r <- kruskal.test(Ozone ~ Month, data = airquality); block("KWTEST.ozone", c(r$statistic, r$p.value))
# Indometh: plasma concentrations of indometacin (Kwan et al. 1976), six
# subjects (blocks, rows) at eleven times (treatments, columns)
m <- t(sapply(split(Indometh$conc, as.character(Indometh$Subject)), identity))
block("data.indometh", t(m))
r <- friedman.test(m); block("FRIEDT.indometh", c(r$statistic, r$p.value))

# --- tests without a built-in code -------------------------------------------------
# McNemar, exact one tail: the approval ratings of 1600 people in two
# surveys (Agresti 1990, as in R's mcnemar.test example)
perf <- matrix(c(794, 86, 150, 570), nrow = 2)
block("data.performance", t(perf))
block("MCNEMAR.performance", c(pbinom(86, 236, 0.5), 86, 150))
# Bartlett: InsectSprays counts by spray (Beall 1942), 12 per spray; R's
# K-squared is Bartlett's M over his correction C
ins <- sapply(split(InsectSprays$count, InsectSprays$spray), identity)
block("data.insects", t(ins))
r <- bartlett.test(count ~ spray, data = InsectSprays); block("BARTLETT.insects", c(r$statistic, r$p.value))
# Hotelling's T^2: iris sepal length and width (Anderson 1935), setosa
# against the mean (5, 3.4) and against versicolor
se <- as.matrix(iris[iris$Species == "setosa", 1:2]); ve <- as.matrix(iris[iris$Species == "versicolor", 1:2])
block("data.setosa", t(se)); block("data.versicolor", t(ve))
n <- 50; p <- 2; d <- colMeans(se) - c(5, 3.4); t2 <- n * drop(t(d) %*% solve(cov(se)) %*% d)
block("HOTELT.setosa", c(t2, pf((n - p) * t2 / (p * (n - 1)), p, n - p, lower.tail = FALSE)))
S <- ((n - 1) * cov(se) + (n - 1) * cov(ve)) / (2 * n - 2); d <- colMeans(se) - colMeans(ve)
t2 <- n * n / (2 * n) * drop(t(d) %*% solve(S) %*% d); q <- (2 * n - p - 1) * t2 / (p * (2 * n - 2))
block("HOTEL2T.iris", c(t2, q, pf(q, p, 2 * n - p - 1, lower.tail = FALSE)))
close(out)
