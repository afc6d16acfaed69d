# The heights of R's volcano (Maunga Whau, 87 rows by 61 columns of metres
# on a 10 m grid), every second row and column: a real surface whose grid
# quads twist, for the box clip's tests. Run: Rscript mkvolcano.R (writes
# volcano.txt).
out <- file("volcano.txt", "w")
rows <- seq(1, nrow(volcano), by = 2)
cols <- seq(1, ncol(volcano), by = 2)
writeLines(c("# R's volcano, rows 1, 3, ..., 87 by columns 1, 3, ..., 61: one line a row of heights.",
             "# Made by mkvolcano.R; do not edit."), out)
for (i in rows) writeLines(paste(volcano[i, cols], collapse = " "), out)
close(out)
