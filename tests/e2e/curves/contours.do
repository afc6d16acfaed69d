"contour lines of a surface on a grid, and their labels"
"a bowl z = x*x + y*y on a 5 by 5 grid: one closed line at level 2"
V = -2:2:!4
G = CROSS(V)
FUNCTION F(X, Y) = X*X + Y*Y
S = G &' (F ON G)
C = CONTOUR(S, LIST(2))
C
CLABEL(C, 1, LIST(2))
"two levels of a tilted plane: straight lines across the grid"
G5 = CROSS(-2:2:!5)
P = G5 &' LIST(-3, -2.5, -2, -1.5, -1, -2, -1.5, -1, -0.5, 0, -1, -0.5, 0, 0.5, 1, 0, 0.5, 1, 1.5, 2, 1, 1.5, 2, 2.5, 3)
K = CONTOUR(P, LIST(-1, 1))
K
CLABEL(K, 0, LIST(-1, 1))
"a count of levels: 3.7 gives 3, spaced up to the greatest z; levels outside the surface give no rows"
CONTOUR(P, 3.7)
CONTOUR(P, LIST(10, 20))
"more than 256 levels"
M = CONTOUR(S, 1:300)
NROWS(M)
"what CONTOUR and CLABEL refuse, typed at the terminal"
