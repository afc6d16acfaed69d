"Sizes of 40000 and counts past 32767 through tests, curves, distances and trees: each check prints 1 when the built-in gives the right value"
STATPSW = 0
R = LIST(1:40000)
"Levene's F of R and 2R: 2E12 over the pooled variance of the absolute deviations"
T = LEVENET(R &' 2*R); (ABS(T(1)/(2E12*79998/(5*2*20000*(20000^2 - 1)/12)) - 1) < 1E-12)
"the kurtosis test of 40000 values: Anscombe and Glynn's z (Biometrika 70, 1983) of b2 = KURT(R)"
N = 40000
EB = 3*(N - 1)/(N + 1)
VB = 24*N*(N - 2)*(N - 3)/((N + 1)^2*(N + 3)*(N + 5))
XB = (KURT(R) - EB)/SQRT(VB)
SB = 6*(N^2 - 5*N + 2)/((N + 7)*(N + 9))*SQRT(6*(N + 3)*(N + 5)/(N*(N - 2)*(N - 3)))
AB = 6 + 8/SB*(2/SB + SQRT(1 + 4/SB^2))
ZB = ((1 - 2/(9*AB)) - ((1 - 2/AB)/(1 + XB*SQRT(2/(AB - 4))))^(1/3))/SQRT(2/(9*AB))
T = KURTT(R); (ABS(T(1)/ZB - 1) < 1E-12)
"K = sqrt(n) D of R/40001 against the uniform distribution: 200/40001"
T = KS1T(R/40001, UNIF); (ABS(T(1) - 200/40001) < 1E-12)
T = KEN2T(SHAPE(2, 2, LIST(20000, 0, 0, 20000))); (T(1) = 1)
T = KAPPA(SHAPE(2, 2, LIST(20000, 0, 0, 20000))); (T(1) = 1)
"chi-square of 1 to 40000 about their mean, Yates-corrected: 2 (0^2 + ... + 19999^2)/20000.5"
T = CHISQ1T(R); (ABS(T(1)/(2*19999*20000*39999/6/20000.5) - 1) < 1E-12 AND T(2) = 39999)
"logistic regression of 40000 outcomes, 1/4 and 3/4 in two groups: log(1/3) and 2 log 3, standard errors sqrt(1/3750) and sqrt(2/3750)"
X = R > 20000
Y = (R <= 5000) + X *' (R <= 35000)
L = LOGREG(X &' Y); (ABS(L(1, 1) - LOG(1/3)) < 1E-9 AND ABS(L(2, 1) - 2*LOG(3)) < 1E-9 AND ABS(L(1, 2)/SQRT(1/3750) - 1) < 1E-6 AND ABS(L(2, 2)/SQRT(2/3750) - 1) < 1E-6)
"the Kaplan-Meier estimate of 40000 deaths: 40001 rows, one half after 20000"
K = KMCURVE(R &' (R > 0)); (NROWS(K) = 40001 AND ABS(K(20001, 2) - 0.5) < 1E-12 AND K(40001, 2) = 0)
"two clusters of 20000 points on a line: within sums of squares 2 x 20000 (20000^2 - 1)/12, centroids 10000.5 and 30000.5, spreads sqrt(20000 x 20001/12)"
C = CLUSTERR(R &' 0*R, 1 + X); (ABS(C(1, 1)/(2*20000*(20000^2 - 1)/12) - 1) < 1E-12)
C = CLUSTERINFO(R &' 0*R, 1 + X); (C(1, 1) = 20000 AND C(2, 2) = 30000.5 AND ABS(C(1, 4)/SQRT(20000*20001/12) - 1) < 1E-12)
"a table of 40000 rows with proportional columns: no dependence, its conditional entropy that of the rows"
(ABS(UNCERT(R &' R)) < 1E-12 AND ABS(JUNCERT(R &' R)) < 1E-12 AND ABS(CENTROPY(R &' R) - (JENTROPY(R &' R) - 1)) < 1E-12)
T = CNTAB1(R &' R); (T(1) = 0 AND T(3) = 39999)
T = MAKECTAB(X &' (1 + Y), LIST(1, -2)); (T(1, 2) = 15000 AND T(1, 3) = 5000 AND T(2, 2) = 5000 AND T(2, 3) = 15000)
"counts past 32767: a multinomial coefficient (through the logarithms of the factorials: 2E-11 off), a point on the sphere in 40000 dimensions"
(ABS(MULCOEF(LIST(39999, 1))/40000 - 1) < 1E-10)
S = SPHERERAN(1, 40000); (NROWS(S) = 40000 AND ABS(DOT(S, S) - 1) < 1E-12)
"a blocked analysis of 20000 blocks whose two treatments differ by +1 and -1 in turn: the treatments' F is 0 (p-value 1), the blocks' p-value 0"
Q = LIST(1:20000)
A = ANOVA1B(Q &' (Q + LIST(1, -1) ^^ 10000)); (A(1, 1) = 1 AND A(1, 2) < 1E-12)
"the log-rank test of 20000 deaths against 20000 later ones: (20000 - E)^2/V, E and V summed over the 20000 death times"
FUNCTION EE(N) = SUM(J, 1, N, (20001 - J)/(40001 - J))
FUNCTION VV(N) = SUM(J, 1, N, (20001 - J)*20000/((40001 - J)*(40001 - J)))
LR = (20000 - EE(20000))^2/VV(20000)
S = SURVT(R &' (R > 0) &' (1 + X)); (ABS(S(1)/LR - 1) < 1E-10 AND S(2) = 1)
S = STEST(LIST(1:20000) &' (LIST(1:20000) > 0), LIST(20001:40000) &' (LIST(20001:40000) > 0)); (ABS(S(1)/LR - 1) < 1E-10)
"curves through 40000 rows"
S = SPLINE4(R &' 2*R, LIST(0.5)); (ABS(S(1, 1) - 20000.5) < 1E-6 AND ABS(S(1, 2) - 40001) < 1E-6)
S = SPLINEP(R &' 2*R &' R, LIST(20000.5)); (ABS(S(1, 1) - 20000.5) < 1E-6 AND ABS(S(1, 2) - 40001) < 1E-6)
S = DINTERPOLATE(R &' 2*R, LIST(39999.5)); (ABS(S(1, 2) - 2) < 1E-9)
S = IINTERPOLATE(R &' 2*R, LIST(39999.5)); (ABS(S(1, 2)/(39999.5^2 - 1) - 1) < 1E-12)
S = SMOOTHSPLINE(R &' 2*R, LIST(39999.5), 0); (ABS(S(1, 2) - 79999) < 1E-6)
"distances between 300 points on a line: 44850 of them (d(300, 1) = 299 is the 44552nd), and the trees they make"
Q = LIST(1:300)
D = DISTS(Q &' 0*Q); (NROWS(D) = 44850 AND D(44552) = 299 AND D(44850) = 1)
L = SINGLELINK(D); (NROWS(L) = 299 AND L(299, 3) = 1)
L = COMPLETELINK(D); (NROWS(L) = 299 AND L(299, 3) = 299)
M = MST(D); CS = COLSUM(M); (NROWS(M) = 299 AND CS(1, 3) = 299)
L = AVERAGELINK(D); (NROWS(L) = 299 AND L(299, 3) = 150)
I = INCON(L); K = TREECLUSTER(L, I, 1E10); (NROWS(I) = 299 AND NROWS(K) = 300 AND MAXELEM(K) = 1 AND MINELEM(K) = 1)
"the hull of 40000 points on a parabola: every one a vertex"
H = CHULL((R - 20000.5) &' ((R - 20000.5) *' (R - 20000.5))); (NROWS(H) = 40000)
"their Delaunay triangulation: 39998 triangles, as for any 40000 points in convex position"
DT = DELAUN((R - 20000.5) &' ((R - 20000.5) *' (R - 20000.5))); (NROWS(DT) = 39998)
"a polar curve at 40000 radii: angle 1 at radius r is r (cos 1, sin 1)"
FUNCTION FA(T) = 1
P = POLART(FA, R); (NROWS(P) = 40000 AND ABS(P(40000, 1) - 40000*COS(1)) < 1E-9 AND ABS(P(40000, 2) - 40000*SIN(1)) < 1E-9)
"a listing of 40000 lines read back: the header's numbers 40000 and 1, then each row's number and value"
PRINT R
A = READ("tavo.lst", 40001, 2); (NROWS(A) = 40001 AND A(20001, 1) = 20000 AND A(40001, 2) = 40000)
A = READON("tavo.lst", 40001, 2); (NROWS(A) = 40001 AND A(40001, 1) = 40000)
"Kruskal-Wallis of R and R + 0.5: ranks 2k - 1 and 2k, H = 12/(N(N+1)) sum n_j (Rbar_j - (N+1)/2)^2 = 3/80001"
T = KWTEST(R &' (R + 0.5)); (ABS(T(1)*80001/3 - 1) < 1E-12)
