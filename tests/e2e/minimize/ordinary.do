"MINIMIZE, MAXIMIZE and NMSIMPLEX on ordinary data beside their closed forms"
"(ordinary.py computes them in exact rationals). Objectives whose size at the"
"start lies far from their size at the minimum: the run scales the objective"
"to its start, and the gradient test must still hold in the objective's units"
"(were: 'ecode = 0, Converged.' after one or two iterations far from the minimum)"
REPTSW = 512
SYMDSW = 1
"the yearly least-squares line: A = -39021.42156177156, B = 20.006643356643355,"
"its sum of squares 21.662855477855476 (was: A = .000449, B = .559, 54104.9)"
X = 2001:2012
Y = LIST(1012.1, 1033.4, 1049.8, 1071.0, 1092.5, 1110.9, 1134.2, 1151.3, 1170.8, 1193.9, 1212.4, 1230.6)
FUNCTION SS(A, B) = SUM(I, 1, 12, (Y(I) - A - B*X(I))^2)
A = 0
B = 0
V = MINIMIZE(SS, A, B)
TYPE ABS(V/21.662855477855476 - 1) < 1E-10, ABS(A/(-39021.42156177156) - 1) < 1E-8, ABS(B/20.006643356643355 - 1) < 1E-8
"MAXIMIZE of -SS: the same line, the maximum -21.662855477855476"
FUNCTION NSS(A, B) = -SS(A, B)
A = 0
B = 0
V = MAXIMIZE(NSS, A, B)
TYPE ABS(V/(-21.662855477855476) - 1) < 1E-10, ABS(A/(-39021.42156177156) - 1) < 1E-8, ABS(B/20.006643356643355 - 1) < 1E-8
"the centre of ten places in map metres, started 100 m off in each: the"
"centroid (500001, 5000000) with the sum of squared distances 7699.66"
"(was: 'Converged' at U + 100 with 107698.7)"
PU = LIST(500012.3, 499987.1, 500031.8, 499969.4, 500004.6, 500022.9, 499978.2, 500009.5, 499990.7, 500003.5)
PV = LIST(5000021.4, 4999976.8, 5000008.9, 5000033.2, 4999961.5, 4999994.3, 5000017.6, 4999985.1, 5000002.8, 4999998.4)
FUNCTION W(U, V) = SUM(I, 1, 10, (U - PU(I))^2 + (V - PV(I))^2)
U = 500101
V = 5000100
D = MINIMIZE(W, U, V)
TYPE ABS(D/7699.66 - 1) < 1E-10, ABS(U - 500001) < 1E-5, ABS(V - 5000000) < 1E-5
FUNCTION NW(U, V) = -W(U, V)
U = 500101
V = 5000100
D = MAXIMIZE(NW, U, V)
TYPE ABS(D/(-7699.66) - 1) < 1E-10, ABS(U - 500001) < 1E-5, ABS(V - 5000000) < 1E-5
"under U + V <= 5499951 (active) and U >= 499000: the centroid projected on the"
"line, (499976, 4999975), with 7699.66 + 10 (25^2 + 25^2) = 20199.66"
CONSTRAINTS ONLINE = { U + V <= 5499951, U >= 499000 }
U = 500101
V = 5000100
D = MINIMIZE(W, U, V, ONLINE)
TYPE ABS(D/20199.66 - 1) < 1E-10, ABS(U - 499976) < 1E-5, ABS(V - 4999975) < 1E-5
U = 500101
V = 5000100
D = MAXIMIZE(NW, U, V, ONLINE)
TYPE ABS(D/(-20199.66) - 1) < 1E-10, ABS(U - 499976) < 1E-5, ABS(V - 4999975) < 1E-5
"Rosenbrock's function moved to its minimum 0 at (1E5, 2000), from the usual"
"start moved alike, (99997.8, 2000), beside the unmoved one from (-1.2, 1)"
"(was: 'Converged' with the value 4.73)"
FUNCTION R(X, Y) = 100*(Y - X^2)^2 + (1 - X)^2
FUNCTION RM(U, V) = R(U - 99999, V - 1999)
P = -1.2
Q = 1
D = MINIMIZE(R, P, Q)
TYPE D < 1E-12, ABS(P - 1) < 1E-6, ABS(Q - 1) < 1E-6
U = 99997.8
V = 2000
D = MINIMIZE(RM, U, V)
TYPE D < 1E-12, ABS(U - 1E5) < 1E-6, ABS(V - 2000) < 1E-6
FUNCTION NRM(U, V) = -RM(U, V)
U = 99997.8
V = 2000
D = MAXIMIZE(NRM, U, V)
TYPE D > -1E-12, ABS(U - 1E5) < 1E-6, ABS(V - 2000) < 1E-6
"NMSIMPLEX: (U - 1000)^2 + (V - 2E6)^2 + 1 from (1100, 2000100), minimum 1 at"
"(1000, 2E6) (was: 26 evaluations, ending at 10885), and the map centre from"
"(500100, 5000100) (was: 0 evaluations)"
TOLSOS = 1E-14
MAXITER = 1000
FUNCTION F(U, V) = (U - 1000)^2 + (V - 2E6)^2 + 1
VS = NMSIMPLEX(F, LIST(1100, 2000100))
TYPE ABS(MINELEM(VS) - 1) < 1E-10
VS = NMSIMPLEX(W, LIST(500100, 5000100))
TYPE ABS(MINELEM(VS)/7699.66 - 1) < 1E-10
