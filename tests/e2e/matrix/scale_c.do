"Surfaces, curves, plane figures, deconvolution, splines and a regression of data scaled by 1E200 and 1E-170 beside the unscaled result: the columns of each row scaled back agree with the unscaled columns"
BIG = 1E200
SMALL = 1E-170
"one bicubic patch (z at (0.5, 0.5) is 0.25 from the corner (1, 1), x at (0.5, 0.5) is 0.5 from the corner (0, 1)) and the surface over a 3 by 3 grid; the values are linear in the corners and nodes"
C = SHAPE(4, 3)
C(4, 3) = 1
C(2, 1) = 2
U = 0*C
U(1, 2) = 1
Q = LIST(.5, .25) &' LIST(.5, .75)
BICUBIC(C, U, U, U, Q) &' BICUBIC(C*BIG, U*BIG, U*BIG, U*BIG, Q)/BIG &' BICUBIC(C*SMALL, U*SMALL, U*SMALL, U*SMALL, Q)/SMALL
G = CROSS(LIST(0, 1, 2)) &' LIST(0, 1, 2, 1, 3, 2, 2, 4, 1)
Q = LIST(.5, 1.25) &' LIST(.5, 1.5)
FULLBICUBIC(Q, 3, 3, G) &' FULLBICUBIC(Q, 3, 3, G*BIG)/BIG &' FULLBICUBIC(Q, 3, 3, G*SMALL)/SMALL
"the packed distances of a square distance matrix: 5, 6, 3"
DM = SHAPE(3, 3, LIST(0, 5, 6, 5, 0, 3, 6, 3, 0))
CDISTS(DM) &' CDISTS(DM*BIG)/BIG &' CDISTS(DM*SMALL)/SMALL
"contour labels of the surface x^2 + y^2 at levels 1, 2, 3 on the grid scaled (x, y): the labels' points scale, their levels do not"
V = -2:2:!20
XY = CROSS(V)
FUNCTION F(X, Y) = X*X + Y*Y
ZG = F ON XY
L = LIST(1, 2, 3)
K1 = CLABEL(CONTOUR(XY &' ZG, L), 10, L)
KB = CLABEL(CONTOUR((XY*BIG) &' ZG, L), 10, L)
KS = CLABEL(CONTOUR((XY*SMALL) &' ZG, L), 10, L)
K1 &' (KB COL LIST(1, 2))/BIG &' (KB COL LIST(3)) &' (KS COL LIST(1, 2))/SMALL &' (KS COL LIST(3))
"deconvolution: x of the kernel (1, 2, 0.5) from y = (1, 4, 6.5, 6, 3.5) is (1, 2, 2, 1, 0.5); the data scaled, then kernel and data scaled (x unchanged)"
H = LIST(1, 2, 0.5, 0, 0)
Y = LIST(1, 4, 6.5, 6, 3.5)
DECONV(H, Y) &' DECONV(H, Y*BIG)/BIG &' DECONV(H, Y*SMALL)/SMALL &' DECONV(H*BIG, Y*BIG) &' DECONV(H*SMALL, Y*SMALL)
DECONV(H, Y, 2) &' DECONV(H, Y*BIG, 2)/BIG &' DECONV(H*SMALL, Y*SMALL, 2)
"the edges of the triangulation (the rows between chains are (MAXPOS, 0.1)) and the Voronoi cells (rows (MAXPOS, k) before cell k): their points scale with the points"
P = LIST(0, 3, 1, 4, 2, 2.2) &' LIST(0, 1, 3, 2, 4, 1.9)
E = DELCURVE(P)
R = LIST(2, 3, 4, 5, 7, 8, 9)
(E ROW R) &' (DELCURVE(P*BIG) ROW R)/BIG &' (DELCURVE(P*SMALL) ROW R)/SMALL
R = LIST(2, 3, 4, 27, 29, 31)
(VORCELLS(P) ROW R) &' (VORCELLS(P*BIG) ROW R)/BIG &' (VORCELLS(P*SMALL) ROW R)/SMALL
"the Voronoi table: edges, area (the square of the scale: 1E150 and 1E-150 keep it in the doubles), perimeter, closed flag; the square's centre has 4 edges, area 2, perimeter 5.657"
P = LIST(0, 2, 2, 0, 1) &' LIST(0, 0, 2, 2, 1)
T1 = VORTABLE(P)
TB = VORTABLE(P*1E150)
TS = VORTABLE(P*1E-150)
T1 &' (TB COL LIST(1)) &' (TB COL LIST(2))/1E300 &' (TB COL LIST(3))/1E150 &' (TB COL LIST(4)) &' (TS COL LIST(1)) &' (TS COL LIST(2))/1E-300 &' (TS COL LIST(3))/1E-150 &' (TS COL LIST(4))
"hatching of a polygon: 3 lines across the unit square give the segments at y = 0, 0.25, 0.5, 0.75; at 30 degrees too"
P = LIST(0, 1, 1, 0) &' LIST(0, 0, 1, 1)
FILL(P, 3) &' FILL(P*BIG, 3)/BIG &' FILL(P*SMALL, 3)/SMALL
FILL(P, 2, 30) &' FILL(P*BIG, 2, 30)/BIG &' FILL(P*SMALL, 2, 30)/SMALL
"a tree drawn with its edges' lengths as labels (column 3 scales, the layout does not), and drawn at given coordinates (all scale)"
P = LIST(0, 3, 1, 4) &' LIST(0, 1, 3, 2)
K = MST(DISTS(P))
KB = (K COL LIST(1, 2)) &' (K COL LIST(3))*BIG
KS = (K COL LIST(1, 2)) &' (K COL LIST(3))*SMALL
T1 = TREECURVE(K, 0, 0, 1)
TB = TREECURVE(KB, 0, 0, 1)
TS = TREECURVE(KS, 0, 0, 1)
T1 &' (TB COL LIST(1, 2)) &' (TB COL LIST(3))/BIG &' (TB COL LIST(4)) &' (TS COL LIST(3))/SMALL
TREECURVE(K, 1, P) &' TREECURVE(K, 1, P*BIG)/BIG &' TREECURVE(K, 1, P*SMALL)/SMALL
"polar curves: the radius 1 + t at angles 0, 1, 2 (x = (1 + t) cos t), the angle r/2 at radii 1, 2 and radius 1 + s at angle s, each radius scaled"
FUNCTION R1(T) = 1 + T
FUNCTION RB(T) = (1 + T)*1E200
FUNCTION RS(T) = (1 + T)*1E-170
FUNCTION A1(R) = R/2
FUNCTION AB(R) = R/2E200
FUNCTION AS(R) = R/2E-170
FUNCTION S1(S) = S
S = LIST(0, 1, 2)
POLARR(R1, S) &' POLARR(RB, S)/BIG &' POLARR(RS, S)/SMALL
POLART(A1, LIST(1, 2)) &' POLART(AB, LIST(1, 2)*BIG)/BIG &' POLART(AS, LIST(1, 2)*SMALL)/SMALL
POLARP(R1, S1, S) &' POLARP(RB, S1, S)/BIG &' POLARP(RS, S1, S)/SMALL
"LAKMARKOV gives its first argument"
LAKMARKOV(LIST(1, 2)*BIG)/BIG &' LAKMARKOV(LIST(1, 2)*SMALL)/SMALL
"the smoothing spline at x = 3 of the help's data (3.0728877 with P = 2): values scaled give the curve scaled; x scaled by c needs P times c^3 (1E100 and 1E-100, as P of 2E300 and 2E-300 stays in the doubles)"
D = (1:12) &' LIST(1, 3, 2, 5, 4, 6, 5, 8, 7, 9, 8, 10)
X1 = 1:12
Y1 = D COL LIST(2)
SMOOTHSPLINE(D, LIST(3, 6.5), 2) &' SMOOTHSPLINE(X1 &' (Y1*BIG), LIST(3, 6.5), 2)/BIG &' SMOOTHSPLINE(X1 &' (Y1*SMALL), LIST(3, 6.5), 2)/SMALL
SMOOTHSPLINE((X1*1E100) &' Y1, LIST(3, 6.5)*1E100, 2E300) &' SMOOTHSPLINE((X1*1E-100) &' Y1, LIST(3, 6.5)*1E-100, 2E-300)
SMOOTHSPLINE(D, LIST(3, 6.5)) &' SMOOTHSPLINE(X1 &' (Y1*BIG), LIST(3, 6.5))/BIG &' SMOOTHSPLINE(X1 &' (Y1*SMALL), LIST(3, 6.5))/SMALL
"multinomial logistic regression of 3 categories on one covariate x: x scaled by c gives the slopes and their standard errors over c (rows 1 and 3), the same intercepts (rows 2 and 4), the same third column and log-likelihood; they agree to 1E-7 of the values, the fit's own tolerance. With x times 1E-170 the slopes' variances (about 1E339) lie beyond the doubles: COVP reports its overflow"
XV = LIST(1, 2.5, 4, 7.25, 11, 3.5, 6, 9.75, 2, 8, 5, 10)
CV = LIST(1, 2, 1, 3, 3, 1, 2, 2, 3, 1, 2, 3)
B1 = MLOGREG(XV &' CV, 3, LIST(1, 2))
L1 = SOSQ
BB = MLOGREG((XV*BIG) &' CV, 3, LIST(1, 2))
LB = SOSQ
BS = MLOGREG((XV*SMALL) &' CV, 3, LIST(1, 2))
LS = SOSQ
B1 &' DIAG(LIST(BIG, 1, BIG, 1))*(BB COL LIST(1, 2)) &' (BB COL LIST(3))
B1 &' DIAG(LIST(SMALL, 1, SMALL, 1))*(BS COL LIST(1, 2)) &' (BS COL LIST(3))
TYPE L1, LB, LS
