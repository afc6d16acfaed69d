# Reference values of the signed-rank and rank-sum distributions from R
# (dsignrank, psignrank, dwilcox, pwilcox), exact at every size, for the
# exact and the approximated ranges. Run: Rscript mkrefs.R (writes rrefs.txt).
out <- file("rrefs.txt", "w")
writeLines(c("# Rank-statistic distributions: reference values from R.", "# Made by mkrefs.R; do not edit."), out)
block <- function(name, nargs, m) {
  writeLines(sprintf("@%s %d", name, nargs), out)
  for (i in seq_len(nrow(m))) writeLines(paste(sprintf("%.17g", m[i, ]), collapse = " "), out)
}
rows <- NULL
for (n in c(4, 10, 15, 16, 20, 30, 50)) {
  top <- n * (n + 1) / 2
  for (w in unique(round(seq(0, top, length.out = 25)))) rows <- rbind(rows, c(w, n, dsignrank(w, n), psignrank(w, n)))
}
block("signrank", 2, rows)
rows <- NULL
for (sz in list(c(9, 3), c(15, 5), c(16, 5), c(20, 8), c(30, 10), c(40, 20))) {
  N <- sz[1]; n <- sz[2]
  lo <- n * (n + 1) / 2; hi <- n * (2 * N - n + 1) / 2
  for (w in unique(round(seq(lo, hi, length.out = 25))))
    rows <- rbind(rows, c(w, N, n, dwilcox(w - lo, n, N - n), pwilcox(w - lo, n, N - n)))
}
block("ranksum", 3, rows)
close(out)
