"rows that share an abscissa are made one at the mean of their ordinates, as R's approx and spline do (ties = mean), with a warning; column 1 is the abscissa asked for; R's values (tests/geometry/data/mkinterpties.R) in the strings"
NFORMAT = "-1 10 0 0 2 0"
"x = 0 twice at the left end, mode 0: 2.095238095, .3303571429, 0.5 (approx's mean), 1.443452381 at -1, -0.5, 0, 0.5; slopes -6.238095238, 1.5 at -1, 0; integrals from 0 -.6527777778, 0"
D = LIST(0, 0, 1, 2) &' LIST(0, 1, 2, 1)
INTERPOLATE(D, LIST(-1, -0.5, 0, 0.5))
DINTERPOLATE(D, LIST(-1, 0)) &' IINTERPOLATE(D, LIST(-1, 0))
"x = 2 twice at the right end: 3 (the mean), 3.732142857, 3.571428571 at 2, 2.5, 3"
INTERPOLATE(LIST(0, 1, 2, 2) &' LIST(0, 1, 2, 4), LIST(2, 2.5, 3))
"every x equal: one row, level at the mean 3 (R's spline 3; approx needs two abscissae)"
INTERPOLATE(LIST(2, 2, 2) &' LIST(1, 2, 6), LIST(1, 3.5))
"R's cars, speed 4 twice and 24 four times, ties inside: the natural spline (mode 4) is R's spline inside the data, 6, 7.304306117, 26.32766725, 65.29378990, 93.75 at 4, 5.5, 12.5, 21, 24; beyond the ends the end cubics go on, 5.401535908 at 3 and 76.25 at 26, where R's spline goes on along straight lines (5.618394563, 59.37782833)"
CS = LIST(4, 4, 7, 7, 8, 9, 10, 10, 10, 11, 11, 12, 12, 12, 12, 13, 13, 13, 13, 14, 14, 14, 14, 15, 15, 15, 16, 16, 17, 17, 17, 18, 18, 18, 18, 19, 19, 19, 20, 20, 20, 20, 20, 22, 23, 24, 24, 24, 24, 25) &' LIST(2, 10, 4, 22, 16, 10, 18, 26, 34, 17, 28, 14, 20, 24, 28, 26, 34, 34, 46, 26, 36, 60, 80, 20, 26, 54, 32, 40, 32, 40, 50, 42, 56, 76, 84, 36, 46, 68, 32, 48, 52, 56, 64, 66, 54, 70, 92, 93, 120, 85)
INTERPOLATE(CS, LIST(3, 4, 5.5, 12.5, 21, 24, 26), 4)
"WARNSW = 0 silences the warning"
WARNSW = 0
INTERPOLATE(D, LIST(0))
