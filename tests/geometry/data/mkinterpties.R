# Reference rows for INTERPOLATE, DINTERPOLATE and IINTERPOLATE of data whose
# rows share an abscissa (tests/geometry/interp_test.cpp, TiesAveragedAsR),
# written to interpties_ref.txt beside this script in the block format of
# curves_ref.txt:
#
#     name rows cols
#     v v v ...        (rows lines, each double to 17 digits)
#
# The rows of one abscissa are averaged as R's approx and spline do
# (ties = mean); the means are checked here against approx at the distinct
# abscissae (spline where one abscissa is left). Per data set NAME:
#   NAME_data   the rows as given (unsorted for "both")
#   NAME_pts    the abscissae asked for: beyond both ends, at the data's
#               abscissae and between them
#   NAME_means  the distinct abscissae with the mean of their ordinates
#   NAME_modeM  M = 0..5 (5 without slopes): the value, first and second
#               derivative and the integral from the least abscissa at the
#               points, of the cubic Hermite curve through the means whose
#               knot slopes are those of mode M, evaluated by R's splinefunH
#               (the end pieces continued as cubics, extrapol = "cubic"; the
#               integrals by Simpson's rule, exact on each cubic piece)
# Mode 4's knot slopes are R's own natural spline's (splinefun, method
# "natural"), and its values inside the data are checked here against
# spline(method = "natural") itself; R's spline continues a natural spline
# beyond the ends along straight lines, the curve engine along the end
# cubics, so there the rows hold the cubic. The slopes of modes 0 to 3 and
# 5 are computed from their rules (the chords of modes 0, 2 and 5 in the
# plane of x and y; mode 5's x and y each the clamped spline with the end
# chords' slopes, solved densely here), then dy/dx. One distinct abscissa
# ("flat") gives one row: the mean, level, which is R's spline there.
#   cars_ends, cars_clamped  mode 5 with the end slopes (1, 0.5) and (1, 2)
#
# Run: Rscript mkinterpties.R
here <- dirname(sub("--file=", "", grep("--file=", commandArgs(FALSE), value = TRUE)))
f17 <- function(x) sprintf("%.17g", x)
out <- c("# made by mkinterpties.R")
block <- function(name, m) {
  m <- as.matrix(m)
  out <<- c(out, sprintf("%s %d %d", name, nrow(m), ncol(m)))
  for (i in seq_len(nrow(m))) out <<- c(out, paste(f17(m[i, ]), collapse = " "))
}

# the knot slopes dy/dx of the clamped spline of y(x) with end slopes s0, s1
clamped <- function(x, y, s0, s1) {
  n <- length(x)
  m <- numeric(n)
  m[1] <- s0
  m[n] <- s1
  if (n > 2) {
    h <- diff(x)
    A <- matrix(0, n, n)
    b <- numeric(n)
    A[1, 1] <- 1; b[1] <- s0
    A[n, n] <- 1; b[n] <- s1
    for (l in 2:(n - 1)) {
      A[l, l - 1] <- h[l]
      A[l, l] <- 2 * (h[l - 1] + h[l])
      A[l, l + 1] <- h[l - 1]
      b[l] <- 3 * (h[l] * (y[l] - y[l - 1]) / h[l - 1] + h[l - 1] * (y[l + 1] - y[l]) / h[l])
    }
    m <- solve(A, b)
  }
  m
}

# the knot slopes dy/dx of mode M through the distinct rows (x, y)
modeslopes <- function(x, y, mode) {
  n <- length(x)
  if (mode == 4) return(splinefun(x, y, method = "natural")(x, deriv = 1))
  d <- sqrt(diff(x)^2 + diff(y)^2)
  P <- cbind(diff(x), diff(y)) / d
  if (mode == 5) {
    mx <- clamped(x, x, P[1, 1], P[n - 1, 1])
    my <- clamped(x, y, P[1, 2], P[n - 1, 2])
    return(ifelse(mx == 0, 0, my / ifelse(mx == 0, 1, mx)))
  }
  m <- matrix(0, n, 2)
  xy <- cbind(x, y)
  if (mode %in% c(0, 2)) {
    m[1, ] <- P[1, ] * d[1]
    m[n, ] <- P[n - 1, ] * d[n - 1]
    if (n > 2) for (l in 2:(n - 1)) m[l, ] <- (P[l - 1, ] * d[l] + P[l, ] * d[l - 1]) / 2
  } else {
    m[1, ] <- xy[2, ] - xy[1, ]
    m[n, ] <- xy[n, ] - xy[n - 1, ]
    if (n > 2) for (l in 2:(n - 1)) m[l, ] <- (xy[l + 1, ] - xy[l - 1, ]) / 2
  }
  if (mode %in% c(2, 3) && n > 2)
    for (l in 2:(n - 1)) for (k in 1:2) if (sign(P[l - 1, k]) != sign(P[l, k])) m[l, k] <- 0
  ifelse(m[, 1] == 0, 0, m[, 2] / ifelse(m[, 1] == 0, 1, m[, 1]))
}

# value, first and second derivative, integral from x[1] of the Hermite
# curve through (x, y) (two rows or more) with knot slopes m
hermiterows <- function(x, y, m, pts) {
  n <- length(x)
  f <- splinefunH(x, y, m)
  g <- function(t) f(t, extrapol = "cubic")
  simpson <- function(a, b) (b - a) / 6 * (g(a) + 4 * g((a + b) / 2) + g(b))
  integ <- sapply(pts, function(t) {
    if (t <= x[1]) return(-simpson(t, x[1]))
    s <- 0
    for (l in 1:(n - 1)) {
      if (t <= x[l]) break
      hi <- if (l == n - 1) t else min(t, x[l + 1])
      s <- s + simpson(x[l], hi)
    }
    s
  })
  cbind(g(pts), f(pts, deriv = 1, extrapol = "cubic"), f(pts, deriv = 2, extrapol = "cubic"), integ)
}

sets <- list(
  left = list(x = c(0, 0, 1, 2), y = c(0, 1, 2, 1), pts = c(-1, -0.5, 0, 0.5, 1, 1.5, 2, 3)),
  right = list(x = c(0, 1, 2, 2), y = c(0, 1, 2, 4), pts = c(-0.5, 0, 0.5, 1, 2, 2.5, 3)),
  both = list(x = c(3, 0, 1, 3, 0, 2, 3), y = c(1, 2, 0, 5, 4, 2.5, 0.5), pts = c(-1, 0, 0.5, 1.5, 3, 4)),
  flat = list(x = c(2, 2, 2), y = c(1, 2, 6), pts = c(1, 2, 3.5)),
  cars = list(x = cars$speed, y = cars$dist, pts = c(3, 4, 5.5, 7, 10, 12.5, 20, 21, 24, 24.5, 25, 26))
)
for (name in names(sets)) {
  s <- sets[[name]]
  ux <- sort(unique(s$x))
  uy <- as.vector(tapply(s$y, s$x, mean)[as.character(ux)])
  if (length(ux) > 1) {
    a <- suppressWarnings(approx(s$x, s$y, xout = ux, ties = mean))$y
    stopifnot(isTRUE(all.equal(a, uy, tolerance = 1e-15)))
  }
  sp <- suppressWarnings(spline(s$x, s$y, xout = ux, method = "natural"))$y
  stopifnot(isTRUE(all.equal(sp, uy, tolerance = 1e-14)))
  block(paste0(name, "_data"), cbind(s$x, s$y))
  block(paste0(name, "_pts"), cbind(s$pts))
  block(paste0(name, "_means"), cbind(ux, uy))
  for (mode in 0:5) {
    rows <- if (length(ux) == 1) {
      cbind(uy, 0, 0, (s$pts - ux) * uy)
    } else {
      hermiterows(ux, uy, modeslopes(ux, uy, mode), s$pts)
    }
    if (mode == 4 && length(ux) > 1) {
      inside <- s$pts >= min(ux) & s$pts <= max(ux)
      r <- suppressWarnings(spline(s$x, s$y, xout = s$pts[inside], method = "natural"))$y
      stopifnot(isTRUE(all.equal(r, rows[inside, 1], tolerance = 1e-13)))
    }
    block(paste0(name, "_mode", mode), rows)
  }
}
s <- sets$cars
ux <- sort(unique(s$x))
uy <- as.vector(tapply(s$y, s$x, mean)[as.character(ux)])
block("cars_ends", rbind(c(1, 0.5), c(1, 2)))
block("cars_clamped", hermiterows(ux, uy, clamped(ux, uy, 0.5, 2), s$pts))

writeLines(out, file.path(here, "interpties_ref.txt"))
