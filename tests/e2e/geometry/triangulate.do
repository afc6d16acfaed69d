"a square with its centre: four triangles around the centre"
P = (LIST(0, 2, 2, 0, 1)' & LIST(0, 0, 2, 2, 1)')'
T = DELAUN(P)
T
DELCURVE(P, T)
"the circumcircle of each triangle: 38 rows, closed"
C = DCIRCLES(P, T)
TYPE NROWS(C), C(1, 2), C(2, 1), C(2, 2), C(38, 1), C(38, 2), C(39, 2)
"copies of a point are not vertices; the triangulation computed when absent"
Q = (LIST(0, 1, 0, 0, 1)' & LIST(0, 0, 0, 1, 0)')'
DELAUN(Q)
TYPE NROWS(DELCURVE(Q))
"few points"
DELAUN((LIST(3)' & LIST(4)')')
DELAUN((LIST(3, 3)' & LIST(4, 4)')')
"the convex hull, counter-clockwise from the rightmost point"
CHULL((LIST(0, 1, 1, 0, 0.5, 0.5)' & LIST(0, 0, 1, 1, 1, 0.5)')')
"the Voronoi diagram: edges, a table of the cells, the cells"
VORCURVE(P)
VORTABLE(P)
VORCELLS(P, 4, 4, T)
"two points: the bisector, unbounded"
VORCURVE((LIST(0, 2)' & LIST(0, 0)')', -1, -1)
"a given triangle matrix that names a point P lacks is refused"
DELCURVE(P, LIST(0, 0, 0, 1, 2, 9)')
