# R's nls (the Gauss-Newton default, its default controls) on the NIST StRD
# nonlinear problems of average and higher difficulty from both certified
# starts: the residual sum of squares where it converges, else its error.
# Writes nlsref.txt beside this script, one line per fit:
#   NAME START ok SUM      or      NAME START error MESSAGE
# mknisttable.py quotes these lines in table.do beside TAVO's fits.
#
#   Rscript tests/e2e/nist/mknlsref.R
args <- commandArgs(trailingOnly = FALSE)
here <- dirname(normalizePath(sub("^--file=", "", args[grep("^--file=", args)])))
data <- file.path(here, "..", "..", "models", "data", "nist")

cubics <- y ~ (b1 + b2*x + b3*x^2 + b4*x^3) / (1 + b5*x + b6*x^2 + b7*x^3)
lanczos <- y ~ b1*exp(-b2*x) + b3*exp(-b4*x) + b5*exp(-b6*x)
models <- list(
  Bennett5 = y ~ b1*(b2+x)^(-1/b3),
  BoxBOD = y ~ b1*(1-exp(-b2*x)),
  ENSO = y ~ b1 + b2*cos(2*pi*x/12) + b3*sin(2*pi*x/12) + b5*cos(2*pi*x/b4) + b6*sin(2*pi*x/b4) +
    b8*cos(2*pi*x/b7) + b9*sin(2*pi*x/b7),
  Eckerle4 = y ~ (b1/b2) * exp(-0.5*((x-b3)/b2)^2),
  Gauss3 = y ~ b1*exp(-b2*x) + b3*exp(-(x-b4)^2/b5^2) + b6*exp(-(x-b7)^2/b8^2),
  Hahn1 = cubics,
  Kirby2 = y ~ (b1 + b2*x + b3*x^2) / (1 + b4*x + b5*x^2),
  Lanczos1 = lanczos,
  Lanczos2 = lanczos,
  MGH09 = y ~ b1*(x^2+x*b2) / (x^2+x*b3+b4),
  MGH10 = y ~ b1 * exp(b2/(x+b3)),
  MGH17 = y ~ b1 + b2*exp(-x*b4) + b3*exp(-x*b5),
  Misra1c = y ~ b1 * (1-(1+2*b2*x)^(-.5)),
  Misra1d = y ~ b1*b2*x*((1+b2*x)^(-1)),
  Nelson = log(y) ~ b1 - b2*x1 * exp(-b3*x2),
  Rat42 = y ~ b1 / (1+exp(b2-b3*x)),
  Rat43 = y ~ b1 / ((1+exp(b2-b3*x))^(1/b4)),
  Roszman1 = y ~ b1 - b2*x - atan(b3/(x-b4))/pi,
  Thurber = cubics
)

# Starts and data of a NIST file: the lines "bK = start1 start2 cert sd" and
# the rows after "Data: y x ...".
readnist <- function(name) {
  lines <- readLines(file.path(data, paste0(name, ".dat")))
  starts <- list(c(), c())
  pnames <- c()
  for (l in lines) {
    w <- strsplit(trimws(l), "[[:space:]]+")[[1]]
    if (length(w) >= 6 && grepl("^b[0-9]$", w[1]) && w[2] == "=") {
      pnames <- c(pnames, w[1])
      starts[[1]] <- c(starts[[1]], as.numeric(w[3]))
      starts[[2]] <- c(starts[[2]], as.numeric(w[4]))
    }
  }
  at <- grep("^Data:[[:space:]]+y", lines)
  cols <- strsplit(trimws(sub("^Data:", "", lines[at])), "[[:space:]]+")[[1]]
  rows <- read.table(text = lines[(at + 1):length(lines)], col.names = cols)
  list(pnames = pnames, starts = starts, rows = rows)
}

out <- c()
for (name in names(models)) {
  p <- readnist(name)
  for (k in 1:2) {
    start <- setNames(as.list(p$starts[[k]]), p$pnames)
    r <- tryCatch({
      fit <- nls(models[[name]], data = p$rows, start = start)
      sprintf("%s %d ok %.10e", name, k, deviance(fit))
    }, error = function(e) sprintf("%s %d error %s", name, k, gsub("[[:space:]]+", " ", conditionMessage(e))))
    out <- c(out, r)
  }
}
writeLines(out, file.path(here, "nlsref.txt"))
