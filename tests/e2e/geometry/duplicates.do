"a repeated point is a vertex with its own row number: row 5 repeats row 4"
P = LIST(0, 1, 0, 1, 1) &' LIST(0, 0, 1, 1, 1)
T = DELAUN(P)
T
"its Voronoi row is not 0, and it has a cell"
VORTABLE(P)
VORCELLS(P)
"a point within 1E-14 of an earlier one is a vertex too"
DELAUN(LIST(0, 1, 0, 1, 1 + 1E-14) &' LIST(0, 0, 1, 1, 1))
"a copy at the origin cannot be moved apart: it is no vertex, and a warning says so"
DELAUN(LIST(0, 1, 0, 0) &' LIST(0, 0, 1, 0))
"the cell of point 1 of seven points is one closed polyline: one row (MAXPOS, 1)"
S = LIST(0.41, 0.39, 0.92, 0.26, 0.79, 0.8, 0.85) &' LIST(0.53, 0.95, 0.58, 0.51, 0.09, 0.79, 0.86)
VORTABLE(S)
VORCELLS(S)
"points on a line with their copies are degenerate"
DELAUN(LIST(0, 1, 1, 2) &' LIST(0, 1, 1, 2))
