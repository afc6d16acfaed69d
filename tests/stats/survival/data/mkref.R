# Survival data sets and reference values from R's survival package
# (r-cran-survival), for tests/stats/survival/reference_test.cpp.
#
# Writes two files beside this script, in blocks "@name nargs" followed by
# one line per row:
#   survdata.txt  the data sets, copied from the survival package:
#     aml      23 rows (time, event, group): acute myelogenous leukaemia,
#              group 1 maintained chemotherapy, 2 not (Miller, Survival
#              Analysis, Wiley 1997, p. 49)
#     lung     228 rows (time, event, sex): NCCTG advanced lung cancer
#              (Loprinzi et al., J. Clin. Oncol. 12 (1994) 601-607)
#     veteran  137 rows (time, event, cell type 1..4, treatment 1..2):
#              Veterans' Administration lung cancer trial (Kalbfleisch and
#              Prentice, The Statistical Analysis of Failure Time Data,
#              Wiley 1980); cell types squamous, smallcell, adeno, large
#     separated 120 rows (time, event, group), made here: group 1 fails at
#              times 1..60, group 2 at 61..120; its log-rank p-values, down
#              to 1e-33, are those that 1 - P made 0
#   survref.txt  the references:
#     @km_SET 1        time; S, Greenwood variance, 95 % log-log band: survfit
#                      (conf.type "log-log"), rows of failure times with S > 0
#     @lr_NAME 1       weight exponent g; C, df, p. g = 0 from survdiff; every
#                      g also from the risk sets directly (weights N^g), which
#                      must agree with survdiff at g = 0
#     @life_NAME 4     (time, entering, failing, withdrawn) of an interval;
#                      S, V, lower, upper of the actuarial estimate, computed
#                      here from its definition (n - w/2 at risk, Greenwood)
#
# Run: Rscript mkref.R
suppressMessages(library(survival))
here <- dirname(sub("--file=", "", grep("--file=", commandArgs(FALSE), value = TRUE)))
f17 <- function(x) sprintf("%.17g", x)
writeblocks <- function(file, header, blocks) {
  out <- file(file.path(here, file), "w")
  writeLines(header, out)
  for (b in blocks) {
    writeLines(sprintf("@%s %d", b$name, b$nargs), out)
    m <- as.matrix(b$rows)
    for (i in seq_len(nrow(m))) writeLines(paste(f17(m[i, ]), collapse = " "), out)
  }
  close(out)
}

aml2 <- data.frame(time = aml$time, event = aml$status, group = ifelse(aml$x == "Maintained", 1, 2))
lung2 <- data.frame(time = lung$time, event = lung$status - 1, group = lung$sex)
vet2 <- data.frame(time = veteran$time, event = veteran$status, group = as.integer(veteran$celltype),
                   trt = veteran$trt)
sep2 <- data.frame(time = 1:120, event = 1, group = rep(1:2, each = 60))
writeblocks("survdata.txt", c("# Survival data sets copied from R's survival package (see mkref.R).",
                              "# Made by mkref.R; do not edit."),
            list(list(name = "aml", nargs = 3, rows = aml2), list(name = "lung", nargs = 3, rows = lung2),
                 list(name = "veteran", nargs = 4, rows = vet2),
                 list(name = "separated", nargs = 3, rows = sep2)))

blocks <- list()
add <- function(name, nargs, rows) blocks[[length(blocks) + 1]] <<- list(name = name, nargs = nargs, rows = rows)

km <- function(d) {
  f <- survfit(Surv(time, event) ~ 1, data = d, conf.type = "log-log", conf.int = 0.95)
  keep <- f$n.event > 0 & f$surv > 0
  cbind(f$time, f$surv, (f$surv * f$std.err)^2, f$lower, f$upper)[keep, ]
}
add("km_aml", 1, km(aml2))
add("km_lung", 1, km(lung2))
add("km_veteran", 1, km(vet2))

# the weighted statistic from the risk sets: at each failure time, observed
# minus expected failures of groups 1..k-1 and their hypergeometric
# covariance, weighted by N^g; tables with fewer than 2 at risk left out
weighted <- function(time, event, group, g) {
  k <- max(group)
  U <- rep(0, k - 1)
  V <- matrix(0, k - 1, k - 1)
  for (t in sort(unique(time[event != 0]))) {
    n <- tabulate(group[time >= t], k)
    d <- tabulate(group[time == t & event != 0], k)
    N <- sum(n)
    D <- sum(d)
    if (N < 2) next
    w <- N^g
    U <- U + w * (d - D * n / N)[1:(k - 1)]
    cv <- D * (N - D) / (N^2 * (N - 1)) * (N * diag(n, k) - n %o% n)
    V <- V + w^2 * cv[1:(k - 1), 1:(k - 1), drop = FALSE]
  }
  C <- drop(t(U) %*% solve(V, U))
  c(C, k - 1, pchisq(C, k - 1, lower.tail = FALSE))
}
lr <- function(d, group) {
  rows <- NULL
  for (g in c(0, 0.5, 1, 2)) {
    r <- weighted(d$time, d$event, group, g)
    if (g == 0) {
      s <- survdiff(Surv(d$time, d$event) ~ group)
      stopifnot(abs(s$chisq - r[1]) < 1e-9 * s$chisq)
      r[1] <- s$chisq
      r[3] <- pchisq(s$chisq, r[2], lower.tail = FALSE)
    }
    rows <- rbind(rows, c(g, r))
  }
  rows
}
add("lr_aml", 1, lr(aml2, aml2$group))
add("lr_lung", 1, lr(lung2, lung2$group))
add("lr_veteran_cell", 1, lr(vet2, vet2$group))
add("lr_veteran_trt", 1, lr(vet2, vet2$trt))
add("lr_separated", 1, lr(sep2, sep2$group))

# life tables of lung in intervals of 100 days, labelled by their start (the
# first at 0) and by their end (the first not at 0)
life <- function(d, width, labelend) {
  rows <- NULL
  S <- 1
  G <- 0
  z <- qnorm(0.975)
  for (a in seq(0, max(d$time), by = width)) {
    inside <- d$time >= a & d$time < a + width
    n <- sum(d$time >= a)
    if (n == 0) break
    fail <- sum(inside & d$event != 0)
    wd <- sum(inside & d$event == 0)
    eff <- n - wd / 2
    S <- S * (1 - fail / eff)
    G <- G + fail / ((eff - fail) * eff)
    s <- sqrt(G) / abs(log(S))
    rows <- rbind(rows, c(if (labelend) a + width else a, n, fail, wd, S, S^2 * G, S^exp(z * s), S^exp(-z * s)))
  }
  rows
}
add("life_lung", 4, life(lung2, 100, FALSE))
add("life_lung_end", 4, life(lung2, 100, TRUE))

writeblocks("survref.txt", c(sprintf("# Survival references from R %s, survival %s (see mkref.R).",
                                     getRversion(), packageVersion("survival")),
                             "# Made by mkref.R; do not edit."), blocks)
