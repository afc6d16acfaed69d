"matrix built-ins on data times 1E200 and 1E-170 beside the same data near 1"
B = (LIST(4, 1, -2))' & (LIST(2, 3, 0.5))' & (LIST(1, -1, 5))'
R = (LIST(3, 4))'
BIG = 1E200
SMALL = 1E-170
"each line: the value for B, then those for B BIG and B SMALL divided by the scale"
TYPE RANK(B), RANK(B*BIG), RANK(B*SMALL)
TYPE COND(B), COND(B*BIG), COND(B*SMALL)
TYPE MNORM(B), MNORM(B*BIG)/BIG, MNORM(B*SMALL)/SMALL
TYPE MNORM(B, 0), MNORM(B*BIG, 0)/BIG, MNORM(B*SMALL, 0)/SMALL
TYPE MNORM(B, 1), MNORM(B*BIG, 1)/BIG, MNORM(B*SMALL, 1)/SMALL
TYPE MNORM(B, 3), MNORM(B*BIG, 3)/BIG, MNORM(B*SMALL, 3)/SMALL
TYPE MRHO(B), MRHO(B*BIG)/BIG, MRHO(B*SMALL)/SMALL
TYPE LENGTH(R), LENGTH(R*BIG)/BIG, LENGTH(R*SMALL)/SMALL
TYPE LENGTH(R, 3), LENGTH(R*BIG, 3)/BIG, LENGTH(R*SMALL, 3)/SMALL
TYPE DET(B), DET(B*1E100)/1E300, DET(B*1E-100)/1E-300
SVD(B)
SVD(B*BIG)
SVD(B*SMALL)
QRFAC(B)
QRFAC(B*BIG)
QRFAC(B*SMALL)
"each column of QRFAC keeps its own scale: R(2, 2) is 4 beside 1E200"
QRFAC(LIST(1E200, 1E-150, 3) &' LIST(1E-150, 1E-200, 4))
DFT(LIST(1, 2, 0, -1))
DFT(LIST(1, 2, 0, -1)*BIG)
DFT(LIST(1, 2, 0, -1)*SMALL)
V = LIST(1, 4, 2, 8, 5, 7)
W = LIST(2, 1, 3, 1, 4, 2)
TYPE MSTDDEV(V, 3), MSTDDEV(V*BIG, 3)/BIG, MSTDDEV(V*SMALL, 3)/SMALL
TYPE MVAR(V, 3), MVAR(V*1E100, 3)/1E200, MVAR(V*1E-100, 3)/1E-200
CROSSCORR(V, W, 1)
CROSSCORR(V*BIG, W*SMALL, 1)
"RDUP on the Euclidean length of row differences"
M = LIST(0, 2, 4.5, 5) &' LIST(0, 0, 0.5, 0)
RDUP(M, -1, -1, 1.5)
RDUP(M*BIG, -1, -1, 1.5*BIG)
RDUP(M*SMALL, -1, -1, 1.5*SMALL)
S = SHAPE(2, 2, LIST(2, 1, 1, 2))
PRCOMP(S)
PRCOMP(S*BIG)
PRCOMP(S*SMALL)
X = LIST(1, 2, 4, 10, 11, 13) &' LIST(3, 1, 2, 7, 9, 8)
P = LIST(1, 1, 1, 2, 2, 2)
CLUSTERINFO(X, P)
CLUSTERINFO(X*BIG, P)
CLUSTERINFO(X*SMALL, P)
EIGEN(B)
EIGEN(B*BIG)
EIGEN(B*1E-200)
B^-1
(B*BIG)^-1*BIG
(B*SMALL)^-1*SMALL
LINEQ(B*BIG, LIST(1, 2, 3)*BIG)
LINEQ(B*SMALL, LIST(1, 2, 3)*SMALL)
"beyond the doubles: the overflow report and MAXPOS"
TYPE LENGTH((LIST(1.5E308, 1.5E308))'), MNORM(LIST(1.5E308, 1.5E308)' , 0)
"singular values far below 1E-20 count: the cut-off is relative to the largest"
D = LIST(1E-18, 0) &' LIST(0, 1E-21)
TYPE RANK(D), COND(D)
D^-1
A = 1E-21*((LIST(1, 2))' & (LIST(3, 4))')
A^-1
INV(A)
Y = LIST(1, 1)*1E-21
A^-1*Y
TYPE RANK(LIST(1, 0) &' LIST(0, 1E-13)), RANK(LIST(1E-200, 0) &' LIST(0, 1E-213))
"clustering, distances and interpolation: the value for the data, then those for the data times BIG and SMALL divided by the scale"
X = LIST(1, 2.5, 4.25, 10, 11.5, 13.75, 7) &' LIST(3, 1.25, 2, 7.5, 9, 8.25, 5.5)
(DISTS(X) &' DISTS(X*BIG)/BIG &' DISTS(X*SMALL)/SMALL)'
(DISTS(X, 3) &' DISTS(X*BIG, 3)/BIG &' DISTS(X*SMALL, 3)/SMALL)'
"centroid and Ward linkage: the merges of X, and the heights of X, X BIG and X SMALL"
CENTROIDLINK(DISTS(X)) &' (CENTROIDLINK(DISTS(X*BIG)) COL LIST(3))/BIG &' (CENTROIDLINK(DISTS(X*SMALL)) COL LIST(3))/SMALL
WARDLINK(DISTS(X)) &' (WARDLINK(DISTS(X*BIG)) COL LIST(3))/BIG &' (WARDLINK(DISTS(X*SMALL)) COL LIST(3))/SMALL
"KMEANS: the same partitions, the errors times 1E300 and 1E-300"
KMEANS(X, 1, 3) &' KMEANS(X*1E150, 1, 3) &' KMEANS(X*1E-150, 1, 3)
"COPHEN, INCON and ASCALE of the same data"
T1 = AVERAGELINK(DISTS(X))
TB = AVERAGELINK(DISTS(X*BIG))
TS = AVERAGELINK(DISTS(X*SMALL))
TYPE COPHEN(T1, DISTS(X)), COPHEN(TB, DISTS(X*BIG)), COPHEN(TS, DISTS(X*SMALL))
INCON(T1, 3) &' (INCON(TB, 3) COL LIST(1, 2))/BIG &' (INCON(TS, 3) COL LIST(1, 2))/SMALL
(INCON(T1, 3) COL LIST(4)) &' (INCON(TB, 3) COL LIST(4)) &' (INCON(TS, 3) COL LIST(4))
ASCALE(X) &' ASCALE(X*BIG) &' ASCALE(X*SMALL)
"CLUSTERR beside the squares of 1E150 and 1E-155"
TYPE CLUSTERR(X, LIST(1, 1, 1, 2, 2, 2, 2)), CLUSTERR(X*1E150, LIST(1, 1, 1, 2, 2, 2, 2))/1E300, CLUSTERR(X*1E-155, LIST(1, 1, 1, 2, 2, 2, 2))/1E-310
"the plane's built-ins: hull, triangles, circles, Voronoi vertices, spanning tree, mapping and smoothing of X, X BIG and X SMALL"
CHULL(X) &' CHULL(X*BIG)/BIG &' CHULL(X*SMALL)/SMALL
DELAUN(X) &' DELAUN(X*BIG) &' DELAUN(X*SMALL)
"circles and Voronoi edges: the first rows of each (the rows between curves hold the curve's number)"
C1 = DCIRCLES(X) ROW LIST(2, 3, 4, 40, 41)
C2 = DCIRCLES(X*BIG) ROW LIST(2, 3, 4, 40, 41)
C3 = DCIRCLES(X*SMALL) ROW LIST(2, 3, 4, 40, 41)
C1 &' C2/BIG &' C3/SMALL
C1 = VORCURVE(X) ROW LIST(2, 3, 5, 6)
C2 = VORCURVE(X*BIG) ROW LIST(2, 3, 5, 6)
C3 = VORCURVE(X*SMALL) ROW LIST(2, 3, 5, 6)
C1 &' C2/BIG &' C3/SMALL
MST(DISTS(X)) &' (MST(DISTS(X*BIG)) COL LIST(3))/BIG &' (MST(DISTS(X*SMALL)) COL LIST(3))/SMALL
Y0 = LIST(0, 1, 0, 1, 0.5, 0.2, 0.9) &' LIST(0, 0, 1, 1, 0.5, 0.7, 0.1)
NLM(DISTS(X), 3, 2, Y0) &' NLM(DISTS(X*BIG), 3, 2, Y0) &' NLM(DISTS(X*SMALL), 3, 2, Y0)
W = X &' LIST(1, 2, 3, 4, 5, 6, 7)
SMOOTH(W) &' SMOOTH(W*BIG)/BIG &' SMOOTH(W*SMALL)/SMALL
S = LIST(0, 1, 2, 3, 4, 5, 6) &' LIST(1, 3, 2, 5, 4, 6, 5.5)
SMOOTH(S) &' SMOOTH(S*BIG)/BIG &' SMOOTH(S*SMALL)/SMALL
EWT(S) &' EWT(S*1E100)*1E200 &' EWT(S*1E-100)*1E-200
FRANK(X, LIST(1, 1, 1, 2, 2, 2, 2)) &' FRANK(X*BIG, LIST(1, 1, 1, 2, 2, 2, 2)) &' FRANK(X*SMALL, LIST(1, 1, 1, 2, 2, 2, 2))
"CONTOUR on a grid times BIG and SMALL: the points of its first lines"
XY = LIST(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3) &' LIST(0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3)
ZG = LIST(0, 1, 2, 1, 1, 3, 4, 2, 2, 4, 5, 3, 1, 2, 3, 1)
K = LIST(2, 3, 4, 5, 7, 8, 16, 17, 18)
C1 = CONTOUR(XY &' ZG, LIST(1.5, 2.5)) ROW K
C2 = CONTOUR((XY*BIG) &' ZG, LIST(1.5, 2.5)) ROW K
C3 = CONTOUR((XY*SMALL) &' ZG, LIST(1.5, 2.5)) ROW K
C1 &' C2/BIG &' C3/SMALL
MSCALE(X) &' MSCALE(X*BIG) &' MSCALE(X*SMALL)
D4 = LIST(0, 1, 3, 4, 6) &' LIST(1, 3, 2, 5, 4)
SPLINE4(D4, LIST(0.1, 0.5, 0.8)) &' SPLINE4(D4*BIG, LIST(0.1, 0.5, 0.8))/BIG &' SPLINE4(D4*SMALL, LIST(0.1, 0.5, 0.8))/SMALL
"LINPROG with a constraint row, and with the costs, times BIG and SMALL (the last two: the same point, its value times the scale)"
CL = LIST(1, 1, 3, -0.5)
AL = LIST(1, 0, 2, 0, -1, 740)' & LIST(0, 2, 0, -7, -1, 0)' & LIST(0, 1, -1, 2, 1, 0.5)' & LIST(1, 1, 1, 1, 0, 9)'
AB = LIST(1E200, 0, 2E200, 0, -1, 740E200)' & LIST(0, 2, 0, -7, -1, 0)' & LIST(0, 1, -1, 2, 1, 0.5)' & LIST(1, 1, 1, 1, 0, 9)'
AS = LIST(1E-170, 0, 2E-170, 0, -1, 740E-170)' & LIST(0, 2, 0, -7, -1, 0)' & LIST(0, 1, -1, 2, 1, 0.5)' & LIST(1, 1, 1, 1, 0, 9)'
LINPROG(CL, AL) &' LINPROG(CL, AB) &' LINPROG(CL, AS) &' LINPROG(CL*BIG, AL) &' LINPROG(CL*SMALL, AL)
"the scattered surface on points and values times 2^664 and 2^-565 (its thresholds are absolute: powers of 2 keep the same surface)"
G = LIST(0, 1, 0, 1, 0.5, 0.2) &' LIST(0, 0, 1, 1, 0.5, 0.7) &' LIST(1, 2, 3, 4, 2.5, 2)
QP = LIST(0.25, 0.75, 0.6) &' LIST(0.25, 0.5, 0.9)
UP = 2^664
VP = 2^-565
INTERPOLATE(G, QP) &' INTERPOLATE(G*UP, QP*UP)/UP &' INTERPOLATE(G*VP, QP*VP)/VP
"SPLINEP's natural spline and INTERPOLATE with the parameter and the data scaled"
D = LIST(0, 1, 3, 4, 6) &' LIST(1, 3, 2, 5, 4) &' LIST(0, 1, 2, 3, 4)
T = LIST(0.5, 1.5, 2.5, 3.5)
SPLINEP(D, T, 1, 4) &' SPLINEP(D*BIG, T*BIG, 1, 4)/BIG &' SPLINEP(D*SMALL, T*SMALL, 1, 4)/SMALL
E = D COL LIST(3, 2)
INTERPOLATE(E, T) &' INTERPOLATE(E*BIG, T*BIG)/BIG &' INTERPOLATE(E*SMALL, T*SMALL)/SMALL
"the abscissa alone scaled, natural spline: slopes divided by the scale, integrals multiplied"
F = (E COL LIST(1))*BIG &' (E COL LIST(2))
G = (E COL LIST(1))*SMALL &' (E COL LIST(2))
(DINTERPOLATE(E, T, 4) COL LIST(2)) &' (DINTERPOLATE(F, T*BIG, 4) COL LIST(2))*BIG &' (DINTERPOLATE(G, T*SMALL, 4) COL LIST(2))*SMALL
(IINTERPOLATE(E, T, 4) COL LIST(2)) &' (IINTERPOLATE(F, T*BIG, 4) COL LIST(2))/BIG &' (IINTERPOLATE(G, T*SMALL, 4) COL LIST(2))/SMALL
"FIT's RSQUARED of a line through data times 1E150 and 1E-150 (its sums of squares are of the data's squares)"
FUNCTION L(Z) = PP + QQ*Z
Y = LIST(2, 1, 5.5, 6, 13, 4.25, 8)
REPTSW = 0
PP = 0
QQ = 1
FIT (PP, QQ), L TO (X COL LIST(1)) &' Y
R1 = RSQUARED
FIT (PP, QQ), L TO (X COL LIST(1)) &' Y*1E150
R2 = RSQUARED
FIT (PP, QQ), L TO (X COL LIST(1)) &' Y*1E-150
TYPE R1, R2, RSQUARED
"HISTO of data spanning the doubles, its bounds taken on halved data: bounds -1E308 and 0 with counts 1 and 2; four buckets of 8.5E307 from -1.7E308 with counts 2, 0, 1, 2"
HISTO(LIST(-1E308, 0, 1E308), 2)
HISTO(LIST(-1.7E308, 1.7E308, 1E308, -1E308, 0), 4)
"MONOT of values near the largest double: the pooled means 1.65E308 and 1.6E308/3, not MAXPOS"
MONOT(LIST(1.7E308, 1.6E308))
MONOT(LIST(1.7E308, 1.6E308, -1.7E308))
