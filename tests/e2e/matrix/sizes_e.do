"Sizes of 40000 and counts past 32767 through the simplex, nonlinear mapping, survival power and sample size, and Voronoi diagrams: each check prints 1 when the built-in gives the right value"
R = LIST(1:40000)
"LAKMARKOV gives back its first argument, all 40000 rows"
L = LAKMARKOV(R); (NROWS(L) = 40000 AND L(1) = 1 AND L(40000) = 40000)
"NMSIMPLEX with TOLSOS 0 on 1 + x^2, whose vertex values never spread by a ratio below 0: it runs until the count reaches MAXITER = 40000, which a pass of two trials from 39999 makes 40001 (printed); every vertex then at the minimum 1"
TOLSOS = 0
MAXITER = 40000
FUNCTION F1(X) = 1 + X^2
S = NMSIMPLEX(F1, LIST(5)); (NCOLS(S) = 2 AND ABS(S(1, 1) - 1) < 1E-12 AND ABS(S(1, 2) - 1) < 1E-12)
"NLM of 300 objects (44850 distances, past 32767), 150 at distance 0 from each other and 1 from the other 150: dmin = 0, so every target is D^2 dims = D^2 in 1 dimension; the start with the groups at 0 and SQRT(0.999) (squared distance 1 - 0.001, the sweeps' guard) is a fixed point of all 20 sweeps, its stress (0.001)^2 = 1E-6"
Q = LIST(1:300)
G = Q > 150
O = 1 + 0*Q
M = G*O' - O*G'
D = CDISTS(M *' M); (NROWS(D) = 44850 AND D(11175) = 0 AND D(11176) = 1)
Y0 = SQRT(0.999)*G
Y = NLM(D, 20, 1, Y0); (NROWS(Y) = 300 AND MAXELEM(Y - Y0) < 1E-12 AND MINELEM(Y - Y0) > -1E-12)
"NLM of 3 objects (distances 0, 1, 1) in 40000 dimensions: targets 0 and 40000; the third point at SQRT(39999.999/40000) in every coordinate is a fixed point, stress 2*(0.001)^2/40000/80000 = 6.25E-16 (to the rounding of the sum of 40000 squares)"
Y3 = LIST(0, 0, SQRT(39999.999/40000)) * (1 + 0*R)'
Y = NLM(LIST(0, 1, 1), 2, 40000, Y3); (NCOLS(Y) = 40000 AND MAXELEM(Y - Y3) < 1E-12 AND MINELEM(Y - Y3) > -1E-12)
"HBPOWER: group 1 fails within 0.001, group 2 never. 40000 subjects a time unit in one replicate: the log-rank test rejects, power 1. 3 subjects a replicate: the even replicates put 1 subject in group 1 (chi-square 2, P = 0.157), the odd ones 2 (chi-square 25/17, P = 0.225); at level 0.2 the power of 40000 replicates is 1/2, of 40001 replicates 20000/40001; at level 0.1, 0"
M1 = LIST(0, 0.001) &' LIST(1, 0)
M2 = LIST(0, 1000) &' LIST(1, 1)
(HBPOWER(M1, M2, 0.05, 40000, 1, 1, 1) = 1)
(HBPOWER(M1, M2, 0.2, 3, 1, 1, 40000) = 0.5)
(HBPOWER(M1, M2, 0.2, 3, 1, 1, 40001) = 20000/40001)
(HBPOWER(M1, M2, 0.1, 3, 1, 1, 40001) = 0)
"LAKATOS of one period of one step, no loss or switches, pc = 0.5 and pe = 0.49, allocation 1/2: the two-proportion formulas. Sample size for power 0.8 at level 0.05 (binomial): CEILING(((s0 za + s1 zb)/0.01)^2) = 78479; the power of n = 40000 is GAUSSF((SQRT(40000)*0.01 - s0 za)/s1) = 0.51600846; the log-rank sample size is the least n whose log-rank power reaches 0.8"
Z = LIST(0)
PC = LIST(0.5)
PE = LIST(0.49)
S0 = SQRT(0.495*0.505*4)
S1 = SQRT(0.25/0.5 + 0.49*0.51/0.5)
ZA = GAUSSI(0.975, 0, 1)
ZB = GAUSSI(0.8, 0, 1)
(LAKATOS(1, 6, 1, Z, Z, Z, PC, PE, 0.05, 0.8, 0.5, 1, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) = CEILING(((S0*ZA + S1*ZB)/0.01)^2))
(ABS(LAKATOS(1, 6, 1, Z, Z, Z, PC, PE, 0.05, 0.8, 0.5, 1, 0, 40000, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) - GAUSSF((SQRT(40000)*0.01 - S0*ZA)/S1, 0, 1)) < 1E-12)
N4 = LAKATOS(1, 6, 1, Z, Z, Z, PC, PE, 0.05, 0.8, 0.5, 1, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)
(N4 > 40000 AND LAKATOS(1, 6, 1, Z, Z, Z, PC, PE, 0.05, 0.8, 0.5, 1, 0, N4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) >= 0.8 AND LAKATOS(1, 6, 1, Z, Z, Z, PC, PE, 0.05, 0.8, 0.5, 1, 0, N4 - 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) < 0.8)
"CORLREG of two rows of 40000 counts each, (10000, 30000) at x = 0 and (30000, 10000) at x = 1: the thresholds' logit -LOG(3) and the slope -2 LOG(3), standard errors SQRT(16/(3*40000)) and SQRT(2) times that"
T = CORLREG(LIST(0, 1) &' LIST(10000, 30000) &' LIST(30000, 10000), 2); (ABS(T(1, 1) + LOG(3)) < 1E-6 AND ABS(T(2, 1) + 2*LOG(3)) < 1E-6 AND ABS(T(1, 2)/SQRT(16/120000) - 1) < 1E-6 AND ABS(T(2, 2)/SQRT(32/120000) - 1) < 1E-6)
"VORCURVE and VORCELLS of the 200 by 200 grid of 40000 points: the diagram is the lines x = k + 1/2 and y = k + 1/2 (k = 1 .. 199) across the window of the points' box widened by 5 % (-8.95 .. 209.95), 398 lines of 218.9, 87122.2 in all, every segment parallel to an axis; each cell outlined once (40000 separators, their y the point numbers 1 .. 40000), each edge bounding two cells: 174244.4"
FUNCTION GX(K) = K - 200*INT((K - 1)/200)
FUNCTION GY(K) = 1 + INT((K - 1)/200)
G = MAPPLY(GX, R) &' MAPPLY(GY, R)
FUNCTION SL(K) = (C(K, 1) < 1E300)*(C(K + 1, 1) < 1E300)*(ABS(C(K + 1, 1) - C(K, 1)) + ABS(C(K + 1, 2) - C(K, 2)))
FUNCTION DG(K) = (C(K, 1) < 1E300)*(C(K + 1, 1) < 1E300)*ABS(C(K + 1, 1) - C(K, 1))*ABS(C(K + 1, 2) - C(K, 2))
FUNCTION SEP(K) = C(K, 1) > 1E300
FUNCTION SY(K) = (C(K, 1) > 1E300)*C(K, 2)
C = VORCURVE(G); N1 = NROWS(C) - 1; K = LIST(1:N1)
V = COLSUM(MAPPLY(SL, K) &' MAPPLY(DG, K)); (ABS(V(1, 1) - 87122.2) < 1E-6 AND V(1, 2) = 0 AND C(1, 2) = 0.1)
C = VORCELLS(G); N1 = NROWS(C) - 1; K = LIST(1:N1)
V = COLSUM(MAPPLY(SL, K) &' MAPPLY(DG, K) &' MAPPLY(SEP, K) &' MAPPLY(SY, K)); (ABS(V(1, 1) - 174244.4) < 1E-6 AND V(1, 2) = 0 AND V(1, 3) = 40000 AND V(1, 4) = 800020000)
