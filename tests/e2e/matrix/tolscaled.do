"Rank decisions and coincidence tests beside data scaled by 1E-8 and 1E8: the scaled answer"
"RANK of the singular M = ((1, 2, 3), (4, 5, 6), (7, 8, 9)): 2 at every scale; SVD's singular values 16.848103 and 1.0683695 times the scale, the third 0"
M = LIST(1, 2, 3)' & LIST(4, 5, 6)' & LIST(7, 8, 9)'
RANK(M)
RANK(M*1E-8)
RANK(M*1E8)
S = SVD(M); TYPE S(1, 1), S(1, 2), S(1, 3)
S = SVD(M*1E-8); TYPE S(1, 1), S(1, 2), S(1, 3)
S = SVD(M*1E8); TYPE S(1, 1), S(1, 2), S(1, 3)
"COND of M = ((2, 1, 0), (1, 3, 1), (0, 1, 4)): 4.7320508/1.2679492 = 3.7320508 at every scale; EIGEN's values 1.2679492, 3 and 4.7320508 times the scale"
N = LIST(2, 1, 0)' & LIST(1, 3, 1)' & LIST(0, 1, 4)'
COND(N)
COND(N*1E-8)
COND(N*1E8)
E = EIGEN(N); SORT(LIST(E(1, 1), E(1, 2), E(1, 3)))'
E = EIGEN(N*1E-8); SORT(LIST(E(1, 1), E(1, 2), E(1, 3)))'
E = EIGEN(N*1E8); SORT(LIST(E(1, 1), E(1, 2), E(1, 3)))'
"PROOT of (x - 1)(x - 2) with x times 1E-8 and 1E8: 1E-8 and 2E-8, 1E8 and 2E8"
P = PROOT(LIST(1, -3, 2)); TYPE P(1, 1), P(2, 1)
P = PROOT(LIST(1, -3E-8, 2E-16)); TYPE P(1, 1), P(2, 1)
P = PROOT(LIST(1, -3E8, 2E16)); TYPE P(1, 1), P(2, 1)
"DELAUN of seven points in general position, and CHULL: the triangles of the points times 1E-8 and 1E8 are those of the points (1: the same), the hull's corners (0, 0), (1.1, .1), (1, 1.3), (.2, 1) times the scale"
D = LIST(0, 1.1, 0.2, 1, 0.5, 0.3, 0.8) &' LIST(0, 0.1, 1, 1.3, 0.5, 0.1, 0.6)
T = DELAUN(D)
NROWS(T)
(MAXELEM(DELAUN(D*1E-8) - T) = 0 AND MINELEM(DELAUN(D*1E-8) - T) = 0)
(MAXELEM(DELAUN(D*1E8) - T) = 0 AND MINELEM(DELAUN(D*1E8) - T) = 0)
CHULL(D)'
CHULL(D*1E-8)'
CHULL(D*1E8)'
"PRCOMP of ((2, 1), (1, 2.5)): variances 3.2807764 and 1.2192236 times the scale, the same directions (.61541221, .78820544)"
S = SHAPE(2, 2, LIST(2, 1, 1, 2.5))
PRCOMP(S)
PRCOMP(S*1E-8)
PRCOMP(S*1E8)
"QRFAC of N: the same Q, R times the scale (2.236068, 2.4494897, 3.2863353 on its diagonal)"
QRFAC(N)
QRFAC(N*1E-8)
QRFAC(N*1E8)
"ZROOT of x^2 - 3 c x + 2 c^2 (coefficients from the constant term up): c and 2c for c = 1E-8 and 1E8"
ZROOT(LIST(0, 1, 2) &' LIST(2, -3, 1))
ZROOT(LIST(0, 1, 2) &' LIST(2E-16, -3E-8, 1))
ZROOT(LIST(0, 1, 2) &' LIST(2E16, -3E8, 1))
"FILL of the quadrilateral (0, 0), (1, 0), (1, 1), (0, 1.5) by 3 lines at 30 degrees: the hatch of the points times 1E-8 and 1E8 is the unscaled one times the scale (marks and counts in the rows of MAXPOS left out)"
P = (LIST(0, 1, 1, 0)' & LIST(0, 0, 1, 1.5)')'
A = FILL(P, 3, 30); K = A < 1E300; NROWS(A)
Z = (FILL(P*1E-8, 3, 30) - A*1E-8) *' K; Z = Z *' (Z < 0.01); (MAXELEM(Z) <= 1E-21 AND MINELEM(Z) >= -1E-21)
Z = (FILL(P*1E8, 3, 30)*1E-8 - A) *' K; Z = Z *' (Z > -0.01); (MAXELEM(Z) <= 1E-13 AND MINELEM(Z) >= -1E-13)
