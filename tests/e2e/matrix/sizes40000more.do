"Sizes of 40000 through the statistics, tests, transforms and maps: each check prints 1 when the built-in gives the right value"
STATPSW = 0
R = LIST(1:40000)
H = R > 20000
"statistics and tests of samples of 40000"
(ABS(KURT(R) - 0.6*(3*40000^2 - 7)/(40000^2 - 1)) < 1E-12)
T = TST(R, R + 1); (ABS(T(1) + SQRT(6/40001)) < 1E-12)
T = TDT(R, R + 1); (T(2) = 79998 AND ABS(T(1) + SQRT(6/40001)) < 1E-12)
T = TPT(R, R + H); (ABS(T(1) + SQRT(39999)) < 1E-9)
T = TMT(R, 20000); (ABS(T(1) - 0.5/SQRT(40001/12)) < 1E-12)
T = FTEST(R, 2*R); (ABS(T(1) - 0.25) < 1E-12)
T = PEART(R, R); (ABS(T(1) - 1) < 1E-12)
T = SPEART(R, -R); (T(1) = -1)
T = NORMT(R); (ABS(T(2) - KURT(R)) < 1E-12)
T = SKEWT(R); (ABS(T(1)) < 1E-9 AND ABS(T(4) - 1) < 1E-9)
F = 20000/(40000*40001/12)
T = ANOVA1(R &' (R + 1)); (ABS(T(1)/F - 1) < 1E-9)
T = ANOVA1ET(R &' (R + 1)); (ABS(T(1)/F - 1) < 1E-9)
T = KS2T(R, R + 0.5); (ABS(T(1) - SQRT(20000)/40000) < 1E-12)
T = WIL1T(R - 20000.5); (T(1) = 40000 AND T(2) = 400010000 AND T(3) = 400010000)
T = WIL2T(R, R + 1); (T(1) = 40000 AND T(2) = 0 AND T(3) = 800020000)
T = MWT(R, R + 0.5); (T(1) = 1600000000)
T = KEN1T(R, R); (T(1) = 799980000 AND T(2) = 1)
T = BINOMT(H); (T(1) = 20000 AND ABS(T(2) - 0.5 - BINOMD(20000, 40000, 0.5)/2) < 1E-9)
(ABS(ENTROPY(R > 0)/LOG2(40000) - 1) < 1E-11)
(ABS(JENTROPY(R &' R)/(LOG2(1600040000) - 2*DOT(R, MAPPLY(LOG2, R))/1600040000) - 1) < 1E-11)
"transforms, maps and factors of 40000 rows"
D = DFT(R); (NROWS(D) = 16385 AND ABS(D(1, 2) - (1 + 16383.5*40000/32768)) < 1E-9)
ID = IDFT(CDFT(R)); (NROWS(ID) = 32768)
K = CROSSCOV(R, R, 1); (ABS(K(2, 2)/((40000^2 - 1)/12) - 1) < 1E-12)
M = MAPPLY(SQRT, R); (M(40000) = 200)
L = LINLOG(R &' R); (ABS(L(40000, 2) - LOG10(40000)) < 1E-15)
L = LOGLIN(R &' R); (ABS(L(40000, 1) - LOG10(40000)) < 1E-15)
L = LOGLOG(R &' R); (ABS(L(40000, 1) - LOG10(40000)) < 1E-15 AND L(40000, 1) = L(40000, 2))
(NROWS(DIVISORS(40000)) = 35 AND NROWS(FACTOR(40000)) = 10)
S = MSCALE(R); (S(1) = 0 AND S(40000) = 1 AND ABS(S(20000) - 19999/39999) < 1E-15)
A = ASCALE(R); (ABS(A(40000) - 19999.5/STDDEV(R)) < 1E-12)
"the singular values of 40000 by 2"
Q = SVD(R &' -R); (NROWS(Q) = 40003 AND ABS(Q(1, 1)/SQRT(2*40000*40001*80001/6) - 1) < 1E-12 AND ABS(Q(1, 2)) < 1E-6)
TR = 40000*40001*80001/6 + 40000; DT = 40000^2*(40000^2 - 1)/12; L1 = (TR + SQRT(TR^2 - 4*DT))/2
(ABS(COND(R &' (R > 0))/(L1/SQRT(DT)) - 1) < 1E-10)
(RANK(R &' R) = 1 AND RANK(R &' (R > 0)) = 2)
KM = KMEANS(R &' 0*R, 2); (KM(1) = KM(20000) AND KM(20001) = KM(40000) AND KM(1) + KM(40000) = 3)
"sums and products of 40000 terms"
FUNCTION SS(N) = SUM(J, 1, N, J)
(SS(40000) = 800020000)
FUNCTION PP(N) = PRODUCT(J, 1, N, 1 + 1/J)
(ABS(PP(40000) - 40001) < 1E-6)
"a curve of 40000 points"
DRAW C1 = R LABEL R
(NROWS(CURVEDATA(C1)) = 40000)
L = CURVELABELS(C1); (NROWS(L) = 40000 AND L(40000) = 40000)
