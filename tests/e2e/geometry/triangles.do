"a given triangle matrix with numbers that are not whole: DELCURVE and VORCURVE take the nearest, DCIRCLES truncates"
P = LIST(0, 1, 0) &' LIST(0, 0, 1)
T = LIST(0) &' LIST(0) &' LIST(0) &' LIST(1) &' LIST(2) &' LIST(3)
DELCURVE(P, T + 0.4)
C = DCIRCLES(P, T + 0.9)
TYPE NROWS(C), C(2, 1), C(2, 2)
VORTABLE(P, 0, 0, T - 0.4)
"a sliver: the circle about the midpoint (1, 0.5) of the outer points, radius SQRT(5)"
S = LIST(0, 1, 2) &' LIST(0, 0.5000001, 1)
C = DCIRCLES(S, T)
TYPE (C(2, 1) + C(20, 1))/2, (C(2, 2) + C(20, 2))/2, C(2, 1) - (C(2, 1) + C(20, 1))/2, SQRT(5)
"points on a vertical line: the circle about the outer pair's midpoint"
C = DCIRCLES(LIST(0, 0, 0) &' LIST(0, 1, 2), T)
TYPE (C(2, 1) + C(20, 1))/2, (C(2, 2) + C(20, 2))/2, C(2, 1) - (C(2, 1) + C(20, 1))/2
"a tiny triangle is not flat for its size: its circumcircle about (2.5E-4, 2.5E-4)"
C = DCIRCLES(LIST(0, 5E-4, 0) &' LIST(0, 0, 5E-4), T)
TYPE (C(2, 1) + C(20, 1))/2, (C(2, 2) + C(20, 2))/2
"a number outside the points is still refused"
DELCURVE(P, T + 2.6)
