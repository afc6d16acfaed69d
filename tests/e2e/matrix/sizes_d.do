"Sizes of 40000 and counts past 32767 through tests, quantiles, transforms and equations: each check prints 1 when the built-in gives the right value"
STATPSW = 0
R = LIST(1:40000)
E = R > 20000
"Kolmogorov-Smirnov tests of 40000 rows: the empirical cdf i/40000 against U(x) = x has D = 1/40000, K = D*SQRT(40000) = 0.005; the two tables 0.5 apart have K = SQRT(20000)/40000"
FUNCTION U(X) = X
T = KSF1T((R/40000) &' (R/40000), U); (ABS(T(1) - 0.005) < 1E-12)
T = KSF2T(R &' (R/40000), (R + 0.5) &' (R/40000)); (ABS(T(1) - SQRT(20000)/40000) < 1E-12)
"KSF(1, 40000) = 1 - EXP(-2)*(1 - 2/(3*200)) to O(1/n)"
(ABS(KSF(1, 40000) - (1 - EXP(-2)*(1 - 2/600))) < 1E-5)
"chi-square tests of 40000 cells: counts (2, 0) against (0, 2) give 40000 cells of (2 - 0.5)^2/2, X2 = 45000 on 39998 d.f.; 40000 bins of width 1 with counts 2 and 0 against 1 give (1 - 0.5)^2 each, X2 = 10000 on 40000 d.f."
T = CHISQ2T(2*E, 2 - 2*E); (T(1) = 45000 AND T(3) = 39998)
R1 = LIST(1:40001); T = CHISQFT(R1 &' (2*(R1 <= 20000))); (T(1) = 10000 AND T(3) = 40000)
"CORR2T(0.01, 0, 40003): z = ATANH(0.01), variance 1/40000, P = GAUSSF(200*z)"
T = CORR2T(0.01, 0, 40003); (ABS(T(1) - ATANH(0.01)) < 1E-15 AND ABS(T(2) - GAUSSF(200*ATANH(0.01))) < 1E-12)
"the studentized range on 40000 d.f. (infinite-d.f. form): q(0.95; 3) = 3.3145 (tables: 3.314); with 2 means it is SQRT(2) times t(0.975; 40000) = 1.9600240; 40000 ranges give the 40000th power of one range's probability"
(ABS(SRANGEI(0.05, 1, 3, 40000) - 3.3145) < 1E-4)
(ABS(SRANGEI(0.05, 1, 2, 40000) - SQRT(2)*1.9600240) < 1E-5)
(ABS(SRANGEF(SRANGEI(0.05, 1, 3, 40000), 1, 3, 40000) - 0.95) < 1E-6)
(ABS(SRANGEF(6, 40000, 3, 30000)/SRANGEF(6, 1, 3, 30000)^40000 - 1) < 1E-9)
"NBINI: the 40000th success comes at trial 40000 when every trial succeeds, and near trial 80000 (mean 80000, s.d. 283) at q = 0.5"
(NBINI(0.5, 40000, 1) = 40000 AND ABS(NBINI(0.5, 40000, 0.5) - 80000) <= 1)
"EULPOL and BERPOL of degree 40000: E_40000(1/2) > 0, E_40001(0) < 0 and B_40000(1) = BERNUM(40000) < 0 lie beyond the doubles: MAXPOS with the sign after an overflow report"
EULPOL(0.5, 40000)
EULPOL(0, 40001)
BERPOL(1, 40000)
"DECONV undoes the causal kernel (1, 1, 0, ...) of 40000 elements: y = 2i - 1 gives x = i"
K = R <= 2
X = DECONV(K, 2*R - 1); (NROWS(X) = 40000 AND X(1) = 1 AND X(20000) = 20000 AND X(40000) = 40000)
"INTEGRATE at 40000 output times: y' = -y, y(0) = 1 gives y(1) = EXP(-1); ITERATE of N(k+1) = N(k) + 1 for 40000 steps ends at 40000"
INITIAL Y(0) = 1
FUNCTION Y'T(T) = -Y
Z = INTEGRATE(Y'T, 0:1:!40000); (NROWS(Z) = 40000 AND Z(40000, 1) = 1 AND ABS(Z(40000, 2) - EXP(-1)) < 1E-6 AND ABS(Z(20000, 2) - EXP(-19999/39999)) < 1E-6)
INITIAL N(1) = 1
FUNCTION N'K(K) = N + 1
IT = ITERATE(N'K, 40000); (NROWS(IT) = 40000 AND IT(40000, 2) = 40000)
"RANDOMIZE 40000 subjects into 2 groups: every subject once (sum 800020000), 20000 in each group (group sum 60000)"
A = RANDOMIZE(40000, 2, 0, 11); S = COLSUM(A'); (NCOLS(A) = 40000 AND S(1, 1) = 800020000 AND S(1, 2) = 60000)
B = RANDOMIZE(40000, 2, 1, 11); S = COLSUM(B); (NROWS(B) = 20000 AND S(1, 1) + S(1, 2) = 800020000)
"CATTRAN of 40000 rows: the indicator of level 1 is 1 in the last 20000 rows"
C = CATTRAN(E &' R, LIST(2, 1)); S = COLSUM(C); (NROWS(C) = 40000 AND S(1, 1) = 20000 AND C(40000, 2) = 40000)
"polar curves at 40000 angles: radius 2 at angle t is 2 (cos t, sin t); radius t at angle 1 is t (cos 1, sin 1)"
FUNCTION G2(T) = 2
FUNCTION FT(T) = T
FUNCTION G1(T) = 1
P = POLARR(G2, R); (NROWS(P) = 40000 AND ABS(P(40000, 1) - 2*COS(40000)) < 1E-12 AND ABS(P(40000, 2) - 2*SIN(40000)) < 1E-12)
P = POLARP(FT, G1, R); (NROWS(P) = 40000 AND ABS(P(40000, 1) - 40000*COS(1)) < 1E-9 AND ABS(P(40000, 2) - 40000*SIN(1)) < 1E-9)
"44850 distances (past 32767) of 300 objects, 150 at 0 and 150 at 1000: CDISTS of the squared square matrix is the square of DISTS; the last merge is at 1000 SQRT(2*150*150/300) = 12247.449 (Ward) and SQRT(1000^2/2) = 707.10678 (centroid), all others at 0; the trees keep the distances exactly: COPHEN = 1"
Q = LIST(1:300)
X = 1000*(Q > 150)
D = DISTS(X &' 0*X)
O = 1 + 0*X
M = X*O' - O*X'
C = CDISTS(M *' M); (NROWS(C) = 44850 AND MAXELEM(C - D *' D) = 0 AND MINELEM(C - D *' D) = 0)
L = WARDLINK(D); (NROWS(L) = 299 AND ABS(L(299, 3) - 1000*SQRT(150)) < 1E-9 AND L(298, 3) = 0 AND ABS(COPHEN(L, D) - 1) < 1E-12)
L = CENTROIDLINK(D); (NROWS(L) = 299 AND ABS(L(299, 3) - 1000/SQRT(2)) < 1E-9 AND L(298, 3) = 0 AND ABS(COPHEN(L, D) - 1) < 1E-12)
"LINPROG with 40000 variables: maximise SUM(i x_i) with SUM(x_i) <= 1, x >= 0: x_40000 = 1, the others 0, optimum 40000"
A = (1 + 0*R)' &' LIST(-1) &' LIST(1)
X = LINPROG(R, A); CS = COLSUM(X); (NROWS(X) = 40001 AND X(40000) = 1 AND X(40001) = 40000 AND CS(1, 1) = 40001)
"TREECURVE of the path 1 - 2 - ... - 40000 at the points (i, 2i): 79998 rows, the edge k from (k, 2k) to (k + 1, 2k + 2)"
S = LIST(1:39999)
T = TREECURVE(S &' (S + 1), 0, R &' 2*R); (NROWS(T) = 79998 AND T(1, 1) = 1 AND T(2, 2) = 4 AND T(79997, 1) = 39999 AND T(79998, 2) = 80000)
"DENCURVE of a chain of 40000 leaves (leaf t + 1 joins the cluster of 1 .. t at height t): 2*40000 + 5*39999 = 279995 rows; the last merge ends at leaf 40000, x = 0.08 + 0.9 = 0.98, rising from y = 0.05 to 0.95; leaf 1's label at (0.076, 0.023)"
L = (S + 39999*(S > 1)) &' (S + 1) &' S
D = DENCURVE(L); (NROWS(D) = 279995 AND ABS(D(279995, 1) - 0.98) < 1E-15 AND ABS(D(279995, 2) - 0.05) < 1E-15 AND ABS(D(279994, 2) - 0.95) < 1E-15 AND ABS(D(2, 1) - 0.076) < 1E-15 AND ABS(D(2, 2) - 0.023) < 1E-15)
"DCIRCLES of 40000 points on a parabola (39998 triangles, as any 40000 points in convex position): 38 rows a circle, each after a separator (MAXPOS, triangle number)"
P = (R - 20000.5) &' ((R - 20000.5) *' (R - 20000.5))
C = DCIRCLES(P); (NROWS(C) = 38*39998 AND C(1, 2) = 1 AND C(38*39997 + 1, 2) = 39998)
"ACTCURVE of 40000 intervals, 40001 - i entering interval i and one failing: S after i is (40000 - i)/40000, Greenwood G = 1/(40000 - i) - 1/40000, so at i = 20000 S = 0.5 and V = 0.25/40000"
A = ACTCURVE(R &' (40001 - R) &' (0*R + 1) &' 0*R); (NROWS(A) = 40001 AND A(20001, 1) = 20000 AND ABS(A(20001, 2) - 0.5) < 1E-12 AND ABS(A(20001, 3)/(0.25/40000) - 1) < 1E-9 AND ABS(A(40000, 2) - 1/40000) < 1E-15 AND A(40001, 2) = 0)
"TRAJECTORY computes nothing: its value is its first operand"
(NROWS(TRAJECTORY(R)) = 40000)
"MHT of 20000 equal tables (40000 rows), failures (1, 0) and survivors (1, 1), weight N^0: U = 20000, E = 20000*2/3, V = 20000*(1*2*2*1)/(3^2*2), C = (U - E)^2/V = 10000 on 1 d.f."
FUNCTION EV(X) = 1 - X + 2*INT(X/2)
T = (0*R + 1) &' MAPPLY(EV, R)
M = MHT(T, 0); (T(1, 2) = 0 AND T(2, 2) = 1 AND ABS(M(1) - 10000) < 1E-8 AND M(2) = 1)
"STRVAL(R) holds the text that TYPE R prints, all 40000 lines: a blank line, the 26-character heading, a blank line (29 characters), then row i as its number (3 wide at least), a colon and the value 11 wide, each line ended by a newline but the last: 999*16 + 9000*17 + 30001*18 - 1 + 29 = 709030"
(STRLEN(STRVAL(R)) = 999*16 + 9000*17 + 30001*18 - 1 + 29)
"THOMAST of 40001 tables: 40000 tables (1, 0; 0, 0) whose upper-left cell is fixed at 1 and one table (1, 1; 1, 1) whose cell is 0, 1 or 2 with probabilities 1/6, 4/6, 1/6: S = E = 40001, both tails 5/6"
L = R1 > 40000
M = THOMAST((0*R1 + 1) &' L &' L &' L); (ABS(M(1) - 5/6) < 1E-12 AND ABS(M(2) - 5/6) < 1E-12)
"DELCURVE of 40000 points and 39998 given triangles (i, i + 1, i + 2) with no neighbours: each a closed polyline of a separator (MAXPOS, 0.1) and 4 points, 5*39998 = 199990 rows, the last ending at point 39998, x = 19997.5"
S = LIST(1:39998)
T = 0*S &' 0*S &' 0*S &' S &' (S + 1) &' (S + 2)
D = DELCURVE(P, T); (NROWS(D) = 199990 AND D(199990, 1) = 19997.5 AND D(199989, 1) = 19999.5 AND D(199986, 2) = 0.1)
"VORTABLE of the 200 by 200 grid of 40000 points: the 198^2 = 39204 inner cells are bounded unit squares (area 1, perimeter 4), the border cells unbounded (0, 0, 0)"
FUNCTION GX(K) = K - 200*INT((K - 1)/200)
FUNCTION GY(K) = 1 + INT((K - 1)/200)
G = MAPPLY(GX, R) &' MAPPLY(GY, R)
V = VORTABLE(G); CS = COLSUM(V); (NROWS(V) = 40000 AND ABS(CS(1, 2) - 39204) < 1E-6 AND ABS(CS(1, 3) - 4*39204) < 1E-6 AND CS(1, 4) = 39204)
"CURVEPTSIZES of a curve of 40000 points drawn with one size a point (i/1E6) gives all 40000 sizes back"
DRAW C1 = R &' R PTSIZE R/1E6
S = CURVEPTSIZES(C1); (NROWS(S) = 40000 AND S(1) = 1E-6 AND S(40000) = 0.04 AND S(20000) = 0.02)
"POINTS of F2(X) = 2X at 40000 points: rows (x, 2x)"
FUNCTION F2(X) = 2*X
PT = POINTS(F2, R); (NROWS(PT) = 40000 AND NCOLS(PT) = 2 AND PT(40000, 1) = 40000 AND PT(40000, 2) = 80000 AND PT(32768, 2) = 65536)
"FILL of the unit square with 40000 lines: spacing 1/40001, levels 0 .. 40000 (the lowest edge a zero-length segment), 80002 rows; segment k + 1 runs from (0, k/40001) to (1, k/40001)"
SQ = LIST(0, 1, 1, 0) &' LIST(0, 0, 1, 1)
FL = FILL(SQ, 40000); (NROWS(FL) = 80002 AND FL(3, 1) = 0 AND FL(4, 1) = 1 AND ABS(FL(4, 2) - 1/40001) < 1E-15 AND ABS(FL(80000, 2) - 39999/40001) < 1E-15)
"BICUBIC at 40000 parameters of a patch whose corners are all (1, 2, 3), tangents and twists 0: every point is (1, 2, 3)"
CB = LIST(1, 1, 1, 1) &' LIST(2, 2, 2, 2) &' LIST(3, 3, 3, 3)
Z = 0*CB
B = BICUBIC(CB, Z, Z, Z, (R/40001) &' (1 - R/40001)); CS = COLSUM(B); (NROWS(B) = 40000 AND CS(1, 1) = 40000 AND CS(1, 2) = 80000 AND CS(1, 3) = 120000)
"FULLBICUBIC on the 200 by 200 grid (i, j, 7) of 40000 nodes, at 40000 parameters (1.5, 1.5) (from node 0), halfway between nodes 2 and 3 where the blend 3t^2 - 2t^3 is 1/2: every point (2.5, 2.5, 7)"
G7 = G &' (0*R + 7)
F = FULLBICUBIC((0*R + 1.5) &' (0*R + 1.5), 200, 200, G7); CS = COLSUM(F); (NROWS(F) = 40000 AND ABS(CS(1, 1) - 100000) < 1E-8 AND ABS(CS(1, 2) - 100000) < 1E-8 AND ABS(CS(1, 3) - 280000) < 1E-8)
"CONTOUR of the surface z = x on a grid of 20000 by 2 (40000 rows) at the level 10000.5: one segment across the grid at x = 10000.5, after its separator (MAXPOS, 1)"
FUNCTION CX(K) = INT((K + 1)/2)
FUNCTION CY(K) = K - 2*INT((K - 1)/2)
XC = MAPPLY(CX, R)
SF = XC &' MAPPLY(CY, R) &' XC
CT = CONTOUR(SF, LIST(10000.5)); (NROWS(CT) = 3 AND CT(1, 2) = 1 AND CT(2, 1) = 10000.5 AND CT(3, 1) = 10000.5 AND CT(2, 2) + CT(3, 2) = 3)
"CONTOUR of z = x on the 2 by 2 grid of x, y in (1, 2) at 40000 levels 1 + (i + 1)/40000: each level a segment, 3 rows a level, 120000 rows, level 20000 at x = 1.5; CLABEL gives the 80000 points back with their normalised levels (0 first, 1 last), every second point with step 1"
S2 = LIST(1, 1, 2, 2) &' LIST(1, 2, 1, 2) &' LIST(1, 1, 2, 2)
CT = CONTOUR(S2, 40000); (NROWS(CT) = 120000 AND CT(1, 2) = 0 AND CT(119998, 2) = 1 AND CT(59999, 1) = 1.5 AND CT(60000, 1) = 1.5)
LB = CLABEL(CT); (NROWS(LB) = 80000 AND LB(1, 3) = 0 AND LB(80000, 3) = 1 AND LB(39999, 1) = 1.5 AND LB(40000, 1) = 1.5)
(NROWS(CLABEL(CT, 1)) = 40000)
