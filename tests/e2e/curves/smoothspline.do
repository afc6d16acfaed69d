"the smoothing spline as a user sees it"
NFORMAT = "-1 12 0 0 2 0"
D = LIST(0, 1, 2, 3, 4) &' LIST(0, 1, 0, 1, 0)
"parameter 0 passes through the data; between them the natural spline"
SMOOTHSPLINE(D, LIST(1, 1.5), 0)
INTERPOLATE(D, LIST(1.5), 4)
"a large parameter tends to the straight line y = 0.4"
SMOOTHSPLINE(D, LIST(0, 2, 4), 1E6)
"values, slopes and integrals from the first abscissa"
SMOOTHSPLINE(D, LIST(0, 2, 4), 1)
SMOOTHSPLINE(D, LIST(0, 1), 1, LIST(1, 1, 1, 1, 1), -0.5)
SMOOTHSPLINE(D, LIST(4), 1, LIST(1, 1, 1, 1, 1), 1)
"a heavier weight pulls the curve to its point"
SMOOTHSPLINE(D, LIST(1), 1, LIST(1, 10, 1, 1, 1))
"a zigzag: the chosen parameter brings it nearest its moving mean"
Z = (1:12) &' LIST(1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1)
SMOOTHSPLINE(Z, LIST(1, 6, 12))
"the example of the help"
E = (1:12) &' LIST(1, 3, 2, 5, 4, 6, 5, 8, 7, 9, 8, 10)
SMOOTHSPLINE(E, LIST(1, 6.5, 12), 2)
"ten times wider, no parameter in [0, 10] is smooth enough: 10 is taken"
W = (10:120:10) &' LIST(1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1)
SMOOTHSPLINE(W, LIST(10, 60, 120)) - SMOOTHSPLINE(W, LIST(10, 60, 120), 10)
